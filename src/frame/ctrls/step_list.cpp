#include "frame/ctrls/step_list.h"

#include "frame/shell/look.h"

namespace talo {

StepList::StepList(StepResults& results, const QStringList& captions, const QString& name, int statusWidth)
    : results_(results), captions_(captions) {
    results_.Show(*this);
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

StepList::~StepList() { results_.Hide(*this); }

void StepList::Reset() {
    for (QLabel* status : statuses_) status->hide();
    ended_ = 0;
    begun_.clear();
}

void StepList::Begin() {
    begun_.resize(ended_);
    begun_.push_back(results_.Begun());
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

void StepList::TakeBack(const std::function<bool(StepResults::Stamp)>& undone) {
    for (size_t step = 0; step < begun_.size(); ++step) {
        if (!undone(begun_[step])) continue;
        QLabel& status = *statuses_.at(step);
        if (step == ended_) {
            status.setText(kStepFailed);
        } else if (status.text().compare(kStepDone, Qt::CaseInsensitive) == 0) {
            const bool lower = status.text() == status.text().toLower();
            status.setText(lower ? QString(kStepUndone).toLower() : QString(kStepUndone));
        }
    }
}

}  // namespace talo
