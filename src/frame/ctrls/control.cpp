/*
 * Carries what all controls of a form share: their options, their label, and the lock that follows
 * from the form's mode. `ApplyMode` works out the lock from `Usable`, and `LockChanged` lets each
 * kind of control show it in its own way.
 */
#include "frame/ctrls/control.h"

#include "frame/ctrls/form.h"

namespace talo {

QString ControlName(const char* prefix, const QString& field) {
    return prefix + field.left(1).toUpper() + field.mid(1);
}

// The widget is already built here, as the control classes name their Qt base before `Control`.
// The form becomes its parent and so deletes it.
Control::Control(Form& form, QWidget& widget, Options options, Usable byDefault)
    : form_(form), widget_(widget), options_(std::move(options)) {
    if (options_.usable == Usable::Default) options_.usable = byDefault;
    widget.setParent(&form);
    widget.setObjectName(options_.name);
    widget.setAccessibleName(options_.label);
    widget.setToolTip(options_.tip);
    widget.setFocusPolicy(Qt::ClickFocus);
}

std::optional<DateRange> Control::PeriodFor(const Options& options) const {
    // Without a loaded company there is no row to take a period from.
    if (options.anyYear || form_.app.db.firma.empty()) return std::nullopt;
    return DateRange{form_.app.db.Firma().bhvon, form_.app.db.Firma().bhbis};
}

QLabel& Control::Label() {
    if (!label_) {
        label_ = new QLabel(options_.label, &form_);
        label_->setTextFormat(Qt::PlainText);
    }
    return *label_;
}

void Control::SetShown(bool shown) {
    widget_.setVisible(shown);
    if (label_) label_->setVisible(shown);
}

void Control::KeepRoomWhileHidden() {
    for (QWidget* widget : {&widget_, static_cast<QWidget*>(&Label())}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
}

void Control::SetUsable(Usable usable) {
    options_.usable = usable;
    ApplyMode(form_.IsEditing());
}

// Asks about visibility within the form, so it also works before the form itself is shown.
bool Control::CanTakeFocus() const { return widget_.isEnabled() && widget_.isVisibleTo(&form_); }

void Control::ApplyMode(bool editing) {
    const bool usable = options_.usable == Usable::Always ||
                        options_.usable == (editing ? Usable::InEditMode : Usable::InBrowseMode);
    // `LockChanged` runs only when the lock really changes, not at each change of mode.
    if (std::exchange(locked_, !usable) != !usable) LockChanged();
}

}  // namespace talo
