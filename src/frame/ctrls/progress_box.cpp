#include "frame/ctrls/progress_box.h"

#include "frame/ctrls/form.h"
#include "frame/shell/look.h"

namespace talo {
namespace {

constexpr int kResultWidth = 12;

Options WithoutTabStop(Options options) {
    options.tabStop = false;
    return options;
}

}  // namespace

edt::edt(Form& form, Options options, int stepWidth, int lines)
    : Control(form, *this, WithoutTabStop(std::move(options)), Usable::Always),
      results_(form.app.results),
      stepWidth_(stepWidth) {
    results_.Show(*this);
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFont(look::FixedFont());
    setMinimumWidth(look::WidthOf(*this, stepWidth + kResultWidth));
    setFixedHeight(fontMetrics().lineSpacing() * (lines + 1) + 4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

edt::~edt() { results_.Hide(*this); }

void edt::Begin(const QString& step) {
    Line(step.leftJustified(stepWidth_));
    open_ = results_.Begun();
}

void edt::End(const QString& result) {
    moveCursor(QTextCursor::End);
    if (open_) shown_.push_back({*open_, textCursor().position(), result});
    open_.reset();
    Write(result);
}

void edt::Line(const QString& text) {
    open_.reset();
    Write(std::exchange(fresh_, false) ? text : '\n' + text);
}

void edt::Clear() {
    clear();
    fresh_ = true;
    open_.reset();
    shown_.clear();
}

void edt::TakeBack(const std::function<bool(StepResults::Stamp)>& undone) {
    if (open_ && undone(*open_)) End(kStepFailed);
    for (auto result = shown_.rbegin(); result != shown_.rend(); ++result) {
        if (result->text != kStepDone || !undone(result->stamp)) continue;
        QTextCursor cursor(document());
        cursor.setPosition(result->position);
        cursor.setPosition(result->position + static_cast<int>(result->text.size()), QTextCursor::KeepAnchor);
        cursor.insertText(kStepUndone);
        result->text = kStepUndone;
    }
    viewport()->repaint();
}

void edt::Write(const QString& text) {
    moveCursor(QTextCursor::End);
    insertPlainText(text);
    ensureCursorVisible();
    viewport()->repaint();
}

ResultLabel::ResultLabel() {
    setObjectName("lblResult");
    look::SetBold(*this);
}

void ResultLabel::ShowSuccess(const QString& text) {
    look::SetColour(*this, QPalette::WindowText, look::kSuccess);
    setText(text);
}

void ResultLabel::ShowFailure(const QString& text) {
    look::SetColour(*this, QPalette::WindowText, look::kFailure);
    setText(text);
}

}  // namespace talo
