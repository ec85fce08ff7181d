#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "platform/tables/field.h"

namespace talo {

// Reads a table file by its own header and by field name, and trusts neither: whatever is short, foreign
// or garbled is a `Failure` that names the file.
class DbfReader {
public:
    // `readMemo` is called only when a record refers to the memo file.
    DbfReader(QString fileName, QByteArray table, std::function<QByteArray()> readMemo,
              const RecordFormat& wanted);

    // Whether the bytes begin like a table file.
    static bool LooksLikeTable(QByteArrayView prefix);

    qint64 RecordCount() const { return recordCount_; }
    bool IsDeleted(qint64 record) const;
    // Whether the file has the wanted field with that index.
    bool Has(size_t field) const { return columns_[field].has_value(); }
    Value Read(qint64 record, size_t field);

    // Whether the records lie exactly as we would write them, so that single ones can be overwritten.
    bool IsInOwnFormat() const { return ownFormat_; }
    // One German sentence for each field whose content had to be cut or rounded.
    QStringList Losses() const;

private:
    struct Column {
        FieldDefinition definition;
        qint64 offset = 0;
        bool shortened = false;
        QByteArrayView lastBytes{};
        Value lastValue{};
    };

    std::vector<Column> ReadHeader();
    void CheckLength() const;
    void MatchColumns(const std::vector<Column>& found);
    std::optional<Value> Decode(QByteArrayView bytes, Column& column, const FieldDefinition& wanted);
    std::optional<Value> DecodeMemo(QByteArrayView pointer);
    [[noreturn]] void Damaged(const QString& why,
                              std::source_location where = std::source_location::current()) const;

    QString fileName_;
    QByteArray table_;
    std::function<QByteArray()> readMemo_;
    std::optional<QByteArray> memo_;
    const RecordFormat& wanted_;
    qint64 headerLength_ = 0;
    qint64 recordLength_ = 0;
    qint64 recordCount_ = 0;
    bool ownFormat_ = false;
    std::vector<std::optional<Column>> columns_;
};

// The rows that are not marked deleted. A field that the file lacks stays empty.
template <class Row>
std::vector<Row> ReadRows(DbfReader& reader) {
    std::vector<Row> rows;
    rows.reserve(reader.RecordCount() + reader.RecordCount() / 8);  // room to append without moving all
    for (qint64 record = 0; record < reader.RecordCount(); ++record) {
        if (reader.IsDeleted(record)) continue;
        Row& row = rows.emplace_back();
        size_t index = 0;
        for (const Field<Row>& field : Row::Fields()) {
            if (reader.Has(index)) field.set(row, reader.Read(record, index));
            ++index;
        }
    }
    return rows;
}

}  // namespace talo
