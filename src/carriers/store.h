#pragma once

#include "carriers/year_files.h"
#include "frame/progress.h"
#include "platform/values/ratio.h"

namespace talo {

// What the data carrier offers for the loaded company-year.
struct CarrierState {
    bool holdsThisYear = false;

    qint64 needed = 0;
    qint64 free = 0;
    qint64 available = 0;  // with the room that the oldest version gives up

    bool IsTight() const { return available < 10'000'000; }
    bool HasRoom() const { return needed <= available; }
    Ratio Factor() const { return Ratio(available) / std::max<qint64>(needed, 1); }
    // Less free than an empty diskette, and not because this company-year is on it.
    bool IsForeign() const { return free < kEmptyDiskette && !holdsThisYear; }

    static constexpr qint64 kEmptyDiskette = 1'457'664;
};

CarrierState InspectCarrier(const Files& files, const Database& db);

// Deletes versions 3 and 2 of the loaded company-year from the carrier.
void MakeRoomOnCarrier(const Files& files, const Database& db, Progress& progress);

// Whether the store failed because the carrier was full after all.
bool RanOutOfRoomOnCarrier(const Failure& failure);

struct StorePlaces {
    bool carrier = true;
    bool server = true;
};

// Writes the loaded company-year to the storage places and the internal copies, then empties the working
// tables and commits. The new files stand at every place before any place rotates its versions, and the
// rotations count only together with the emptied tables. After a `Failure`, which names the place, the
// working tables and every place are as before.
void StoreYear(const Files& files, Database& db, StorePlaces places, const QDateTime& now,
               Progress& progress);

}  // namespace talo
