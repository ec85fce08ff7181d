// How the desktop queues keys, waits for them and hands them out.

#include <QApplication>
#include <QScopeGuard>
#include <QWindow>

#include "frame/shell/desktop.h"

namespace talo {
namespace {

bool IsModifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr ||
           key == Qt::Key_Meta || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

// Searches depth first and compares only the first key of a shortcut. Disabled entries are found
// as well; what happens with them is up to the caller.
QAction* BarWithShortcut(const QList<QAction*>& actions, const Key& key) {
    for (QAction* action : actions) {
        if (!action->shortcut().isEmpty() && key.Is(action->shortcut()[0])) return action;
        if (QAction* below = action->menu() ? BarWithShortcut(action->menu()->actions(), key) : nullptr)
            return below;
    }
    return nullptr;
}

}  // namespace

void Desktop::Run(const Wait& wait) {
    // Counts the waits begun and never goes down, so `AllowsClick` can tell that one has run in
    // the meantime even when it is already over.
    ++waitCount_;
    waits_.push_back(&wait);
    const auto leave = qScopeGuard([this] {
        waits_.pop_back();
        // The wait below is on top again, and keys that were held back may now be meant for it.
        // The guard does this after an exception too.
        keyTimer_.start();
    });
    keyTimer_.start();
    QEventLoop loop;
    if (whileWaiting) {
        // Paints first, so that the work does not delay what the user is to see.
        loop.processEvents();
        whileWaiting();
    }
    while (!ended_ && !wait.done()) loop.processEvents(QEventLoop::WaitForMoreEvents);
}

void Desktop::WaitUntil(const std::function<bool()>& done) { Run({done}); }

std::optional<Key> Desktop::WaitForKey() {
    bool over = false;
    std::optional<Key> key;
    Run({[&] { return over; },
         [&](bool byKey) {
             over = true;
             if (!byKey) return;
             // There is a key at the front: `HandOutNextKey` calls this only after `CanHandOutKey`
             // has found one, and leaves taking it to the wait.
             key = keys_.front();
             keys_.pop_front();
         }});
    return key;
}

std::optional<Key> Desktop::WaitForKey(const QString& notice) {
    const WaitNotice window(*this);
    window.Show(notice);
    return WaitForKey();
}

void Desktop::Pause(std::chrono::milliseconds duration) {
    bool over = false;
    QObject timer;
    clock_.After(duration, timer, [&] { over = true; });
    Run({[&] { return over; },
         [&](bool byKey) {
             over = true;
             if (byKey && keys_.front().IsDismissal()) keys_.pop_front();
         }});
}

bool Desktop::TakeEscape() {
    // A wait that is already done makes `IsReadyForInput` false. The events processed below can
    // therefore queue keys, but none is handed out and clicks are swallowed, so no other work
    // starts inside the caller's loop.
    const Wait busy{[] { return true; }};
    waits_.push_back(&busy);
    QApplication::processEvents();
    waits_.pop_back();
    // The timer may have fired in vain during that time; without a new start the remaining keys
    // would lie in the queue.
    keyTimer_.start();
    return std::erase_if(keys_, std::mem_fn(&Key::IsEscape)) > 0;
}

// A wait that is over has work to return to, and that work comes before the next input.
bool Desktop::IsReadyForInput() const { return !ended_ && !waits_.empty() && !waits_.back()->done(); }

void Desktop::Enqueue(const QKeyEvent& press) {
    // Must come before `Take`: for an accent followed by Shift and A, the Shift would use up the
    // waiting accent and the A would arrive bare.
    if (IsModifier(press.key())) return;
    if (const std::optional<Key> key = deadKeys_.Take(Key(press))) keys_.push_back(*key);
    keyTimer_.start();
}

bool Desktop::IsBusy() const { return !IsReadyForInput() || CanHandOutKey(); }

// A key that the active window does not take yet stays at the front and holds up those behind it,
// which keeps the order of typing.
bool Desktop::CanHandOutKey() const {
    return !keys_.empty() && IsReadyForInput() &&
           (waits_.back()->onInput || !active_ || active_->TakesKey(keys_.front()));
}

void Desktop::HandOutNextKey() {
    if (!CanHandOutKey()) return;
    if (const auto& onInput = waits_.back()->onInput) return onInput(true);
    const Key key = keys_.front();
    keys_.pop_front();
    // Started before the key is handed out, because its work may open a wait of its own, and that
    // wait needs the next key before `HandOut` returns.
    keyTimer_.start();
    HandOut(key);
}

void Desktop::HandOut(const Key& key) {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        QWidget& target = popup->focusWidget() ? *popup->focusWidget() : *popup;
        key.SendTo(target, QEvent::ShortcutOverride);  // a combo box's list acts on this one
        // The first event may already have closed the popup, and then the key is used up.
        if (popup->isVisible()) key.SendTo(target);
        return;
    }
    if (OfferToMenu(key) || !active_) return;
    if (const std::vector<Window*> reachable = Reachable(); key.Is(Qt::Key_F6) && reachable.size() > 1) {
        // Goes upwards and from the top back to the lowest reachable window, so a modal window is
        // never left for one beneath it.
        const auto next = std::ranges::find(reachable, active_) + 1;
        return Activate(next == reachable.end() ? reachable.front() : *next);
    }
    active_->HandleKey(key);
}

