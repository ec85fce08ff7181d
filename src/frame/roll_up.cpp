/*
 * Computes the total accounts, the result account of the income statement and the percentages in
 * the chart of accounts. CalcBilanz first checks that the result account is usable, then sums the
 * totals, then the result, and relates balances to each other last, since the percentages need
 * finished sums. The steps work in place on one span of the chart and share a list of record
 * positions in number order.
 */
#include "frame/roll_up.h"

#include <set>

#include "platform/values/ratio.h"

namespace talo {
namespace {

// Upper limit for a percentage; larger values are cut to it.
constexpr Percent kLargestRelation = Percent::Whole(999999);

// Gives `total` the sums of the addends, among which it may be itself. A total is kept in company
// currency, so an addend kept in another currency adds its company figures only.
void Sum(Account& total, const std::vector<const Account*>& addends) {
    // Added up aside first: if total is among the addends, clearing it straight away would lose
    // its own amounts.
    Account sum;
    for (const Account* addend : addends) sum.AddAmounts(*addend);
    total.ClearAmounts();
    total.AddAmounts(sum);
    total.eskto = total.esfir;
    total.umskto = total.umsfir;
}

// A total lies above all that adds into it, so one pass in number order also sums totals of totals.
void SumTotals(std::span<Account> chart, const std::vector<size_t>& byNumber) {
    std::unordered_map<int, std::vector<const Account*>> addends;
    for (Account& account : chart) {
        // Sums of an earlier run must go, or they would be counted again where a total adds into
        // another.
        if (account.IsTotal()) account.ClearAmounts();
        // The set drops repeats, so an account that names the same total twice is added once; 0
        // names no total.
        for (const int total : std::set{account.total1, account.total2, account.total3}) {
            if (total != 0) addends[total].push_back(&account);
        }
    }
    // The addends are pointers into the chart, so a total read here already holds its new sum. If
    // 1000 adds into 1099 and 1099 into 1999, then 1099 is complete before 1999 reads it.
    for (const size_t record : byNumber) {
        Account& total = chart[record];
        if (!total.IsTotal()) continue;
        Sum(total, addends[total.ktonr]);
    }
}

// Sums the posting accounts directly, not the totals, so nothing is counted twice. Whatever
// SumTotals gave the result account is replaced.
void SumIncomeStatement(std::span<Account> chart, Account& result) {
    std::vector<const Account*> addends;
    for (const Account& account : chart) {
        if (account.IsPosting() && account.InIncomeStatement()) addends.push_back(&account);
    }
    Sum(result, addends);
}

// The sign is dropped: a balance of -50 against a base of 200 gives 25 percent. A zero base gives
// zero instead of a division by zero, and the limit is applied before rounding.
Percent Relation(Amount balance, Amount base) {
    if (base.IsZero()) return {};
    const Ratio relation = (Ratio(balance) * 100 / base).Abs();
    return relation > kLargestRelation ? kLargestRelation : relation.Round<Percent>();
}

void Relate(std::span<Account> chart, const std::vector<size_t>& byNumber) {
    // Clears the percentages of accounts that no longer relate to another, too.
    for (Account& account : chart) account.relat = {};
    const AccountIndex index(chart);
    int reference = 0;
    Amount base;
    for (const size_t record : byNumber) {
        Account& account = chart[record];
        if (account.relkto == 0) continue;
        // exchange stores the new reference and returns the former one, so the search runs only
        // when the reference changes; neighbours with the same relkto share the base. If the
        // reference account is missing, the base is zero and so are the percentages.
        if (std::exchange(reference, account.relkto) != account.relkto) {
            const std::optional<size_t> found = index.Find(reference);
            base = found ? chart[*found].Balance() : Amount();
            if (found) chart[*found].relat = Percent::Whole(100);
        }
        account.relat = Relation(account.Balance(), base);
    }
}

}  // namespace

std::optional<QString> WhyNoRollUp(const Database& db) {
    const Account* result = db.konti.Find(db.Firma().erfktoer);
    if (!result) return "Das Erfolgskonto der ER fehlt im Kontenstamm. Bitte ergänzen.";
    if (!MayBeIncomeStatementResult(*result)) {
        return "Das Erfolgskonto der ER (Konto " + QString::number(result->ktonr) +
               ") ist kein Totalkonto der Erfolgsrechnung. Bitte im Firmastamm korrigieren.";
    }
    return std::nullopt;
}

bool CalcBilanz(Database& db) {
    if (WhyNoRollUp(db)) return false;
    // Has a value, since WhyNoRollUp has just found the account under the same number.
    const std::optional<size_t> result = db.konti.RecordOf(db.Firma().erfktoer);

    const std::vector<size_t> byNumber = db.konti.RecordsByNumber();
    const std::span<Account> chart = db.konti.EditAll();
    SumTotals(chart, byNumber);
    SumIncomeStatement(chart, chart[*result]);
    Relate(chart, byNumber);
    // Set last, once the sums and percentages are done.
    db.EditFirma().bilcalc = true;
    return true;
}

}  // namespace talo
