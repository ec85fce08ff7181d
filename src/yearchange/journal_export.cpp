/*
 * Writes the journal as one or more worksheets with eight fields per line, whose headings and
 * widths come from the field definitions. The lines are cut into runs of at most kWorksheetRows,
 * and each run is encoded and written to a file of its own.
 */
#include "yearchange/journal_export.h"

#include "platform/worksheet.h"

namespace talo {
namespace {

QByteArray WorksheetOf(std::span<const JournalLine> lines) {
    const FieldList<JournalLine>& all = JournalLine::Fields();
    // This order is the order of the columns. Headings and values are both filled from it, so they
    // stay aligned.
    const std::array fields{&all.Of(&JournalLine::kto),      &all.Of(&JournalLine::budat),
                            &all.Of(&JournalLine::belnr),    &all.Of(&JournalLine::betfir),
                            &all.Of(&JournalLine::betkto),   &all.Of(&JournalLine::solhab),
                            &all.Of(&JournalLine::mwstsatz), &all.Of(&JournalLine::butext)};
    constexpr int kNarrowestColumn = 11;  // room for a date or a heading

    std::vector<WorksheetColumn> columns;
    for (const auto* field : fields)
        columns.push_back({field->definition.name, std::max(field->definition.width, kNarrowestColumn)});
    std::vector<std::vector<Value>> rows;
    for (const JournalLine& line : lines) {
        std::vector<Value>& row = rows.emplace_back();
        for (const auto* field : fields) row.push_back(field->get(line));
    }
    return EncodeWorksheet(columns, rows);
}

}  // namespace

QStringList ExportJournal(const Files& files, const Journal& journal) {
    QStringList names;
    std::span<const JournalLine> rest = journal.Rows();
    // The body runs at least once, so an empty journal still gives exbuch.xls, without rows.
    do {
        const size_t count = std::min(rest.size(), kWorksheetRows);
        // With one name in the list, size() + 1 is 2, so the second file is exbuch2.xls.
        names << (names.isEmpty() ? "exbuch.xls" : QString("exbuch%1.xls").arg(names.size() + 1));
        files.WriteFile(names.back(), WorksheetOf(rest.first(count)));
        rest = rest.subspan(count);
    } while (!rest.empty());
    return names;
}

}  // namespace talo
