/*
 * Edits the whole chart in one grid, including opening amounts and turnovers. Leaving a cell calls
 * Store, which commits at once, so there is no cancel for the form as a whole. Marking a row in
 * the first column just sets marked_; the deletion itself waits for Store, where it is checked,
 * confirmed by the user and carried out before the commit.
 */
#include "frame/ctrls/frm.h"
#include "masterdata/chart_rules.h"
#include "masterdata/forms/account_details.h"
#include "masterdata/forms/forms.h"

namespace talo {
namespace {

class Frm_Konti_Edit : public frm {
public:
    explicit Frm_Konti_Edit(Application& application)
        : frm(application, "f_konti_edit", "TALO   Konti bearbeiten") {
        constexpr int kVisibleRows = 24;
        // Counted from 0 in the list that Columns returns: 0 is the mark, 1 the number, 2 the
        // name. Starting there keeps the first key typed out of the column that deletes. A column
        // put in front has to raise this value.
        constexpr int kNameColumn = 2;
        auto& grid = Add<grd>({.name = "grdKonti"}, accounts_, Columns(), kVisibleRows);
        grid.CellLeft = [this] { Store(); };
        grid.GoToCell(0, kNameColumn);
        auto& rename = Add<cmd>({.name = "cmdSaldoER"}, "&Saldo ER", [this] {
            NameResultAccount(db, "Unternehmensgewinn/-verlust");
            db.Commit();
        });
        SetHeading("Konti bearbeiten");
        SetBody({grid});
        SetButtons({rename, Add<cmdexit>({.name = "cmdExit"})});
    }

private:
    std::vector<GridColumn> Columns() {
        const auto amount = [this](Amount Account::*figure, const char* heading) {
            return FieldColumn(accounts_, figure, {.label = heading, .picture = picnbet, .width = 14});
        };
        return {
            MarkColumn(
                "Die Leertaste löscht das Konto.", [](size_t) { return false; },
                [this](size_t) { marked_ = true; }),
            RuledColumn(*this, accounts_, &Account::ktonr, {.label = "Nr"}),
            FieldColumn(accounts_, &Account::ktoname, {.label = "Kontoname", .width = 40, .stretch = true}),
            FieldColumn(accounts_, &Account::ktotext, {.label = "Zusatz", .width = 14}),
            RuledColumn(*this, accounts_, &Account::ktoart, {.label = "A"}),
            FieldColumn(accounts_, &Account::ktotyp, {.label = "T"}),
            RuledColumn(*this, accounts_, &Account::ktogrup, {.label = "G"}),
            RuledColumn(*this, accounts_, &Account::ktowae, {.label = "W", .width = 2}),
            FieldColumn(accounts_, &Account::mitmwst, {.label = "M", .width = 3}),
            amount(&Account::esfir, "Eröffnung"),
            amount(&Account::umsfir, "Umsatz"),
            amount(&Account::eskto, "Eröffnung Kto"),
            amount(&Account::umskto, "Umsatz Kto"),
        };
    }

    void Store() {
        // The mark is cleared before the question is put, so a declined deletion is not asked
        // about again at the next cell.
        if (std::exchange(marked_, false)) Delete();
        db.Commit();
    }

    // A deletion cannot be taken back, and a blank typed into the wrong column is enough to mark a row.
    // The figures and the journal would lose what the account holds.
    void Delete() {
        if (const std::optional<QString> obstacle = ObstacleToDeletion(db, accounts_.Current())) {
            app.Msg(*obstacle);
        } else if (app.Ask(kDeleteQuestion, kCautiousQuestion)) {
            accounts_.EraseCurrent();
        }
    }

    void Shown() override { app.LogW("Konti bearbeiten"); }

    Cursor<Account>& accounts_ = Open(db.konti, By(&Account::ktonr));
    // Notes that a row is to go, not which one: Delete takes the row that is current when the cell
    // is left.
    bool marked_ = false;
};

}  // namespace

void f_konti_edit(Application& app) {
    if (app.RequireLoadedYear()) Frm_Konti_Edit(app).Run();
}

}  // namespace talo
