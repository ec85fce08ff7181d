#pragma once

#include <array>
#include <vector>

#include "frame/progress.h"
#include "schema/database.h"

namespace talo {

inline constexpr std::array kConsistencyTests{
    "Sind die Eröffnungssaldi bei den Erfolgskonti leer?",
    "Sind Konto- und Firmasaldi nur bei Fremdwährungskonti verschieden?",
    "Sind die Eröffnungssaldi der Bilanzkonti ausgeglichen?",
    "Ist die Summe der Umsätze der Bilanzkonti ausgeglichen?",
    "Entspricht der Saldo der Aktiven und Passiven dem Erfolg auf dem Bilanzkonto?",
    "Entspricht die Summe aller Sollbuchungen der Summe aller Habenbuchungen?",
    "Entspricht der Ertrag abzüglich Aufwand dem Saldo der Erfolgsrechnung?",
    "Entsprechen die Aktiven abzüglich Passiven dem Saldo der Erfolgsrechnung?",
    "Hat es zu allen Buchungen die entsprechenden Konti?",
    "Hat es zu allen Buchungen die entsprechenden Gegenkonti?",
    "Sind Konto und Gegenkonto bei Einzelbuchungen plausibel?",
    "Sind Buchung und Gegenbuchung bei Einzelbuchungen plausibel?",
    "Hat es Buchungen ohne Datum?",
};

struct CheckReport {
    QStringList failures;  // of each test in turn; empty for one that passed
    // Those that journal lines name as their account, then those named as counter account.
    std::vector<int> missingAccounts;

    bool Passed() const;
};

// Turns the currency code 0 of older charts into that of the company currency.
void CompleteCurrencyCodes(Chart& chart);

// The thirteen tests of chart and journal, each a step of `progress` that ends with its failure, if any.
// They need the result account of the balance sheet.
CheckReport CheckConsistency(const Database& db, Progress& progress);

}  // namespace talo
