/*
 * Keeps the stack of windows that lie on the main window, decides which of them is active and
 * paints what lies behind them. `windows_` runs from bottom to top. Opening or closing a window
 * changes that list first, then sets the veil and the menu bar to match, and then chooses the
 * active window, because the later steps read the list through `Reachable`.
 */
#include "frame/shell/desktop.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

#include "frame/shell/look.h"

namespace talo {

Desktop::Desktop(const Files& files, Clock& clock, QMenuBar& menuBar)
    : files_(files),
      clock_(clock),
      menuBar_(menuBar),
      picture_(Icon("desktop")),
      veil_(new QWidget(this)),
      waitWindow_(new QLabel(this)) {
    setFocusPolicy(Qt::StrongFocus);
    veil_->setAutoFillBackground(true);
    look::SetColour(*veil_, QPalette::Window, QColor(20, 30, 45, 40));
    veil_->hide();

    waitWindow_->setObjectName("waitWindow");
    waitWindow_->setTextFormat(Qt::PlainText);
    waitWindow_->setFrameStyle(QFrame::Box | QFrame::Plain);
    waitWindow_->setMargin(look::kSpacing);
    waitWindow_->setAutoFillBackground(true);
    look::SetColour(*waitWindow_, QPalette::Window, look::kFocusedField);
    waitWindow_->hide();

    // Each start hands out at most one key, as soon as the event loop runs again.
    keyTimer_.setSingleShot(true);
    connect(&keyTimer_, &QTimer::timeout, this, &Desktop::HandOutNextKey);
    qApp->installEventFilter(this);
}

Desktop::~Desktop() {
    // Modeless windows take themselves off the desktop, which must still be whole for that.
    active_ = nullptr;
    while (!windows_.empty()) delete windows_.back();
}

// Each picture is read and drawn once in a run: a form shows several, and many forms show the same.
QIcon Desktop::Icon(const QString& name) const {
    const auto known = icons_.find(name);
    if (known != icons_.end()) return known->second;
    return icons_.emplace(name, QIcon(files_.Resolve("GRAPHICS\\" + name + ".svg"))).first->second;
}

Window* Desktop::Find(const QString& name) const {
    const auto found = std::ranges::find(windows_, name, &Window::objectName);
    return found == windows_.end() ? nullptr : *found;
}

void Desktop::Add(Window& window) {
    windows_.push_back(&window);
    // In a desktop 1000 wide, a window of 600 starts at 200; one of 1200 would start at -100 and
    // is put at 0, so that its upper left corner stays in view.
    window.move(std::max(0, (width() - window.width()) / 2), std::max(0, (height() - window.height()) / 2));
    window.show();
    window.raise();
    Restack();
    Activate(&window);
}

void Desktop::Remove(Window& window) {
    std::erase(windows_, &window);
    if (active_ == &window) active_ = nullptr;
    window.hide();
    Restack();
    if (active_) return;

    // Back to the window that was waiting for this one, which is not a list that lies above it.
    const std::vector<Window*> reachable = Reachable();
    Activate(reachable.empty()              ? nullptr
             : reachable.front()->IsModal() ? reachable.front()
                                            : reachable.back());
}

void Desktop::Activate(Window* window) {
    if (active_ && active_ != window) active_->SetActive(false);
    active_ = window;
    // Takes the focus from the menu bar too, which would otherwise go on receiving keys through
    // `OfferToMenu`.
    setFocus();
    if (window) window->SetActive(true);
}

std::vector<Window*> Desktop::Reachable() const {
    const auto modal = std::find_if(windows_.rbegin(), windows_.rend(), std::mem_fn(&Window::IsModal));
    // `base()` points one past the window found. With A, M, L from the bottom and M modal, it
    // points to L, and one less gives M, so the result is M and L.
    return {modal == windows_.rend() ? windows_.begin() : modal.base() - 1, windows_.end()};
}

void Desktop::Restack() {
    const std::vector<Window*> reachable = Reachable();
    const bool modal = !reachable.empty() && reachable.front()->IsModal();
    if (modal) veil_->stackUnder(reachable.front());
    veil_->setVisible(modal);
    // A disabled menu bar also makes `OfferToMenu` refuse, so menu shortcuts are dead while a
    // modal window is open.
    menuBar_.setEnabled(!modal);
}

void Desktop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(214, 221, 230));
    QRect place(0, 0, 560, 360);
    place.moveCenter(rect().center());
    picture_.paint(&painter, place);
}

void Desktop::resizeEvent(QResizeEvent*) { veil_->setGeometry(rect()); }

void WaitNotice::Show(const QString& text) const {
    QLabel& label = *desktop_.waitWindow_;
    label.setText(text);
    label.adjustSize();
    label.move(desktop_.width() - label.width() - look::kMargin, look::kMargin);
    label.show();
    label.raise();
    // Paints at once, since the caller may go on working without returning to the event loop.
    desktop_.repaint();
}

WaitNotice::~WaitNotice() { desktop_.waitWindow_->hide(); }

}  // namespace talo
