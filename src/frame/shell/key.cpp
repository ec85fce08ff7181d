#include "frame/shell/key.h"

#include <QCoreApplication>
#include <QWidget>

namespace talo {

Key::Key(const QKeyEvent& event)
    : code(static_cast<Qt::Key>(event.key())),
      modifiers(event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier)),
      text(event.text()) {
    if (modifiers & Qt::AltModifier) text.clear();
    if (code == Qt::Key_Enter) code = Qt::Key_Return;
    if (code == Qt::Key_Backtab) {
        code = Qt::Key_Tab;
        modifiers |= Qt::ShiftModifier;
    }
    if (code == Qt::Key_Comma && event.modifiers().testFlag(Qt::KeypadModifier)) {
        code = Qt::Key_Period;
        text = ".";
    }
}

bool Key::IsPrintable() const {
    return !text.isEmpty() && text.front().isPrint() && !(modifiers & Qt::ControlModifier);
}

void Key::SendTo(QWidget& widget, QEvent::Type type) const {
    QKeyEvent event(type, code, modifiers, text);
    QCoreApplication::sendEvent(&widget, &event);
}

}  // namespace talo
