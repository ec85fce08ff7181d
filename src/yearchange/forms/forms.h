#pragma once

namespace talo {

class Application;

void f_eroeffnung(Application& app);
void f_budget_vorjahr(Application& app);

}  // namespace talo
