#pragma once

#include <QString>

#include <optional>
#include <span>
#include <unordered_map>

#include "platform/tables/table.h"
#include "schema/devisen.h"

namespace talo {

enum class AccountKind { Posting = 1, Total = 2, Title = 3, CostCentre = 4 };
enum class AccountGroup { BalanceSheet = 1, IncomeStatement = 2, KeyFigures = 3, CostCentres = 4 };
// Printouts show the amounts of a credit-type account negated.
enum class AccountType { Debit = 1, Credit = 2 };

// A row of `konti`. All amounts are debit positive.
struct Account {
    int ktonr = 0;
    QString ktoname;
    QString ktotext;
    AccountKind ktoart{};
    AccountGroup ktogrup{};
    AccountType ktotyp{};
    int ktowae = 0;    // currency code; 0 counts as the company currency
    int kursdiff = 0;  // account for its exchange differences

    int total1 = 0, total2 = 0, total3 = 0;  // total accounts that it adds into
    int relkto = 0;                          // account that is 100 percent for `relat`
    Percent relat;

    // One digit per amount column: 0 or 1 to print there; 0, 1 or 2 lines under it
    int spalte = 0;
    int untervor = 0;
    int unternach = 0;
    // Blank lines before (`kNewPage` for a page break) and after
    int zeilabst = 0;
    int zeilnach = 0;

    Amount eskto, esfir;    // opening balance in account and in company currency
    Amount umskto, umsfir;  // turnover, likewise
    Amount umsvj;           // previous year's turnover
    Amount budget;

    bool mitmwst = false;
    bool ktolock = false;
    bool ktodruck = false;  // changed since its sheet was printed
    int ktonrt = 0;         // read by nothing; stays so that year files keep their fields

    bool IsPosting() const { return ktoart == AccountKind::Posting; }
    bool IsTotal() const { return ktoart == AccountKind::Total; }
    bool IsTitle() const { return ktoart == AccountKind::Title; }
    bool InBalanceSheet() const { return ktogrup == AccountGroup::BalanceSheet; }
    bool InIncomeStatement() const { return ktogrup == AccountGroup::IncomeStatement; }
    // Whether journal lines may name it.
    bool IsBookable() const { return IsPosting() && (InBalanceSheet() || InIncomeStatement()); }

    bool IsForeign() const { return ktowae > kCompanyCurrency; }
    int CurrencyCode() const { return IsForeign() ? ktowae : kCompanyCurrency; }

    Amount Balance() const { return esfir + umsfir; }
    Amount BalanceInAccountCurrency() const { return eskto + umskto; }
    bool HasBalance() const { return !Balance().IsZero() || !BalanceInAccountCurrency().IsZero(); }
    // An amount with the sign that printouts give it.
    Amount AsPrinted(Amount amount) const { return ktotyp == AccountType::Debit ? amount : -amount; }

    // Both act on all six amounts.
    void ClearAmounts();
    void AddAmounts(const Account& other);

    static constexpr int kNameWidth = 50;
    static constexpr int kNewPage = 99;
    static const FieldList<Account>& Fields();
};

// Of several accounts with one number, every look-up finds the first stored.
class Chart : public Table<Account> {
public:
    using Table::Table;

    std::optional<size_t> RecordOf(int ktonr) const;
    const Account* Find(int ktonr) const;
    const Account* FindBookable(int ktonr) const;
    std::vector<size_t> RecordsByNumber() const;
};

// For look-ups by the thousand: from account number to record, of the accounts that count.
class AccountIndex {
public:
    explicit AccountIndex(std::span<const Account> chart, bool (Account::*counts)() const = nullptr);

    std::optional<size_t> Find(int ktonr) const;

private:
    std::unordered_map<int, size_t> records_;
};

// Only a posting account of the balance sheet is kept in a foreign currency.
inline bool MayBeForeign(const Account& account) { return account.IsPosting() && account.InBalanceSheet(); }

// Whether it is a posting account of `group` kept in `currency` (kCompanyCurrency for the company's own,
// which a stored 0 also means): what an account must stay to take figures or lines by number.
inline bool IsPostingAccountOf(const Account& account, AccountGroup group, int currency) {
    return account.IsPosting() && account.ktogrup == group && account.CurrencyCode() == currency;
}

// What the company record makes of the accounts that it names. The balance sheet's result account takes the
// result effect of every posting in company currency; the income statement's takes the roll-up's sums, which
// would overwrite a posting account's turnovers.
inline bool MayBeBalanceSheetResult(const Account& account) {
    return IsPostingAccountOf(account, AccountGroup::BalanceSheet, kCompanyCurrency);
}
inline bool MayBeIncomeStatementResult(const Account& account) {
    return account.IsTotal() && account.InIncomeStatement();
}
// The refusals of a result account that is not what the company record makes of it.
inline constexpr char kBalanceSheetResultWanted[] =
    "Das Erfolgskonto der Bilanz muss ein Sachkonto der Bilanz in Firmawährung sein.";
inline constexpr char kIncomeStatementResultWanted[] =
    "Das Erfolgskonto der Erfolgsrechnung muss ein Totalkonto der Erfolgsrechnung sein.";
// Whether the chart has an account of that number that cannot take the role; one that it lacks may follow.
// The first account of the number counts.
bool HasAccountUnfitFor(std::span<const Account> chart, int ktonr, bool (*role)(const Account&));

// What the VAT transfers post onto: the VAT accounts that the company record names and the accounts that
// carry the tax take lines in company currency, which an account in another would count in its own.
inline bool MayTakeVatTransfers(const Account& account) {
    return account.IsBookable() && account.CurrencyCode() == kCompanyCurrency;
}

}  // namespace talo
