#pragma once

#include "frame/shell/application.h"

namespace talo {

constexpr char kChartIsEmpty[] = "Konten-Datei ist leer. Vorgang wird abgebrochen";

// The guard of a form that needs a company-year with accounts: tells the user when there is none.
inline bool RequireAccounts(Application& app) {
    if (!app.RequireLoadedYear()) return false;
    if (app.db.konti.empty()) app.Notice(kChartIsEmpty, 3000ms, MsgBox::Stop);
    return !app.db.konti.empty();
}

}  // namespace talo
