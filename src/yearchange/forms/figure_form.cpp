/*
 * Provides the common parts of a form for entering account amounts: a filtered cursor on the
 * chart, a grid and a toolbar. The control total is recomputed when the first amount column is
 * left and after every tool but Edit, which moves the focus into the grid instead. Derived forms
 * supply the calculation and the grid.
 */
#include "yearchange/forms/figure_form.h"

namespace talo {

FigureForm::FigureForm(Application& application, const QString& name, const QString& caption,
                       bool (*shows)(const Account&))
    : frm(application, name, caption) {
    accounts_.SetFilter(shows);
    accounts_.GoTop();
}

grd& FigureForm::AddGrid(const QString& name, std::vector<GridColumn> figures) {
    constexpr int kVisibleRows = 20;
    // Set before the two account columns go in at the front, while front() is still the first
    // amount column. `figures` must not be empty.
    figures.front().Valid = [this](const Value&) {
        Recompute();
        return true;
    };
    figures.insert(figures.begin(),
                   {FieldColumn(accounts_, &Account::ktonr, {.label = "Konto", .usable = Usable::Never}),
                    FieldColumn(accounts_, &Account::ktoname,
                                {.label = "Kontoname", .stretch = true, .usable = Usable::Never})});
    return Add<grd>({.name = name}, accounts_, std::move(figures), kVisibleRows);
}

GridColumn FigureForm::AmountColumn(Amount Account::*figure, const QString& heading) {
    return FieldColumn(accounts_, figure, {.label = heading, .picture = picnbet});
}

one_record& FigureForm::AddButtons() {
    auto& toolbar = *new one_record(*this, accounts_);
    toolbar.After = [this](Tool tool) { tool == Tool::Edit ? EnterAmounts() : Recompute(); };
    SetButtons({toolbar, Add<cmd>({.name = "cmdSchliessen", .usable = Usable::InBrowseMode}, "Schliessen",
                                  [this] { Close(); })});
    return toolbar;
}

void FigureForm::EnterAmounts() {
    // Without a current record the cell in row 0 is taken.
    ActiveGrid().GoToCell(accounts_.Position().value_or(0), kFirstAmountColumn);
    SetFocus(ActiveGrid());
}

}  // namespace talo
