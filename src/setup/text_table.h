#pragma once

#include <QStringList>

#include <vector>

#include "platform/files/file_system.h"
#include "platform/tables/field.h"

// Tables kept as text: a line of field names, then a line per row, the cells divided by "|". Empty lines
// and lines that begin with # do not count.
namespace talo {

std::vector<QStringList> ReadTextCells(FileSystem& disk, const QString& path);
// An empty cell is the field's empty value; a logical is true as "x".
Value ParseCell(const FieldDefinition& field, const QString& text);

template <class Row>
std::vector<Row> ReadTextTable(FileSystem& disk, const QString& path) {
    const std::vector<QStringList> lines = ReadTextCells(disk, path);
    std::vector<Row> rows(lines.size() - 1);
    for (qsizetype column = 0; column < lines.front().size(); ++column) {
        const Field<Row>* field = Row::Fields().Named(lines.front()[column]);
        if (!field)
            throw Failure(ErrorNumber::DamagedFile, path + ": unbekanntes Feld " + lines.front()[column],
                          "read text");
        for (size_t row = 0; row < rows.size(); ++row)
            field->set(rows[row], ParseCell(field->definition, lines[row + 1].value(column)));
    }
    return rows;
}

// A table of one row, kept as one line "field | value" per field.
template <class Row>
Row ReadTextRecord(FileSystem& disk, const QString& path) {
    Row row;
    for (const QStringList& line : ReadTextCells(disk, path)) {
        const Field<Row>* field = Row::Fields().Named(line.front());
        if (!field)
            throw Failure(ErrorNumber::DamagedFile, path + ": unbekanntes Feld " + line.front(), "read text");
        field->set(row, ParseCell(field->definition, line.value(1)));
    }
    return row;
}

}  // namespace talo
