#pragma once

#include "reports/balance_sheet.h"

namespace talo {

class Application;

void fr_bilanz(Application& app);
// With a preset type; the choices made are then not remembered.
void PrintBalanceAs(Application& app, BalanceType nBilVers);

}  // namespace talo
