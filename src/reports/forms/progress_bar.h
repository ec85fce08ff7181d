#pragma once

#include <QDeadlineTimer>
#include <QFrame>

#include "frame/shell/application.h"
#include "reports/tally.h"

class QLabel;
class QProgressBar;

namespace talo {

// Lies over the desktop from the first count of a run of more than 20 records until it is destroyed.
class ProgressBar : public QFrame, public Tally {
public:
    explicit ProgressBar(Application& app);

    void Count(size_t done, size_t total) override;

private:
    Application& app_;
    QProgressBar* bar_;
    QLabel& record_;
    int percent_ = -1;
    QDeadlineTimer rest_;
};

}  // namespace talo
