#pragma once

#include <QLabel>
#include <QPlainTextEdit>

#include "frame/ctrls/control.h"
#include "frame/progress.h"

namespace talo {

// The read-only box in which a long operation writes one line per step. Each line shows at once. A step
// that was taken back says so in place of its "ERLEDIGT", and one that failed half-way ends in "FEHLER".
class edt : public QPlainTextEdit, public Control, public Progress, public StepResults::Shower {
public:
    // A step's result stands after `stepWidth` characters.
    edt(Form& form, Options options, int stepWidth, int lines);
    ~edt() override;

    void Begin(const QString& step) override;
    void End(const QString& result) override;
    void Line(const QString& text) override;
    void Clear();

    void TakeBack(const std::function<bool(StepResults::Stamp)>& undone) override;

private:
    struct Result {
        StepResults::Stamp stamp;
        int position = 0;  // in the text
        QString text;
    };

    void Write(const QString& text);

    StepResults& results_;
    int stepWidth_;
    bool fresh_ = true;
    std::optional<StepResults::Stamp> open_;  // of the step whose line awaits its result
    std::vector<Result> shown_;
};

// The green or red line that ends such an operation; blank until then.
class ResultLabel : public QLabel {
public:
    ResultLabel();

    void ShowSuccess(const QString& text);
    void ShowFailure(const QString& text);
};

}  // namespace talo
