/*
 * Shows the rows of a cursor as a table and lets single cells be changed in place. The cursor's
 * position and `column_` make up the current cell, and the model asks the columns for a value
 * whenever Qt needs it. One line edit is laid over the current cell; whether it is hidden tells if
 * something is being typed. A move by key or mouse goes through `Check`, which stores the cell,
 * and only then to `GoToCell`, which closes the editor. `Refresh` has to follow a change of the
 * table, for the model learns the number of rows only there.
 */
#include "frame/ctrls/grid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "frame/ctrls/form.h"
#include "frame/shell/look.h"

namespace talo {
namespace {

constexpr int kRowHeight = 21;

}  // namespace

GridColumn RecordNumberColumn(Options options) {
    return {options, EntryFormat(Number(), options, std::nullopt),
            [](size_t record) { return Number(static_cast<std::int64_t>(record) + 1); }};
}

// The setter ignores the value it is given and flips the mark. That works because `Store` calls it
// only when the value wanted differs from the one shown, also when a refused mark is put back.
GridColumn MarkColumn(const QString& status, std::function<bool(size_t)> isMarked,
                      std::function<void(size_t)> toggle) {
    const Options options{.width = 3, .status = status};
    return {options, EntryFormat(false, options, std::nullopt), std::move(isMarked),
            [toggle = std::move(toggle)](size_t record, const Value&) { toggle(record); }};
}

class grd::Model : public QAbstractTableModel {
public:
    explicit Model(grd& grid) : QAbstractTableModel(&grid), grid_(grid) {}

    // Returns whether the number of rows has changed.
    bool Follow() {
        const int count = static_cast<int>(grid_.cursor_.Count());
        // Only the count matters here: when one row goes and another comes, no reset is needed,
        // since `Refresh` repaints the cells anyway.
        if (count == rows_) return false;
        beginResetModel();
        rows_ = count;
        endResetModel();
        return true;
    }

    int rowCount(const QModelIndex&) const override { return rows_; }
    int columnCount(const QModelIndex&) const override { return static_cast<int>(grid_.columns_.size()); }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Vertical) return {};
        const GridColumn& column = grid_.columns_.at(section);
        if (role == Qt::TextAlignmentRole) return Alignment(column);
        return role == Qt::DisplayRole ? QVariant(column.options.label) : QVariant();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // A message box can be painted between a change of the table and the form's next refresh.
        if (!index.isValid() || std::cmp_greater_equal(index.row(), grid_.cursor_.Count())) return {};
        const GridColumn& column = grid_.columns_.at(index.column());
        const size_t record = grid_.cursor_.RecordAt(index.row());
        switch (role) {
            case Qt::DisplayRole:
                return column.format.IsLogical() ? QString() : column.format.Shown(column.get(record));
            case Qt::CheckStateRole:
                if (!column.format.IsLogical()) return {};
                return std::get<bool>(column.get(record)) ? Qt::Checked : Qt::Unchecked;
            case Qt::TextAlignmentRole: return Alignment(column);
            case Qt::ForegroundRole: return column.textColour.value_or(look::kText);
            case Qt::BackgroundRole: return Background(record, index.column());
            default: return {};
        }
    }

private:
    static QVariant Alignment(const GridColumn& column) {
        return static_cast<int>(Qt::AlignVCenter |
                                (column.format.IsNumber() ? Qt::AlignRight : Qt::AlignLeft));
    }

    // Where cells can be typed into, the cell in work is the one that shines, as a field with the focus.
    QColor Background(size_t record, int column) const {
        // `Record` is empty at the end of the cursor and then equals no row, so none is
        // highlighted.
        if (record == grid_.cursor_.Record()) {
            if (!grid_.HasEditableCells()) return look::kCurrentRow;
            return grid_.entered_ && column == grid_.column_ ? look::kFocusedField : look::kCurrentRowOfCells;
        }
        return (grid_.RowColour ? grid_.RowColour(record) : std::nullopt).value_or(look::kField);
    }

    grd& grid_;
    int rows_ = 0;
};

