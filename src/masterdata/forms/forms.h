#pragma once

namespace talo {

class Application;
struct Account;

void f_firma(Application& app);
void f_kontenstamm(Application& app);
void f_kontenplan_testen(Application& app);
void f_konti_edit(Application& app);
void f_kontenstamm_vergleich(Application& app);
void f_kundenverzeichnis(Application& app);
void fr_devisenkurs(Application& app);

// Where a currency's ISO code is typed.
constexpr char kIsoCodeWanted[] = "Währung gemäss ISO mit 3 Grossbuchstaben eingeben.";

// The two calculators stay open beside the form that calls them.
void f_zinsrechnung(Application& app, const Account& account);
void f_wertberichtigung(Application& app, const Account& account);

}  // namespace talo
