/*
 * Lays the rows of the two report tables out on sheets and answers by name for the text of their
 * cells. The constructor does the splitting once; after that the sheets point into the tables,
 * which must therefore stay unchanged as long as the document is in use.
 */
#include "frame/report_document.h"

#include "frame/report_pages.h"

namespace talo {

ReportDocument::ReportDocument(const Database& db, QString programName)
    : db_(db), programName_(std::move(programName)) {
    for (const ReportPage& page : db.tr_report) {
        // A binary search: the detail rows must be sorted by pageid, or lines would be missed.
        std::span<const ReportLine> lines =
            std::ranges::equal_range(db.tr_report_detail.Rows(), page.pageid, {}, &ReportLine::pageid);
        // The body runs at least once, so a page without lines still gets a sheet. 120 lines give
        // sheets of 57, 57 and 6; 114 give two, with no empty third.
        do {
            sheets_.push_back({&page, lines.first(std::min<size_t>(lines.size(), nplinespp))});
            lines = lines.subspan(sheets_.back().lines.size());
        } while (!lines.empty());
    }
    // An empty report gets one sheet without a page row, so that sheet 0 exists for the callers.
    if (sheets_.empty()) sheets_.emplace_back();
}

QString ReportDocument::HeadCell(int sheet, const QString& name) const {
    const ReportPage* page = sheets_.at(sheet).page;
    // A field of the page row wins over a common cell of the same name; a sheet without a page row
    // has the common ones only.
    return page && ReportPage::Fields().Named(name) ? CellOf(*page, name) : CommonCell(sheet, name);
}

QString ReportDocument::LineCell(int sheet, int line, const QString& name) const {
    return CellOf(sheets_.at(sheet).lines[line], name);
}

// The fixed names are tried first, so a company field of the same name would be hidden by them.
QString ReportDocument::CommonCell(int sheet, const QString& name) const {
    if (name == "program") return programName_;
    if (name == "owner") return db_.Master().owner;
    if (name == "sheet") return QString::number(sheet + 1);
    if (name == "sheets") return QString::number(SheetCount());
    return CellOf(db_.Firma(), name);
}

}  // namespace talo
