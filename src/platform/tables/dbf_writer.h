#pragma once

#include <QByteArray>
#include <QDate>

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
        for (const Row& row : rows) {
            ++out_;  // past the deletion flag
            for (const Field<Row>& field : Row::Fields()) {
                if (field.writeAsIs && field.writeAsIs(row, out_, field.definition.width)) {
                    out_ += field.definition.width;
                } else {
                    Put(field.definition, field.get(row));
                }
            }
        }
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
    void Put(const FieldDefinition& field, const Value& value);
    bool PutText(const FieldDefinition& field, QStringView text);
    bool PutNumber(const FieldDefinition& field, Number number);
    bool PutDate(QDate date);
    bool PutMemo(const FieldDefinition& field, QString text);
    void PutHeader(QDate today);

    const RecordFormat& format_;
    size_t recordCount_;
    TableImage image_;
    char* out_;
};

template <class Row>
TableImage EncodeTable(const std::vector<Row>& rows, QDate today) {
    DbfWriter writer(Row::Fields().Format(), rows.size());
    writer.Add(std::span(rows));
    return writer.Finish(today);
}

}  // namespace talo
