/*
 * Runs the print form for the balance sheet and income statement. The constructor takes the type
 * from the caller or the company record and lets ApplyPresets derive the other options, which
 * happens again whenever the type changes. The controls are bound to options_ and resultName_, so
 * Print works directly on these. It checks the date, names the result account, stores the choices,
 * rolls up the totals, fills the report tables and prints, in that order.
 */
#include "masterdata/chart_rules.h"
#include "reports/forms/forms.h"
#include "reports/forms/print_form.h"

namespace talo {
namespace {

class frm_Bilanz : public PrintForm {
public:
    // Without a type the form starts from the one in the company record and remembers what is
    // chosen. With a type, remembers_ is false and RememberChoices keeps the stored type.
    frm_Bilanz(Application& application, std::optional<BalanceType> nBilVers)
        : PrintForm(application, "fr_bilanz", "TALO   Bilanz, Erfolgsrechnung und Anhang"),
          remembers_(!nBilVers) {
        db.EditFirma().bildat = latest_;
        if (const Account* result = db.konti.Find(db.Firma().erfktoer)) resultName_ = result->ktoname;
        options_.type = nBilVers.value_or(LastBalanceType(db.Firma()));
        Preset();

        optBilanzTyp.Changed = [this] { Preset(); };

        QLabel& hint = Illustration("keyboard", 26);
        hint.setToolTip("Tab und Shift+Tab: vorwärts und rückwärts   Leertaste: Haken setzen oder entfernen");

        SetHeading("Bilanz und Erfolgsrechnung drucken");
        SetBody({Row({Group("Überschriften", {optBilanzTyp}), Group("Druckumfang", {optBilanzVol})}),
                 Labelled({txtBilanzDatum,
                           version_.Line(),
                           {chkMitVorjahr, Stretch()},
                           {txtErfolgskonto.Label(), Row({txtErfolgskonto, Cmd_SaldoER})}})});
        SetButtons({hint});
        SetFocus(AddPrintButtons([this] { Print(); }));
    }

private:
    // Replaces whatever follows from the type, including such values the user has changed by hand.
    void Preset() { ApplyPresets(options_, db.Firma(), app.clock.Today()); }

    void UpdateForm() override {
        // The scope can be chosen from BalanceType::Trial upwards; the proof, opening and initial
        // types leave it disabled.
        optBilanzVol.setEnabled(options_.ShowsBalances());
        version_.Update();
    }

    // The date is checked before anything is written, so a refusal leaves the data as it was and
    // the form open. RollUp must precede WriteBalanceSheet, which relies on the totals.
    void Print() {
        if (!db.Firma().InPeriod(options_.date)) {
            Refuse(kOutsidePeriod, txtBilanzDatum);
            return;
        }
        NameResultAccount(db, resultName_);
        RememberChoices();
        RollUp();
        WriteBalanceSheet(db, options_, app.clock.Now());
        PrintReport(options_.LayoutName(), "Bilanz drucken");
        Close();
    }

    // The new name is committed at once and does not wait for a printout. If NameResultAccount
    // declines it, the field keeps the old one.
    void SwitchResultName() {
        const QString name = OtherResultName(resultName_, db.Firma().bhjahr);
        if (!NameResultAccount(db, name)) return;
        db.Commit();
        resultName_ = name;
    }

    // For a form opened with Final (8) while the company record holds Opening (2), bilvers stays 2
    // and bildat becomes latest_, whatever was chosen. Equal values return early, so that nothing
    // is edited needlessly.
    void RememberChoices() {
        const int type = remembers_ ? static_cast<int>(options_.type) : db.Firma().bilvers;
        const QDate date = remembers_ ? options_.date : latest_;
        if (db.Firma().bilvers == type && db.Firma().bildat == date) return;
        db.EditFirma().bilvers = type;
        db.EditFirma().bildat = date;
    }

    // Closing after a printout has nothing left to commit.
    void Unload() override {
        RememberChoices();
        db.Commit();
    }

    const bool remembers_;
    const QDate latest_ = LatestMonthEnd(db);
    // Declared before the controls, because their initializers bind to its members. The same holds
    // for resultName_.
    BalanceOptions options_;
    QString resultName_;

    OptionGroup& optBilanzTyp =
        Add<OptionGroup>({.name = "optBilanzTyp"}, BalanceTypeCaptions(), Bind(options_.type));
    OptionGroup& optBilanzVol =
        Add<OptionGroup>({.name = "optBilanzVol"}, PrintScopeCaptions(), Bind(options_.scope));
    txtcolor& txtBilanzDatum =
        Add<txtcolor>({.name = "txtBilanzDatum", .label = "Bilanzdatum"}, Bind(options_.date));
    VersionFields version_{*this, "mit Versionsdatum ", options_.withVersion, options_.versionDate};
    chk& chkMitVorjahr =
        Add<chk>({.name = "chkMitVorjahr"}, "mit Vorjahreszahlen", Bind(options_.withPreviousYear));
    txtcolor& txtErfolgskonto = Add<txtcolor>({.name = "txtErfolgskonto",
                                               .label = "Erfolgskonto der ER",
                                               .length = Account::kNameWidth,
                                               .width = 40},
                                              Bind(resultName_));
    cmd& Cmd_SaldoER =
        Add<cmd>({.name = "Cmd_SaldoER"}, "Bezeichnung ändern", [this] { SwitchResultName(); });
};

}  // namespace

void fr_bilanz(Application& app) {
    if (app.RequireLoadedYear()) frm_Bilanz(app, std::nullopt).Run();
}

void PrintBalanceAs(Application& app, BalanceType nBilVers) {
    if (app.RequireLoadedYear()) frm_Bilanz(app, nBilVers).Run();
}

}  // namespace talo
