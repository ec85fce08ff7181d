#pragma once

#include "frame/ctrls/frm.h"

namespace talo {

// What the editors of opening balances and of previous year and budget share: some of the accounts in a
// grid, and a control total.
class FigureForm : public frm {
protected:
    static constexpr int kFirstAmountColumn = 2;

    FigureForm(Application& application, const QString& name, const QString& caption,
               bool (*shows)(const Account&));

    // Number and name, then `figures`. Leaving the first of those recomputes the total.
    grd& AddGrid(const QString& name, std::vector<GridColumn> figures);
    GridColumn AmountColumn(Amount Account::*figure, const QString& heading);
    // Comes after the form's own controls.
    one_record& AddButtons();
    void EnterAmounts();

    virtual void Recompute() = 0;
    virtual grd& ActiveGrid() = 0;

    Cursor<Account>& accounts_ = Open(db.konti);
};

constexpr char kSignsRemark[] = "Soll : +  / Haben: -";

}  // namespace talo
