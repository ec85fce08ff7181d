#include "reports/forms/forms.h"
#include "reports/forms/print_form.h"

namespace talo {
namespace {

class frm_Bilanz : public PrintForm {
public:
    frm_Bilanz(Application& application, std::optional<BalanceType> nBilVers)
        : PrintForm(application, "fr_bilanz", "TALO   Bilanz, Erfolgsrechnung und Anhang"),
          remembers_(!nBilVers) {
        db.EditFirma().bildat = LatestMonthEnd(db);
        db.Commit();
        if (const Account* result = db.konti.Find(db.Firma().erfktoer)) resultName_ = result->ktoname;
        options_.type = nBilVers.value_or(LastBalanceType(db.Firma()));
        Preset();

        optBilanzTyp.Changed = [this] { Preset(); };
        chkVersDatum.Changed = [this] {
            options_.versionDate = options_.withVersion ? app.clock.Today() : QDate();
        };
        QLabel& hint = Illustration("keyboard", 26);
        hint.setToolTip("Tab und Shift+Tab: vorwärts und rückwärts   Leertaste: Haken setzen oder entfernen");

        SetHeading("Bilanz und Erfolgsrechnung drucken");
        SetBody({Row({Group("Überschriften", {optBilanzTyp}), Group("Druckumfang", {optBilanzVol})}),
                 Labelled({txtBilanzDatum,
                           {chkVersDatum, txtVersDatum},
                           {chkMitVorjahr, Stretch()},
                           {txtErfolgskonto.Label(), Row({txtErfolgskonto, Cmd_SaldoER})}})});
        SetButtons({hint});
        SetFocus(AddPrintButtons([this] { Print(); }));
    }

private:
    void Preset() { ApplyPresets(options_, db.Firma(), app.clock.Today()); }

    void UpdateForm() override {
        optBilanzVol.setEnabled(options_.ShowsBalances());
        txtVersDatum.setEnabled(options_.withVersion);
    }

    void Print() {
        if (!db.Firma().InPeriod(options_.date)) {
            app.Msg("Datum passt nicht in Buchhaltungsperiode");
            return SetFocus(txtBilanzDatum);
        }
        NameResultAccount(resultName_);
        RememberChoices();
        RollUp();
        WriteBalanceSheet(db, options_, app.clock.Now());
        PrintReport(options_.LayoutName(), "Bilanz drucken");
        Close();
    }

    void NameResultAccount(const QString& name) {
        if (const std::optional<size_t> record = db.konti.RecordOf(db.Firma().erfktoer))
            db.konti.Edit(*record).ktoname = name;
    }

    void SwitchResultName() {
        if (!db.konti.Find(db.Firma().erfktoer)) return;
        const QString name = OtherResultName(resultName_, db.Firma().bhjahr);
        NameResultAccount(name);
        db.Commit();
        resultName_ = name;
    }

    void RememberChoices() {
        if (!remembers_) return;
        db.EditFirma().bilvers = static_cast<int>(options_.type);
        db.EditFirma().bildat = options_.date;
    }

    void Unload() override {
        RememberChoices();
        db.Commit();
    }

    const bool remembers_;
    BalanceOptions options_;
    QString resultName_;

    OptionGroup& optBilanzTyp =
        Add<OptionGroup>({.name = "optBilanzTyp"}, BalanceTypeCaptions(), Bind(options_.type));
    OptionGroup& optBilanzVol =
        Add<OptionGroup>({.name = "optBilanzVol"}, PrintScopeCaptions(), Bind(options_.scope));
    txtcolor& txtBilanzDatum =
        Add<txtcolor>({.name = "txtBilanzDatum", .label = "Bilanzdatum"}, Bind(options_.date));
    chk& chkVersDatum = Add<chk>({.name = "chkVersDatum"}, "mit Versionsdatum ", Bind(options_.withVersion));
    txtcolor& txtVersDatum = Add<txtcolor>({.name = "txtVersDatum"}, Bind(options_.versionDate));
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
