#pragma once

#include <vector>

#include "schema/database.h"

namespace talo {

struct CheckReport {
    struct Test {
        QString question;
        QString failure;  // empty when it passed
    };

    std::vector<Test> tests;
    // Those that journal lines name as their account, then those named as counter account.
    std::vector<int> missingAccounts;

    bool Passed() const;
};

// Turns the currency code 0 of older charts into that of the company currency.
void CompleteCurrencyCodes(Chart& chart);

// The thirteen tests of chart and journal. They need the result account of the balance sheet.
CheckReport CheckConsistency(const Database& db);

}  // namespace talo
