#include "yearchange/figures.h"
#include "yearchange/forms/figure_form.h"
#include "yearchange/forms/forms.h"

namespace talo {
namespace {

constexpr QColor kProfit(0, 255, 0);

class Frm_Budget_Vorjahr : public FigureForm {
public:
    explicit Frm_Budget_Vorjahr(Application& application)
        : FigureForm(application, "f_budget_vorjahr", "TALO   Vorjahr und Budget bearbeiten", TakesBudget) {
        AddPage(previousYear_, "Vorjahr", kSignsRemark);
        auto& derive = Add<cmd>({.name = "cmdBudgetBilden", .tabStop = false, .usable = Usable::InEditMode},
                                "&Budget aus Vorjahresumsätzen bilden", [this] {
                                    BudgetFromPreviousYear(db.konti);
                                    Recompute();
                                });
        AddPage(budget_, "Budget", Row({kSignsRemark, derive}));
        pgfZahlen.PageChanged = [this](int, int) {
            EnterAmounts();
            Recompute();
        };
        SetHeading("Vorjahresumsätze und Budget bearbeiten");
        SetBody({pgfZahlen});
        AddButtons();
        EnterAmounts();
    }

private:
    struct Page {
        Amount Account::*figure;
        Amount total{};
        grd* grid = nullptr;
        txtcolor* totalField = nullptr;
    };

    void AddPage(Page& page, const QString& caption, Item belowLeft) {
        page.grid = &AddGrid("grd" + caption, {AmountColumn(page.figure, caption)});
        page.totalField =
            &Add<txtcolor>({.name = "txtTotal" + caption, .label = "Gewinn / Verlust", .picture = picnbet},
                           Computed([&page] { return page.total; }));
        page.totalField->Label().setObjectName("lblTotal" + caption);
        pgfZahlen.AddPage(caption, {*page.grid, Row({belowLeft, Stretch(), WithLabel(*page.totalField)})});
    }

    void Shown() override {
        app.LogW("Budget/Vorjahr bearbeiten");
        Recompute();
    }

    void Recompute() override {
        Page& page = ActivePage();
        page.total = SumOf(db.konti, TakesBudget, page.figure);
        page.totalField->Label().setText(page.total.IsPositive() ? "Verlust" : "Gewinn");
        page.totalField->SetBackground(page.total.IsPositive() ? look::kLoss : kProfit);
        if (!db.Firma().bilcalc) return;
        db.EditFirma().bilcalc = false;
        db.firma.Commit();  // alone: the figures wait for Save
    }

    Page& ActivePage() { return pgfZahlen.currentIndex() == 0 ? previousYear_ : budget_; }
    grd& ActiveGrid() override { return *ActivePage().grid; }

    Page previousYear_{&Account::umsvj};
    Page budget_{&Account::budget};
    pgf& pgfZahlen = Add<pgf>({.name = "pgfZahlen", .status = "Ctrl+Tab wechselt die Seite"});
};

}  // namespace

void f_budget_vorjahr(Application& app) {
    if (app.RequireLoadedYear()) Frm_Budget_Vorjahr(app).Run();
}

}  // namespace talo