bool Desktop::OfferToMenu(const Key& key) {
    if (!menuBar_.isEnabled()) return false;
    if (QAction* bar = BarWithShortcut(menuBar_.actions(), key)) {
        // The shortcut of a disabled entry does nothing but still counts as used, so it does not
        // reach the active window.
        if (bar->isEnabled()) bar->trigger();
        return true;
    }
    for (QAction* pad : menuBar_.actions()) {
        // A title such as "&File" yields Alt+F.
        const QKeySequence accessKey = QKeySequence::mnemonic(pad->text());
        if (accessKey.isEmpty() || !key.Is(accessKey[0])) continue;
        menuBar_.setActiveAction(pad);
        pad->menu()->setActiveAction(pad->menu()->actions().value(0));
        return true;
    }
    if (!menuBar_.hasFocus()) return false;
    key.SendTo(menuBar_);
    return true;
}

// Returns whether Qt may deliver the press. A wait with `onInput` is ended by it and swallows it.
bool Desktop::AllowsClick(const QMouseEvent& press) {
    if (!IsReadyForInput()) return false;
    if (const auto& onInput = waits_.back()->onInput) {
        onInput(false);
        return false;
    }
    QWidget* target = window()->childAt(press.position().toPoint());
    // Presses outside the desktop, such as on the menu bar, go through. On the bare desktop or a
    // window beneath a modal one, the loop finds no candidate and the press is dropped.
    if (!target || (target != this && !isAncestorOf(target))) return true;
    for (Window* candidate : Reachable()) {
        if (candidate != target && !candidate->isAncestorOf(target)) continue;
        if (candidate != active_) Activate(candidate);
        // After a message box the button has long been released, and the press would stick.
        const std::uint64_t before = waitCount_;
        // The window is asked first, so that a wait begun by its answer is counted as well as one
        // begun by `Activate`.
        return candidate->AllowsClick(*target) && before == waitCount_;
    }
    return false;
}

// Input is caught where it enters, at the system window, before Qt moves the focus or looks for shortcuts.
bool Desktop::eventFilter(QObject* receiver, QEvent* event) {
    if (QApplication::activeModalWidget()) return false;
    if (event->type() == QEvent::InputMethodQuery) {  // see `DeadKeys`
        static_cast<QInputMethodQueryEvent*>(event)->setValue(Qt::ImEnabled, false);
        return true;
    }
    // Only system windows count here. Keys that `HandOut` sends on to widgets must pass, or they
    // would be queued again.
    if (!receiver->isWindowType()) return false;
    switch (event->type()) {
        case QEvent::ShortcutOverride: event->accept(); return true;
        case QEvent::KeyRelease: return true;
        case QEvent::KeyPress: Enqueue(static_cast<QKeyEvent&>(*event)); return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return receiver == window()->windowHandle() && !QApplication::activePopupWidget() &&
                   !AllowsClick(static_cast<QMouseEvent&>(*event));
        default: return false;
    }
}

}  // namespace talo
