#include "yearchange/figures.h"
#include "yearchange/forms/figure_form.h"
#include "yearchange/forms/forms.h"

namespace talo {
namespace {

class Frm_Eroeffnung : public FigureForm {
public:
    explicit Frm_Eroeffnung(Application& application)
        : FigureForm(application, "f_eroeffnung", "TALO   Eröffnungssaldi bearbeiten", TakesOpeningBalance) {
        grdKonti.ColumnAt(kFirstAmountColumn + 1).GotFocus = [this] {
            if (!accounts_->IsForeign()) app.Msg("Dieser Wert wird automatisch eingesetzt");
        };
        auto& total = Add<txtcolor>({.name = "txtTotal", .label = "Kontrolltotal", .picture = picnbet},
                                    Computed([this] { return total_; }));
        SetHeading("Eröffnungssaldi bearbeiten");
        SetBody({grdKonti, Row({kSignsRemark, Stretch(), WithLabel(total), "(muss 0 ergeben)"})});
        // What was typed into an automatic cell must not reach the file.
        AddButtons().Before = [this](Tool tool) {
            if (tool == Tool::Save) AlignOpeningBalances(db.konti);
            return true;
        };
    }

private:
    void Shown() override {
        app.LogW("Eröffnungssaldi bearbeiten");
        Recompute();
    }

    void Recompute() override {
        AlignOpeningBalances(db.konti);
        total_ = SumOf(db.konti, TakesOpeningBalance, &Account::esfir);
    }

    grd& ActiveGrid() override { return grdKonti; }

    Amount total_;
    grd& grdKonti = AddGrid(
        "grdKonti",
        {AmountColumn(&Account::esfir, "Betrag"), AmountColumn(&Account::eskto, "in Fremdwährung"),
         ComputedColumn(accounts_,
                        [this](const Account& account) { return db.devisen.Of(account.ktowae).waetxt; },
                        {.label = "ISO", .length = 3})});
};

}  // namespace

void f_eroeffnung(Application& app) {
    if (app.RequireLoadedYear()) Frm_Eroeffnung(app).Run();
}

}  // namespace talo
