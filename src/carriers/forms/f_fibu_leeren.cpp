/*
 * Empties the working tables of the loaded company-year after a confirmation form. The entry
 * function opens the form only for a single company record; OK then replaces the tables, commits,
 * reports and closes.
 */
#include "carriers/forms/forms.h"
#include "carriers/year_files.h"
#include "frame/ctrls/frm.h"

namespace talo {
namespace {

class Frm_Leeren : public frm {
public:
    explicit Frm_Leeren(Application& application)
        : frm(application, "f_fibu_leeren", "TALO   Daten im Arbeitsspeicher löschen") {
        SetHeading("Daten im Arbeitsspeicher löschen");
        SetBody({BoldLabel("Alle Änderungen seit dem letzten Laden der Daten gehen damit verloren."),
                 "(es wird keine interne Kopie erstellt)", CompanyHeader(company_), progress_});
        auto& ok = Add<cmd>({.name = "cmdOk"}, "OK", [this] { Empty(); });
        auto& exit = Add<cmdexit>({.name = "cmdExit"});
        SetButtons({ok, exit});
        // The exit button holds the focus at the start, so OK must be chosen deliberately.
        SetFocus(exit);
        app.Ding(2);
    }

private:
    void Empty() {
        app.AppendLogRow("Buchhaltung löschen");
        // An empty set of rows clears company, chart and journal together; the steps shown below
        // do no work of their own.
        ReplaceWorkingTables(db, {});
        db.Commit();
        for (const char* step : {"Firmastamm löschen", "Konti löschen", "Buchungen löschen"})
            progress_.Step(step, [] {});
        progress_.Line("\nDaten im Arbeitsspeicher gelöscht!");
        app.SetAktFirma();
        Refresh();
        desktop_.Pause(1s);
        Close();
    }

    // A copy by value, taken before the form's body is built, so it keeps the company's data after
    // the table is emptied.
    const Company company_ = db.Firma();
    edt& progress_ = Add<edt>({.name = "edtProgress"}, 36, 5);
};

}  // namespace

void f_fibu_leeren(Application& app) {
    if (app.db.firma.size() == 1) return Frm_Leeren(app).Run();
    app.Notice("Firma-Datei ist leer oder defekt. Vorgang wird abgebrochen", 3000ms, MsgBox::Stop);
}

}  // namespace talo
