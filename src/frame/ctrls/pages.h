#pragma once

#include <QTabWidget>

#include "frame/ctrls/control.h"
#include "frame/ctrls/layout.h"

namespace talo {

// The page frame. Ctrl+Tab and Ctrl+Shift+Tab turn its pages from anywhere in the form.
class pgf : public QTabWidget, public Control {
public:
    pgf(Form& form, Options options);

    // Pages count from 0.
    std::function<void(int from, int to)> PageChanged;

    void AddPage(const QString& caption, std::vector<Item> items);
    void ShowPage(int page);
    void Turn(int pages);
    bool IsTabBar(const QWidget& widget) const;
    // Shows the page that the widget lies on, if it lies on one.
    static void BringToFront(QWidget& widget);

    bool HandleKey(const Key& key) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace talo
