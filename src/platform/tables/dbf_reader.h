#pragma once

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/tables/dbf_format.h"
#include "platform/tables/field.h"

namespace talo {

// The bytes of a file, to be read piece by piece: a file of any size costs no more memory than a piece.
struct FileBytes {
    qint64 size = 0;
    // Fewer bytes come back only where the file ends.
    std::function<QByteArray(qint64 offset, qint64 length)> read;

    // Its pieces are not copied but point into the bytes, so none may be kept beyond the `FileBytes`.
    static FileBytes InMemory(QByteArray bytes);
};

// Reads a table file by its own header and by field name, and trusts neither: whatever is short, foreign
// or garbled is a `Failure` that names the file. The header is held against the file's size before any
// record is read, and the records are read in pieces.
class DbfReader {
public:
    // `openMemo` is called only when a record refers to the memo file.
    DbfReader(QString fileName, FileBytes table, std::function<FileBytes()> openMemo,
              const RecordFormat& wanted);

    // Whether the bytes begin like a table file.
    static bool LooksLikeTable(QByteArrayView prefix);

    qint64 RecordCount() const { return recordCount_; }
    bool IsDeleted(qint64 record);
    // Whether the file has the wanted field with that index.
    bool Has(size_t field) const { return columns_[field].has_value(); }
    Value Read(qint64 record, size_t field);

    // Whether the record before, read with the same piece, holds the same bytes in that field. Called for
    // each field of each record, like `AsIs`, so both are kept short enough to be inlined.
    bool AsBefore(qint64 record, size_t field) {
        const Column& column = *columns_[field];
        const char* const bytes = Record(record) + column.offset;
        return record > pieceStart_ &&
               std::memcmp(bytes - recordLength_, bytes, column.definition.width) == 0;
    }
    // The bytes of a field that the file defines exactly as we do; none for a field that only `Read` can
    // read.
    std::optional<QByteArrayView> AsIs(qint64 record, size_t field) {
        const Column& column = *columns_[field];
        if (!column.asIs) return std::nullopt;
        return QByteArrayView(Record(record) + column.offset, column.definition.width);
    }
    const CodePage& Texts() const { return *wanted_.codePage; }

    // Whether the records lie exactly as we would write them, so that single ones can be overwritten.
    bool IsInOwnFormat() const { return ownFormat_; }
    // Whether `ReadRows` would read each of these records of the file straight into a row: none is marked
    // deleted, and every field is defined as we do and holds a valid value that fits as it stands. False
    // also where `ReadRows` would fail; it is left to that to say why. The records are whole and follow each
    // other, as a piece of the file holds them.
    bool ReadsStraight(QByteArrayView records) const;
    // One German sentence for each field whose content had to be cut or rounded, one for the records marked
    // deleted that `IsDeleted` passed over, and one for bytes that follow the records and were not read.
    QStringList Losses() const;
    // Counts what another reader of the same file cut or passed over, in records of its own, as if this
    // one had, so that `Losses` tells it too.
    void AddLossesOf(const DbfReader& other);

private:
    struct Column {
        FieldDefinition definition;
        qint64 offset = 0;
        bool asIs = false;
        bool shortened = false;
        QByteArrayView lastBytes{};
        Value lastValue{};
    };

    std::vector<Column> ReadHeader();
    void CheckLength();
    // The bytes of the record, which lies in the piece read last or in the next one.
    const char* Record(qint64 record) {
        if (record < pieceStart_ || record >= pieceEnd_) ReadPiece(record);
        return piece_.constData() + (record - pieceStart_) * recordLength_;
    }
    void ReadPiece(qint64 first);
    QByteArray ReadMemo(qint64 offset, qint64 length);
    void MatchColumns(const std::vector<Column>& found);
    std::optional<Value> Decode(QByteArrayView bytes, Column& column, const FieldDefinition& wanted);
    std::optional<Value> DecodeMemo(QByteArrayView pointer);
    [[noreturn]] void Damaged(const QString& why,
                              std::source_location where = std::source_location::current()) const;

