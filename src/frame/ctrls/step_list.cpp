#include "frame/ctrls/step_list.h"

#include "frame/shell/look.h"

namespace talo {

StepList::StepList(const QStringList& captions, const QString& name, int statusWidth) : captions_(captions) {
    for (qsizetype number = 1; number <= captions.size(); ++number) {
        QLabel& status = lbl({}, name + QString::number(number));
        status.setMinimumWidth(look::WidthOf(status, statusWidth));
        QSizePolicy policy = status.sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        status.setSizePolicy(policy);
        statuses_.push_back(&status);
    }
    Reset();
}

Item StepList::Arrange() const {
    std::vector<LabelledLine> lines;
    for (QLabel* status : statuses_) lines.emplace_back(captions_[std::ssize(lines)], *status);
    return Labelled(lines);
}

void StepList::Reset() {
    for (QLabel* status : statuses_) status->hide();
    ended_ = 0;
}

void StepList::Begin() {
    QLabel& status = *statuses_.at(ended_);
    status.setText("testen...");
    status.show();
    status.repaint();
}

QLabel& StepList::End(const QString& outcome) {
    QLabel& status = *statuses_.at(ended_++);
    status.setText(outcome);
    return status;
}

}  // namespace talo
