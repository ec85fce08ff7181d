#pragma once

#include "frame/shell/application.h"

namespace talo {

// Builds the menu bar from a menu table and the language table. Without either there is no menu.
void BuildMenu(Application& app, Table<MenuEntry>& menu);

}  // namespace talo
