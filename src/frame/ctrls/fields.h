#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "frame/ctrls/binding.h"
#include "frame/ctrls/control.h"
#include "frame/ctrls/entry_format.h"

namespace talo {

// The input field for a text, a number or a date.
class txtcolor : public QLineEdit, public Control {
public:
    txtcolor(Form& form, Options options, Binding binding);

    // Replaces the text as if it had been typed, with the caret at its end.
    void Retype(const QString& text);
    // Whether something has been typed since the field was entered. Meant for `Valid`.
    bool WasTypedInto() const { return typed_; }
    // A colour that carries meaning and so overrides the usual ones.
    void SetBackground(std::optional<QColor> colour);

    void Refresh() override;
    bool HandleKey(const Key& key) override;
    bool Check() override;
    void Entered() override;
    void Left() override;

protected:
    void LockChanged() override;

private:
    void Redisplay();

    Binding binding_;
    EntryFormat format_;
    std::optional<QColor> background_;
    bool entered_ = false;
    bool typed_ = false;
};

// A text of several lines. Enter starts a new line; Tab leaves.
class MemoField : public QPlainTextEdit, public Control {
public:
    MemoField(Form& form, Options options, Binding binding);

    void Refresh() override;
    bool HandleKey(const Key& key) override;

protected:
    void LockChanged() override { setReadOnly(IsLocked()); }
    void insertFromMimeData(const QMimeData* source) override;

private:
    void Store();

    Binding binding_;
    QString pasteNotice_;
};

class chk : public QCheckBox, public Control {
public:
    chk(Form& form, Options options, const QString& caption, Binding binding);

    std::function<void()> Changed;

    void Refresh() override;
    bool HandleKey(const Key& key) override;

protected:
    // A locked box stays legible and only refuses to change.
    void LockChanged() override {}
    void nextCheckState() override;

private:
    Binding binding_;
};

// One of several options, bound to its number from 1. The arrow keys choose.
class OptionGroup : public QWidget, public Control {
public:
    OptionGroup(Form& form, Options options, const QStringList& captions, Binding binding);

    std::function<void()> Changed;

    // Puts a quiet text to the right of each option.
    void SetRemarks(const QStringList& remarks);

    void Refresh() override;
    bool HandleKey(const Key& key) override;
    QWidget& FocusTarget() override;

private:
    int Chosen() const;
    void Choose(int number);

    Binding binding_;
    QList<QRadioButton*> buttons_;
};

}  // namespace talo
