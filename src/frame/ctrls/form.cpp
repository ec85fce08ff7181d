/*
 * Runs a form from opening to closing and steers keys, clicks and focus among its controls. Keys,
 * clicks into another control and the close box go through Act, which runs a handler and, if the
 * form is still open, refreshes the controls and settles the focus. current_ is the form's own
 * record of the focus: SetFocus changes it, and SettleFocus makes Qt follow. SetFocus checks
 * nothing, so input is kept only if LeaveCurrent has run the control's Check before.
 */
#include "frame/ctrls/form.h"

#include <QBoxLayout>
#include <QLineEdit>

#include <algorithm>

#include "frame/ctrls/buttons.h"
#include "frame/ctrls/pages.h"
#include "frame/shell/look.h"

namespace talo {

Form::Form(Application& application, const QString& name, const QString& caption)
    : Window(application.Screen(), caption),
      app(application),
      db(application.db),
      savepoint_(db.Mark()),
      body_(new QVBoxLayout),
      footer_(new QHBoxLayout) {
    setObjectName(name);
    body_->setContentsMargins(look::kMargin, look::kMargin, look::kMargin, look::kMargin);
    body_->setSpacing(look::kSpacing + 2);
    footer_->setContentsMargins(look::kMargin, 0, look::kMargin, look::kMargin);
    footer_->setSpacing(look::kSpacing);
    footer_->addStretch(1);
    Content().addLayout(body_, 1);
    Content().addLayout(footer_);
}

// With ART and ART1 open, the result is ART2. Nothing is reserved, so the table must be opened
// before the next name is asked for.
QString Form::FreeAlias(const QString& tableName) const {
    QString alias = tableName;
    for (int number = 1; app.areas.IsOpen(alias); ++number) alias = tableName + QString::number(number);
    return alias;
}

void Form::SetBody(std::vector<Item> items) { AddItems(*body_, items); }

void Form::SetButtons(std::vector<Item> items) { AddItems(*footer_, items); }

void Form::Run() {
    Start(true);
    WaitUntilClosed();
    // The wait also ends with the desktop; the exception keeps the caller from going on as after
    // an ordinary close.
    if (desktop_.HasEnded()) throw Abandoned();
}

void Form::ShowModeless(std::unique_ptr<Form> form) {
    form->Start(false);
    // Set only after Start: if Shown has already closed the form, the unique_ptr frees it here,
    // and Close must not have scheduled a second deletion.
    form->deletesItself_ = true;
    if (form->IsOpen()) std::ignore = form.release();  // the desktop is its parent
}

void Form::Start(bool modal) {
    Refresh();
    Show(modal);
    Act([this] {
        SettleFocus();
        repaint();
        Shown();
    });
}

void Form::Close() {
    if (!IsOpen()) return;
    app.ShowStatus({});
    Window::Close();
    if (IsModal()) db.RevertTo(savepoint_);
    app.Guard([this] { Unload(); });
    // Not deleted at once, because Close can be called from a handler, and Act still asks IsOpen
    // when that returns.
    if (deletesItself_) deleteLater();
}

void Form::CloseBoxPressed() {
    Act([this] { CloseRequested(); });
}

void Form::Act(const std::function<void()>& handler) {
    app.Guard(handler);
    if (!IsOpen()) return;
    app.Guard([this] {
        Refresh();
        SettleFocus();
    });
}

void Form::Refresh() {
    // Comes first, so that the controls show what it sets.
    UpdateForm();
    for (Control* control : controls_) control->Refresh();
}

void Form::SetEditing(bool editing) {
    editing_ = editing;
    for (Control* control : controls_) control->ApplyMode(editing);
}

void Form::SetDefaultButton(cmd& button) {
    if (defaultButton_) defaultButton_->setDefault(false);
    defaultButton_ = &button;
    button.setDefault(true);
}

void Form::SetFocus(Control& control) {
    // Counted so that LeaveCurrent can tell when a check has moved the focus itself.
    ++focusMoves_;
    if (Control* previous = std::exchange(current_, &control)) previous->Left();
    pgf::BringToFront(control.Widget());
    control.Entered();
    if (control.GotFocus && !control.IsLocked()) control.GotFocus();
}

void Form::FocusFirstEditable() {
    // Whether a control can take the focus may depend on data just changed, so the form is brought
    // up to date before asking.
    Refresh();
    for (Control* control : controls_) {
        if (control->Setup().usable != Usable::InEditMode || !control->Setup().tabStop) continue;
        if (control->CanTakeFocus()) return SetFocus(*control);
    }
}

// Returns false so that a check can end with it. The move of the focus also makes LeaveCurrent
// return false.
bool Form::Refuse(const QString& message, Control& control) {
    app.Msg(message);
    SetFocus(control);
    return false;
}

// Gives the focus to a control that can hold it, and lets Qt's focus and the status bar follow.
void Form::SettleFocus() {
    // A handler may have locked or disabled the current control; the next usable one then takes
    // over.
    if (!current_ || !current_->CanTakeFocus()) {
        if (Control* next = Neighbour(1)) SetFocus(*next);
    }
    // While another window is active, Qt's focus and the status bar are left to it.
    if (desktop_.ActiveWindow() != this || !current_) return;
    // Qt would select a field's whole text on a tab; elsewhere that reason draws the focus frame.
    QWidget& target = current_->FocusTarget();
    const bool button = dynamic_cast<QAbstractButton*>(&target) != nullptr;
    if (!target.hasFocus()) target.setFocus(button ? Qt::TabFocusReason : Qt::OtherFocusReason);
    app.ShowStatus(current_->Status());
}

Control* Form::Neighbour(int step) const {
    const auto count = std::ssize(controls_);
    const auto from = current_ ? std::ranges::find(controls_, current_) - controls_.begin() : -1;
    // A full round ends at the current control, which is thus found when no other fits. Without
    // controls the loop is skipped, and with it the division by zero.
    for (std::ptrdiff_t distance = 1; distance <= count; ++distance) {
        // Twice the count keeps the sum from going negative: with 5 controls, none current and
        // step -1, the last distance gives -1 - 5 + 10 = 4.
        Control* candidate = controls_[(from + step * distance + 2 * count) % count];
        if (candidate->Setup().tabStop && candidate->CanTakeFocus()) return candidate;
    }
    return nullptr;
}

bool Form::LeaveCurrent(Leave how) {
    if (!current_ || !current_->CanTakeFocus()) return true;
    leavingBy_ = how;
    const std::uint64_t movesBefore = focusMoves_;
    const bool accepted = current_->Check();
    if (!IsOpen()) return false;
    Refresh();
    // When an accepted check has set the focus elsewhere, the caller must not move it on from
    // there.
    return accepted && movesBefore == focusMoves_;
}

void Form::MoveOn(Leave how) {
    if (!LeaveCurrent(how)) return;
    if (how == Leave::Enter && defaultButton_ && defaultButton_->CanTakeFocus() && !FieldFollows())
        return defaultButton_->Click();
    if (Control* next = Neighbour(how == Leave::Backward ? -1 : 1)) SetFocus(*next);
}

// Enter runs the default button only from the last field: after a changed year or option, the fields that
// follow are still to be typed, and the keys meant for them would land in the box that the action shows.
bool Form::FieldFollows() const {
    const auto at = std::ranges::find(controls_, current_);
    if (defaultFromEveryField_ || at == controls_.end()) return false;
    return std::any_of(std::next(at), controls_.end(), [](Control* control) {
        return control->Setup().tabStop && control->CanTakeFocus() && !dynamic_cast<cmd*>(control);
    });
}

void Form::Press(cmd& button) {
    if (!button.CanTakeFocus()) return;
    // Asked a second time because the check and the Refresh after it may have disabled the button.
    if ((button.SkipsCheck() || LeaveCurrent()) && button.CanTakeFocus()) button.Click();
}

void Form::HandleKey(const Key& key) {
    Act([&] { Dispatch(key); });
}

// The order decides who gets a key. A button's shortcut wins over the control's HandleKey, while
// Enter and the arrows change the field only if the control leaves them unused, which a memo does
// not.
void Form::Dispatch(const Key& key) {
    if (KeyPress(key)) return;
    Control* control = current_ && current_->CanTakeFocus() ? current_ : nullptr;
    if (control && control->KeyPress && control->KeyPress(key)) return;
    // Escape belongs to the control first: a grid uses it to drop what was typed into a cell.
    if (control && key.IsEscape() && control->HandleKey(key)) return;
    if (closesOnEscape_ && key.IsEscape()) return Close();
    if (PressButtonFor(key) || TurnPage(key)) return;
    if (control && control->HandleKey(key)) return;

    if (key.IsEnter()) return MoveOn(Leave::Enter);
    if (key.IsTab() || key.Is(Qt::Key_Down) || key.Is(Ctrl(Qt::Key_Tab))) return MoveOn(Leave::Forward);
    if (key.IsBacktab() || key.Is(Qt::Key_Up)) return MoveOn(Leave::Backward);
    // Qt's buttons would act on Space by themselves, past the check in Press, so they are not sent
    // the key.
    if (control && !dynamic_cast<QAbstractButton*>(&control->FocusTarget()))
        key.SendTo(control->FocusTarget());
}

bool Form::PressButtonFor(const Key& key) {
    bool reserved = false;
    for (Control* control : controls_) {
        auto* button = dynamic_cast<cmd*>(control);
        // An unusable button does not end the search, as a later one may answer to the same key.
        if (!button || !button->AnswersTo(key)) continue;
        if (button->CanTakeFocus()) {
            Press(*button);
            return true;
        }
        // To a text field Ctrl+U or Ctrl+K would mean "erase"; Ctrl+End may go on to a grid.
        reserved = reserved || key.code <= Qt::Key_Z;
    }
    return reserved;
}

bool Form::TurnPage(const Key& key) {
    if (key.code != Qt::Key_Tab || !(key.modifiers & Qt::ControlModifier)) return false;
    for (Control* control : controls_) {
        auto* pages = dynamic_cast<pgf*>(control);
        if (!pages) continue;
        // The key is used up even if the check keeps the focus in place. On a form without pages,
        // Ctrl+Tab goes on to Dispatch and moves to the next control.
        if (LeaveCurrent()) pages->Turn(key.modifiers & Qt::ShiftModifier ? -1 : 1);
        return true;
    }
    return false;
}

bool Form::AllowsClick(QWidget& target) {
    Control* clicked = nullptr;
    // The click may hit an inner widget, such as a radio button of an OptionGroup, so the search
    // climbs to the nearest Control.
    for (QWidget* widget = &target; widget != this && !clicked; widget = widget->parentWidget()) {
        clicked = dynamic_cast<Control*>(widget);
    }
    if (auto* pages = dynamic_cast<pgf*>(clicked); pages && !pages->IsTabBar(target)) return false;
    // Clicks beside the controls or into the current one leave nothing, so no check is needed.
    if (!clicked || clicked == current_) return true;

    bool allowed = false;
    Act([&] {
        allowed =
            clicked->CanTakeFocus() && (clicked->SkipsCheck() || LeaveCurrent()) && clicked->CanTakeFocus();
        if (allowed) SetFocus(*clicked);
    });
    // The click that enters a field leaves its whole content selected, as a key would.
    return allowed && IsOpen() && !dynamic_cast<QLineEdit*>(clicked);
}

void Form::SetActive(bool active) {
    Window::SetActive(active);
    app.ShowStatus(active && current_ ? current_->Status() : QString());
    if (active && current_) current_->FocusTarget().setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace talo
