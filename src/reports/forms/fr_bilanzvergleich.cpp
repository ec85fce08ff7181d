/*
 * Runs the print form that compares balance sheets and income statements. UsualComparison supplies
 * the options, and Prorate derives the percentage from the date as long as the user does not set
 * it. Printing stores the date, rolls up the totals, writes the comparison and prints it.
 */
#include "reports/balance_comparison.h"
#include "reports/forms/forms.h"
#include "reports/forms/print_form.h"

namespace talo {
namespace {

class Frm_Bilanzvergleich : public PrintForm {
public:
    explicit Frm_Bilanzvergleich(Application& application)
        : PrintForm(application, "fr_bilanzvergleich", "TALO   Vergleich Bilanz und Erfolgsrechnung") {
        // The latest month end is held within the accounting period. It is stored before
        // UsualComparison reads the database.
        db.EditFirma().bildat = db.Firma().NotPastPeriod(LatestMonthEnd(db));
        options_ = UsualComparison(db, app.clock.Today());

        optBilanzTyp.Changed = [this] { Prorate(); };
        // Only a typed date recalculates the percentage. Merely passing through the field would
        // otherwise overwrite one entered by hand.
        txtBilanzDatum.Valid = [this] {
            if (txtBilanzDatum.WasTypedInto()) Prorate();
            return true;
        };

        // Ticking sets 100 percent, and clearing the tick returns to the share for the date. The
        // cast to void gives both branches of the conditional the same type.
        chk100.Changed = [this] { wholeYear_ ? void(options_.share = Percent::Whole(100)) : Prorate(); };
        txtProzent.KeepRoomWhileHidden();

        SetHeading("Vergleich Bilanz und Erfolgsrechnungen drucken");
        SetBody(
            {Group("Vergleich", {optBilanzTyp}),
             Labelled({txtBilanzDatum, version_.Line(), {txtProzent.Label(), Row({txtProzent, chk100})}})});
        AddPrintButtons([this] { Print(); });
    }

private:
    void Prorate() { options_.share = ShareOfYear(db.Firma(), options_.date); }

    void UpdateForm() override {
        // The percentage matters only where an income statement is compared. Its room is kept
        // while it is hidden, so the layout does not jump.
        txtProzent.SetShown(options_.HasIncomeStatement());
        version_.Update();
    }

    // After a printout of both parts the form closes. With another type it stays open, so that a
    // further comparison can be printed with the same settings.
    void Print() {
        RememberDate();
        RollUp();
        WriteComparison(db, options_, app.clock.Now());
        PrintReport("r2_Bilanzvergleich", "Bilanzvergleich drucken");
        if (options_.type == ComparisonType::Both) Close();
    }

    void RememberDate() {
        // An unchanged date is not written again, so closing after a printout makes no further
        // edit.
        if (db.Firma().bildat != options_.date) db.EditFirma().bildat = options_.date;
    }

    void Unload() override {
        RememberDate();
        db.Commit();
    }

    ComparisonOptions options_;
    bool wholeYear_ = false;

    OptionGroup& optBilanzTyp =
        Add<OptionGroup>({.name = "optBilanzTyp"}, ComparisonTypeCaptions(), Bind(options_.type));
    txtcolor& txtBilanzDatum =
        Add<txtcolor>({.name = "txtBilanzDatum", .label = "Druckdatum"}, Bind(options_.date));
    VersionFields version_{*this, "mit Versionsdatum", options_.withVersion, options_.versionDate};
    txtcolor& txtProzent =
        Add<txtcolor>({.name = "txtProzent",
                       .label = "Prozentsatz",
                       .picture = "999.99",
                       .tip = "Jan  8.33%  Feb 16.67%  Mrz  25.00%  Apr 33.33%  Mai 41.67%  Jun 50.00% "
                              "Jul 58.33%  Aug 66.67%  Sep 75.00%  Okt 83.33%  Nov 91.67%  Dez  rate!"},
                      Bind(options_.share));
    chk& chk100 = Add<chk>({.name = "chk100"}, "100 Prozent", Bind(wholeYear_));
};

}  // namespace

void fr_bilanzvergleich(Application& app) {
    if (app.RequireLoadedYear()) Frm_Bilanzvergleich(app).Run();
}

}  // namespace talo
