#include "setup/text_table.h"

#include "platform/values/picture.h"

namespace talo {

std::vector<QStringList> ReadTextCells(FileSystem& disk, const QString& path) {
    std::vector<QStringList> lines;
    for (const QString& line : QString::fromUtf8(disk.Read(path)).split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith('#')) continue;
        QStringList& cells = lines.emplace_back(line.split('|'));
        for (QString& cell : cells) cell = cell.trimmed();
    }
    if (lines.empty()) throw Failure(ErrorNumber::DamagedFile, path + " ist leer.", "read text");
    return lines;
}

Value ParseCell(const FieldDefinition& field, const QString& text) {
    if (field.type == FieldType::Logical) return text == "x";
    if (field.type == FieldType::Date) return QDate::fromString(text, "dd.MM.yyyy");
    if (field.type != FieldType::Number) return text;
    if (const std::optional<Number> number = ParseNumber(text)) return *number;
    throw Failure(ErrorNumber::DamagedFile,
                  "\"" + text + "\" ist keine Zahl für das Feld " + field.name + ".", "read text");
}

}  // namespace talo
