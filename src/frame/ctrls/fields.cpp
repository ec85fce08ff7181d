/*
 * Connects the widgets a user types or clicks in with the values behind them. Each control reads
 * through binding_.get on Refresh and writes through binding_.set, but at different moments: a
 * txtcolor when Check has parsed its text, a MemoField as its text changes, a chk or OptionGroup
 * at the click or key. HandleKey returns true when a key is used up. In a txtcolor, typed_
 * protects unsaved input: while it is set, Refresh leaves the text alone, and Redisplay clears it
 * to show the bound value again.
 */
#include "frame/ctrls/fields.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMimeData>

#include "frame/ctrls/form.h"
#include "frame/shell/look.h"

namespace talo {
namespace {

Options ForBinding(Options options, const Binding& binding) {
    // Without a setter the value can only be shown, so this overrides whatever the options say.
    if (!binding.set) {
        options.usable = Usable::Never;
        options.tabStop = false;
    }
    return options;
}

bool Storable(QChar character) { return CodePage::Dos850().CanStore(character); }

// The clipboard as Qt would paste it, whichever key or menu asked.
QString Clipboard() { return QGuiApplication::clipboard()->text(); }

}  // namespace

// The Control base is built while `binding` is still whole; then binding_ takes it over and gives
// format_ its sample. The members must stay declared in that order.
txtcolor::txtcolor(Form& form, Options options, Binding binding)
    : Control(form, *this, ForBinding(std::move(options), binding), Usable::InEditMode),
      binding_(std::move(binding)),
      format_(binding_.get(), Setup(), binding_.field) {
    // A field without a setter gets no length limit, which would cut a longer value on display.
    if (binding_.set) format_.Restrict(*this);
    setContextMenuPolicy(Qt::NoContextMenu);
    setMinimumWidth(look::WidthOf(*this, format_.Width()));
    setSizePolicy(Setup().stretch ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!Setup().stretch) setFixedWidth(minimumWidth());
    connect(this, &QLineEdit::textEdited, this, [this] { typed_ = true; });
}

void txtcolor::Retype(const QString& text) {
    setText(text);
    // setText emits no textEdited, so the flag is set by hand; otherwise the next Refresh would
    // bring back the bound value.
    typed_ = true;
}

void txtcolor::SetBackground(std::optional<QColor> colour) {
    background_ = colour;
    Refresh();
}

void txtcolor::Refresh() {
    const bool editing = entered_ && !IsLocked();
    const bool open = !IsLocked() && isEnabled();
    look::SetColour(*this, QPalette::Base,
                    background_.value_or(editing ? look::kFocusedField
                                         : open  ? look::kField
                                                 : look::kReadOnlyField));
    setAlignment(format_.IsNumber() && !editing ? Qt::AlignRight : Qt::AlignLeft);
    // Colour and alignment follow the state even while someone types, but replacing the text would
    // wipe out the input after each key.
    if (typed_) return;

    const QString shown = editing ? format_.ForTyping(binding_.get()) : format_.Shown(binding_.get());
    // Leaving an equal text alone keeps the caret and the selection.
    if (shown == text()) return;
    setText(shown);
    setCursorPosition(0);
    if (editing) selectAll();
    if (format_.IsNumber() && !Setup().stretch) {  // a figure is never cut off
        // setFixedWidth raises the minimum as well, so the field grows for a long figure and does
        // not shrink again for a short one.
        setFixedWidth(
            std::max(minimumWidth(), fontMetrics().horizontalAdvance(shown) + look::WidthOf(*this, 0)));
    }
}

bool txtcolor::HandleKey(const Key& key) {
    if (!key.IsPaste() || IsLocked()) return false;
    const QString notice = format_.Paste(*this, Clipboard());
    typed_ = true;
    if (!notice.isEmpty()) form_.app.Msg(notice);
    return true;
}

// The value is stored before Control::Check, so that code run from there finds it in the binding,
// with typed_ still set.
bool txtcolor::Check() {
    if (IsLocked()) return true;
    const Value before = binding_.get();
    Value entered = before;
    if (typed_) {
        const auto parsed = format_.Parse(text(), before, form_.app.clock.Today(), PeriodFor(Setup()));
        if (const auto* refusal = std::get_if<EntryFormat::Refusal>(&parsed)) {
            form_.app.Msg(refusal->message);
            selectAll();
            return false;
        }
        entered = std::get<Value>(parsed);
        if (entered != before) binding_.set(entered);
    }
    const bool accepted = Control::Check();
    // If 5 was stored and 7 is refused, the binding returns to 5, while 7 stays on screen with
    // typed_ set and is parsed again next time. If the check stored something else or locked the
    // field, that stands and is displayed.
    if (!accepted && entered != before && binding_.get() == entered && !IsLocked()) {
        binding_.set(before);  // the refused value stays on screen, but nowhere else
    } else {
        Redisplay();
    }
    // The check may have moved the focus away, and Left has then cleared entered_.
    if (entered_) selectAll();
    return accepted;
}

void txtcolor::Entered() {
    entered_ = true;
    Refresh();
    // Refresh selects nothing when the text for typing equals the one already shown.
    if (!IsLocked()) selectAll();
}

// Input that has not been through Check is dropped here.
void txtcolor::Left() {
    entered_ = false;
    Redisplay();
    setCursorPosition(0);
}

void txtcolor::LockChanged() {
    setReadOnly(IsLocked());
    Redisplay();
    if (entered_ && !IsLocked()) selectAll();
}

void txtcolor::Redisplay() {
    typed_ = false;
    Refresh();
}

MemoField::MemoField(Form& form, Options options, Binding binding)
    : Control(form, *this, ForBinding(std::move(options), binding), Usable::InEditMode),
      binding_(std::move(binding)) {
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoField::Store);
}

