// What the application tells the user.

#include "frame/shell/application.h"

namespace talo {

Answer Application::Msg(const Value& text, MsgBox type, const QString& title) {
    const Answer answer = MessageBox(*desktop_, ToText(text), type, TextOr(title, sappcaption)).Ask();
    if (desktop_->HasEnded()) throw Abandoned();  // the shut-down closed the box: nobody has answered
    return answer;
}

bool Application::Ask(const QString& question, MsgBox type, const QString& title) {
    const Answer answer = Msg(question, type, title);
    return answer == Answer::Yes || answer == Answer::Ok;
}

void Application::Notice(const QString& text, std::chrono::milliseconds duration, MsgBox type,
                         const QString& title) {
    MessageBox(*desktop_, text, type, TextOr(title, sappcaption)).ShowFor(duration);
}

void Application::WaitWindow(const QString& text, std::chrono::milliseconds duration) {
    const WaitNotice notice(*desktop_);
    notice.Show(text);
    desktop_->Pause(duration);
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

}  // namespace talo
