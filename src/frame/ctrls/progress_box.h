#pragma once

#include <QLabel>
#include <QPlainTextEdit>

#include "frame/ctrls/control.h"
#include "frame/progress.h"

namespace talo {

// The read-only box in which a long operation writes one line per step. Each line shows at once.
class edt : public QPlainTextEdit, public Control, public Progress {
public:
    // A step's result stands after `stepWidth` characters.
    edt(Form& form, Options options, int stepWidth, int lines);

    void Begin(const QString& step) override;
    void End(const QString& result) override;
    void Line(const QString& text) override;
    void Clear();

private:
    void Write(const QString& text);

    int stepWidth_;
    bool fresh_ = true;
};

// The green or red line that ends such an operation; blank until then.
class ResultLabel : public QLabel {
public:
    ResultLabel();

    void ShowSuccess(const QString& text);
    void ShowFailure(const QString& text);
};

}  // namespace talo
