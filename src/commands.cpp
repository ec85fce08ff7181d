/*
 * Ties the command names used by the menu to the functions that carry them out. The entries are
 * grouped by the module whose `forms.h` declares them, so a new command needs its declaration in
 * one of these headers and an entry here.
 */
#include "commands.h"

#include "booking/forms/forms.h"
#include "carriers/forms/forms.h"
#include "frame/forms/forms.h"
#include "masterdata/forms/forms.h"
#include "reports/forms/forms.h"
#include "yearchange/forms/forms.h"

namespace talo {

// Builds the table anew at each call and runs none of the commands. Each name is a plain string
// beside its function, and the compiler does not compare the two: if a function is renamed, the
// string must still be what the menu tables say. A misspelt function fails to compile, whereas a
// misspelt string shows only when the menu looks for it.
Commands AllCommands() {
    return {
        // frame
        {"ExitApp", ExitApp},
        {"ExitAppNoAsk", ExitAppNoAsk},
        {"ROVA", ROVA},
        {"FEMO", FEMO},
        {"PIKA", PIKA},
        {"f_master", f_master},
        {"f_logfile", f_logfile},
        {"f_sysinfo", f_sysinfo},
        {"f_underconstruction", f_underconstruction},

        // carriers
        {"f_fibu_laden", f_fibu_laden},
        {"f_fibu_ablegen", f_fibu_ablegen},
        {"f_fibu_reko", f_fibu_reko},
        {"f_fibu_check", f_fibu_check},
        {"f_fibu_leeren", f_fibu_leeren},
        {"f_fibu_ladalt", f_fibu_ladalt},
        {"f_repair", f_repair},
        {"f_cleanup", f_cleanup},

        // masterdata
        {"f_firma", f_firma},
        {"f_kontenstamm", f_kontenstamm},
        {"f_kontenplan_testen", f_kontenplan_testen},
        {"f_konti_edit", f_konti_edit},
        {"f_kontenstamm_vergleich", f_kontenstamm_vergleich},
        {"f_kundenverzeichnis", f_kundenverzeichnis},
        {"fr_devisenkurs", fr_devisenkurs},

        // booking
        {"f_buchen", f_buchen},
        {"f_buchen_edit", f_buchen_edit},
        {"f_buchen_kursdiff", f_buchen_kursdiff},

        // reports
        {"fr_bilanz", fr_bilanz},
        {"fr_kontoblatt", fr_kontoblatt},
        {"fr_mwst", fr_mwst},
        {"fr_bilanzvergleich", fr_bilanzvergleich},
        {"fr_journal", fr_journal},
        {"fr_kontenplan", fr_kontenplan},
        {"FibuPrint", FibuPrint},
        {"fr_testen", fr_testen},

        // yearchange
        {"f_eroeffnung", f_eroeffnung},
        {"f_budget_vorjahr", f_budget_vorjahr},
        {"f_fibu_nextyear", f_fibu_nextyear},
        {"f_fibu_definitiv", f_fibu_definitiv},
        {"f_fibu_neu", f_fibu_neu},
        {"f_zusatz", f_zusatz},
    };
}

}  // namespace talo
