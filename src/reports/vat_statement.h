#pragma once

#include <QDateTime>

#include "reports/vat.h"

namespace talo {

// Fills the report tables: for each rate its journal and its summary, as far as they are asked for, and
// then the summary of all rates.
void WriteVatStatement(Database& db, const VatByRate& rates, const VatOptions& options, const QDateTime& now);

}  // namespace talo
