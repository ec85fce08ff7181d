// How the application writes its log and reads the last action back.

#include <QScopeGuard>

#include "frame/log.h"
#include "frame/shell/application.h"

namespace talo {

void Application::LogW(const QString& action, int fnr, const QString& fname) {
    Guard([&] {
        if (AppendLogRow(action, fnr, fname)) db.talog.Commit();
    });
}

bool Application::AppendLogRow(const QString& action, int fnr, const QString& fname) {
    const auto reselect = qScopeGuard([this, alias = areas.Selected()] { areas.Reselect(alias); });
    if (!areas.OpenFile(db.talog)) return false;
    AppendToLog(db.talog, clock.Now(), action, fnr, fname);
    areas.CloseFile(db.talog.Name());
    return true;
}

bool Application::LogR(const QString& action) {
    const auto reselect = qScopeGuard([this, alias = areas.Selected()] { areas.Reselect(alias); });
    const auto log = areas.OpenFile(db.talog);
    if (!log) return false;
    log->GoBottom();
    areas.CloseFile(db.talog.Name());
    return !log->AtEnd() && log->Current().action.contains(action);
}

}  // namespace talo
