#pragma once

#include <QStringList>

#include "frame/ctrls/layout.h"
#include "frame/progress.h"

namespace talo {

// The steps of a test one below the other, each with a status that is hidden until the step begins. A step
// that was taken back says so in place of its "erledigt", and one that failed half-way reads "FEHLER".
class StepList : public StepResults::Shower {
public:
    // The status labels are called `name` and their number from 1, and have room for `statusWidth` digits.
    StepList(StepResults& results, const QStringList& captions, const QString& name, int statusWidth);
    StepList(const StepList&) = delete;
    StepList& operator=(const StepList&) = delete;
    ~StepList() override;

    // Once only.
    Item Arrange() const;
    // Starts over with the first step.
    void Reset();
    // The next step shows that it is running; `End` gives it its outcome and returns its status label.
    void Begin();
    QLabel& End(const QString& outcome);
    size_t Ended() const { return ended_; }

    void TakeBack(const std::function<bool(StepResults::Stamp)>& undone) override;

private:
    StepResults& results_;
    QStringList captions_;
    std::vector<QLabel*> statuses_;
    std::vector<StepResults::Stamp> begun_;  // of each step that has begun
    size_t ended_ = 0;
};

}  // namespace talo
