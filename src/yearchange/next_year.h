#pragma once

#include "carriers/year_files.h"
#include "frame/progress.h"

// The year files of the year after the loaded one. A `folder` ends with its backslash.
namespace talo {

// Whether the folder holds nothing but what an interrupted set-up of this year has left there.
bool IsBlankFor(const Files& files, const QString& folder, int year, int fnr);

// Leaves the loaded year as it is. The company file gets its name last, so after a `Failure` the new year
// is either complete or not there.
void SetUpNextYear(const Files& files, const Database& db, const QString& folder, QDate today,
                   Progress& progress);

}  // namespace talo
