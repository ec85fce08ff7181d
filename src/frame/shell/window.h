#pragma once

#include <QFrame>

#include "frame/shell/key.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace talo {

class Desktop;

// A window on the program's desktop: title bar, close box and content. Forms, message boxes and the print
// preview are all windows.
class Window : public QFrame {
public:
    Window(Desktop& desktop, const QString& caption);
    ~Window() override;

    bool IsOpen() const { return open_; }
    // The size in which the window shows.
    QSize ShownSize();
    bool IsModal() const { return modal_; }

    // Closes without asking.
    virtual void Close();
    virtual void HandleKey(const Key& key) = 0;
    // A key that the window does not take stays in the queue.
    virtual bool TakesKey(const Key& /*key*/) const { return true; }
    // Asked before a mouse press reaches one of the window's widgets.
    virtual bool AllowsClick(QWidget& /*target*/) { return true; }
    // The window has become, or ceased to be, the one that gets the keys.
    virtual void SetActive(bool active);

protected:
    void Show(bool modal);
    void WaitUntilClosed();
    virtual void CloseBoxPressed() { Close(); }
    void HideCloseBox();
    QVBoxLayout& Content() const { return *content_; }

    // Qt must not move the focus by itself: it would pass over the fields' checks.
    bool focusNextPrevChild(bool) override { return false; }
    bool event(QEvent* event) override;

    Desktop& desktop_;

private:
    QWidget* titleBar_;
    QToolButton* closeBox_;
    QVBoxLayout* content_;
    std::optional<QPoint> grip_;
    bool open_ = false;
    bool modal_ = false;
};

}  // namespace talo
