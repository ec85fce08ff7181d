#include "carriers/store.h"

#include <deque>

#include "platform/values/dates.h"

namespace talo {
namespace {

constexpr char kCarrierCopy[] = "store copy on carrier";

YearFiles LoadedYearAt(const Database& db, const QString& folder) {
    return YearFiles::At(folder, db.Firma().bhjahr, db.Firma().fnr);
}

// Only the copies carry the time of the store, so that a failed one leaves no such claim behind.
YearImages StampedImages(const Database& db, const QDateTime& now) {
    std::vector<Company> firma = db.firma.Rows();
    firma.front().backdat = now.date();
    firma.front().backtime = FormatTime(now.time());
    return {EncodeTable(firma, now.date()), db.konti.Image(), db.buch.Image()};
}

// A failed store leaves every place as it was, and the year loaded; the message says so.
Failure Undone(const QString& store, const QString& operation, const Failure& failure) {
    return Failure(failure.number,
                   store +
                       " ist misslungen und wurde überall rückgängig gemacht. Die Daten bleiben geladen.\n" +
                       failure.text,
                   operation, failure.where);
}

Failure AtPlace(const StoreHold::Place& place, const Failure& failure) {
    if (failure.number == ErrorNumber::FolderInUse) {
        return Failure(failure.number,
                       "Die Sicherung " + place.where + ' ' + place.target.folder +
                           " ist jetzt nicht möglich. " + failure.text +
                           "\nVorgang wird abgebrochen, die Daten bleiben geladen. " +
                           "Bitte später nochmals ablegen.",
                       place.operation, failure.where);
    }
    return Undone("Die Sicherung " + place.where + ' ' + place.target.folder, place.operation, failure);
}

// Where the file system keeps no locks, nothing keeps another store of this year away from the place.
void NameUnlockedPlaces(const StoreHold& hold, Progress& progress) {
    for (const StoreHold::Place& place : hold.Places()) {
        if (!place.again && !place.lock->Locks()) {
            progress.Line("Die Sicherung " + place.where + ' ' + place.target.folder +
                          " erfolgt ohne Sperre, weil das Dateisystem dort keine Sperren kennt.");
        }
    }
}

}  // namespace

CarrierState InspectCarrier(const Files& files, const Database& db) {
    const QString root = db.Master().CarrierRoot();
    const Company& company = db.Firma();
    const YearFiles year = LoadedYearAt(db, root);
    CarrierState state;
    state.holdsThisYear = HoldsYear(files, root, company.bhjahr, company.fnr);
    QList<qint64> sizes;
    for (const TableBase* table : std::initializer_list<const TableBase*>{&db.firma, &db.konti, &db.buch}) {
        const auto [file, memo] = table->ImageSizes();
        sizes << file << memo;
    }
    state.needed = RoomNeeded(files, root, sizes);
    state.available = state.free = files.FreeSpace(root);
    // The oldest version makes room only when it is rotated out.
    if (HasVersion(files, year, year.versions - 1))
        state.available += RoomTakenBy(files, year, year.versions);
    return state;
}

void MakeRoomOnCarrier(const Files& files, const Database& db, Progress& progress) {
    const YearFiles year = LoadedYearAt(db, db.Master().CarrierRoot());
    // Not under a store of this year that is running there.
    const VersionLock lock(files, year.firma);
    NewVersion versions(files, lock, year.Names(), year.versions);
    progress.Line("Platz schaffen auf dem Datenträger");
    for (const int version : {3, 2}) {
        progress.Step(QString("Alte Version Nr. %1 auf Datenträger löschen").arg(version),
                      [&] { versions.Drop(version); });
    }
}

bool RanOutOfRoomOnCarrier(const Failure& failure) {
    return failure.number == ErrorNumber::DiskFull && failure.operation == kCarrierCopy;
}

StoreHold::StoreHold(const Files& files, const Database& db, StorePlaces places) {
    const Settings& settings = db.Master();
    if (places.carrier) {
        places_.push_back({{"Firmadaten sichern", "Kontenstamm sichern", "Buchungen sichern"},
                           "auf den Datenträger",
                           LoadedYearAt(db, settings.CarrierRoot()),
                           kCarrierCopy});
    }
    places_.push_back({{"Backup der Daten auf lokalen Drive"},
                       "in das lokale Verzeichnis",
                       LoadedYearAt(db, settings.LocalFolder()),
                       "store copy"});
    if (places.server) {
        places_.push_back({{"Automatische Sicherung auf zentralen Drive (Server)"},
                           "in das Server-Verzeichnis",
                           LoadedYearAt(db, settings.ServerFolder()),
                           "store copy"});
    }
    places_.push_back({{"Interne Kopie der Buchhaltung erstellen"},
                       "als interne Kopie in",
                       YearFiles::InternalCopies(),
                       "store copy"});

    for (auto place = places_.begin(); place != places_.end(); ++place) {
        const QString lead = place->target.firma.Version(1).section('\\', -1);
        const auto same = std::find_if(places_.begin(), place, [&](const Place& earlier) {
            return earlier.target.firma.Version(1).section('\\', -1).compare(lead, Qt::CaseInsensitive) ==
                       0 &&
                   files.SameFolder(earlier.target.folder, place->target.folder);
        });
        if (same != place) {
            place->lock = same->lock;
            place->again = true;
            continue;
        }
        try {
            place->lock = &locks_.emplace_back(files, place->target.firma);
        } catch (const Failure& failure) {
            throw AtPlace(*place, failure);
        }
    }
}

void StoreYear(const Files& files, Database& db, StorePlaces places, const QDateTime& now,
               Progress& progress) {
    StoreYear(files, db, StoreHold(files, db, places), now, progress);
}

void StoreYear(const Files& files, Database& db, const StoreHold& hold, const QDateTime& now,
               Progress& progress) {
    using Place = StoreHold::Place;
    NameUnlockedPlaces(hold, progress);
    std::vector<Place> all;
    for (const Place& place : hold.Places()) {
        Place& each = all.emplace_back(place);
        // The carrier's line of the company file tells when.
        if (place.operation == kCarrierCopy)
            each.steps[0] += " (" + FormatDate(now.date()) + " / Zeit " + FormatTime(now.time()) + ")";
    }

    const YearImages images = StampedImages(db, now);
    const std::array tables{&images.firma, &images.konti, &images.buch};
    std::deque<NewVersion> versions;  // of the places that write, each takes back what has not been tidied
    const auto at = [&](const Place& place, const auto& work) {
        try {
            work();
        } catch (const Failure& failure) {
            throw AtPlace(place, failure);
        }
    };
    std::vector<const Place*> writing;
    for (const Place& place : all) {
        if (!place.again) writing.push_back(&place);
    }

    // Drafts: at each place in turn, room for the new files, and the files, synced and read back. The last
    // place's step line stays open: it stands for the publishing too, which has no line of its own.
    for (const Place& place : all) {
        NewVersion* version = nullptr;
        if (!place.again) {
            at(place, [&] {
                version =
                    &versions.emplace_back(files, *place.lock, place.target.Names(), place.target.versions);
                MakeRoomFor(files, *version, place.target, images);
            });
        }
        // A place that is an earlier one's folder has its files from that one.
        const auto stage = [&](size_t table) {
            if (version) at(place, [&] { version->Stage(table, *tables[table]); });
        };
        if (std::cmp_equal(place.steps.size(), tables.size())) {
            for (size_t i = 0; i < tables.size(); ++i) progress.Step(place.steps[i], [&] { stage(i); });
        } else {
            progress.Begin(place.steps.front());
            for (size_t i = 0; i < tables.size(); ++i) stage(i);
            if (&place != &all.back()) progress.Done();
        }
    }

    // Publishing: only once every place holds its new files does any place give up an old version. Every
    // place rotates, then every place settles.
    for (size_t i = 0; i < writing.size(); ++i) at(*writing[i], [&] { versions[i].Rotate(); });
    for (size_t i = 0; i < writing.size(); ++i) at(*writing[i], [&] { versions[i].Settle(); });
    progress.Done();

    // Emptying, in one commit: from here on the store counts. A failure up to here undoes every place as it
    // leaves.
    progress.Step("Dateien für andere Buchhaltung leeren", [&] {
        try {
            ReplaceWorkingTables(db, {});
            db.Commit();
        } catch (const Failure& failure) {
            throw Undone("Die Sicherung", failure.operation, failure);
        }
    });
    for (NewVersion& version : versions) version.Tidy();
}

}  // namespace talo
