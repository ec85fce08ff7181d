/*
 * Builds the column set for lists of journal lines, in display order, with the caller supplying
 * the account column and the headings that vary.
 */
#include "masterdata/forms/journal_columns.h"

namespace talo {

std::vector<GridColumn> JournalColumns(Cursor<JournalLine>& lines, GridColumn account,
                                       const JournalHeadings& headings) {
    // Splits one amount over two columns by its side: a debit of 250 shows 250 under debit and a
    // zero, left blank, under credit. The inner lambda copies `side` because it runs after this
    // call has ended.
    const auto amountOn = [&](Side side, const QString& heading) {
        return ComputedColumn(
            lines, [side](const JournalLine& line) { return line.solhab == side ? line.betfir : Amount(); },
            {.label = heading, .picture = picnbet, .blankIfZero = true});
    };
    return {
        FieldColumn(lines, &JournalLine::budat, {.label = "Datum"}),
        FieldColumn(lines, &JournalLine::belnr, {.label = "Beleg", .width = 6, .blankIfZero = true}),
        std::move(account),
        amountOn(Side::Debit, headings.debit),
        amountOn(Side::Credit, headings.credit),
        FieldColumn(lines, &JournalLine::kostst, {.label = "KS"}),
        FieldColumn(lines, &JournalLine::waecod, {.label = "W"}),
        FieldColumn(lines, &JournalLine::mwstsatz, {.label = "MWST", .blankIfZero = true}),
        FieldColumn(lines, &JournalLine::belart, {.label = "BA"}),
        FieldColumn(lines, &JournalLine::butext, {.label = headings.text, .stretch = true}),
    };
}

}  // namespace talo
