#pragma once

#include "carriers/year_files.h"
#include "frame/progress.h"

namespace talo {

struct LoadRequest {
    QString folder;
    int year = 0;
    int fnr = 0;
};

enum class LoadOutcome {
    Loaded,
    Incomplete,  // the chart or the journal is missing; the working tables have been emptied
    NotFound,
    NotOurs,
};

int ProposedYear(const Settings& settings, QDate today);

// Reads version 1 of a company-year into the working tables. All three files are found sound first: a
// damaged one is a `Failure`, and what was loaded stays.
LoadOutcome LoadYear(const Files& files, Database& db, const LoadRequest& request, Progress& progress,
                     QStringList& losses);

// Reads the newest internal copy as it is; here too all three files are found sound first.
void ReloadInternalCopy(const Files& files, Database& db, Progress& progress, QStringList& losses);

}  // namespace talo
