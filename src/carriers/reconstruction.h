#pragma once

#include "frame/progress.h"
#include "schema/database.h"

namespace talo {

// Rebuilds the turnovers of all accounts from the journal. False when the journal uses accounts that are no
// posting accounts of the chart; `progress` is told which.
bool ReconstructTurnovers(Database& db, Progress& progress);

}  // namespace talo
