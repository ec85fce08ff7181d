#pragma once

#include <QIcon>
#include <QMenuBar>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "frame/shell/dead_keys.h"
#include "frame/shell/window.h"
#include "platform/clock.h"
#include "platform/files/files.h"

class QLabel;

namespace talo {

// The main window's inside, on which all windows lie, and the one place where input is handed out.
//
// Windows are widgets here rather than windows of the system because the user types blind: between two
// system windows the keys typed during the change of focus are lost. Here every key goes into one queue,
// and the next is handed out only when the work of the one before is done or waits for input.
class Desktop : public QWidget {
public:
    Desktop(const Files& files, Clock& clock, QMenuBar& menuBar);
    ~Desktop() override;

    // From bottom to top.
    const std::vector<Window*>& Windows() const { return windows_; }
    Window* ActiveWindow() const { return active_; }
    // The open window with that object name, if any.
    Window* Find(const QString& name) const;
    void Activate(Window* window);
    // A picture of the GRAPHICS folder.
    QIcon Icon(const QString& name) const;
    Clock& Time() const { return clock_; }

    // Runs the event loop until `done` holds or the program has ended.
    void WaitUntil(const std::function<bool()>& done);
    // Takes the next key. Empty after a mouse click.
    std::optional<Key> WaitForKey();
    // The same, with a notice in the wait window meanwhile.
    std::optional<Key> WaitForKey(const QString& notice);
    // Ends early at a click or key. A key that is input rather than a dismissal stays in the queue.
    void Pause(std::chrono::milliseconds duration);
    // For a long loop that may be interrupted: takes an Escape that has been typed meanwhile.
    bool TakeEscape();
    // Whether work is under way, or a key waits that can be handed out.
    bool IsBusy() const;

    // Work for the moments in which the program waits, such as removing what a commit left. It runs at the
    // start of each wait, once what the screen is to show has been painted.
    std::function<void()> whileWaiting;

    void End() { ended_ = true; }
    bool HasEnded() const { return ended_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class WaitNotice;
    friend class Window;

    struct Wait {
        std::function<bool()> done;
        std::function<void(bool byKey)> onInput{};  // set while input goes to the wait, not to a window
    };

    void Add(Window& window);
    void Remove(Window& window);
    void Restack();
    // The topmost modal window and those above it; all windows when none is modal.
    std::vector<Window*> Reachable() const;

    void Run(const Wait& wait);
    bool IsReadyForInput() const;
    void Enqueue(const QKeyEvent& press);
    bool CanHandOutKey() const;
    void HandOutNextKey();
    void HandOut(const Key& key);
    bool OfferToMenu(const Key& key);
    bool AllowsClick(const QMouseEvent& press);

    const Files& files_;
    mutable std::map<QString, QIcon> icons_;  // by name, as read
    Clock& clock_;
    QMenuBar& menuBar_;
    QIcon picture_;
    QWidget* veil_;
    QLabel* waitWindow_;
    std::vector<Window*> windows_;
    Window* active_ = nullptr;
    DeadKeys deadKeys_;
    std::deque<Key> keys_;
    QTimer keyTimer_;
    std::vector<const Wait*> waits_;
    std::uint64_t waitCount_ = 0;
    bool ended_ = false;
};

// The wait window: a notice without buttons in the upper right corner, from `Show` to the end of the scope.
class WaitNotice {
public:
    explicit WaitNotice(Desktop& desktop) : desktop_(desktop) {}
    WaitNotice(const WaitNotice&) = delete;
    WaitNotice& operator=(const WaitNotice&) = delete;
    ~WaitNotice();

    void Show(const QString& text) const;

private:
    Desktop& desktop_;
};

}  // namespace talo