void MemoField::Refresh() {
    look::SetColour(*this, QPalette::Base, IsLocked() ? look::kReadOnlyField : look::kField);
    const QString value = std::get<QString>(binding_.get());
    if (value == toPlainText()) return;
    // Otherwise setPlainText would emit textChanged and call Store in the middle of a refresh.
    const QSignalBlocker notAnEdit(this);
    setPlainText(value);
}

bool MemoField::HandleKey(const Key& key) {
    if (key.IsTab() || key.IsBacktab() || key.IsEscape() || key.code == Qt::Key_Tab) return false;
    // A printable character that the code page lacks is swallowed. Enter and the arrows go to the
    // editor and count as used, so the form does not move on.
    if (!key.IsPrintable() || CodePage::Dos850().CanStore(key.text)) key.SendTo(*this);
    // A paste during SendTo leaves its notice in the member, which is emptied as the message is
    // shown, so it appears once.
    if (!pasteNotice_.isEmpty()) form_.app.Msg(std::exchange(pasteNotice_, {}));
    return true;
}

void MemoField::insertFromMimeData(const QMimeData* source) {
    // A memo keeps its line breaks; only what the code page lacks is left out, and named.
    const auto holds = [](QChar character) { return character == u'\n' || Storable(character); };
    QString text = source->text();
    pasteNotice_ = LeftOut(text, holds);
    insertPlainText(text.removeIf([&](QChar character) { return !holds(character); }));
}

void MemoField::Store() {
    QString value = toPlainText();
    value.removeIf([](QChar character) { return !Storable(character); });
    if (!IsLocked() && Value(value) != binding_.get()) form_.app.Guard([&] { binding_.set(value); });
}

chk::chk(Form& form, Options options, const QString& caption, Binding binding)
    : Control(form, *this, ForBinding(std::move(options), binding), Usable::InEditMode),
      binding_(std::move(binding)) {
    // A single "&" would mark a shortcut letter; doubled, it is shown as itself.
    setText(QString(caption).replace("&", "&&"));
}

void chk::Refresh() { setChecked(std::get<bool>(binding_.get())); }

bool chk::HandleKey(const Key& key) {
    if (key.Is(Qt::Key_Space)) nextCheckState();
    return key.Is(Qt::Key_Space);
}

// Replaces Qt's own toggling: the bound value is flipped, and the Refresh at the end of Act sets
// the tick from it.
void chk::nextCheckState() {
    if (IsLocked()) return;
    form_.Act([this] {
        binding_.set(!std::get<bool>(binding_.get()));
        if (Changed) Changed();
    });
}

OptionGroup::OptionGroup(Form& form, Options options, const QStringList& captions, Binding binding)
    : Control(form, *this, std::move(options), Usable::InEditMode), binding_(std::move(binding)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(look::kRowSpacing);
    grid->setHorizontalSpacing(2 * look::kMargin);
    grid->setColumnStretch(1, 1);
    for (QString caption : captions) {
        auto* button = new QRadioButton(caption.replace("&", "&&"));
        button->setFocusPolicy(Qt::ClickFocus);
        grid->addWidget(button, static_cast<int>(buttons_.size()), 0);
        // Added before the connect below, so size() already counts this button: the first has
        // number 1, though its row is 0.
        buttons_ << button;
        connect(button, &QRadioButton::clicked, this,
                [this, number = static_cast<int>(buttons_.size())] { form_.Act([&] { Choose(number); }); });
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OptionGroup::SetRemarks(const QStringList& remarks) {
    for (int row = 0; row < remarks.size(); ++row) {
        auto* remark = new QLabel(remarks[row]);
        look::SetColour(*remark, QPalette::WindowText, look::kQuietText);
        static_cast<QGridLayout*>(layout())->addWidget(remark, row, 1);
    }
}

// A stored 0 shows as the first option without being written back. There must be at least one
// option, as clamp needs a valid range.
int OptionGroup::Chosen() const {
    return std::clamp(FromValue<int>(binding_.get()), 1, static_cast<int>(buttons_.size()));
}

void OptionGroup::Choose(int number) {
    binding_.set(Number(number));
    if (Changed) Changed();
}

void OptionGroup::Refresh() { buttons_[Chosen() - 1]->setChecked(true); }

bool OptionGroup::HandleKey(const Key& key) {
    const int step = key.Is(Qt::Key_Down) || key.Is(Qt::Key_Right) ? 1
                     : key.Is(Qt::Key_Up) || key.Is(Qt::Key_Left)  ? -1
                                                                   : 0;
    const int count = static_cast<int>(buttons_.size());
    // Wraps at both ends: with three options, Up from the first gives (0 - 1 + 3) % 3 + 1 = 3.
    // Adding count keeps the remainder from going negative.
    if (step != 0) Choose((Chosen() - 1 + step + count) % count + 1);
    return step != 0 || key.Is(Qt::Key_Space);
}

// Moves with the choice, so after an arrow key SettleFocus gives Qt's focus to the newly chosen
// button.
QWidget& OptionGroup::FocusTarget() { return *buttons_[Chosen() - 1]; }

}  // namespace talo
