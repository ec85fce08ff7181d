#pragma once

namespace talo {

class Application;

void f_fibu_laden(Application& app);
void f_fibu_ablegen(Application& app);
// Opens the currency switch, without waiting for it, when the loaded year needs another currency table.
void f_devisen(Application& app);

}  // namespace talo
