#pragma once

#include <functional>

#include "schema/database.h"
#include "schema/mandlist.h"

namespace talo {

// Appends to `mandlist` every company that has a company file of today's year in the folder. `goOn` sees
// each new row; when it ends the run, the rows so far stay and the result is false. A file that cannot be
// read is left out and named in `losses`.
bool ExtendClientList(const Files& files, const QString& folder, QDate today,
                      const std::function<bool(const Client&)>& goOn, QStringList& losses);

}  // namespace talo
