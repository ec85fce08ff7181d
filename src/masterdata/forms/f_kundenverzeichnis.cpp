

/*
 * Builds a directory of client companies from the stored files and shows it in a second form.
 * ListClients drives it: Build collects the companies and the files that could not be read, the
 * latter are reported, then Frm_Kunden runs with the result and the first form closes after it.
 */
#include "frame/ctrls/frm.h"
#include "masterdata/client_directory.h"
#include "masterdata/forms/forms.h"

namespace talo {
namespace {

class Frm_Kunden : public Form {
public:
    Frm_Kunden(Application& application, const std::vector<Company>& clients)
        : Form(application, "f_kunden", "Kunden") {
        kunden_.Replace(clients);
        SetBody({Add<grd>({.name = "grdKunden", .usable = Usable::Never}, rows_,
                          std::vector{
                              FieldColumn(rows_, &Company::fnr, {.label = "Nr"}),
                              FieldColumn(rows_, &Company::fname, {.label = "Firma"}),
                              FieldColumn(rows_, &Company::fort, {.label = "Ort", .width = 30}),
                              FieldColumn(rows_, &Company::bhjahr, {.label = "Jahr"}),
                              FieldColumn(rows_, &Company::backdat, {.label = "Letzte Datensicherung"}),
                          },
                          20)});
        SetButtons({Add<cmdexit>({.name = "cmdExit"})});
    }

private:
    // rows_ is a cursor on kunden_, so the table must be declared first. The table belongs to this
    // form and goes with it.
    Table<Company> kunden_{db, "kunden", Keeping::Scratch};
    Cursor<Company> rows_{kunden_};
};

class Frm_Kundenverzeichnis : public frm {
public:
    explicit Frm_Kundenverzeichnis(Application& application)
        : frm(application, "f_kundenverzeichnis", "TALO   Kundenverzeichnis aufbauen") {
        SetHeading("Kundenverzeichnis aufbauen");
        SetBody({"Listet die Firmen auf, von denen Daten des laufenden Jahres abgelegt sind."});
        SetButtons({Add<cmd>({.name = "cmdStart"}, "Start", [this] { ListClients(); })});
        CloseOnEscape();
    }

private:
    ClientDirectory Build() {
        // Lives until the directory is returned, so the notice is gone before ListClients opens
        // its first box.
        const WaitNotice notice(desktop_);
        return BuildClientDirectory(app.files, db.Master(), app.clock.Today(),
                                    [&](const QString& file) { notice.Show(file); });
    }

    void ListClients() {
        constexpr qsizetype kFilesPerBox = 8;
        const ClientDirectory directory = Build();
        // A long list is split to keep the boxes short: 19 files give boxes of 8, 8 and 3, as mid
        // stops at the end of the list. With none passed over, no box appears.
        for (qsizetype first = 0; first < directory.passedOver.size(); first += kFilesPerBox) {
            app.Msg("Keine lesbare Firma-Datei, deshalb übergangen:\n" +
                        directory.passedOver.mid(first, kFilesPerBox).join('\n'),
                    MsgBox::Warning);
        }
        Frm_Kunden(app, directory.clients).Run();
        Close();
    }
};

}  // namespace

void f_kundenverzeichnis(Application& app) { Frm_Kundenverzeichnis(app).Run(); }

}  // namespace talo
