/*
 * Turns nested lists of items into Qt layouts. Each item carries the directions in which it can
 * grow; rows, columns and matrices pass these up to whatever holds them, and `Fill` turns them
 * into the size policy of a widget. Where nothing grows, an empty stretch takes the spare room.
 * New widgets have no parent until their layout is set on a widget, so each result has to be
 * placed somewhere.
 */
#include "frame/ctrls/layout.h"

#include <QGridLayout>
#include <QGroupBox>

#include "frame/shell/look.h"

namespace talo {
namespace {

bool IsStretch(const Item& item) { return !item.widget && !item.layout; }

Item Arrange(Qt::Orientation direction, std::vector<Item> items, int spacing) {
    Qt::Orientations grows;
    for (const Item& item : items) grows |= IsStretch(item) ? direction : item.grows;
    // The stretch added here keeps the items together at the start and is not entered in `grows`:
    // a row of fixed fields still tells its holder that it needs no more width, while a stretch in
    // the caller's own list makes the row grow.
    if (!grows.testFlag(direction)) items.push_back(Stretch());

    auto* box =
        new QBoxLayout(direction == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    AddItems(*box, items);
    return {box, grows};
}

QWidget& Fill(QWidget& widget, const Item& content, Qt::Orientations grows) {
    const auto policy = [&](Qt::Orientation direction) {
        return grows.testFlag(direction) ? QSizePolicy::Expanding : QSizePolicy::Preferred;
    };
    widget.setLayout(content.layout);
    widget.setSizePolicy(policy(Qt::Horizontal), policy(Qt::Vertical));
    return widget;
}

}  // namespace

Item::Item(const QString& text) : widget(&lbl(text)) {}

void AddItems(QBoxLayout& box, const std::vector<Item>& items) {
    const Qt::Orientation direction =
        box.direction() == QBoxLayout::LeftToRight ? Qt::Horizontal : Qt::Vertical;
    for (const Item& item : items) {
        // Growing items and stretches have equal shares, so one of each divides the spare room
        // between them, while a share of 0 claims none of it.
        const int share = item.grows.testFlag(direction) ? 1 : 0;
        if (item.widget) box.addWidget(item.widget, share);
        if (item.layout) box.addLayout(item.layout, share);
        if (IsStretch(item)) box.addStretch(1);
    }
}

Item Row(std::vector<Item> items) { return Arrange(Qt::Horizontal, std::move(items), look::kSpacing); }

Item Column(std::vector<Item> items) { return Arrange(Qt::Vertical, std::move(items), look::kRowSpacing); }

Item Labelled(std::vector<LabelledLine> lines) {
    std::vector<std::vector<Item>> rows;
    for (const LabelledLine& line : lines) rows.push_back({line.label, line.content});
    return Matrix(std::move(rows));
}

Item Matrix(std::vector<std::vector<Item>> rows) {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(look::kMargin);
    grid->setVerticalSpacing(look::kRowSpacing);
    Qt::Orientations grows;
    for (int row = 0; row < std::ssize(rows); ++row) {
        for (int column = 0; column < std::ssize(rows[row]); ++column) {
            const Item& item = rows[row][column];
            const bool wide = item.grows.testFlag(Qt::Horizontal);
            // An aligned widget keeps its own width; without an alignment it fills the cell, as a
            // growing one must.
            if (item.widget)
                grid->addWidget(item.widget, row, column, wide ? Qt::Alignment() : Qt::AlignLeft);
            if (item.layout) grid->addLayout(item.layout, row, column);
            if (wide) grid->setColumnStretch(column, 1);
            if (item.grows.testFlag(Qt::Vertical)) grid->setRowStretch(row, 1);
            grows |= item.grows;
        }
    }
    // With two columns `columnCount` is 2, so this addresses a third, empty column that takes the
    // spare width and leaves the others alone.
    if (!grows.testFlag(Qt::Horizontal)) grid->setColumnStretch(grid->columnCount(), 1);
    if (!grows.testFlag(Qt::Vertical)) grid->setRowStretch(grid->rowCount(), 1);
    return {grid, grows};
}

QWidget& Group(const QString& title, std::vector<Item> items) {
    // Qt reads a single & in the title as a shortcut mark, so "A & B" has to become "A && B" to be
    // shown as written.
    auto* group = new QGroupBox(QString(title).replace("&", "&&"));
    group->setStyleSheet("QGroupBox { font-weight: bold; }");
    const Item content = Column(std::move(items));
    content.layout->setContentsMargins(look::kSpacing + 2, look::kSpacing, look::kSpacing + 2,
                                       look::kSpacing);
    return Fill(*group, content, content.grows | Qt::Horizontal);
}

QWidget& Pane(std::vector<Item> items) {
    const Item content = Column(std::move(items));
    return Fill(*new QWidget, content, content.grows);
}

QLabel& lbl(const QString& text, const QString& name) {
    auto* label = new QLabel(text);
    // By default Qt guesses the format, and a text that looks like markup would not be shown as
    // written.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    return *label;
}

QLabel& HeadingLabel(const QString& text) {
    QLabel& label = lbl(text, "lblHeading");
    look::SetBold(label, 17);
    look::SetColour(label, QPalette::WindowText, look::kAccent);
    return label;
}

QLabel& BoldLabel(const QString& text, const QString& name) {
    QLabel& label = lbl(text, name);
    look::SetBold(label);
    return label;
}

QLabel& QuietLabel(const QString& text, const QString& name) {
    QLabel& label = lbl(text, name);
    look::SetColour(label, QPalette::WindowText, look::kQuietText);
    return label;
}

}  // namespace talo
