#pragma once

#include "schema/database.h"

// Opening balances, previous-year turnovers and budget, where they are typed rather than carried over.
namespace talo {

bool TakesOpeningBalance(const Account& account);
// A previous-year turnover as well.
bool TakesBudget(const Account& account);

Amount SumOf(const Chart& chart, bool (*counts)(const Account&), Amount Account::*figure);

// An account in company currency has the same opening balance in both columns.
void AlignOpeningBalances(Chart& chart);

// The previous year's turnovers, rounded to whole hundreds.
void BudgetFromPreviousYear(Chart& chart);

}  // namespace talo
