#include "frame/shell/message_box.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>

#include "frame/shell/desktop.h"
#include "frame/shell/look.h"

namespace talo {
namespace {

constexpr int kWidestText = 620;

MsgBox Masked(MsgBox type, int mask) { return MsgBox(static_cast<int>(type) & mask); }

// The last answer is the one that does least.
std::vector<std::pair<QString, Answer>> ButtonsOf(MsgBox type) {
    switch (Masked(type, 0x0F)) {
        case MsgBox::OkCancel: return {{"&OK", Answer::Ok}, {"&Abbrechen", Answer::Cancel}};
        case MsgBox::YesNo: return {{"&Ja", Answer::Yes}, {"&Nein", Answer::No}};
        case MsgBox::AbortRetryIgnore:
            return {{"&Abbrechen", Answer::Abort},
                    {"&Wiederholen", Answer::Retry},
                    {"&Ignorieren", Answer::Ignore}};
        case MsgBox::AbortIgnore: return {{"&Abbrechen", Answer::Abort}, {"&Ignorieren", Answer::Ignore}};
        default: return {{"OK", Answer::Ok}};
    }
}

QString IconOf(MsgBox type) {
    switch (Masked(type, 0xF0)) {
        case MsgBox::Stop: return "stop";
        case MsgBox::Question: return "question";
        case MsgBox::Warning: return "warning";
        case MsgBox::Information: return "information";
        default: return {};
    }
}

QLabel* TextLabel(QString text) {
    static const QRegularExpression padding("^ +| +$", QRegularExpression::MultilineOption);
    auto* label = new QLabel;
    // Blanks centre a text only in a fixed font, so a text that begins with them is centred properly.
    if (text.startsWith("  ")) {
        text.remove(padding);
        label->setAlignment(Qt::AlignCenter);
    }
    label->setTextFormat(Qt::PlainText);
    label->setText(text.trimmed());
    if (label->sizeHint().width() > kWidestText) {
        label->setWordWrap(true);
        label->setFixedSize(kWidestText, label->heightForWidth(kWidestText));
    }
    return label;
}

}  // namespace

MessageBox::MessageBox(Desktop& desktop, const QString& text, MsgBox type, const QString& title)
    : Window(desktop, title), text_(text), type_(type) {
    auto* message = new QHBoxLayout;
    message->setContentsMargins(22, 20, 22, 18);
    message->setSpacing(look::kMargin);
    if (const QString icon = IconOf(type); !icon.isEmpty()) {
        auto* picture = new QLabel;
        picture->setPixmap(desktop.Icon(icon).pixmap(36));
        message->addWidget(picture, 0, Qt::AlignTop);
    }
    message->addWidget(TextLabel(text), 1);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(look::kMargin, 0, look::kMargin, look::kMargin);
    row->setSpacing(look::kSpacing);
    row->addStretch();
    for (const auto& [caption, answer] : ButtonsOf(type)) AddButton(*row, caption, answer);
    selected_ = std::min<size_t>(static_cast<int>(type) / static_cast<int>(MsgBox::SecondButton),
                                 buttons_.size() - 1);

    Content().addLayout(message);
    Content().addLayout(row);
    setMinimumWidth(std::max(340, Content().sizeHint().width()));
    HideCloseBox();
}

void MessageBox::AddButton(QBoxLayout& row, const QString& caption, Answer answer) {
    auto* button = new QPushButton(caption);
    button->setMinimumSize(96, 28);
    connect(button, &QPushButton::clicked, this, [this, answer] {
        answer_ = answer;
        Close();
    });
    row.addWidget(button);
    buttons_.push_back(button);
}

Answer MessageBox::Ask() {
    ShowWhile([this] { WaitUntilClosed(); });
    return answer_;
}

Answer MessageBox::AskAlone(const Files& files, const QString& text, MsgBox type, const QString& title) {
    Clock clock;
    QMenuBar noMenu;
    Desktop desktop(files, clock, noMenu);
    desktop.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    desktop.setWindowTitle(title);
    MessageBox box(desktop, text, type, title);
    desktop.resize(box.ShownSize());
    QRect place(QPoint(), desktop.size());
    place.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    desktop.move(place.topLeft());
    desktop.show();
    desktop.activateWindow();
    return box.Ask();
}

void MessageBox::ShowFor(std::chrono::milliseconds duration) {
    ShowWhile([this, duration] { desktop_.Pause(duration); });
}

void MessageBox::ShowWhile(const std::function<void()>& wait) {
    const QPointer<Window> asker = desktop_.ActiveWindow();
    Show(true);
    wait();
    Close();
    // The desktop falls back on the modal form, but the question may have come from a window beside it.
    if (asker && asker->IsOpen()) desktop_.Activate(asker);
}

void MessageBox::HandleKey(const Key& key) {
    if (key.IsEnter() || key.Is(Qt::Key_Space)) return buttons_[selected_]->click();
    if (key.IsEscape()) return buttons_.back()->click();
    if (key.IsTab() || key.Is(Qt::Key_Right)) return Select((selected_ + 1) % buttons_.size());
    if (key.IsBacktab() || key.Is(Qt::Key_Left))
        return Select((selected_ + buttons_.size() - 1) % buttons_.size());
    for (QPushButton* button : buttons_) {
        const QKeySequence accessKey = QKeySequence::mnemonic(button->text());
        if (!accessKey.isEmpty() && accessKey[0].key() == key.code &&
            !(key.modifiers & Qt::ControlModifier)) {
            return button->click();
        }
    }
}

void MessageBox::SetActive(bool active) {
    Window::SetActive(active);
    if (active) Select(selected_);
}

void MessageBox::Select(size_t button) {
    selected_ = button;
    for (QPushButton* each : buttons_) each->setPalette({});
    look::SetColour(*buttons_[button], QPalette::Button, look::kFocusedField);
    buttons_[button]->setFocus(Qt::TabFocusReason);
}

}  // namespace talo
