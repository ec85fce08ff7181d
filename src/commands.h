#pragma once

#include "frame/shell/application.h"

namespace talo {

// Everything that the menu can start, by the name that the menu tables give it.
Commands AllCommands();

}  // namespace talo
