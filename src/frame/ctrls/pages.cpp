#include "frame/ctrls/pages.h"

#include <QMouseEvent>
#include <QTabBar>

#include "frame/ctrls/form.h"
#include "frame/shell/look.h"

namespace talo {

pgf::pgf(Form& form, Options options) : Control(form, *this, std::move(options), Usable::Always) {
    setUsesScrollButtons(false);
    tabBar()->installEventFilter(this);
}

void pgf::AddPage(const QString& caption, std::vector<Item> items) {
    QWidget& page = Pane(std::move(items));
    page.layout()->setContentsMargins(look::kMargin, look::kMargin, look::kMargin, look::kMargin);
    page.layout()->setSpacing(look::kSpacing);
    addTab(&page, QString(caption).replace("&", "&&"));
}

void pgf::ShowPage(int page) {
    const int from = currentIndex();
    if (page == from) return;
    setCurrentIndex(page);
    if (PageChanged) PageChanged(from, page);
}

void pgf::Turn(int pages) {
    form_.SetFocus(*this);
    ShowPage((currentIndex() + pages + count()) % count());
}

bool pgf::IsTabBar(const QWidget& widget) const { return &widget == tabBar(); }

void pgf::BringToFront(QWidget& widget) {
    for (QWidget* outer = widget.parentWidget(); outer; outer = outer->parentWidget()) {
        auto* pages = dynamic_cast<pgf*>(outer);
        for (int page = 0; pages && page < pages->count(); ++page) {
            if (pages->widget(page)->isAncestorOf(&widget)) pages->ShowPage(page);
        }
    }
}

bool pgf::HandleKey(const Key& key) {
    if (key.Is(Qt::Key_Left)) Turn(-1);
    if (key.Is(Qt::Key_Right)) Turn(1);
    return key.Is(Qt::Key_Left) || key.Is(Qt::Key_Right);
}

// Pages turn only through `ShowPage`, so that the form always hears of it.
bool pgf::eventFilter(QObject*, QEvent* event) {
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (const int page = press ? tabBar()->tabAt(static_cast<QMouseEvent*>(event)->pos()) : -1; page >= 0) {
        form_.Act([&] { ShowPage(page); });
    }
    return press || event->type() == QEvent::Wheel;
}

}  // namespace talo
