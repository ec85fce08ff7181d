/*
 * Shows the progress of a long run in a frame over the desktop. The frame is built hidden, and the
 * first count of a run that is long enough brings it up.
 */
#include "reports/forms/progress_bar.h"

#include <QProgressBar>

#include "frame/ctrls/layout.h"
#include "frame/shell/look.h"

namespace talo {
namespace {

constexpr size_t kShortRun = 20;
constexpr int kWidth = 380;
// Painting takes as long as laying out thousands of lines.
constexpr auto kRestBetweenPaints = 100ms;

}  // namespace

ProgressBar::ProgressBar(Application& app)
    : QFrame(&app.Screen()), app_(app), bar_(new QProgressBar), record_(lbl({}, "lblRecord")) {
    hide();
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(look::kMargin, look::kMargin, look::kMargin, look::kMargin);
    AddItems(*column, {BoldLabel(app.GetCaption("msgProcessing")), *bar_, record_});
    resize(kWidth, sizeHint().height());
    move(app.Screen().rect().center() - rect().center());
}

void ProgressBar::Count(size_t done, size_t total) {
    if (total <= kShortRun) return;
    const int percent = static_cast<int>(done * 100 / total);
    // Paints when the percentage has changed and the rest is over; the last count ignores the
    // rest. With 250 records, 1 and 2 give 0 and 3 gives 1, so counts in between return early.
    // Starting at -1 with an expired timer lets the first count paint at once.
    if (std::exchange(percent_, percent) == percent || (done < total && !rest_.hasExpired())) return;

    bar_->setValue(percent);
    record_.setText(QString("%1 %2 %3 %4")
                        .arg(app_.GetCaption("msgRecord"))
                        .arg(done)
                        .arg(app_.GetCaption("lblVon"))
                        .arg(total));
    show();
    // Paints immediately, because the running loop does not return to the event loop that would
    // otherwise do it.
    repaint();
    rest_.setRemainingTime(kRestBetweenPaints);
}

}  // namespace talo
