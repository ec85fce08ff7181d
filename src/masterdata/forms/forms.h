#pragma once

namespace talo {

class Application;

void fr_devisenkurs(Application& app);

}  // namespace talo
