#pragma once

#include <QBoxLayout>
#include <QPushButton>

#include <functional>
#include <vector>

#include "frame/shell/window.h"
#include "platform/files/files.h"

namespace talo {

// A box's buttons, its icon and its preselected button, combined with |.
enum class MsgBox {
    Ok = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    AbortIgnore = 3,
    YesNo = 4,
    Stop = 16,
    Question = 32,
    Warning = 48,
    Information = 64,
    SecondButton = 256,
    ThirdButton = 512,
};

constexpr MsgBox operator|(MsgBox left, MsgBox right) {
    return MsgBox(static_cast<int>(left) | static_cast<int>(right));
}

constexpr MsgBox kQuestion = MsgBox::Question | MsgBox::YesNo;
// Enter answers No.
constexpr MsgBox kCautiousQuestion = kQuestion | MsgBox::SecondButton;

enum class Answer { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Enter presses the selected button; a button's letter presses it with or without Alt; Escape gives the
// answer that does least.
class MessageBox : public Window {
public:
    MessageBox(Desktop& desktop, const QString& text, MsgBox type, const QString& title);

    Answer Ask();
    // For when the program cannot start: the same box, alone in a window of the system without frame.
    static Answer AskAlone(const Files& files, const QString& text, MsgBox type, const QString& title);
    // Closes itself after that time, or at once when a key is typed or the mouse clicked, so that
    // notices do not pile up. Enter, Escape and the space bar only close it; any other key then goes to
    // the form underneath.
    void ShowFor(std::chrono::milliseconds duration);

    const QString& Text() const { return text_; }
    MsgBox Type() const { return type_; }

    void HandleKey(const Key& key) override;
    void SetActive(bool active) override;

private:
    void ShowWhile(const std::function<void()>& wait);
    void AddButton(QBoxLayout& row, const QString& caption, Answer answer);
    void Select(size_t button);

    QString text_;
    MsgBox type_;
    std::vector<QPushButton*> buttons_;
    size_t selected_ = 0;
    Answer answer_ = Answer::None;
};

}  // namespace talo
