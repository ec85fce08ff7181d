#include "booking/forms/pick_list.h"

#include <QHeaderView>

#include "frame/ctrls/frm.h"

namespace talo {
namespace {

class Frm_PickList : public Form {
public:
    explicit Frm_PickList(Application& application)
        : Form(application, "f_pick_list", " vorhandene Konti zur Auswahl ") {
        accounts_.SetFilter(&Account::IsBookable);
        accounts_.GoTop();
        const auto line = [](const Account& account) {
            return InPlaces(account.ktonr, 4) + "  " + account.ktoname;
        };
        auto& list =
            Add<grd>({.name = "grdKonti", .usable = Usable::Never}, accounts_,
                     std::vector{ComputedColumn(accounts_, line, {.width = 56, .stretch = true})}, 18);
        list.horizontalHeader()->hide();
        SetBody({list});
        SetButtons(
            {Add<cmd>({.name = "cmdOk", .tabStop = false}, " Enter = OK ", [this] { Pick(); }).AsDefault(),
             Add<cmdexit>({.name = "cmdExit", .tabStop = false})});
    }

    std::optional<int> picked;

private:
    void Pick() {
        if (!accounts_.AtEnd()) picked = accounts_->ktonr;
        Close();
    }

    // Digits jump to the first account that begins with them.
    bool KeyPress(const Key& key) override {
        if (!key.IsPrintable() || !key.text.front().isDigit()) {
            typed_.clear();
            return false;
        }
        typed_ += key.text;
        const std::optional<size_t> before = accounts_.Record();
        if (!accounts_.Seek(
                [&](const Account& account) { return QString::number(account.ktonr).startsWith(typed_); })) {
            accounts_.GoToRecord(before);
            typed_.clear();
        }
        return true;
    }

    Cursor<Account>& accounts_ = Open(db.konti, By(&Account::ktonr));
    QString typed_;
};

}  // namespace

std::optional<int> PickAccount(Application& app) {
    Frm_PickList list(app);
    list.Run();
    return list.picked;
}

}  // namespace talo
