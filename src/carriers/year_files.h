#pragma once

#include "platform/tables/table_files.h"
#include "schema/database.h"

// A company-year outside the working tables: three table files, kept in numbered versions.
namespace talo {

constexpr char kProgramMark[] = "TALO";

// The year's last two digits and the company number in four: "230012".
QString YearKey(int year, int fnr);

struct YearFiles {
    // At a storage place; `folder` ends with its backslash.
    static YearFiles At(const QString& folder, int year, int fnr);
    // In the data folder; version 1 is whichever company-year was stored last.
    static YearFiles InternalCopies();

    QString folder;
    VersionedName firma, konti, buch;
    int versions = 0;

    // The company file first.
    QStringList Version(int number) const {
        return {firma.Version(number), konti.Version(number), buch.Version(number)};
    }
    std::vector<VersionedName> Names() const { return {firma, konti, buch}; }
};

struct YearImages {
    TableImage firma, konti, buch;
};

struct YearRows {
    std::vector<Company> firma;
    std::vector<Account> konti;
    std::vector<JournalLine> buch;
    // The journal's year file in place of `buch`, when the working table can take it as it is
    // (`TableFileAsItIs`).
    std::optional<QByteArray> journalFile = std::nullopt;

    YearImages Images(QDate today) const;
};

// Whether version 1 of the company-year has its company file in the folder.
bool HoldsYear(const Files& files, const QString& folder, int year, int fnr);
// The names of the year's newest company files in the folder, by company number up to `highestFnr`, spelt
// as the folder has them.
QStringList CompanyFilesIn(const Files& files, const QString& folder, int year, int highestFnr);

// Fails when the file holds no company.
std::vector<Company> ReadCompanyFile(const Files& files, const QString& path, QStringList* losses = nullptr);

// Writes a new version 1 and moves the older ones up, each version as a whole (`NewVersion`).
void WriteYearFiles(const Files& files, const YearFiles& target, const YearImages& images);

// What a new version takes in the folder while it stands beside the old ones: each file in whole blocks.
// `sizes` are those of the files of the version, in any order.
qint64 RoomNeeded(const Files& files, const QString& folder, const QList<qint64>& sizes);
QList<qint64> SizesOf(const YearImages& images);
// Whether any file of the version is there, and what its files take in whole blocks.
bool HasVersion(const Files& files, const YearFiles& year, int version);
qint64 RoomTakenBy(const Files& files, const YearFiles& year, int version);
// The oldest version gives up its room before the new files are written, when they would not fit beside it
// and the rotation would remove it anyway. It goes as a whole (`NewVersion::Drop`).
void MakeRoomFor(const Files& files, NewVersion& version, const YearFiles& target, const YearImages& images);

// As a whole, under the year's lock there.
void DeleteVersion(const Files& files, const YearFiles& year, int version);

// Pending, like every change by a rule. With no rows it empties them.
void ReplaceWorkingTables(Database& db, YearRows rows);

}  // namespace talo
