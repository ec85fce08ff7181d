#pragma once

#include "platform/print/document.h"
#include "schema/database.h"

namespace talo {

// The report tables as sheets of paper: a page with more lines than fit goes on on a further sheet.
// Besides the page row, the head offers the fields of the company record and "program", "owner",
// "sheet" and "sheets".
class ReportDocument : public Document {
public:
    ReportDocument(const Database& db, QString programName);

    int SheetCount() const override { return static_cast<int>(sheets_.size()); }
    int LineCount(int sheet) const override { return static_cast<int>(sheets_.at(sheet).lines.size()); }
    QString HeadCell(int sheet, const QString& name) const override;
    QString LineCell(int sheet, int line, const QString& name) const override;

protected:
    // The head cells that do not come from a page row.
    QString CommonCell(int sheet, const QString& name) const;

    const Database& db_;

private:
    struct Sheet {
        const ReportPage* page = nullptr;
        std::span<const ReportLine> lines{};
    };

    QString programName_;
    std::vector<Sheet> sheets_;
};

// A row's field as text; empty when it has none of that name.
template <class Row>
QString CellOf(const Row& row, const QString& name) {
    const Field<Row>* field = Row::Fields().Named(name);
    return field ? ToText(field->get(row)) : QString();
}

}  // namespace talo
