/*
 * Fills the two report tables: they are emptied, then lines are appended under a page's number,
 * and a page may be padded with blank lines to its full length.
 */
#include "frame/report_pages.h"

namespace talo {

void CleanReport(Database& db) {
    db.tr_report.Discard();
    db.tr_report_detail.Discard();
}

// A count of 0 or less adds nothing, which InsertBlankLines relies on for pages already full.
void AddBlankRow(Database& db, int count, int pageid) {
    for (; count > 0; --count) AddLine(db, pageid);
}

ReportLine& AddLine(Database& db, int pageid) { return db.tr_report_detail.Append({.pageid = pageid}); }

// A page of 50 lines gets 7 more; one without lines stays empty, and one with over 57 is left
// alone. The search needs the rows sorted by pageid.
void InsertBlankLines(Database& db, int pageid) {
    const auto lines = std::ranges::equal_range(db.tr_report_detail.Rows(), pageid, {}, &ReportLine::pageid);
    if (!lines.empty()) AddBlankRow(db, nplinespp - static_cast<int>(lines.size()), pageid);
}

QString DruDatCode(const QDateTime& now) {
    return now.toString("yyyydd") + QChar('A' + now.date().month() - 1) + now.toString("hhmm");
}

}  // namespace talo
