/*
 * Builds the controls that show and edit one account, and shows or hides them to suit its kind.
 * The controls are bound to the cursor, so they follow it to another account without being built
 * again. Entries are checked when a field is left: print codes by their digits, totals by the
 * chart's rules, and kind, group and currency by comparison with a copy taken when the focus came
 * in. Arrange must run before the first Update, because it creates the two groups that Update
 * shows or hides.
 */
#include "masterdata/forms/account_details.h"

#include "masterdata/chart_rules.h"

namespace talo {
namespace {

// Each in the order of its codes, from 1.
QStringList Kinds() {
    return {KindCaption(AccountKind::Posting), KindCaption(AccountKind::Total),
            KindCaption(AccountKind::Title), KindCaption(AccountKind::CostCentre)};
}
QStringList Groups() {
    return {GroupCaption(AccountGroup::BalanceSheet), GroupCaption(AccountGroup::IncomeStatement),
            GroupCaption(AccountGroup::KeyFigures), GroupCaption(AccountGroup::CostCentres)};
}
QStringList Types() { return {"Sollkonto", "Habenkonto"}; }

// Codes start at 1 and list positions at 0, so the caption at position 0 gets the value 1.
// Reordering the captions would therefore change what a stored code means on screen.
std::vector<ComboItem> ByCaption(const QStringList& captions) {
    std::vector<ComboItem> items;
    for (int code = 1; code <= captions.size(); ++code) items.push_back({captions[code - 1], Number(code)});
    return items;
}

// The code becomes the visible text and the caption moves to the detail: the first account type
// shows 1, with Sollkonto beside it.
std::vector<ComboItem> ByCode(const QStringList& captions) {
    std::vector<ComboItem> items = ByCaption(captions);
    // std::exchange returns the old caption while it puts the code in its place, so the caption is
    // not lost.
    for (ComboItem& item : items) item.detail = std::exchange(item.text, ToText(item.value));
    return items;
}

}  // namespace

// The current account already carries the change when this runs. The whole record is put back, not
// just one field, so anything the caller altered along with it, such as a currency given up, is
// undone too.
bool KeepsChartRules(Form& form, Cursor<Account>& accounts, const Account& before) {
    const std::optional<QString> objection = ObjectionToChange(form.db, before, accounts.Current());
    if (!objection) return true;
    // While the message shows, the account stands where it stood, in the grids too.
    accounts.Edit() = before;
    form.app.Msg(*objection);
    return false;
}

// The code is read as one digit for each amount column. With `highest` 1, the code 101 passes and
// 120 is refused for its 2.
txtcolor& AddLayoutCode(Form& form, Options options, Cursor<Account>& accounts, int Account::*code,
                        int highest) {
    options.picture = "000";
    options.width = 4;
    options.status = QString("Je Betragsspalte eine Ziffer von 0 bis %1").arg(highest);
    auto& field = form.Add<txtcolor>(std::move(options), Bind(accounts, code));
    // The check holds the cursor by reference and reads the account that is current when the field
    // is left. The cursor must therefore outlive the field.
    field.Valid = [&accounts, code, highest] { return HasDigitsUpTo(accounts.Current().*code, highest); };
    return field;
}

// Members are set up in the order of their declaration. form_ and accounts_ have to stay ahead of
// the controls, because helpers such as AddField already use both. The callbacks keep `this`, so
// the object must stay where it was built for as long as the controls can call them.
AccountDetails::AccountDetails(Form& form, Cursor<Account>& accounts)
    : form_(form),
      accounts_(accounts),
      txtKtonr(form.Add<txtcolor>({.name = "txtKtonr", .label = "Kontonummer", .picture = "9999"},
                                  Computed([this] { return accounts_->ktonr; }))),
      cboKtoart(form.Add<_combo>({.name = "cboKtoart", .label = "Kontoart", .width = 14}, ByCaption(Kinds()),
                                 Bind(accounts, &Account::ktoart))),
      txtKtoname(form.Add<txtcolor>({.name = "txtKtoname", .label = "Kontobezeichnung"},
                                    Bind(accounts, &Account::ktoname))),
      txtKtotext(form.Add<txtcolor>({.name = "txtKtotext", .label = "Zusatztext/Notiz"},
                                    Bind(accounts, &Account::ktotext))),
      cboKtogrup(form.Add<_combo>({.name = "cboKtogrup", .label = "Kontogruppe", .width = 5},
                                  ByCode(Groups()), Bind(accounts, &Account::ktogrup))),
      cboKtotyp(form.Add<_combo>({.name = "cboKtotyp", .label = "Kontotyp", .width = 5}, ByCode(Types()),
                                 Bind(accounts, &Account::ktotyp))),
      cboKtowae(AddCurrencyList()),
      cboKursdiff(form.Add<_combo>({.name = "cboKursdiff", .label = "Kursdifferenzenkonto", .width = 5},
                                   std::vector<ComboItem>(), Bind(accounts, &Account::kursdiff))),
      chkMitmwst(form.Add<chk>({.name = "chkMitmwst"}, "Mehrwertsteuer", Bind(accounts, &Account::mitmwst))),
      chkKtolock(form.Add<chk>({.name = "chkKtolock"}, "Konto sperren", Bind(accounts, &Account::ktolock))),
      txtZeilabst(AddField("txtZeilabst", "Zeilenabstand vorher", &Account::zeilabst)),
      txtZeilnach(AddField("txtZeilnach", "nachher", &Account::zeilnach)),
      txtSpalte(AddLayoutCode(form, {.name = "txtSpalte", .label = "Druckspalte Betrag"}, accounts,
                              &Account::spalte, kHighestColumnDigit)),
      txtUntervor(AddLayoutCode(form, {.name = "txtUntervor", .label = "Unterstreichen vorher"}, accounts,
                                &Account::untervor, kHighestUnderlineDigit)),
      txtUnternach(AddLayoutCode(form, {.name = "txtUnternach", .label = "nachher"}, accounts,
                                 &Account::unternach, kHighestUnderlineDigit)),
      txtTotal1(AddTotal("txtTotal1", "Addition auf Totalkonto 1", &Account::total1)),
      txtTotal2(AddTotal("txtTotal2", "Total 2", &Account::total2)),
      txtTotal3(AddTotal("txtTotal3", "Total 3", &Account::total3)),
      txtRelkto(AddField("txtRelkto", "Relationskonto (100%)", &Account::relkto)),
      txtGruppe(AddCaption("txtGruppe",
                           [this] { return Groups().value(static_cast<int>(accounts_->ktogrup) - 1); })),
      txtTyp(
          AddCaption("txtTyp", [this] { return Types().value(static_cast<int>(accounts_->ktotyp) - 1); })) {
    // Replaces the check that AddLayoutCode has set, so the old one is copied into the lambda
    // first and still decides whether the field can be left. For a title this is the last field,
    // since Update hides the group with the totals and txtRelkto.
    txtUnternach.Valid = [this, hasValidDigits = txtUnternach.Valid] {
        if (!hasValidDigits()) return false;
        GoOnAfter(accounts_->IsTitle());
        return true;
    };
    // Has nothing to refuse; the check only serves to notice that the last field is being left.
    txtRelkto.Valid = [this] {
        GoOnAfter(true);
        return true;
    };
    // These three share one copy of the account, taken anew each time one of them gets the focus.
    // It is what the rules compare with and what comes back after an objection.
    for (_combo* list : {&cboKtoart, &cboKtogrup, &cboKtowae}) {
        list->GotFocus = [this] { onEntry_ = accounts_.Current(); };
        list->Valid = [this] { return KeepsItsKindGroupAndCurrency(); };
    }
    // cboKursdiff was created with an empty list and gets its entries here.
    ListAccounts();
}

// An account that may no longer be foreign gives its currency up, unless it is booked.
bool AccountDetails::KeepsItsKindGroupAndCurrency() {
    const Account& account = accounts_.Current();
    // If the cursor has moved to another account since the focus came in, the copy belongs to a
    // different record. Putting it back would overwrite the account that is current now.
    if (onEntry_.ktonr != account.ktonr) return true;
    // The currency has to go before the check, because the rules allow only a posting account of
    // the balance sheet to be foreign. An unbooked foreign account can so move to the income
    // statement. For a booked one the check objects, and the copy brings back group and currency
    // together.
    if (account.IsForeign() && !MayBeForeign(account)) accounts_.Edit().ktowae = kCompanyCurrency;
    return KeepsChartRules(form_, accounts_, onEntry_);
}

txtcolor& AccountDetails::AddField(const char* name, const char* label, int Account::*member) {
    return form_.Add<txtcolor>({.name = name, .label = label, .width = 4}, Bind(accounts_, member));
}

// The member pointer lets one check serve all three totals. After an objection the field cannot be
// left, and the number typed stays for the user to correct.
txtcolor& AccountDetails::AddTotal(const char* name, const char* label, int Account::*total) {
    txtcolor& field = AddField(name, label, total);
    field.Valid = [this, total] {
        const std::optional<QString> objection = ObjectionToTotal(accounts_.Current(), total);
        if (objection) form_.app.Msg(*objection);
        return !objection;
    };
    return field;
}

// Shows text worked out from the current account. For the group caption, code 2 takes the text at
// position 1. QStringList::value gives an empty text for a position outside the list, so a stray
// code shows nothing.
txtcolor& AccountDetails::AddCaption(const char* name, std::function<QString()> caption) {
    return form_.Add<txtcolor>({.name = name, .width = 20}, Computed(std::move(caption)));
}

_combo& AccountDetails::AddCurrencyList() {
    std::vector<ComboItem> items;
    for (const Currency& currency : form_.db.devisen) {
        // Free slots of the currency table are left out, so they cannot be chosen.
        if (!currency.IsFree())
            items.push_back({currency.waetxt, Number(currency.waecod), QString::number(currency.waecod)});
    }
    Binding code = Bind(accounts_, &Account::ktowae);
    // Only reading is replaced: the list shows what CurrencyCode gives, while the rest of the
    // binding still belongs to ktowae.
    code.get = [this] { return Number(accounts_->CurrencyCode()); };
    return form_.Add<_combo>({.name = "cboKtowae", .label = "Kontowährung", .width = 5}, items, code);
}

void AccountDetails::ListAccounts() {
    // The blank entry with the value 0 stands for no account, and lets the user take an earlier
    // choice back.
    std::vector<ComboItem> items{{"", Number(0)}};
    for (const size_t record : form_.db.konti.RecordsByNumber()) {
        const Account& account = form_.db.konti[record];
        items.push_back({QString::number(account.ktonr), Number(account.ktonr), account.ktoname});
    }
    cboKursdiff.SetItems(std::move(items));
}

// Going back or leaving in another way does not count as finishing the account. Finished must have
// been set by then, since calling an empty std::function throws.
void AccountDetails::GoOnAfter(bool lastField) const {
    if (lastField && (form_.LeavingBy() == Leave::Enter || form_.LeavingBy() == Leave::Forward)) Finished();
}

// Keeps the groups for totals and figures in totals_ and figures_, which are null until then and
// which Update uses without a check.
std::vector<Item> AccountDetails::Arrange() {
    QWidget& account = Group("Konto", {Labelled({txtKtonr,
                                                 cboKtoart,
                                                 txtKtoname,
                                                 txtKtotext,
                                                 {cboKtogrup.Label(), Row({cboKtogrup, txtGruppe})},
                                                 {cboKtotyp.Label(), Row({cboKtotyp, txtTyp})},
                                                 cboKtowae,
                                                 cboKursdiff,
                                                 {Item(), Row({chkMitmwst, chkKtolock})}})});
    QWidget& printing =
        Group("Druck", {Labelled({{txtZeilabst.Label(), Row({txtZeilabst, WithLabel(txtZeilnach)})},
                                  txtSpalte,
                                  {txtUntervor.Label(), Row({txtUntervor, WithLabel(txtUnternach)})}})});
    totals_ = &Group("Addition", {Labelled({txtTotal1, txtTotal2, txtTotal3, txtRelkto})});
    figures_ = &Figures();
    return {Row({account, Column({printing, *totals_})}), *figures_};
}

QWidget& AccountDetails::Figures() {
    // `figure` may be a data member such as esfir or a method such as Balance; std::invoke takes
    // either. It is applied to the current account at each reading, so the amounts follow the
    // cursor.
    const auto amount = [this](const char* name, auto figure) -> Item {
        return form_.Add<txtcolor>({.name = name, .picture = picbet},
                                   Computed([=, this] { return std::invoke(figure, accounts_.Current()); }));
    };
    return Group("Beträge",
                 {Matrix({
                     {Item(), lblFirmaIso, lblKontoIso},
                     {"Eröffnung", amount("txtEsfir", &Account::esfir), amount("txtEskto", &Account::eskto),
                      "Vorjahr", amount("txtUmsvj", &Account::umsvj)},
                     {"Umsatz", amount("txtUmsfir", &Account::umsfir), amount("txtUmskto", &Account::umskto),
                      "Budget", amount("txtBudget", &Account::budget)},
                     {"Saldo", amount("txtSaldoFir", &Account::Balance),
                      amount("txtSaldoKto", &Account::BalanceInAccountCurrency)},
                 })});
}

void AccountDetails::Update(bool isNew) {
    const Account& account = accounts_.Current();
    // Titles and cost centres have neither an account type nor totals and figures. Posting and
    // total accounts have them.
    const bool hasAmounts = !account.IsTitle() && account.ktoart != AccountKind::CostCentre;
    cboKtoart.SetUsable(isNew ? Usable::InEditMode : Usable::Never);
    txtKtotext.SetShown(!account.IsTotal());
    cboKtotyp.SetShown(hasAmounts);
    txtTyp.SetShown(hasAmounts);
    // Currency and exchange difference account go together: both need a posting account in the
    // balance sheet.
    for (_combo* list : {&cboKtowae, &cboKursdiff})
        list->SetShown(account.IsPosting() && account.InBalanceSheet());
    for (chk* box : {&chkMitmwst, &chkKtolock}) box->SetShown(account.IsPosting());
    for (QWidget* group : {totals_, figures_}) group->setVisible(hasAmounts);
    UpdateLayoutFields(account);
    lblFirmaIso.setText(form_.db.Firma().waeiso);
    lblKontoIso.setText(form_.db.devisen.Of(account.ktowae).waetxt);
}

// A title has one underline, the one after it, which takes the place and the label of the one before.
void AccountDetails::UpdateLayoutFields(const Account& account) {
    // Cost centres have no print column and no underlines, so those fields vanish for them.
    const bool printed = account.ktoart != AccountKind::CostCentre;
    const bool title = account.IsTitle();
    txtZeilnach.SetShown(!account.IsPosting());
    txtSpalte.SetShown(printed);
    // Setup keeps the label the field was created with, so it comes back when the cursor goes from
    // a title to another account.
    txtSpalte.Label().setText(title ? "Titel immer drucken" : txtSpalte.Setup().label);
    // Field and label are switched separately, because a title keeps the label of this field but
    // uses the field of txtUnternach. With this field and the second label hidden, the two stand
    // side by side in their row.
    txtUntervor.setVisible(printed && !title);
    txtUntervor.Label().setVisible(printed);
    txtUntervor.Label().setText(title ? "Titel unterstreichen" : txtUntervor.Setup().label);
    txtUnternach.setVisible(printed);
    txtUnternach.Label().setVisible(printed && !title);
}

}  // namespace talo
