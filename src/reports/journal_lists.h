#pragma once

#include <QDateTime>

#include "reports/tally.h"
#include "schema/database.h"

// The journal of the bookings, and that of the opening balances and previous-year turnovers.
namespace talo {

enum class JournalType { Bookings = 1, Extract, OpeningBalances, Both };

struct JournalOptions {
    static constexpr int kLastVoucher = 999'999;

    JournalType type = JournalType::Both;
    QDate date{};
    // The vouchers of an extract; up to 0 means up to the last.
    int fromVoucher = 1;
    int toVoucher = kLastVoucher;

    bool HasOpeningBalances() const { return type >= JournalType::OpeningBalances; }
    bool HasBookings() const { return type != JournalType::OpeningBalances; }
};

// Fills the report tables.
void WriteJournal(Database& db, const JournalOptions& options, const QDateTime& now, Tally& tally);

}  // namespace talo
