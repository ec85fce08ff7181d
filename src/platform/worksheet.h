#pragma once

#include <QByteArray>

#include <vector>

#include "platform/values/value.h"

namespace talo {

struct WorksheetColumn {
    QString heading;
    int width = 0;  // in characters
};

// The most rows that a worksheet holds below its headings.
constexpr size_t kWorksheetRows = 16'383;

// A file in the Excel 2.0 worksheet format (BIFF2). Numbers and dates become cells that can be calculated
// with, a text is never taken for a formula, and an empty text or date leaves its cell empty.
QByteArray EncodeWorksheet(const std::vector<WorksheetColumn>& columns,
                           const std::vector<std::vector<Value>>& rows);

}  // namespace talo
