#pragma once

#include <QKeyEvent>

namespace talo {

constexpr QKeyCombination Ctrl(Qt::Key key) { return QKeyCombination(Qt::ControlModifier, key); }
constexpr QKeyCombination Shift(Qt::Key key) { return QKeyCombination(Qt::ShiftModifier, key); }

// A key press. Both Enter keys are `Qt::Key_Return`, the keypad's decimal key always types a point, and a
// key held with Alt types nothing.
struct Key {
    explicit Key(const QKeyEvent& event);

    bool Is(QKeyCombination combination) const { return combination == QKeyCombination(modifiers, code); }
    bool IsEnter() const { return Is(Qt::Key_Return); }
    bool IsEscape() const { return Is(Qt::Key_Escape); }
    bool IsTab() const { return Is(Qt::Key_Tab); }
    bool IsBacktab() const { return Is(Shift(Qt::Key_Tab)); }
    // Enter, Escape and the space bar: keys that mean "go on" rather than being input.
    bool IsDismissal() const { return IsEnter() || IsEscape() || Is(Qt::Key_Space); }
    bool IsPrintable() const;
    bool IsPaste() const { return Is(Ctrl(Qt::Key_V)) || Is(Shift(Qt::Key_Insert)); }

    // Hands the key to the widget's own key handling.
    void SendTo(QWidget& widget, QEvent::Type type = QEvent::KeyPress) const;

    Qt::Key code;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

}  // namespace talo
