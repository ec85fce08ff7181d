#pragma once

#include "reports/balance_sheet.h"

namespace talo {

class Application;

void fr_bilanz(Application& app);
// With a preset type; the choices made are then not remembered.
void PrintBalanceAs(Application& app, BalanceType nBilVers);
void fr_bilanzvergleich(Application& app);
void fr_journal(Application& app);
void fr_kontenplan(Application& app);
// Opens the print forms of a whole accounting one after the other.
void FibuPrint(Application& app);
void fr_testen(Application& app);

void fr_kontoblatt(Application& app);
void fr_mwst(Application& app);
// The VAT statement's log row; the account sheets preset themselves while it is the newest.
constexpr char kVatStatementAction[] = "MWST-Abrechnung drucken";

}  // namespace talo
