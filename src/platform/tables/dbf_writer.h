#pragma once

#include <QByteArray>
#include <QDate>

#include <cstring>
#include <span>

#include "platform/tables/dbf_format.h"
#include "platform/tables/field.h"

namespace talo {

// Encodes records in memory. A value that its field cannot hold is a `Failure`, and so is refused before
// anything reaches a file.
class DbfWriter {
public:
    DbfWriter(const RecordFormat& format, size_t recordCount);

    template <class Row>
    void Add(std::span<const Row> rows) {
        out_ = Encode(rows, out_);
    }

    // A whole file of rows of a table without memo file, whose records are encoded on several threads at
    // once, each into its place.
    template <class Row>
    static TableImage EncodeInParts(std::span<const Row> rows, QDate today) {
        const RecordFormat& format = Row::Fields().Format();
        Require(!format.HasMemo(), "encode a table without memo in parts");
        DbfWriter writer(format, rows.size(), Unblanked{});
        char* const records = writer.out_;
        const qint64 length = format.RecordLength();
        InRecordParts(static_cast<qint64>(rows.size()), [&](qint64 first, qint64 end) {
            char* const at = records + first * length;
            std::memset(at, ' ', (end - first) * length);
            return writer.Encode(rows.subspan(first, end - first), at);
        });
        return writer.Finish(today);
    }

    // The records alone, for a patch of an existing file.
    QByteArray Records() const;
    // The whole file.
    TableImage Finish(QDate today);

    // The header's date and record count, which begin at `dbf::kDateOffset`.
    static QByteArray Stamp(QDate today, size_t recordCount);
    // The header of a file of so many records, for a table that is written in pieces.
    static QByteArray Head(const RecordFormat& format, QDate today, size_t recordCount);

private:
    struct Unblanked {};
    // Its records are left to be blanked by whoever encodes them.
    DbfWriter(const RecordFormat& format, size_t recordCount, Unblanked);

    // Writes the records of the rows from `out` on, into blanks, and returns where they end. Only a memo
    // field changes the writer itself.
    template <class Row>
    char* Encode(std::span<const Row> rows, char* out) {
        for (const Row& row : rows) {
            ++out;  // past the deletion flag
            for (const Field<Row>& field : Row::Fields()) {
                if (!(field.writeAsIs && field.writeAsIs(row, out, field.definition.width)))
                    Put(field.definition, field.get(row), out);
                out += field.definition.width;
            }
        }
        return out;
    }

    void Put(const FieldDefinition& field, const Value& value, char* out);
    bool PutText(const FieldDefinition& field, QStringView text, char* out) const;
    static bool PutNumber(const FieldDefinition& field, Number number, char* out);
    static bool PutDate(QDate date, char* out);
    bool PutMemo(const FieldDefinition& field, QString text, char* out);
    void PutHeader(QDate today);

    const RecordFormat& format_;
    size_t recordCount_;
    TableImage image_;
    char* out_;
};

template <class Row>
TableImage EncodeTable(const std::vector<Row>& rows, QDate today) {
    if (!Row::Fields().Format().HasMemo()) return DbfWriter::EncodeInParts(std::span(rows), today);
    DbfWriter writer(Row::Fields().Format(), rows.size());
    writer.Add(std::span(rows));
    return writer.Finish(today);
}

}  // namespace talo
