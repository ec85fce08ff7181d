#pragma once

#include <QDateTime>

#include "platform/tables/table.h"
#include "schema/talog.h"

namespace talo {

// Cuts the action to its field and replaces what the table cannot store: a folder's name is no reason
// for an action to go unlogged.
void AppendToLog(Table<LogEntry>& log, const QDateTime& now, const QString& action, int fnr,
                 const QString& fname);

// Removes the rows older than `logdays` days; 0 keeps all.
void PurgeLog(Table<LogEntry>& log, QDate today, int logdays);

}  // namespace talo
