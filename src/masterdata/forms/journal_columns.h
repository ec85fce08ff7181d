#pragma once

#include "frame/ctrls/grid.h"
#include "schema/buch.h"

namespace talo {

struct JournalHeadings {
    QString debit = "Soll";
    QString credit = "Haben";
    QString text = "Buchungstext";
};

// The columns of a list of journal lines; `account` is the one that follows the voucher number.
std::vector<GridColumn> JournalColumns(Cursor<JournalLine>& lines, GridColumn account,
                                       const JournalHeadings& headings = {});

}  // namespace talo
