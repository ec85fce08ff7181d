#include "frame/shell/application.h"
#include "reports/forms/forms.h"

namespace talo {
namespace {

void PrintOpeningBalance(Application& app) { PrintBalanceAs(app, BalanceType::Opening); }

}  // namespace

void FibuPrint(Application& app) {
    if (!app.RequireLoadedYear()) return;
    if (app.db.Firma().nurpdf) app.Notice("Buchhaltung nur als PDF ausdrucken; keine Papierversion.", 3000ms);
    // Each under its own guard: a form that cannot open does not hold up the others.
    for (const auto form :
         {fr_bilanz, fr_bilanzvergleich, fr_kontenplan, fr_kontoblatt, PrintOpeningBalance, fr_journal}) {
        if (!app.Screen().HasEnded()) app.Guard([&] { form(app); });
    }
}

}  // namespace talo
