#pragma once

#include <array>

#include "platform/values/ratio.h"
#include "schema/database.h"

namespace talo {

struct InterestTerms {
    InterestRate rate;
    QDate until;
    int divisor = 0;  // days of the interest year
};

// Exact, and positive where the account earns it.
struct Interest {
    Ratio inAccountCurrency;
    Ratio inCompanyCurrency;

    bool IsIncome() const { return inAccountCurrency > 0; }
    // Debit and credit account of the booking for it.
    QString Booking(int ktonr) const;
};

// Whether the account has an opening balance or a journal line.
bool CanBearInterest(const Journal& journal, const Account& account);
InterestTerms ProposedTerms(const Company& company);
// Why there is no interest to calculate on these terms; nothing when there is. Interest runs from the start
// of the fiscal period.
std::optional<QString> ObjectionToTerms(const Company& company, const InterestTerms& terms);
// The first and the last day both count; a line after the last day counts backwards.
Interest CalculateInterest(const Database& db, const Account& account, const InterestTerms& terms);

inline constexpr std::array kDepreciationPercents{25, 30, 35, 40, 45, 50};

struct Depreciation {
    Amount exact;
    Amount rounded;  // so that whole hundreds remain on the account
};

Depreciation CalculateDepreciation(Amount balance, int percent);

// Halves go away from zero.
Amount RoundToHundreds(const Ratio& amount);

}  // namespace talo
