#pragma once

#include "platform/tables/table_files.h"

// Reads what can still be read of a damaged table file.
namespace talo {

enum class Salvage {
    WholeRows,       // a row with a damaged field is given up
    ReadableFields,  // a damaged field stays empty: for a table whose one row is all there is
};

struct Wreck {
    DbfReader reader;
    qint64 recordsCutOff = 0;
};

// Opens the file by its own header if that still makes sense, and else as one that we wrote.
Wreck OpenWreck(const Files& files, const QString& path, const RecordFormat& format, Salvage salvage);

template <class Row>
struct SalvagedTable {
    std::vector<Row> rows;
    qint64 lostRows = 0;
    QStringList lostFields;
};

template <class Row>
SalvagedTable<Row> SalvageTable(const Files& files, const QString& path, Salvage salvage) {
    return ReadingFile(path, [&] {
        auto [reader, recordsCutOff] = OpenWreck(files, path, Row::Fields().Format(), salvage);
        SalvagedTable<Row> table{{}, recordsCutOff, {}};
        for (qint64 record = 0; record < reader.RecordCount(); ++record) {
            if (reader.IsDeleted(record)) continue;
            Row row;
            QStringList lostFields;
            size_t index = 0;
            for (const Field<Row>& field : Row::Fields()) {
                try {
                    if (reader.Has(index)) field.set(row, reader.Read(record, index));
                } catch (const Failure&) {
                    lostFields << field.definition.name;
                }
                ++index;
            }
            if (salvage == Salvage::WholeRows && !lostFields.isEmpty()) {
                ++table.lostRows;
            } else {
                table.rows.push_back(std::move(row));
                table.lostFields += lostFields;
            }
        }
        return table;
    });
}

}  // namespace talo
