#pragma once

#include <optional>

#include "frame/shell/application.h"

namespace talo {

// Lets the user choose among the accounts that can be booked to. Nothing after Escape.
std::optional<int> PickAccount(Application& app);

}  // namespace talo
