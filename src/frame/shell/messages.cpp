// What the application tells the user and the log.

#include <QScopeGuard>

#include "frame/log.h"
#include "frame/shell/application.h"

namespace talo {

Answer Application::Msg(const Value& text, MsgBox type, const QString& title) {
    const Answer answer = MessageBox(*desktop_, ToText(text), type, TextOr(title, sappcaption)).Ask();
    if (desktop_->HasEnded()) throw Abandoned();  // the shut-down closed the box: nobody has answered
    return answer;
}

void Application::Notice(const QString& text, std::chrono::milliseconds duration, MsgBox type,
                         const QString& title) {
    MessageBox(*desktop_, text, type, TextOr(title, sappcaption)).ShowFor(duration);
}

void Application::WaitWindow(const QString& text, std::chrono::milliseconds duration) {
    desktop_->ShowWaitWindow(text);
    desktop_->Pause(duration);
    desktop_->HideWaitWindow();
}

void Application::Ding(int count) const {
    for (int stroke = 0; stroke < count; ++stroke) bell();
}

bool Application::Error_WrongDisk() {
    const auto line = [](int indent, const char* text) { return QString(indent, u' ') + text + '\n'; };
    Msg(line(13, "Falsche oder sonstwie belegte Diskette/Datenträger!") +
        line(2, "Auch neue Disketten, welche nicht die volle Kapazität aufweisen,") +
        line(6, "werden von diesem Programm aus Gründen der Datensicherheit") +
        line(18, "absichtlich nicht akzeptiert.") + line(11, "Es sind somit keine Daten übertragen worden.") +
        line(28, "********") + line(4, "Legen Sie den richtigen Datenträger ein."));
    return false;
}

void Application::ReportLosses(const QStringList& losses) {
    if (!losses.isEmpty()) Msg(losses.join('\n'), MsgBox::Warning);
}

void Application::LogW(const QString& action, int fnr, const QString& fname) {
    const auto reselect = qScopeGuard([this, alias = areas.Selected()] { areas.Reselect(alias); });
    if (!areas.OpenFile(db.talog)) return;
    Guard([&] {
        AppendToLog(db.talog, clock.Now(), action, fnr, fname);
        db.talog.Commit();
    });
    areas.CloseFile(db.talog.Name());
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
