/*
 * Defines the stored columns of the journal and of the entry buffer, derives credit lines from
 * debit lines, and keeps a running summary of the journal. Both tables draw on one column list, so
 * a change to it reaches both.
 */
#include "schema/buch.h"

namespace talo {
namespace {

// BufferRow derives from JournalLine, so the same member pointers serve either row type.
template <class Row>
std::vector<Field<Row>> JournalFields() {
    return {
        {"budat", &JournalLine::budat},       {"belnr", &JournalLine::belnr, 8},
        {"belart", &JournalLine::belart},     {"kto", &JournalLine::kto, 4},
        {"gkto", &JournalLine::gkto, 4},      {"solhab", &JournalLine::solhab, 1},
        {"seqcod", &JournalLine::seqcod, 1},  {"waecod", &JournalLine::waecod, 3},
        {"betkto", &JournalLine::betkto, 15}, {"betfir", &JournalLine::betfir, 15},
        {"kostst", &JournalLine::kostst, 2},  {"mwstsatz", &JournalLine::mwstsatz, 5},
        {"butext", &JournalLine::butext, 50},
    };
}

}  // namespace

JournalLine JournalLine::CreditLine() const {
    // The amounts keep their sign; the changed side is what makes Signed negate them.
    JournalLine credit = *this;
    std::swap(credit.kto, credit.gkto);
    credit.solhab = Side::Credit;
    credit.seqcod = LineKind::SingleCredit;
    return credit;
}

const FieldList<JournalLine>& JournalLine::Fields() {
    static const FieldList<JournalLine> fields(JournalFields<JournalLine>());
    return fields;
}

const FieldList<BufferRow>& BufferRow::Fields() {
    static const FieldList<BufferRow> fields = [] {
        std::vector<Field<BufferRow>> list = JournalFields<BufferRow>();
        list.emplace_back("ktogrup", &BufferRow::ktogrup, 1);
        list.emplace_back("gktogrup", &BufferRow::gktogrup, 1);
        return list;
    }();
    return fields;
}

// Only lines appended since the last call are read, so that a posting costs the same in any journal.
const Journal::Summary& Journal::Summarised() const {
    const std::pair state(EditCount(), RewriteCount());
    if (summary_.state != state) summary_ = {.state = state};
    for (const JournalLine& line : std::span(Rows()).subspan(summary_.lineCount)) {
        summary_.highestVoucher = std::max(summary_.highestVoucher, line.belnr);
        summary_.latestDate = std::max(summary_.latestDate, line.budat);
    }
    summary_.lineCount = size();
    return summary_;
}

}  // namespace talo
