/*
 * Appends entries to the log table, with the text fitted to what the table can hold, and removes
 * entries that have passed a given age.
 */
#include "frame/log.h"

#include "platform/values/dates.h"

namespace talo {

void AppendToLog(Table<LogEntry>& log, const QDateTime& now, const QString& action, int fnr,
                 const QString& fname) {
    // The width comes from the field's own definition, so the cut follows a change of the table.
    const int width = LogEntry::Fields().Of(&LogEntry::action).definition.width;
    log.Append({now.date(), FormatTime(now.time()), CodePage::Dos850().MadeToFit(action, width), fnr, fname});
}

void PurgeLog(Table<LogEntry>& log, QDate today, int logdays) {
    // With logdays 30 an entry of 1 March stays through 31 March and goes on 1 April.
    if (logdays > 0) log.EraseIf([&](const LogEntry& entry) { return entry.datum.addDays(logdays) < today; });
}

}  // namespace talo
