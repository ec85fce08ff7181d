#include "yearchange/figures.h"

#include "masterdata/calculators.h"

namespace talo {

bool TakesOpeningBalance(const Account& account) { return account.IsPosting() && account.InBalanceSheet(); }

bool TakesBudget(const Account& account) { return account.IsPosting() && account.InIncomeStatement(); }

Amount SumOf(const Chart& chart, bool (*counts)(const Account&), Amount Account::*figure) {
    Amount sum;
    for (const Account& account : chart) {
        if (counts(account)) sum += account.*figure;
    }
    return sum;
}

void AlignOpeningBalances(Chart& chart) {
    for (size_t record = 0; record < chart.size(); ++record) {
        const Account& account = chart[record];
        if (TakesOpeningBalance(account) && !account.IsForeign() && account.eskto != account.esfir)
            chart.Edit(record).eskto = account.esfir;
    }
}

void BudgetFromPreviousYear(Chart& chart) {
    for (Account& account : chart.EditAll()) {
        if (TakesBudget(account)) account.budget = RoundToHundreds(account.umsvj);
    }
}

}  // namespace talo
