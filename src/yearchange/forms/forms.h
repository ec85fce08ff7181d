#pragma once

namespace talo {

class Application;

void f_eroeffnung(Application& app);
void f_budget_vorjahr(Application& app);
void f_fibu_nextyear(Application& app);
void f_fibu_neu(Application& app);
void f_fibu_definitiv(Application& app);
void f_zusatz(Application& app);

// Modeless; the service tools open them.
void f_zusatz1(Application& app);
void f_zusatz2(Application& app);
void f_zusatz13(Application& app);

}  // namespace talo
