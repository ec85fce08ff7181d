#pragma once

#include "schema/database.h"

namespace talo {

// Why the roll-up cannot run: the chart lacks the result account of the income statement, or it is no total
// account of the income statement, whose turnovers the sums would overwrite. Nothing when it can.
std::optional<QString> WhyNoRollUp(const Database& db);

// Computes the total accounts, the result account of the income statement and the percentages from the
// posting accounts. False, with nothing changed, when it cannot run.
[[nodiscard]] bool CalcBilanz(Database& db);

}  // namespace talo
