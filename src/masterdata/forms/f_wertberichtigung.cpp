/*
 * Shows what depreciation at several percentages would come to, a row for each rate with the exact
 * and the rounded amount. The figures are worked out once, in the constructor, from the balance in
 * account currency; the window is modeless and does not follow later changes to the account.
 */
#include "frame/ctrls/frm.h"
#include "masterdata/calculators.h"
#include "masterdata/forms/forms.h"

namespace talo {
namespace {

class Frm_Wertberichtigung : public Form {
public:
    Frm_Wertberichtigung(Application& application, const Account& account)
        : Form(application, "f_wertberichtigung", "TALO   Abschreibung berechnen") {
        std::vector<std::vector<Item>> rows{{Item(), BoldLabel("genau"), BoldLabel("gerundet")}};
        for (const int percent : kDepreciationPercents) {
            const Depreciation depreciation =
                CalculateDepreciation(account.BalanceInAccountCurrency(), percent);
            const QString number = QString::number(percent);
            rows.push_back({Item(number + '%'), Figure("txtGenau" + number, depreciation.exact),
                            Figure("txtGerundet" + number, depreciation.rounded)});
        }
        SetBody({BoldLabel(InPlaces(account.ktonr, 4) + "  " + account.ktoname), Matrix(rows)});
        SetButtons({Add<cmdexit>({.name = "cmdExit"})});
    }

private:
    txtcolor& Figure(const QString& name, Amount amount) {
        // The amount is captured by value, so the field does not depend on the account or on the
        // loop's depreciation still being there.
        return Add<txtcolor>({.name = name, .picture = picbet}, Computed([amount] { return amount; }));
    }
};

}  // namespace

void f_wertberichtigung(Application& app, const Account& account) {
    Form::ShowModeless(std::make_unique<Frm_Wertberichtigung>(app, account));
}

}  // namespace talo
