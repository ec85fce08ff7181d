#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "frame/shell/key.h"
#include "platform/values/dates.h"
#include "platform/values/picture.h"

namespace talo {

class Form;

// When a control can be changed or pressed. A form without a record toolbar is always in edit mode.
enum class Usable { Default, InEditMode, InBrowseMode, Always, Never };

enum class Letters { AsTyped, Upper, OnlyCapitals };

// All that is fixed about a control or a grid column.
struct Options {
    QString name{};
    QString label{};                   // the text that `Labelled` puts beside it; a column's heading
    std::optional<Picture> picture{};  // of a number; by default that of its field
    int length = 0;                    // most characters of a text; by default its field's width
    int width = 0;                     // in characters; by default enough for the content
    bool stretch = false;              // takes the room that is left
    Letters letters = Letters::AsTyped;
    bool blankIfZero = false;
    // A date typed without its year takes one that puts it in the loaded year's period, unless the date is
    // not one of that year (the day a list is printed, the period itself): then it takes the year of the
    // date that it replaces, or today's.
    bool anyYear = false;
    QString tip{};
    QString status{};  // for the status bar
    bool tabStop = true;
    Usable usable = Usable::Default;  // in edit mode for what holds a value, always for a button
};

// "txt" and "fnr" give "txtFnr".
QString ControlName(const char* prefix, const QString& field);

// How the focus is about to leave a control.
enum class Leave { Enter, Forward, Backward, Elsewhere };

// What a form needs of every control, whichever widget it is.
class Control {
public:
    Control(Form& form, QWidget& widget, Options options, Usable byDefault);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    // Runs when the control is left, with the new value already in place. False refuses it and keeps the
    // focus. To send the focus elsewhere, call `Form::SetFocus`.
    std::function<bool()> Valid;
    std::function<void()> GotFocus;
    // Sees a key before the control does; true consumes it.
    std::function<bool(const Key&)> KeyPress;

    QWidget& Widget() const { return widget_; }
    const Options& Setup() const { return options_; }
    // Created on first use; it is shown and hidden with the control.
    QLabel& Label();
    void SetShown(bool shown);
    // So that its neighbours do not jump when it comes and goes.
    void KeepRoomWhileHidden();
    void SetUsable(Usable usable);
    void SetStatus(const QString& text) { options_.status = text; }
    bool IsLocked() const { return locked_; }
    bool CanTakeFocus() const;

    // From here on: called by the form.
    virtual void Refresh() {}
    virtual bool HandleKey(const Key& /*key*/) { return false; }
    // Stores what was typed and runs `Valid`.
    virtual bool Check() { return locked_ || !Valid || Valid(); }
    virtual void Entered() {}
    virtual void Left() {}
    virtual QWidget& FocusTarget() { return widget_; }
    virtual QString Status() const { return options_.status; }
    // Whether it can be reached while the current field holds a refused value.
    virtual bool SkipsCheck() const { return false; }
    void ApplyMode(bool editing);

protected:
    virtual void LockChanged() { widget_.setEnabled(!locked_); }
    // The period that a date of these options belongs in, as the loaded year has it.
    std::optional<DateRange> PeriodFor(const Options& options) const;

    Form& form_;

private:
    QWidget& widget_;
    Options options_;
    QPointer<QLabel> label_;
    bool locked_ = false;
};

}  // namespace talo
