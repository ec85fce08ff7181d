#pragma once

#include <QStringList>

#include "frame/ctrls/layout.h"

namespace talo {

// The steps of a test one below the other, each with a status that is hidden until the step begins.
class StepList {
public:
    // The status labels are called `name` and their number from 1, and have room for `statusWidth` digits.
    StepList(const QStringList& captions, const QString& name, int statusWidth);

    // Once only.
    Item Arrange() const;
    // Starts over with the first step.
    void Reset();
    // The next step shows that it is running; `End` gives it its outcome and returns its status label.
    void Begin();
    QLabel& End(const QString& outcome);
    size_t Ended() const { return ended_; }

private:
    QStringList captions_;
    std::vector<QLabel*> statuses_;
    size_t ended_ = 0;
};

}  // namespace talo
