#pragma once

#include "frame/ctrls/frm.h"

namespace talo {

// A field for a print-column or underline code, which cannot be left with a digit above `highest`.
txtcolor& AddLayoutCode(Form& form, Options options, Cursor<Account>& accounts, int Account::*code,
                        int highest);

// Puts the current account back as it was `before` and says why, when the chart's rules do not let it
// change so. The rules are those of every way into the chart.
bool KeepsChartRules(Form& form, Cursor<Account>& accounts, const Account& before);

// A grid column of the field, whose changes keep the chart's rules.
template <class Member>
GridColumn RuledColumn(Form& form, Cursor<Account>& accounts, Member member, Options options) {
    GridColumn column = FieldColumn(accounts, member, std::move(options));
    column.Valid = [&form, &accounts, member](const Value& previous) {
        Account before = accounts.Current();
        Account::Fields().Of(member).set(before, Value(previous));
        return KeepsChartRules(form, accounts, before);
    };
    return column;
}

// The fields of the cursor's current account, as far as its kind has them.
class AccountDetails {
public:
    AccountDetails(Form& form, Cursor<Account>& accounts);

    // Runs when the user goes on from the last field of the account.
    std::function<void()> Finished;

    // Lays the fields out; once only.
    std::vector<Item> Arrange();
    // Only an account that is being added can change its kind.
    void Update(bool isNew);
    // Call it after accounts have come, gone or been renamed.
    void ListAccounts();

    Control& Kind() const { return cboKtoart; }
    Control& Name() const { return txtKtoname; }

private:
    txtcolor& AddField(const char* name, const char* label, int Account::*member);
    txtcolor& AddTotal(const char* name, const char* label, int Account::*total);
    txtcolor& AddCaption(const char* name, std::function<QString()> caption);
    _combo& AddCurrencyList();
    QWidget& Figures();
    void UpdateLayoutFields(const Account& account);
    void GoOnAfter(bool lastField) const;
    bool KeepsItsKindGroupAndCurrency();

    Form& form_;
    Cursor<Account>& accounts_;

    // In the order in which Enter passes them.
    txtcolor& txtKtonr;
    _combo& cboKtoart;
    txtcolor &txtKtoname, &txtKtotext;
    _combo &cboKtogrup, &cboKtotyp, &cboKtowae, &cboKursdiff;
    chk &chkMitmwst, &chkKtolock;
    txtcolor &txtZeilabst, &txtZeilnach, &txtSpalte, &txtUntervor, &txtUnternach;
    txtcolor &txtTotal1, &txtTotal2, &txtTotal3, &txtRelkto;

    txtcolor &txtGruppe, &txtTyp;
    QLabel& lblFirmaIso = BoldLabel({}, "lblFirmaIso");
    QLabel& lblKontoIso = BoldLabel({}, "lblKontoIso");
    Account onEntry_;  // as it was when the focus came into its kind, group or currency
    QWidget* totals_ = nullptr;
    QWidget* figures_ = nullptr;
};

}  // namespace talo
