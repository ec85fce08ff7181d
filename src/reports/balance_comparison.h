#pragma once

#include <QDateTime>

#include "schema/database.h"

// The balance sheet beside its opening, and the income statement beside the previous year or the budget.
namespace talo {

enum class ComparisonType { BalanceSheet = 1, IncomeToPreviousYear, IncomeToBudget, Both };

// The captions of the types, in their order.
QStringList ComparisonTypeCaptions();

struct ComparisonOptions {
    ComparisonType type = ComparisonType::Both;
    QDate date{};
    bool withVersion = false;
    QDate versionDate{};
    Percent share = Percent::Whole(100);  // of the previous year or the budget that is compared

    bool HasBalanceSheet() const {
        return type == ComparisonType::BalanceSheet || type == ComparisonType::Both;
    }
    bool HasIncomeStatement() const { return type != ComparisonType::BalanceSheet; }
};

// The part of the fiscal year that has passed at the end of the date's month.
Percent ShareOfYear(const Company& company, QDate date);
// Goes by the balance date of the company record.
ComparisonOptions UsualComparison(const Database& db, QDate today);

// Fills the report tables. The totals must have been rolled up.
void WriteComparison(Database& db, const ComparisonOptions& options, const QDateTime& now);

}  // namespace talo
