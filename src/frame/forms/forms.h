/*
 * Declares functions that take the application by reference, so its forward declaration is enough
 * here.
 */
#pragma once

namespace talo {

class Application;

void f_master(Application& app);
void f_buchungstexte(Application& app);
void f_anhangtexte(Application& app);
void f_logfile(Application& app);
void f_sysinfo(Application& app);
void f_underconstruction(Application& app);

}  // namespace talo
