#pragma once

#include <QLineEdit>
#include <QTableView>

#include "frame/ctrls/control.h"
#include "frame/ctrls/entry_format.h"
#include "platform/tables/cursor.h"

namespace talo {

struct GridColumn {
    Options options;  // `label` is the heading; `Usable::Never` locks the column
    EntryFormat format;
    std::function<Value(size_t record)> get;
    std::function<void(size_t record, Value)> set{};

    // Runs whenever an editable cell is left, with the new value in the row. It may correct the row;
    // false puts `previous` back and keeps the focus.
    std::function<bool(const Value& previous)> Valid{};
    // Runs when an editable cell gets the focus.
    std::function<void()> GotFocus{};
    std::optional<QColor> textColour{};
};

// A column that shows a field.
template <class Row, class Member>
GridColumn FieldColumn(Cursor<Row>& cursor, Member member, Options options) {
    const Field<Row>& field = Row::Fields().Of(member);
    Table<Row>& table = cursor.Rows();
    return {options, EntryFormat(field.get(Row{}), options, field.definition),
            [&](size_t record) { return field.get(table[record]); },
            [&](size_t record, Value value) { field.set(table.Edit(record), std::move(value)); }};
}

// A column that shows what the function makes of a row.
template <class Row, class Function>
GridColumn ComputedColumn(Cursor<Row>& cursor, Function function, Options options) {
    return {options, EntryFormat(ToValue(function(Row{})), options, std::nullopt),
            [&table = cursor.Rows(), function](size_t record) { return ToValue(function(table[record])); }};
}

// A column that shows the row's place in its table, from 1.
GridColumn RecordNumberColumn(Options options);

// A column of boxes that the space bar toggles, for marks that are no field of the row.
GridColumn MarkColumn(const QString& status, std::function<bool(size_t record)> isMarked,
                      std::function<void(size_t record)> toggle);

// A view of a cursor, whose current row is the grid's. It copies no rows, so its size does not matter.
// Typing replaces a cell, F2 or a double click opens it for changes, the space bar toggles a logical.
// Enter goes to the next editable cell and Tab to the next cell; a locked grid leaves both to the form.
class grd : public QTableView, public Control {
public:
    grd(Form& form, Options options, CursorBase& cursor, std::vector<GridColumn> columns, int visibleRows);

    // Runs when the user has moved to another row.
    std::function<void()> RowChanged;
    // Runs after a cell's check has accepted it. A grid without buffering commits here.
    std::function<void()> CellLeft;
    // The background of rows other than the current one.
    std::function<std::optional<QColor>(size_t record)> RowColour;

    GridColumn& ColumnAt(int column) { return columns_.at(column); }
    // Without a check.
    void GoToCell(size_t position, int column);

    void Refresh() override;
    bool HandleKey(const Key& key) override;
    bool Check() override;
    void Entered() override;
    void Left() override;
    QWidget& FocusTarget() override;
    QString Status() const override;
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void LockChanged() override { CloseEditor(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The cursor is the current row; the view must not keep one of its own.
    void mouseMoveEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent*) override {}
    void focusInEvent(QFocusEvent*) override {}
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class Model;

    void SetUpHeaders(int visibleRows);
    bool IsEditable(int column) const;
    bool HasEditableCells() const;
    QModelIndex CurrentCell() const;
    bool Navigate(const Key& key);
    bool StepThroughCells(int step, bool onlyEditable);
    void MoveTo(std::ptrdiff_t position, int column);
    bool Edit(const Key& key);
    void OpenEditor();
    void CloseEditor();
    bool Store(const std::optional<Value>& value);

    CursorBase& cursor_;
    std::vector<GridColumn> columns_;
    Model* model_;
    QLineEdit* editor_;
    int column_ = 0;
    bool entered_ = false;
    std::optional<size_t> shownPosition_;
};

}  // namespace talo
