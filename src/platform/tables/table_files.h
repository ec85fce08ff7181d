#pragma once

#include <QStringList>

#include <vector>

#include "platform/files/files.h"
#include "platform/tables/dbf_reader.h"
#include "platform/tables/dbf_writer.h"

// Table files outside the container: year files, copies, backups.
namespace talo {

// The file as it lies on the disk, read only where asked.
FileBytes BytesOf(const Files& files, const QString& path);
DbfReader OpenTableFile(const Files& files, const QString& path, const RecordFormat& format);

// The whole file, when its header describes our own layout without a memo and fits its size: a table
// can take it as its file as it is (see `Table::Replace`).
std::optional<QByteArray> FileInOwnFormat(const Files& files, const QString& path,
                                          const RecordFormat& format);
// Those bytes under our own header, with the records that it counts.
QByteArray UnderOwnHeader(QByteArray file, const RecordFormat& format, qint64 recordCount);

// All rows or a `Failure`. What had to be cut to fit our fields is added to `losses`. With `sameFile`, also
// the bytes that the rows were read from, when a table can take them as its file.
template <class Row>
std::vector<Row> ReadTable(const Files& files, const QString& path, QStringList* losses = nullptr,
                           std::optional<QByteArray>* sameFile = nullptr) {
    const RecordFormat& format = Row::Fields().Format();
    std::optional<QByteArray> whole = sameFile ? FileInOwnFormat(files, path, format) : std::nullopt;
    std::vector<Row> rows;
    bool asRead = false;
    {
        DbfReader reader = whole ? DbfReader(path, FileBytes::InMemory(*whole), {}, format)
                                 : OpenTableFile(files, path, format);
        rows = ReadRows<Row>(reader);
        const QStringList lost = reader.Losses();
        if (losses) *losses += lost;
        asRead = whole && reader.IsInOwnFormat() && std::cmp_equal(reader.RecordCount(), rows.size()) &&
                 lost.isEmpty();
    }
    if (asRead) *sameFile = UnderOwnHeader(std::move(*whole), format, std::ssize(rows));
    return rows;
}

// Replaces the file only once the new one has been written and read back.
void WriteTable(const Files& files, const QString& path, const TableImage& image);

// The numbered copies of one table; version 1 is the newest.
struct VersionedName {
    QString prefix;
    QString suffix;

    QString Version(int number) const { return prefix + QString::number(number) + suffix; }
};

struct VersionedTable {
    VersionedName name;
    TableImage image;
};

// Writes a new version 1 of tables that belong together, and moves the older ones up, at most up to 9.
// Nothing moves before all new files have been read back. The first table gives up its name first and gets
// the new one last: whenever this is interrupted, version 1 is the old set, the new set, or lacks that table.
void IncrStore(const Files& files, const std::vector<VersionedTable>& tables, int versions);

// Both set the code-page mark in a table's header, the first only where there is none. False, with
// nothing changed, when the file is missing, cannot be written or is no table.
bool SetCodePageIfZero(const Files& files, const QString& path, char mark);
bool CP_DOS(const Files& files, const QString& path, char mark);

}  // namespace talo
