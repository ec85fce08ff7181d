#pragma once

#include "reports/vat.h"

// The bookings that move the tax from the taxed accounts to the VAT accounts.
namespace talo {

bool IsVatRoutingComplete(const Company& company);
// The end of the statement's last month, within the fiscal period.
QDate VatTransferDate(const Company& company, const VatOptions& options);

// Fills the entry buffer with a pair of lines for each rate and account. When one of the accounts needed
// cannot be booked or is kept in another currency than the company's, or the result account cannot carry
// the result, the buffer is left alone and that account's number is returned.
[[nodiscard]] std::optional<int> PrepareVatTransfers(Database& db, const VatByRate& rates,
                                                     const VatOptions& options);
// Posts the prepared buffer; an empty one posts nothing.
void PostVatTransfers(Database& db);

// Also takes their turnovers back, by rebuilding all from the journal.
void DeleteVatTransfers(Database& db);

}  // namespace talo
