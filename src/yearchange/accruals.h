#pragma once

#include <vector>

#include "schema/database.h"

// Bookings of voucher type "A" are undone on the first day of the next year.
namespace talo {

// The accrual lines of a journal. One that is not half of a whole single booking is a `Failure`: it would
// be reversed onto no account, or unbalance the new journal.
std::vector<JournalLine> CollectAccruals(std::vector<JournalLine> journal);

// Posts the opposite bookings into the loaded year, and returns their effect on its result.
Amount ReverseAccruals(Database& db, const std::vector<JournalLine>& accruals);

}  // namespace talo