grd::grd(Form& form, Options options, CursorBase& cursor, std::vector<GridColumn> columns, int visibleRows)
    : Control(form, *this, std::move(options), Usable::InEditMode),
      cursor_(cursor),
      columns_(std::move(columns)),
      model_(new Model(*this)),
      editor_(new QLineEdit(viewport())) {
    setModel(model_);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(ScrollPerPixel);  // so that a row scrolled to is wholly in view
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetUpHeaders(visibleRows);

    editor_->setFrame(false);
    look::SetColour(*editor_, QPalette::Base, look::kFocusedField);
    editor_->hide();
}

void grd::SetUpHeaders(int visibleRows) {
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    // `Navigate` and the minimum height below count with `kRowHeight`, so rows must not take
    // another height.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView& header = *horizontalHeader();
    header.setSectionsClickable(false);
    header.setMinimumSectionSize(20);
    header.setFixedHeight(kRowHeight + 3);
    int total = 0;
    for (int index = 0; index < std::ssize(columns_); ++index) {
        const GridColumn& column = columns_[index];
        // The wider of content and heading wins: a content width of 60 gives 56, a heading of 50
        // gives 62, so the column gets 62.
        const int width = std::max(look::WidthOf(*this, column.format.Width()) - 4,
                                   fontMetrics().horizontalAdvance(column.options.label) + 12);
        header.resizeSection(index, width);
        if (column.options.stretch) header.setSectionResizeMode(index, QHeaderView::Stretch);
        total += width;
    }
    setMinimumSize(total + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
                   header.height() + visibleRows * kRowHeight + 2 * frameWidth());
}

bool grd::IsEditable(int column) const {
    return !IsLocked() && columns_[column].set && columns_[column].options.usable != Usable::Never;
}

// False too when the cursor has no row, so a true result also means that `Position` and `Record`
// can be dereferenced.
bool grd::HasEditableCells() const {
    for (int column = 0; column < std::ssize(columns_); ++column) {
        if (IsEditable(column) && !cursor_.AtEnd()) return true;
    }
    return false;
}

QModelIndex grd::CurrentCell() const {
    return cursor_.AtEnd() ? QModelIndex() : model_->index(static_cast<int>(*cursor_.Position()), column_);
}

void grd::Refresh() {
    // The model comes first, since `CurrentCell` finds a new row only once the model has counted
    // it.
    const bool resized = model_->Follow();
    // The first scrolling has to wait until the grid has its size.
    if (isVisible() && (std::exchange(shownPosition_, cursor_.Position()) != cursor_.Position() || resized)) {
        // After a reset Qt lays the rows out later; without this the scrolling could go by the old
        // layout.
        executeDelayedItemsLayout();
        scrollTo(CurrentCell());
    }
    viewport()->update();
}

// Text in the editor is dropped, so callers that want it kept run `Check` first, as `MoveTo` does.
// Cursor and column are both set before the callbacks run, and `RowChanged` stays silent on a move
// within the row. It may itself move the cursor, which is why the end is tested after it.
void grd::GoToCell(size_t position, int column) {
    CloseEditor();
    const std::optional<size_t> before = cursor_.Record();
    cursor_.GoTo(position);
    column_ = column;
    if (before != cursor_.Record() && RowChanged) RowChanged();
    if (entered_ && IsEditable(column) && !cursor_.AtEnd() && columns_[column].GotFocus)
        columns_[column].GotFocus();
}

// Only the lower end is cut off here: from row 2, a page of 5 upwards gives -3 and so row 0. A
// position past the last row is handed to the cursor as it is.
void grd::MoveTo(std::ptrdiff_t position, int column) {
    if (Check()) GoToCell(static_cast<size_t>(std::max<std::ptrdiff_t>(position, 0)), column);
}

