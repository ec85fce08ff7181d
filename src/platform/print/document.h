#pragma once

#include <QString>

namespace talo {

// The finished texts of a printout, by the cell names that layouts use. Sheets and lines count from 0;
// an unknown name is an empty cell.
class Document {
public:
    virtual ~Document() = default;

    virtual int SheetCount() const = 0;
    virtual int LineCount(int sheet) const = 0;
    virtual QString HeadCell(int sheet, const QString& name) const = 0;
    virtual QString LineCell(int sheet, int line, const QString& name) const = 0;
};

}  // namespace talo
