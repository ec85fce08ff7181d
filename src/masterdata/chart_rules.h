#pragma once

#include "schema/database.h"

namespace talo {

// Fixed assets and the income statement.
bool UsuallyCarriesVat(int ktonr);
// A new posting account with the defaults of its number range.
Account NewAccount(const Chart& chart, int ktonr);

// Brings the stored rows into account-number order; changes nothing when they are.
void SortChart(Chart& chart);

// Whether no digit of a print-column or underline code is above `highest`.
bool HasDigitsUpTo(int code, int highest);
constexpr int kHighestColumnDigit = 1;
constexpr int kHighestUnderlineDigit = 2;

// Why one of the account's three totals cannot stand; nothing when it can.
std::optional<QString> ObjectionToTotal(const Account& account, int Account::*total);

// Whether it has an opening balance or a turnover of this year or the last. A budget does not count.
bool HasFigures(const Account& account);

// Why the account must stay in the chart; nothing when it may be deleted.
std::optional<QString> ObstacleToDeletion(const Journal& journal, const Account& account);

// Why the account cannot give up the number `previous` for the one it has now; nothing when it can. A
// booked account keeps its number: the journal names it by that number.
std::optional<QString> ObjectionToNumber(const Chart& chart, const Journal& journal, const Account& account,
                                         int previous);

// Only a posting account of the balance sheet is kept in a foreign currency.
bool MayBeForeign(const Account& account);
// Why the account, which was `before`, cannot take the currency, group or kind that it has now.
std::optional<QString> ObjectionToCurrencyChange(const Account& before, const Account& account);

// Renames the result account of the income statement. False when the chart lacks it.
bool NameResultAccount(Database& db, const QString& name);

}  // namespace talo
