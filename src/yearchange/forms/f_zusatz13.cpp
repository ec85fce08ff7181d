/*
 * Converts the loaded year to the account numbers of the SME chart of 2013 after the user has
 * confirmed it in a form. The entry function ends early when no year is loaded or the conversion
 * has been done. Convert runs two checks that change nothing, then converts, commits and closes
 * the form.
 */
#include "carriers/forms/forms.h"
#include "frame/ctrls/frm.h"
#include "yearchange/forms/forms.h"
#include "yearchange/sme_2013.h"

namespace talo {
namespace {

constexpr auto kGlance = 400ms;

QString Announcement(const Renumbering& row) {
    const QString move = QString("Konto %1 auf %2 setzen und Buchungen anpassen").arg(row.from).arg(row.to);
    // Three rows have wording of their own. For the others the text is built from the row: 6850
    // gives "Konto 6850 auf 6950 setzen und Buchungen anpassen" and, on a new line, "-
    // Finanzertrag".
    switch (row.from) {
        case 2991: return "Erfolgskonto Konten auf 2979 setzen und Buchungen anpassen - " + QString(row.name);
        case 2990: return move + "\n- " + row.name;
        case 2900: return move + " \n- Gesetzliche Gewinnreserve";
        default: return move + " \n- " + row.name;
    }
}

class Frm_Zusatz13 : public Form {
public:
    explicit Frm_Zusatz13(Application& application)
        : Form(application, "f_zusatz13", "TALO   Update Kontenstamm an neue Rechnungslegung") {
        QLabel& picture = lbl({});
        picture.setPixmap(desktop_.Icon("sme-chart").pixmap(480, 270));
        SetBody({HeadingLabel("Buchhaltung an KMU Kontenrahmen 2013 anpassen"), picture});
        SetButtons({Add<cmdok>({.name = "cmdOk"}, [this] { Convert(); }), Add<cmdexit>({.name = "cmdExit"})});
    }

private:
    void Convert() {
        // This check has to come first: the next one converts a copy of the chart, which
        // presupposes that no number has a clash.
        if (const std::optional<int> clash = FindSmeClash(db.konti)) {
            app.Msg(QString("Die Nummer %1 wäre nach dem Update an mehrere Konti vergeben,\n"
                            "die sich nicht zusammenlegen lassen. Es wurde nichts verändert.")
                        .arg(*clash),
                    MsgBox::Stop);
            return;
        }
        if (const std::optional<QString> objection = ObjectionToSmeResult(db.konti)) {
            app.Msg(QString("Das Konto %1 kann nicht Erfolgskonto der Bilanz werden.\n%2\n"
                            "Es wurde nichts verändert.")
                        .arg(kSmeResultAccount)
                        .arg(*objection),
                    MsgBox::Stop);
            return;
        }
        // The notices up to the call of ConvertToSme2013 only announce the changes. Nothing in the
        // database has moved while they are shown.
        app.Notice("Erfolgskonto Firma auf 2979 setzen", kGlance);
        for (const Renumbering& row : kSmeRenumberings) app.Notice(Announcement(row), kGlance);
        ConvertToSme2013(db);
        db.Commit();
        app.Notice("Buchungen anpassen - Schritt 1 abgeschlossen", kGlance);
        app.Notice("Buchungen anpassen - Schritt 2 abgeschlossen", kGlance);
        app.Notice("Update abgeschlossen - Bitte Buchhaltung rekonstruieren und prüfen!", 600ms);
        // A Retry must not convert again: that would exchange 6800 and 6900 once more.
        app.Guard([this] { f_fibu_reko_due(app); });
        Close();
    }
};

}  // namespace

void f_zusatz13(Application& app) {
    if (!app.RequireLoadedYear()) return;
    app.Notice("Prüfen, ob Update schon gemacht", kGlance);
    // ConvertToSme2013 sets this field itself, so it also serves as the mark of a converted year.
    if (app.db.Firma().erfktobi == kSmeResultAccount)
        return app.Notice("Update des Kontenstamms wurde offenbar schon erledigt", 1s);
    Form::ShowModeless(std::make_unique<Frm_Zusatz13>(app));
}

}  // namespace talo
