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

// Why the account must stay in the chart; nothing when it may be deleted. A booked account stays, and
// so do the result accounts and one that other accounts post their exchange differences to.
std::optional<QString> ObstacleToDeletion(const Database& db, const Account& account);

// The lowest-numbered other account that posts its exchange differences to this one.
std::optional<int> WhoseExchangeDifferences(const Chart& chart, const Account& account);

// What a result account must be (`MayBeBalanceSheetResult`, `MayBeIncomeStatementResult`), its refusals and
// `HasAccountUnfitFor` stand beside the account's row with `IsPostingAccountOf` and `MayBeForeign`, since the
// roll-up and the carriers ask it too.
// The refusal of a VAT account of the company record that the chart has but that cannot take the transfers'
// lines (`MayTakeVatTransfers`).
QString VatAccountWanted(int ktonr);
// Why postings cannot add their result effect to the balance sheet's result account: `missing` when lines may
// name no account of its number, `kBalanceSheetResultWanted` when it cannot carry the result; nothing when it
// can.
std::optional<QString> ObstacleToPostingTheResult(const Database& db, const QString& missing);

// As the account form names them; a stray code from a damaged file by its number.
QString KindCaption(AccountKind kind);
QString GroupCaption(AccountGroup group);
// The account's currency by its ISO code; one without a slot by its number.
QString CurrencyCaption(const Currencies& currencies, const Account& account);
// As "Konto 1399 ist ein Totalkonto."
QString WhatItIs(const Account& account);

// Why journal lines that stand on `before` cannot stand on `account`; nothing when they can. Lines name only
// posting accounts of the balance sheet or the income statement, and keep the currency of the account they
// stood on: another would take their amount in account currency for one of its own, or drop it. Without
// `before` they stood on no account whose currency they could keep.
std::optional<QString> ObjectionToMovingLines(const Currencies& currencies, const Account* before,
                                              const Account& account);

// Why the account, which was `before`, cannot be as it is now; nothing when it can. Numbers are unique and
// above 0. A booked account keeps its number, group, kind and currency. The result accounts and one that
// others post their exchange differences to keep their number and stay what they must be. Only a posting
// account of the balance sheet is foreign. Booked means that it has figures, or that journal lines name it
// as their account, counter account or cost centre.
std::optional<QString> ObjectionToChange(const Database& db, const Account& before, const Account& account);

// Renames the result account of the income statement. False when the chart lacks it or it is none.
bool NameResultAccount(Database& db, const QString& name);

}  // namespace talo
