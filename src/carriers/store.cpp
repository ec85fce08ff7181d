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

}  // namespace

CarrierState InspectCarrier(const Files& files, const Database& db) {
    const QString root = db.Master().CarrierRoot();
    const Company& company = db.Firma();
    const YearFiles year = LoadedYearAt(db, root);
    CarrierState state;
    state.holdsThisYear = HoldsYear(files, root, company.bhjahr, company.fnr);
    state.needed = RoomNeeded(files, root, {db.firma.Image(), db.konti.Image(), db.buch.Image()});
    state.available = state.free = files.FreeSpace(root);
    // The oldest version makes room only when it is rotated out.
    if (HasVersion(files, year, year.versions - 1))
        state.available += RoomTakenBy(files, year, year.versions);
    return state;
}

void MakeRoomOnCarrier(const Files& files, const Database& db, Progress& progress) {
    progress.Line("Platz schaffen auf dem Datenträger");
    for (const int version : {3, 2}) {
        progress.Step(QString("Alte Version Nr. %1 auf Datenträger löschen").arg(version),
                      [&] { DeleteVersion(files, LoadedYearAt(db, db.Master().CarrierRoot()), version); });
    }
}

bool RanOutOfRoomOnCarrier(const Failure& failure) {
    return failure.number == ErrorNumber::DiskFull && failure.operation == kCarrierCopy;
}

void StoreYear(const Files& files, Database& db, StorePlaces places, const QDateTime& now,
               Progress& progress) {
    struct Place {
        QStringList steps;  // one for each table, or one for all three
        QString where;
        YearFiles target;
        QString operation = "store copy";
    };
    const Settings& settings = db.Master();
    std::vector<Place> all;
    if (places.carrier) {
        all.push_back(
            {{"Firmadaten sichern (" + FormatDate(now.date()) + " / Zeit " + FormatTime(now.time()) + ")",
              "Kontenstamm sichern", "Buchungen sichern"},
             "auf den Datenträger",
             LoadedYearAt(db, settings.CarrierRoot()),
             kCarrierCopy});
    }
    all.push_back({{"Backup der Daten auf lokalen Drive"},
                   "in das lokale Verzeichnis",
                   LoadedYearAt(db, settings.LocalFolder())});
    if (places.server) {
        all.push_back({{"Automatische Sicherung auf zentralen Drive (Server)"},
                       "in das Server-Verzeichnis",
                       LoadedYearAt(db, settings.ServerFolder())});
    }
    all.push_back(
        {{"Interne Kopie der Buchhaltung erstellen"}, "als interne Kopie in", YearFiles::InternalCopies()});

    const YearImages images = StampedImages(db, now);
    const std::array tables{&images.firma, &images.konti, &images.buch};
    std::deque<NewVersion> versions;  // each takes back what has not been tidied
    const auto at = [&](const Place& place, const auto& work) {
        try {
            work();
        } catch (const Failure& failure) {
            throw Failure(failure.number,
                          "Die Sicherung " + place.where + ' ' + place.target.folder +
                              " ist misslungen. Die Daten bleiben geladen.\n" + failure.text,
                          place.operation, failure.where);
        }
    };
    // Every place holds its new files, synced and read back, before any place gives up an old version.
    const auto publish = [&] {
        for (size_t i = 0; i < all.size(); ++i) at(all[i], [&] { versions[i].Rotate(); });
        for (size_t i = 0; i < all.size(); ++i) at(all[i], [&] { versions[i].Settle(); });
    };
    for (const Place& place : all) {
        NewVersion* version = nullptr;
        at(place, [&] {
            version = &versions.emplace_back(files, place.target.Names(), place.target.versions);
            MakeRoomFor(files, place.target, images);
        });
        const auto stage = [&](size_t table) { at(place, [&] { version->Stage(table, *tables[table]); }); };
        if (std::cmp_equal(place.steps.size(), tables.size())) {
            for (size_t i = 0; i < tables.size(); ++i) progress.Step(place.steps[i], [&] { stage(i); });
        } else {
            progress.Step(place.steps.front(), [&] {
                for (size_t i = 0; i < tables.size(); ++i) stage(i);
                if (&place == &all.back()) publish();
            });
        }
    }

    progress.Step("Dateien für andere Buchhaltung leeren", [&] {
        ReplaceWorkingTables(db, {});
        db.Commit();
    });
    for (NewVersion& version : versions) version.Tidy();
}

}  // namespace talo