    QString fileName_;
    FileBytes table_;
    std::function<FileBytes()> openMemo_;
    std::optional<FileBytes> memo_;
    const RecordFormat& wanted_;
    qint64 headerLength_ = 0;
    qint64 recordLength_ = 0;
    qint64 recordCount_ = 0;
    qint64 bytesAfterEnd_ = 0;
    qint64 flagsRead_ = 0;  // each record's flag is counted once, whoever asks for it again
    qint64 deletedRecords_ = 0;
    bool ownFormat_ = false;
    QByteArray piece_;
    qint64 pieceStart_ = 0;  // its first record
    qint64 pieceEnd_ = 0;
    std::vector<std::optional<Column>> columns_;
};

// Runs a read of the file, so that a lack of memory on the way fails as any other read does: naming the
// file.
template <class Read>
auto ReadingFile(const QString& fileName, Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        throw Failure(
            ErrorNumber::ReadFailed,
            "Die Datei " + fileName + " lässt sich nicht lesen: Der Arbeitsspeicher reicht nicht aus.",
            "read table");
    }
}

// Reads the fields of `record` into `row`. With `follows`, `row` already holds the record before, and only
// the fields that differ from it are read. A field that the file lacks stays as it is; a field that the file
// defines as we do is read straight into the row.
template <class Row>
void ReadRecord(DbfReader& reader, qint64 record, Row& row, bool follows) {
    size_t index = 0;
    for (const Field<Row>& field : Row::Fields()) {
        const size_t at = index++;
        if (!reader.Has(at) || (follows && reader.AsBefore(record, at))) continue;
        const std::optional<QByteArrayView> asIs = field.readAsIs ? reader.AsIs(record, at) : std::nullopt;
        if (!(asIs && field.readAsIs(row, *asIs, reader.Texts()))) field.set(row, reader.Read(record, at));
    }
}

// The rows that are not marked deleted, of the records from `first` to before `end` (none: all). A field
// that the file lacks stays empty. Most fields are as in the record before, as in the two lines of a
// booking: a row then begins as a copy of the row before, which also shares its texts' memory, and only the
// other fields are read.
template <class Row>
std::vector<Row> ReadRows(DbfReader& reader, qint64 first = 0, std::optional<qint64> end = std::nullopt) {
    const qint64 last = end.value_or(reader.RecordCount());
    Require(0 <= first && first <= last && last <= reader.RecordCount(), "read rows");
    // From the start, room to append all the table's rows without moving them; but taken as the records
    // come, since a header may promise far more records than its file holds.
    const size_t room = first == 0 ? reader.RecordCount() + reader.RecordCount() / 8 : last - first;
    constexpr size_t kFirstRoom = 4096;
    std::vector<Row> rows;
    qint64 recordBefore = -1;
    for (qint64 record = first; record < last; ++record) {
        if (reader.IsDeleted(record)) continue;
        if (rows.size() == rows.capacity())
            rows.reserve(std::max(rows.size() + 1, std::min(room, std::max(4 * rows.size(), kFirstRoom))));
        const bool follows = record > first && recordBefore == record - 1;
        Row& row = follows ? rows.emplace_back(rows.back()) : rows.emplace_back();
        recordBefore = record;
        ReadRecord(reader, record, row, follows);
    }
    return rows;
}

// The same into `rows`, which holds a blank row for each record from `first` on, for a file that lies whole
// in memory. Returns how many rows it filled: fewer where records are marked deleted.
template <class Row>
size_t ReadRowsInto(DbfReader& reader, qint64 first, qint64 end, std::span<Row> rows) {
    Require(0 <= first && first <= end && end <= reader.RecordCount() &&
                static_cast<qint64>(rows.size()) >= end - first,
            "read rows into place");
    size_t filled = 0;
    qint64 recordBefore = -1;
    for (qint64 record = first; record < end; ++record) {
        if (reader.IsDeleted(record)) continue;
        const bool follows = filled > 0 && recordBefore == record - 1;
        Row& row = rows[filled];
        if (follows) row = rows[filled - 1];
        ++filled;
        recordBefore = record;
        ReadRecord(reader, record, row, follows);
    }
    return filled;
}

}  // namespace talo
