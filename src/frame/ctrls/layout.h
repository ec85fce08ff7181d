#pragma once

#include <QBoxLayout>
#include <QLabel>

#include <vector>

#include "frame/ctrls/control.h"

// A small vocabulary for arranging a form, so that all forms share their margins and alignment.
namespace talo {

// A widget, a layout, or a text that becomes a label.
struct Item {
    Item() = default;  // an empty cell
    Item(QWidget& content) : widget(&content), grows(content.sizePolicy().expandingDirections()) {}
    Item(QLayout* content, Qt::Orientations growing = {}) : layout(content), grows(growing) {}
    Item(const QString& text);
    Item(const char* text) : Item(QString(text)) {}

    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    Qt::Orientations grows;  // where it takes the free room
};

// A line of `Labelled`: a control under its own label, perhaps with more after it, or any two items.
struct LabelledLine {
    template <std::derived_from<Control> T>
    LabelledLine(T& control) : label(control.Label()), content(control) {}
    LabelledLine(Item left, Item right) : label(left), content(right) {}

    Item label;
    Item content;
};

// Free room in a row or column.
inline Item Stretch() { return {}; }
// Side by side from the left, unless an item or a `Stretch` takes the free room.
Item Row(std::vector<Item> items);
// One below the other from the top.
Item Column(std::vector<Item> items);
// Labels in one column and their fields in the next. A hidden line leaves no gap.
Item Labelled(std::vector<LabelledLine> lines);
// Rows of aligned cells.
Item Matrix(std::vector<std::vector<Item>> rows);
// A framed part with a title.
QWidget& Group(const QString& title, std::vector<Item> items);
// A part without a frame that can be shown and hidden as a whole.
QWidget& Pane(std::vector<Item> items);

// A control after, or below, its own label.
template <class T>
Item WithLabel(T& control) {
    return Row({control.Label(), control});
}
template <class T>
Item UnderLabel(T& control) {
    return Column({control.Label(), control});
}

QLabel& lbl(const QString& text, const QString& name = {});
QLabel& HeadingLabel(const QString& text);
QLabel& BoldLabel(const QString& text, const QString& name = {});
QLabel& QuietLabel(const QString& text, const QString& name = {});

void AddItems(QBoxLayout& box, const std::vector<Item>& items);

}  // namespace talo
