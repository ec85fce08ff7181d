#pragma once

#include <functional>
#include <optional>

#include "schema/database.h"

// The one way by which bookings get into the journal.
namespace talo {

constexpr char kNothingToPost[] = "Da ist nichts zu verbuchen; es sind keine Buchungen vorhanden!";

enum class PostingMode {
    PairExpansion = 1,  // each buffer row is a booking: `kto` is debited, `gkto` credited
    LineCopy = 2,       // each buffer row is a finished journal line
};

struct Posting {
    PostingMode nMode = PostingMode::PairExpansion;
    // Pair expansion: number the bookings on from the journal's highest voucher number.
    bool lAutoBelNr = false;
    // Line copy: what the company's last voucher number becomes.
    std::optional<int> nLastBelNr{};
    // Line copy: told about each line whose account is not in the chart.
    std::function<void(const QString& message)> complain{};
};

// What the buffer's rows will add to the result account of the balance sheet; positive is a loss.
Amount ResultEffect(const Table<BufferRow>& buffer, PostingMode mode);

// Moves the buffer into the journal, the turnovers and the company record. The caller commits, and so
// makes all of it count at once.
void PostBuchTemp(Database& db, const Posting& posting);

}  // namespace talo
