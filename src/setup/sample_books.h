#pragma once

#include "schema/database.h"

namespace talo {

// Posts the sample companies of the folder `samples` and writes their year files to the three storage
// places: company 1 with the previous year and the current one up to today, company 2 without figures.
// It works in the empty working tables and leaves nothing pending. A place that cannot take them all is
// left as it is, and named in a line of the result with the reason.
QStringList InstallSampleBooks(const Files& files, Database& db, const QString& samples,
                               const QDateTime& now);

}  // namespace talo
