#pragma once

#include <functional>

#include "platform/values/ratio.h"
#include "schema/database.h"

// Balance printouts have no fixed template: each account says how it is spaced and underlined.
namespace talo {

enum class Underlining {
    WithPreviousYear,  // the code's last two digits underline the first and the third column together
    ByColumn,          // each digit underlines its own column
};

// What distinguishes one balance printout from another.
struct BalanceLayout {
    std::function<bool(const Account&)> prints;
    // The titles of a page that this account opens.
    std::function<ReportPage(const Account&)> titles;
    // The amount cells of an account's line; its name is already there.
    std::function<void(const Account&, ReportLine&)> cells;
    Underlining underlining = Underlining::WithPreviousYear;
};

// Appends the pages after `lastPageId` to the report tables, and returns the new last page id.
int LayOutBalance(Database& db, const BalanceLayout& layout, int lastPageId = 0);

// The digit of a three-digit print code that belongs to amount column 1, 2 or 3.
int ColumnDigit(int code, int column);

// A percentage with so many decimals; from 1000 on without them, so that it keeps to its column.
QString PercentText(const Ratio& percent, int places);

// The name in the full width of its field, followed by the additional text.
QString TitleHeading(const Account& account);

}  // namespace talo
