#include "carriers/store.h"

#include "platform/values/dates.h"

namespace talo {
namespace {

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
    state.needed =
        files.FileSize(db.firma.Path()) + files.FileSize(db.konti.Path()) + files.FileSize(db.buch.Path());
    state.available = state.free = files.FreeSpace(root);
    for (const QString& path : year.Version(year.versions)) state.available += files.FileSize(path);
    return state;
}

void MakeRoomOnCarrier(const Files& files, const Database& db, Progress& progress) {
    progress.Line("Platz schaffen auf dem Datenträger");
    for (const int version : {3, 2}) {
        progress.Step(QString("Alte Version Nr. %1 auf Datenträger löschen").arg(version),
                      [&] { DeleteVersion(files, LoadedYearAt(db, db.Master().CarrierRoot()), version); });
    }
}

void StoreYear(const Files& files, Database& db, StorePlaces places, const QDateTime& now,
               Progress& progress) {
    const YearImages images = StampedImages(db, now);
    const auto store = [&](const QString& step, const QString& place, const YearFiles& target) {
        try {
            progress.Step(step, [&] { WriteYearFiles(files, target, images); });
        } catch (const Failure& failure) {
            throw Failure(failure.number,
                          "Die Sicherung " + place + ' ' + target.folder +
                              " ist misslungen. Die Daten bleiben geladen.\n" + failure.text,
                          failure.operation, failure.where);
        }
    };

    const Settings& settings = db.Master();
    if (places.carrier) {
        store("Firmadaten sichern (" + FormatDate(now.date()) + " / Zeit " + FormatTime(now.time()) + ")",
              "auf den Datenträger", LoadedYearAt(db, settings.CarrierRoot()));
        // The three files were written as one set.
        for (const char* step : {"Kontenstamm sichern", "Buchungen sichern"}) progress.Step(step, [] {});
    }
    store("Backup der Daten auf lokalen Drive", "in das lokale Verzeichnis",
          LoadedYearAt(db, settings.LocalFolder()));
    if (places.server) {
        store("Automatische Sicherung auf zentralen Drive (Server)", "in das Server-Verzeichnis",
              LoadedYearAt(db, settings.ServerFolder()));
    }
    store("Interne Kopie der Buchhaltung erstellen", "als interne Kopie in", YearFiles::InternalCopies());

    progress.Step("Dateien für andere Buchhaltung leeren", [&] {
        ReplaceWorkingTables(db, {});
        db.Commit();
    });
}

}  // namespace talo
