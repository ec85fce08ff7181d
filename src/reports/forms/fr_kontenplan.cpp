/*
 * Runs the print form for the chart of accounts. The kind chosen decides the path in Print: the
 * ordinary chart is written into the report tables first, while the technical one is handed to
 * PrintReport as a document that supplies its own cells.
 */
#include "frame/report_pages.h"
#include "reports/chart_list.h"
#include "reports/forms/forms.h"
#include "reports/forms/print_form.h"

namespace talo {
namespace {

class Frm_Kontenplan : public PrintForm {
public:
    explicit Frm_Kontenplan(Application& application)
        : PrintForm(application, "fr_kontenplan", "TALO   Kontenplan drucken") {
        // A change of kind puts the usual date back, also over one that was typed in.
        optKonPlanTyp.Changed = [this] { options_.date = UsualDate(); };
        SetHeading("Kontenplan drucken");
        SetBody({Group("Art", {optKonPlanTyp}), Labelled({txtKonPlanDatum}),
                 Column({chkMitZusatztext, chkPageBreak, chkMitKostenstellen})});
        AddPrintButtons([this] { Print(); });
    }

private:
    // Bound to optKonPlanTyp, so the order here must match the order of its captions.
    enum class Kind { Ordinary = 1, Technical };

    QDate UsualDate() const { return db.Firma().NotPastPeriod(app.clock.Today()); }

    void Print() {
        const QString action = "Kontenplan drucken";
        if (kind_ == Kind::Ordinary) {
            WriteChartList(db, options_, app.clock.Now());
            PrintReport("r3_Kontenplan", action);
        } else {
            // Nothing is written for this kind, so CleanReport takes the place of WriteChartList
            // before printing.
            CleanReport(db);
            // The TechnicalChart is a temporary that lives until PrintReport returns.
            PrintReport("r_Kontenplan_technisch", action,
                        TechnicalChart(db, app.sappcaption, app.clock.Now()));
        }
        Close();
    }

    Kind kind_ = Kind::Ordinary;
    // Only the date is set here; the other options keep the defaults of ChartListOptions, with
    // additional text on and the other two off. The check boxes bind to them, so this member must
    // come first.
    ChartListOptions options_{.date = UsualDate()};

    OptionGroup& optKonPlanTyp = Add<OptionGroup>(
        {.name = "optKonPlanTyp"},
        QStringList{"Übersicht der Buchungskonti (normaler Kontenplan)", "Technischer Kontenplan"},
        Bind(kind_));
    txtcolor& txtKonPlanDatum =
        Add<txtcolor>({.name = "txtKonPlanDatum", .label = "Datum auf dem Kontenplan"}, Bind(options_.date));
    chk& chkMitZusatztext = Add<chk>({.name = "chkMitZusatztext"}, "Zusatztext / Konto-Info drucken",
                                     Bind(options_.withAdditionalText));
    chk& chkPageBreak =
        Add<chk>({.name = "chkPageBreak"}, "Seitenumbruch wie in Bilanz", Bind(options_.breaksLikeBalance));
    chk& chkMitKostenstellen = Add<chk>({.name = "chkMitKostenstellen"}, "Kostenstellenkonti drucken",
                                        Bind(options_.withCostCentres));
};

}  // namespace

void fr_kontenplan(Application& app) {
    if (app.RequireLoadedYear()) Frm_Kontenplan(app).Run();
}

}  // namespace talo
