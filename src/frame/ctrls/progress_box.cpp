#include "frame/ctrls/progress_box.h"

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
    : Control(form, *this, WithoutTabStop(std::move(options)), Usable::Always), stepWidth_(stepWidth) {
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFont(look::FixedFont());
    setMinimumWidth(look::WidthOf(*this, stepWidth + kResultWidth));
    setFixedHeight(fontMetrics().lineSpacing() * (lines + 1) + 4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void edt::Begin(const QString& step) { Line(step.leftJustified(stepWidth_)); }

void edt::End(const QString& result) { Write(result); }

void edt::Line(const QString& text) { Write(std::exchange(fresh_, false) ? text : '\n' + text); }

void edt::Clear() {
    clear();
    fresh_ = true;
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