bool grd::HandleKey(const Key& key) {
    if (key.IsPaste() && !cursor_.AtEnd() && IsEditable(column_) && !columns_[column_].format.IsLogical()) {
        if (editor_->isHidden()) {
            OpenEditor();
            editor_->selectAll();
        }
        const QString notice = columns_[column_].format.Paste(*editor_, QGuiApplication::clipboard()->text());
        if (!notice.isEmpty()) form_.app.Msg(notice);
        return true;
    }
    // Noted before `CloseEditor` can change it: Escape counts as handled only if an editor was
    // open. The row needs no undo then, as typed text reaches it only through `Check`.
    const bool typing = !editor_->isHidden();
    if (key.IsEscape()) {
        CloseEditor();
        return typing;
    }
    if (key.IsEnter() || key.IsTab() || key.IsBacktab()) {
        return HasEditableCells() && StepThroughCells(key.IsBacktab() ? -1 : 1, key.IsEnter());
    }
    return !cursor_.AtEnd() && (Navigate(key) || (!typing && Edit(key)));
}

bool grd::Navigate(const Key& key) {
    const auto position = static_cast<std::ptrdiff_t>(*cursor_.Position());
    // One row of the old page stays in view: a height of 210 gives 10 rows and a step of 9.
    const int page = std::max(1, viewport()->height() / kRowHeight - 1);
    const int lastColumn = static_cast<int>(columns_.size()) - 1;
    const auto go = [this](std::ptrdiff_t row, int column) {
        MoveTo(row, column);
        return true;
    };
    if (key.Is(Qt::Key_Up)) return go(position - 1, column_);
    if (key.Is(Qt::Key_Down)) return go(position + 1, column_);
    if (key.Is(Qt::Key_PageUp)) return go(position - page, column_);
    if (key.Is(Qt::Key_PageDown)) return go(position + page, column_);
    if (key.Is(Ctrl(Qt::Key_Home))) return go(0, column_);
    if (key.Is(Ctrl(Qt::Key_End))) return go(model_->rowCount({}), column_);
    // From here on the keys belong to the text while the editor is open; the ones above leave the
    // cell even then, through the check.
    if (!editor_->isHidden()) return false;
    if (key.Is(Qt::Key_Left)) return go(position, std::max(column_ - 1, 0));
    if (key.Is(Qt::Key_Right)) return go(position, std::min(column_ + 1, lastColumn));
    if (key.Is(Qt::Key_Home)) return HasEditableCells() ? go(position, 0) : go(0, 0);
    if (key.Is(Qt::Key_End))
        return HasEditableCells() ? go(position, lastColumn) : go(model_->rowCount({}), 0);
    return false;
}

// False at either end of the grid, where the form takes over.
bool grd::StepThroughCells(int step, bool onlyEditable) {
    // Cells are numbered row by row. With 4 columns, row 2, column 3 is cell 2 * 4 + 3 = 11; one
    // step on is 12, which is row 3, column 0, and 12 / 4 - 11 / 4 gives the one row to move.
    const auto width = std::ssize(columns_);
    const std::ptrdiff_t cells = static_cast<std::ptrdiff_t>(cursor_.Count()) * width;
    const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(*cursor_.Position()) * width + column_;
    for (std::ptrdiff_t cell = from + step; cell >= 0 && cell < cells; cell += step) {
        const int column = static_cast<int>(cell % width);
        if (isColumnHidden(column) || (onlyEditable && !IsEditable(column))) continue;
        // The check may move the row within the cursor's order, so the step is taken from where it is then.
        if (Check()) GoToCell(cursor_.Position().value_or(0) + (cell / width - from / width), column);
        return true;
    }
    return false;
}

bool grd::Edit(const Key& key) {
    if (!IsEditable(column_)) return false;
    const GridColumn& column = columns_[column_];
    if (column.format.IsLogical()) {
        if (key.Is(Qt::Key_Space)) Store(!std::get<bool>(column.get(*cursor_.Record())));
        return key.Is(Qt::Key_Space);
    }
    const bool replaces = key.IsPrintable() || key.Is(Qt::Key_Backspace) || key.Is(Qt::Key_Delete);
    if (!replaces && !key.Is(Qt::Key_F2)) return false;
    OpenEditor();
    // With all the text selected the first key replaces it, and Backspace or Delete empties the
    // cell; F2 leaves the text standing.
    if (replaces) {
        editor_->selectAll();
        key.SendTo(*editor_);
    }
    return true;
}

