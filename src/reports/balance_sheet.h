#pragma once

#include <QDateTime>

#include "schema/database.h"

// Balance sheet, income statement, key figures, annex and notes.
namespace talo {

enum class BalanceType { Proof = 1, Opening, Initial, Trial, Control, Provisional, Interim, Final };

enum class PrintScope {
    BalanceAndIncome = 1,
    BalanceSheet,
    IncomeStatement,
    KeyFigures,
    Annex,
    Notes,
    Everything
};

// The captions of the types and scopes, in their order.
QStringList BalanceTypeCaptions();
QStringList PrintScopeCaptions();

struct BalanceOptions {
    BalanceType type = BalanceType::Proof;
    PrintScope scope = PrintScope::BalanceAndIncome;
    QDate date;
    bool withVersion = false;
    QDate versionDate;
    bool withPreviousYear = true;

    bool ShowsOpening() const { return type == BalanceType::Opening || type == BalanceType::Initial; }
    bool ShowsBalances() const { return type >= BalanceType::Trial; }
    QString LayoutName() const { return ShowsOpening() ? "r5_Bilanzeingang" : "r1_Bilanz"; }
};

// The end of the month of the latest booking; the first day of the period when none is later.
QDate LatestMonthEnd(const Database& db);
BalanceType LastBalanceType(const Company& company);
// Sets what follows from `options.type`.
void ApplyPresets(BalanceOptions& options, const Company& company, QDate today);
// The other of the two usual names for the result account of the income statement.
QString OtherResultName(const QString& name, int year);

// Fills the report tables. The totals must have been rolled up.
void WriteBalanceSheet(Database& db, const BalanceOptions& options, const QDateTime& now);

}  // namespace talo
