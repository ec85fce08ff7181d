#include "carriers/forms/carrier_messages.h"
#include "frame/ctrls/frm.h"
#include "yearchange/forms/forms.h"
#include "yearchange/next_year.h"

namespace talo {
namespace {

constexpr char kIntroduction[] =
    "Beschreibung des Ablaufs (noch nichts machen, nur lesen):\n\n"
    "1. Buchhaltung des alten Jahres muss geladen sein.\n\n";

constexpr char kCourseOnDiskette[] =
    "2. Leere Kunden-Diskette bereitstellen und mit Firmanummer, Firmaname und neuem Buchhaltungsjahr resp. "
    "Abschlussjahr beschriften.\n\n"
    "3. TALO erstellt aus den Daten der gegenwärtig geladenen Buchhaltung eine Kunden-Diskette für das neue "
    "Buchhaltungsjahr.\n\n"
    "4. TALO überträgt die Firmadaten und alle Konti. Die aktuellen Saldi der Bilanz- und Erfolgsrechnung "
    "werden   als Eröffnungssaldi resp. Vorjahresumsätze auf die neue Buchhaltung übertragen. Die Daten der "
    "geladenen Buchhaltung werden nicht verändert.\n\n"
    "5. Die so erstellte Kunden-Diskette ist dann für alle Arbeiten des neuen Jahres bereit und kann aus dem "
    "Diskettenlaufwerk entfernt werden.\n";

constexpr char kCourse[] =
    "2. TALO erstellt aus den gegenwärtig geladenen Daten die Buchhaltung für das neue Jahr und überträgt "
    "die Firmadaten sowie alle Konti. Die aktuellen Saldi der Bilanz- und Erfolgsrechnung werden als "
    "Eröffnungssaldi resp. Vorjahresumsätze auf die neue Buchhaltung übertragen. Die Daten der geladenen "
    "Buchhaltung werden nicht verändert.\n\n"
    "3. Die so erstellte Buchhaltung ist dann für alle Arbeiten des neuen Jahres bereit.";

// The fields and buttons of both set-up forms.
class SetUpForm : public frm {
public:
    SetUpForm(Application& application, const QString& name, const QString& caption, const QString& heading)
        : frm(application, name, caption) {
        SetHeading(heading);
        SetBody({Labelled({CompanyField(company_, &Company::fname, "Firma"),
                           CompanyField(company_, &Company::fort, "Ort"),
                           CompanyField(company_, &Company::bhjahr, "Abschlussjahr"),
                           Add<txtcolor>(
                               {.name = "txtNeujahr", .label = "Neues Buchhaltungsjahr", .picture = "9999"},
                               Computed([this] { return newYear_; }))}),
                 progress_});
        progress_.setMinimumWidth(look::WidthOf(progress_, 84));
        SetButtons({cmdCreate.AsDefault(), Add<cmdexit>({.name = "cmdExit"})});
        SetFocus(cmdCreate);
    }

protected:
    virtual void Create() {}

    const Company company_ = db.Firma();
    const int newYear_ = company_.bhjahr + 1;
    edt& progress_ = Add<edt>({.name = "edtProgress"}, 52, 18);
    cmd& cmdCreate = Add<cmd>({.name = "cmdCreate"}, "&Fibu einrichten", [this] { Create(); });
};

class Frm_NextYear : public SetUpForm {
public:
    explicit Frm_NextYear(Application& application)
        : SetUpForm(application, "f_fibu_nextyear", "TALO   Buchhaltung für nächstes Jahr einrichten",
                    "Buchhaltung für das nächste Jahr einrichten") {
        progress_.setPlainText(QString(kIntroduction) + (onDiskette_ ? kCourseOnDiskette : kCourse));
    }

private:
    void Create() override {
        if (!(onDiskette_ ? ConfirmDiskette() : ConfirmCarrier())) return;
        if (app.files.FreeSpace(app.spdatdrv) <= 0) {
            app.Msg("Laufwerk nicht bereit oder Memory-Stick/Diskette voll.\nDer Vorgang wird abgebrochen!");
            return;
        }
        if (HoldsNewYear(app.spdatdrv)) {
            app.Msg("Daten dieser Firma sind bereits vorhanden!");
            return Close();
        }

        progress_.Clear();
        SetUpNextYear(app.files, db, app.spdatdrv, app.clock.Today(), progress_);
        app.LogW("Neue Buchhaltung einrichten");
        app.Msg(QString(onDiskette_
                            ? "Die neue Kunden-Diskette ist nun für die weitere Verarbeitung bereit.\n"
                              "Bitte Diskette aus dem Drive entfernen und etikettieren."
                            : "Die neue Kunden-Buchhaltung ist nun für die weitere Verarbeitung bereit.") +
                "\n\nSoooo einfach ist das!");
        Close();
    }

    bool ConfirmDiskette() {
        if (!ConfirmCompany("Neue Kunden-Diskette ",
                            "Bitte leere Diskette einlegen und <Enter> oder mit <Esc> Vorgang abbrechen."))
            return false;
        return HoldsNewYear(carrier_) || IsBlankFor(app.files, carrier_, newYear_, company_.fnr) ||
               app.Error_WrongDisk();
    }

    bool ConfirmCarrier() {
        if (!ConfirmCompany("Neue Kunden-Buchhaltung ",
                            "Weiter mit <Enter> oder mit <Esc> Vorgang abbrechen."))
            return false;
        return db.Master().onlyhd || ConfirmRightCarrier(app);
    }

    bool ConfirmCompany(const QString& what, const QString& request) {
        return app.Ask(what + QString::number(newYear_) + " erstellen für\n\n" + InPlaces(company_.fnr, 4) +
                           ' ' + company_.fname + ", " + company_.fort + "\n\n" + request,
                       MsgBox::Warning | MsgBox::OkCancel);
    }

    bool HoldsNewYear(const QString& folder) const {
        return HoldsYear(app.files, folder, newYear_, company_.fnr);
    }

    const bool onDiskette_ = db.Master().Drive() == "A";
    const QString carrier_ = db.Master().CarrierRoot();
};

}  // namespace

void f_fibu_nextyear(Application& app) {
    if (app.RequireLoadedYear()) Frm_NextYear(app).Run();
}

// Its button does nothing: a company-year always comes from an earlier one.
void f_fibu_neu(Application& app) {
    SetUpForm(app, "f_fibu_neu", "TALO   Neue Buchhaltung einrichten", "Neue Buchhaltung einrichten").Run();
}

}  // namespace talo
