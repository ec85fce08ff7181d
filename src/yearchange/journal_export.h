#pragma once

#include "schema/database.h"

namespace talo {

// Writes "exbuch.xls" into the application folder. What one worksheet cannot hold goes on in "exbuch2.xls"
// and so on. Returns the names of the files.
QStringList ExportJournal(const Files& files, const Journal& journal);

}  // namespace talo
