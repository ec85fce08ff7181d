/*
 * Lists the columns of a log row once; the name column takes its width from `Company`, so the two
 * cannot drift apart.
 */
#include "schema/talog.h"

#include "schema/firma.h"

namespace talo {

const FieldList<LogEntry>& LogEntry::Fields() {
    static const FieldList<LogEntry> fields({
        {"datum", &LogEntry::datum},
        {"zeit", &LogEntry::zeit, 8},
        {"action", &LogEntry::action, 160},
        {"fnr", &LogEntry::fnr, 4},
        {"fname", &LogEntry::fname, Company::kNameWidth},
    });
    return fields;
}

}  // namespace talo
