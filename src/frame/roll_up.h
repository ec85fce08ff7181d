#pragma once

#include "schema/database.h"

namespace talo {

// Computes the total accounts, the result account of the income statement and the percentages from the
// posting accounts. False, with nothing changed, when the chart lacks that result account.
[[nodiscard]] bool CalcBilanz(Database& db);

}  // namespace talo
