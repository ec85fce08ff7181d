#include "frame/log.h"

#include "platform/values/dates.h"

namespace talo {

void AppendToLog(Table<LogEntry>& log, const QDateTime& now, QString action, int fnr, const QString& fname) {
    action.truncate(LogEntry::Fields().Of(&LogEntry::action).definition.width);
    for (QChar& character : action) {
        if (!CodePage::Dos850().CanStore(character)) character = u'?';
    }
    log.Append({now.date(), FormatTime(now.time()), action, fnr, fname});
}

void PurgeLog(Table<LogEntry>& log, QDate today, int logdays) {
    if (logdays > 0) log.EraseIf([&](const LogEntry& entry) { return entry.datum.addDays(logdays) < today; });
}

}  // namespace talo
