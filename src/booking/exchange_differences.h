#pragma once

#include "schema/database.h"

// Values the foreign-currency accounts of the balance sheet at the rates of a closing date.
namespace talo {

// Why the accounts cannot be valued; nothing when they can.
std::optional<QString> ObstacleToValuation(const Database& db);
// The currencies of those accounts, in the order of their codes.
std::vector<Currency> RatesInUse(const Database& db);

struct ExchangeRun {
    QStringList lines;  // one per booking, and per account that could not be valued
    int bookings = 0;
};

ExchangeRun PostExchangeDifferences(Database& db, const Currencies& rates, QDate bookingDate, QDate today);

}  // namespace talo