void grd::OpenEditor() {
    const GridColumn& column = columns_[column_];
    column.format.Restrict(*editor_);
    editor_->setText(column.format.ForTyping(column.get(*cursor_.Record())));
    // The scrolling comes first, as it moves the cell's rectangle. The 2 pixels on each side leave
    // the frame from `paintEvent` uncovered.
    scrollTo(CurrentCell());
    editor_->setGeometry(visualRect(CurrentCell()).adjusted(2, 2, -2, -2));
    editor_->show();
}

void grd::CloseEditor() { editor_->hide(); }

bool grd::Check() {
    if (cursor_.AtEnd() || !IsEditable(column_)) return Control::Check();
    // Nothing is being typed, yet `Valid` and `CellLeft` still have to run when an editable cell
    // is left.
    if (editor_->isHidden()) return Store(std::nullopt);

    const GridColumn& column = columns_[column_];
    const auto parsed = column.format.Parse(editor_->text(), column.get(*cursor_.Record()),
                                            form_.app.clock.Today(), PeriodFor(column.options));
    if (const auto* refusal = std::get_if<EntryFormat::Refusal>(&parsed)) {
        form_.app.Msg(refusal->message);
    } else if (Store(std::get<Value>(parsed))) {
        CloseEditor();
        return true;
    }
    // Reached when the text cannot be parsed and when `Store` refuses the value: the editor stays
    // open, and the next key replaces the text.
    editor_->selectAll();
    return false;
}

// The value is written before `Valid` runs, which therefore judges the row as it would be. If 5
// becomes 7 and `Valid` refuses, 5 is written back; the comparison spares that write when the cell
// holds 5 anyway. `record` is taken at the start, so the old value returns to the same row even if
// `Valid` moves the cursor.
bool grd::Store(const std::optional<Value>& value) {
    const GridColumn& column = columns_[column_];
    const size_t record = *cursor_.Record();
    const Value previous = column.get(record);
    if (value && *value != previous) column.set(record, *value);
    if (column.Valid && !column.Valid(previous)) {
        if (column.get(record) != previous) column.set(record, previous);
        return false;
    }
    if (CellLeft) CellLeft();
    return true;
}

void grd::Entered() {
    entered_ = true;
    // Going to the cell where the cursor already is runs `GotFocus` but not `RowChanged`.
    // `entered_` has to be true by then, or `GotFocus` would be left out.
    if (!cursor_.AtEnd()) GoToCell(*cursor_.Position(), column_);
}

void grd::Left() {
    entered_ = false;
    CloseEditor();
}

QWidget& grd::FocusTarget() { return editor_->isHidden() ? Widget() : *editor_; }

QString grd::Status() const {
    return columns_[column_].options.status.isEmpty() ? Control::Status() : columns_[column_].options.status;
}

void grd::mousePressEvent(QMouseEvent* event) {
    const QModelIndex cell = indexAt(event->pos());
    if (cell.isValid() && cell != CurrentCell()) form_.Act([&] { MoveTo(cell.row(), cell.column()); });
}

void grd::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first click of the two has moved here already, unless the check refused; then the cells
    // differ and nothing opens.
    if (cursor_.AtEnd() || indexAt(event->pos()) != CurrentCell()) return;
    const Qt::Key key = columns_[column_].format.IsLogical() ? Qt::Key_Space : Qt::Key_F2;
    form_.Act([&] { Edit(Key(QKeyEvent(QEvent::KeyPress, key, {}))); });
}

void grd::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!entered_ || cursor_.AtEnd()) return;
    QRect frame = visualRect(CurrentCell());
    if (!HasEditableCells()) frame = QRect(0, frame.top(), viewport()->width(), frame.height());
    QPainter painter(viewport());
    if (HasEditableCells()) {
        painter.setPen(QPen(look::kAccent, 2));
        // A pen of 2 is centred on its line, so pulling the line in by 1 keeps the frame within
        // the outer 2 pixels of the cell.
        painter.drawRect(frame.adjusted(1, 1, -1, -1));
    } else {
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
}

void grd::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // The base class shifts the offsets first; before that, `visualRect` would still give the old
    // place.
    editor_->setGeometry(visualRect(CurrentCell()).adjusted(2, 2, -2, -2));
}

}  // namespace talo
