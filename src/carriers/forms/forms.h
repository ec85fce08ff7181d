#pragma once

namespace talo {

class Application;

void f_fibu_laden(Application& app);
void f_fibu_ablegen(Application& app);
void f_fibu_leeren(Application& app);
void f_fibu_ladalt(Application& app);
void f_repair(Application& app);
void f_cleanup(Application& app);
// The reconstruction is followed by the check.
void f_fibu_reko(Application& app);
// For an opener that has changed the journal: the turnovers are rebuilt as soon as the form is on screen,
// since leaving them as they are would leave them on accounts that the journal no longer names.
void f_fibu_reko_due(Application& app);
void f_fibu_check(Application& app);
// While this is the newest action of the log, a reconstruction is due.
constexpr char kVatDeletionAction[] = "Bisherige MWST-Buchungen löschen";
// Opens the currency switch, without waiting for it, when the loaded year needs another currency table.
void f_devisen(Application& app);

}  // namespace talo
