#include "frame/shell/window.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "frame/shell/desktop.h"
#include "frame/shell/look.h"

namespace talo {

Window::Window(Desktop& desktop, const QString& caption)
    : QFrame(&desktop),
      desktop_(desktop),
      titleBar_(new QWidget(this)),
      closeBox_(new QToolButton(titleBar_)),
      content_(new QVBoxLayout(this)) {
    hide();
    setWindowTitle(caption);
    setAccessibleName(caption);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);

    auto* title = new QLabel(caption);
    title->setTextFormat(Qt::PlainText);
    look::SetBold(*title);
    look::SetColour(*title, QPalette::WindowText, Qt::white);
    closeBox_->setObjectName("closeBox");
    closeBox_->setIcon(desktop.Icon("close"));
    closeBox_->setStyleSheet("border: none");
    closeBox_->setFocusPolicy(Qt::NoFocus);
    connect(closeBox_, &QToolButton::clicked, this, [this] { CloseBoxPressed(); });

    auto* bar = new QHBoxLayout(titleBar_);
    bar->setContentsMargins(look::kMargin, 0, look::kRowSpacing, 0);
    bar->addWidget(title, 1);
    bar->addWidget(closeBox_);
    titleBar_->setFixedHeight(26);
    titleBar_->setAutoFillBackground(true);

    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(0);
    content_->addWidget(titleBar_);
}

Window::~Window() { Window::Close(); }

QSize Window::ShownSize() {
    ensurePolished();
    content_->activate();
    const int width = std::max(sizeHint().width(), minimumWidth());
    return {width, std::max(sizeHint().height(), hasHeightForWidth() ? heightForWidth(width) : 0)};
}

void Window::Show(bool modal) {
    open_ = true;
    modal_ = modal;
    resize(ShownSize());
    desktop_.Add(*this);
}

void Window::WaitUntilClosed() {
    desktop_.WaitUntil([this] { return !open_; });
}

void Window::Close() {
    if (std::exchange(open_, false)) desktop_.Remove(*this);
}

void Window::SetActive(bool active) {
    look::SetColour(*titleBar_, QPalette::Window, active ? look::kAccent : look::kInactiveTitle);
}

void Window::HideCloseBox() { closeBox_->hide(); }

bool Window::event(QEvent* event) {
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            grip_ = titleBar_->geometry().contains(mouse->pos()) ? std::optional(mouse->pos()) : std::nullopt;
            return true;
        case QEvent::MouseMove:
            if (grip_ && desktop_.rect().contains(mapToParent(mouse->pos())))
                move(pos() + mouse->pos() - *grip_);
            return true;
        case QEvent::MouseButtonRelease: grip_.reset(); return true;
        case QEvent::LayoutRequest: resize(size().expandedTo(minimumSizeHint())); break;
        default: break;
    }
    return QFrame::event(event);
}

}  // namespace talo
