#pragma once

#include <deque>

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

// The loaded company-year held at every place that a store of it writes, against every other store of it
// there, for as long as this lives (`VersionLock`). Places that are one folder, however they are named, are
// one place.
class StoreHold {
public:
    // Fails with `ErrorNumber::FolderInUse`, naming the place and who holds the year there, before anything
    // has been written anywhere.
    StoreHold(const Files& files, const Database& db, StorePlaces places);

    struct Place {
        QStringList steps;  // one for each table, or one for all three
        QString where;
        YearFiles target;
        QString operation;
        const VersionLock* lock = nullptr;
        bool again = false;  // an earlier place is this folder, and writes it
    };
    // The carrier, the local folder, the server and the internal copies, as far as they are written.
    const std::vector<Place>& Places() const { return places_; }

private:
    std::vector<Place> places_;
    std::deque<VersionLock> locks_;
};

// Writes the loaded company-year to the storage places and the internal copies, then empties the working
// tables and commits. The new files stand at every place before any place rotates its versions, and the
// rotations count only together with the emptied tables. After a `Failure`, which names the place, the
// working tables and every place are as before.
void StoreYear(const Files& files, Database& db, const StoreHold& hold, const QDateTime& now,
               Progress& progress);
void StoreYear(const Files& files, Database& db, StorePlaces places, const QDateTime& now,
               Progress& progress);

}  // namespace talo
