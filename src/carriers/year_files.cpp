/*
 * Names the three table files of a company-year, measures, writes and deletes them in numbered
 * versions, and hands rows over to the working tables. `YearFiles` says where the files lie and
 * how many versions are kept there. For a store, rows are encoded into `YearImages`, whose sizes
 * decide through `RoomNeeded` whether `MakeRoomFor` gives up the oldest version first. New
 * versions are written by `IncrStore`, and both ways of dropping one go through
 * `NewVersion::Drop`.
 */
#include "carriers/year_files.h"

#include <QHash>

namespace talo {
namespace {

constexpr int kStoredVersions = 3;
constexpr int kInternalVersions = 5;

}  // namespace

// The memo of `firma` counts as a file of its own; where it is empty, its 0 is left out by
// `RoomNeeded`.
QList<qint64> SizesOf(const YearImages& images) {
    return {images.firma.table.size(), images.firma.memo.size(), images.konti.table.size(),
            images.buch.table.size()};
}

// Years a century apart share a key: 1923 and 2023 both begin with "23". Four digits are only the
// minimum, so company 12345 makes the key one character longer.
QString YearKey(int year, int fnr) { return QString::asprintf("%02d%04d", std::abs(year) % 100, fnr); }

YearFiles YearFiles::At(const QString& folder, int year, int fnr) {
    const QString suffix = YearKey(year, fnr) + ".dbf";
    return {folder, {folder + 'F', suffix}, {folder + 'K', suffix}, {folder + 'B', suffix}, kStoredVersions};
}

YearFiles YearFiles::InternalCopies() {
    const QString folder = kDataFolder;
    return {folder,
            {folder + "Firma", ".dbf"},
            {folder + "Konti", ".dbf"},
            {folder + "Buch", ".dbf"},
            kInternalVersions};
}

// Encodes `buch` and does not look at `journalFile`, so the journal lines must be in `buch` by
// then.
YearImages YearRows::Images(QDate today) const {
    return {EncodeTable(firma, today), EncodeTable(konti, today), EncodeTable(buch, today)};
}

bool HoldsYear(const Files& files, const QString& folder, int year, int fnr) {
    return files.Exists(YearFiles::At(folder, year, fnr).firma.Version(1));
}

// The folder is listed once: it may lie on a slow network.
QStringList CompanyFilesIn(const Files& files, const QString& folder, int year, int highestFnr) {
    QHash<QString, QString> present;  // as the folder spells them, by their names in capitals
    for (const QString& name : files.List(folder)) {
        // Of names that differ only in case, the first one listed is kept.
        if (!present.contains(name.toUpper())) present.insert(name.toUpper(), name);
    }
    QStringList names;
    for (int fnr = 1; fnr <= highestFnr; ++fnr) {
        // With an empty folder, `At` gives bare file names, which can be compared with the
        // listing.
        const auto found = present.constFind(YearFiles::At({}, year, fnr).firma.Version(1).toUpper());
        if (found != present.cend()) names << *found;
    }
    return names;
}

std::vector<Company> ReadCompanyFile(const Files& files, const QString& path, QStringList* losses) {
    std::vector<Company> rows = ReadTable<Company>(files, path, losses);
    if (rows.empty())
        throw Failure(ErrorNumber::DamagedFile, "Die Datei " + path + " enthält keine Firma.",
                      "read company");
    return rows;
}

void WriteYearFiles(const Files& files, const YearFiles& target, const YearImages& images) {
    IncrStore(files, {{target.firma, images.firma}, {target.konti, images.konti}, {target.buch, images.buch}},
              target.versions, [&](NewVersion& version) { MakeRoomFor(files, version, target, images); });
}

// With blocks of 4096 bytes, sizes of 5000, 0 and 100 need 4096 for the log, 8192, nothing and
// 4096: 16384 in all.
qint64 RoomNeeded(const Files& files, const QString& folder, const QList<qint64>& sizes) {
    const qint64 block = files.BlockSize(folder);
    qint64 needed = block;  // the log of the rotation
    for (const qint64 size : sizes) {
        if (size > 0) needed += InWholeBlocks(size, block);
    }
    return needed;
}

bool HasVersion(const Files& files, const YearFiles& year, int version) {
    return std::ranges::any_of(year.Version(version), [&](const QString& path) {
        return files.Exists(path) || files.Exists(MemoPath(path));
    });
}

qint64 RoomTakenBy(const Files& files, const YearFiles& year, int version) {
    const qint64 block = files.BlockSize(year.folder);
    qint64 taken = 0;
    for (const QString& path : year.Version(version)) {
        // The size of a table includes its memo, which is taken off so that it is not counted
        // twice. With blocks of 4096, a size of 5000 with a memo of 1000 gives 4096 + 4096.
        const qint64 memo = files.FileSize(MemoPath(path));
        taken += InWholeBlocks(files.FileSize(path) - (files.Exists(path) ? memo : 0), block) +
                 InWholeBlocks(memo, block);
    }
    return taken;
}

// With three versions, version 3 goes only if version 2 is there to take its place. Without a
// version 2 it stays, however short the room is.
void MakeRoomFor(const Files& files, NewVersion& version, const YearFiles& target, const YearImages& images) {
    const int oldest = target.versions;
    if (files.FreeSpace(target.folder) < RoomNeeded(files, target.folder, SizesOf(images)) &&
        version.HasVersion(oldest - 1)) {
        version.Drop(oldest);
    }
}

void DeleteVersion(const Files& files, const YearFiles& year, int version) {
    // Named, so that the lock is held until the drop is done.
    const VersionLock lock(files, year.firma);
    NewVersion(files, lock, year.Names(), year.versions).Drop(version);
}

// `journalFile` wins over `buch`, whose rows are then ignored.
void ReplaceWorkingTables(Database& db, YearRows rows) {
    db.firma.Replace(std::move(rows.firma));
    db.konti.Replace(std::move(rows.konti));
    if (rows.journalFile) {
        db.buch.ReplaceByFile(std::move(*rows.journalFile));
    } else {
        db.buch.Replace(std::move(rows.buch));
    }
}

}  // namespace talo
