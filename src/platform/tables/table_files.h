#pragma once

#include <QStringList>

#include <vector>

#include "platform/files/files.h"
#include "platform/tables/dbf_reader.h"
#include "platform/tables/dbf_writer.h"

// Table files outside the container: year files, copies, backups.
namespace talo {

DbfReader OpenTableFile(const Files& files, const QString& path, const RecordFormat& format);

// All rows or a `Failure`. What had to be cut to fit our fields is added to `losses`.
template <class Row>
std::vector<Row> ReadTable(const Files& files, const QString& path, QStringList* losses = nullptr) {
    DbfReader reader = OpenTableFile(files, path, Row::Fields().Format());
    std::vector<Row> rows = ReadRows<Row>(reader);
    if (losses) *losses += reader.Losses();
    return rows;
}

// A table that has been written, synced and read back under a draft name, beside the file that it is
// going to become. The draft is removed unless it is published.
class StagedTable {
public:
    StagedTable(const Files& files, const QString& path, const TableImage& image);
    StagedTable(const StagedTable&) = delete;
    StagedTable& operator=(const StagedTable&) = delete;
    ~StagedTable();

    // Gives the draft its name, durably; the memo file goes first.
    void Publish();

private:
    void Stage(const QString& path, const QByteArray& bytes);
    void RemoveDrafts() noexcept;

    const Files& files_;
    std::vector<std::pair<QString, QString>> drafts_;  // native draft, final name
};

// Replaces the file only once the new one has been written and read back.
void WriteTable(const Files& files, const QString& path, const TableImage& image);

// The numbered copies of one table; version 1 is the newest.
struct VersionedName {
    QString prefix;
    QString suffix;

    QString Version(int number) const { return prefix + QString::number(number) + suffix; }
};

// Moves each version up by one, at most up to 9, which frees the name of version 1.
void RotateVersions(const Files& files, const VersionedName& name, int versions);
// Writes a new version 1. No old version is touched before the new one is complete.
void IncrStore(const Files& files, const TableImage& image, const VersionedName& name, int versions);

// Both set the code-page mark in a table's header, the first only where there is none. False, with
// nothing changed, when the file is missing, cannot be written or is no table.
bool SetCodePageIfZero(const Files& files, const QString& path, char mark);
bool CP_DOS(const Files& files, const QString& path, char mark);

}  // namespace talo
