#pragma once

#include <QPushButton>

#include "frame/ctrls/control.h"

namespace talo {

// A button. A letter marked with & in its caption presses it together with Alt.
class cmd : public QPushButton, public Control {
public:
    cmd(Form& form, Options options, const QString& caption, std::function<void()> click);

    std::function<void()> Click;

    cmd& WithPicture(const QString& name);
    cmd& WithKey(QKeyCombination key);
    // Enter presses it from any field.
    cmd& AsDefault();
    // Escape presses it, and the current field is not checked first.
    cmd& AsCancel();
    cmd& WithoutCheck();

    bool AnswersTo(const Key& key) const;
    bool HandleKey(const Key& key) override;
    void Entered() override;
    void Left() override { setPalette({}); }
    bool SkipsCheck() const override { return skipsCheck_; }

private:
    std::vector<QKeyCombination> keys_;
    bool skipsCheck_ = false;
};

// The picture buttons that look the same in every form.

// Closes the form, unless it is given something else to do; also on Escape.
struct cmdexit : cmd {
    cmdexit(Form& form, Options options, std::function<void()> click = {});
};

struct cmdok : cmd {
    cmdok(Form& form, Options options, std::function<void()> click);
};

struct cmdprint : cmd {
    cmdprint(Form& form, Options options, std::function<void()> click);
};

struct cmdpw : cmd {
    cmdpw(Form& form, Options options, std::function<void()> click);
};

struct cmdedit : cmd {
    cmdedit(Form& form, Options options, std::function<void()> click);
};

struct cmdfilter : cmd {
    cmdfilter(Form& form, Options options, std::function<void()> click);
};

struct cmdfilteraus : cmd {
    cmdfilteraus(Form& form, Options options, std::function<void()> click);
};

}  // namespace talo
