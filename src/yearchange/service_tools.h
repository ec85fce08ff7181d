#pragma once

#include <functional>

#include "schema/database.h"

// The service tools that change the loaded company-year.
namespace talo {

// Numbers the journal from 1 in stored order, and tells `issued` of each new number.
void RenumberVouchers(Database& db, const std::function<void(int belnr)>& issued);

// Gives each total line the sums of the counter lines on the other side. No turnover changes.
void RecomputeCollectiveTotals(Journal& journal);

// Both move each booking as a whole, keyed by its first line, and keep equal bookings in their order.
void SortJournalByVoucher(Journal& journal);
void SortJournalByDate(Journal& journal);

// Why the lines of the old account cannot move onto the new one; nothing when they can. A cost centre's move
// only onto a cost centre; all others only onto a posting account that lines may name, in the old account's
// currency, so that the reconstruction gives every account and the result what its lines say.
std::optional<QString> ObjectionToReplacement(const Database& db, int oldNumber, int newNumber);

// Returns how many account and counter-account fields held the old number. No turnover changes.
int ReplaceAccountNumber(Journal& journal, int oldNumber, int newNumber);

bool IsSampleCompany(const Company& company);
// Removes all bookings, figures and dates, so that the company can serve as a pattern.
void Neutralise(Database& db);

void UpdateStandardNames(Chart& chart);

}  // namespace talo
