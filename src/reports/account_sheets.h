#pragma once

#include <QDateTime>

#include "reports/tally.h"
#include "schema/database.h"

// Account sheets: a posting account with its opening balance, its journal lines and a closing block.
namespace talo {

enum class SheetMode {
    Single = 1,
    All,
    Unprinted,
    Range,
    InAccountCurrency,
    ByText,
    Extract,
    ExtractWithOpening
};
enum class SheetColumns { Two = 1, Three };

// The captions of the modes, in their order.
QStringList SheetModeCaptions();

struct SheetOptions {
    SheetMode mode = SheetMode::Single;
    SheetColumns columns = SheetColumns::Two;
    QDate date{};
    int fromAccount = 0;  // 0 for none
    int toAccount = 0;
    QDate extractFrom{};
    QDate extractTo{};

    bool TakesAllAccounts() const { return mode == SheetMode::All || mode == SheetMode::Unprinted; }
    bool TakesOneAccount() const { return !TakesAllAccounts() && mode != SheetMode::Range; }
    bool IsExtract() const { return mode == SheetMode::Extract || mode == SheetMode::ExtractWithOpening; }
};

// The end of the month of the latest booking, within the fiscal period.
QDate AccountSheetDate(const Database& db);
SheetOptions UsualSheetOptions(const Company& company);
// For the look at the VAT account that follows a VAT statement.
SheetOptions SheetOptionsAfterVat(const Database& db, QDate today);

// The records of the posting accounts, in account order.
std::vector<size_t> PostingAccounts(const Chart& chart);

// Fills the report tables and clears the print flags of the accounts that got a sheet. Returns their number.
int WriteAccountSheets(Database& db, const SheetOptions& options, const QDateTime& now, Tally& tally);

}  // namespace talo
