/*
 * Lets the user pick one of a list of items by typing, by arrow key or from the drop-down list,
 * and stores the item's value through the binding. What is typed stays in the line edit, marked by
 * `typed_`, until `Check` stores it or `Left` drops it; a choice from the list is stored at once.
 * `Refresh` brings the shown text back in line with the bound value, except while `typed_` is set.
 * The list shown by Qt and the type-ahead work on the same `items_`.
 */
#include "frame/ctrls/combo.h"

#include <QAbstractListModel>
#include <QLineEdit>
#include <QListView>
#include <QStyledItemDelegate>

#include "frame/ctrls/form.h"
#include "frame/shell/look.h"
#include "platform/values/text.h"

namespace talo {

// Keeps no items of its own: it refers to `items_` of the combo box, and `Replace` writes there
// between the two reset calls that tell Qt to drop what it knew.
class _combo::ItemModel : public QAbstractListModel {
public:
    explicit ItemModel(_combo& combo) : QAbstractListModel(&combo), items_(combo.items_) {}

    void Replace(std::vector<ComboItem> items) {
        beginResetModel();
        items_ = std::move(items);
        textWidth_ = 0;
        for (const ComboItem& item : items_) textWidth_ = std::max(textWidth_, item.text.size());
        endResetModel();
    }

    int rowCount(const QModelIndex&) const override { return static_cast<int>(items_.size()); }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const ComboItem& item = items_.at(index.row());
        // Qt takes this text for the field of an editable combo box, so the detail stays out of
        // it.
        if (role == Qt::EditRole) return item.text;
        // Pads the texts to the longest one, so that the details line up in the fixed font: beside
        // "1000", "20" gets two blanks more before its detail.
        return role == Qt::DisplayRole ? QVariant(item.text.leftJustified(textWidth_) + "  " + item.detail)
                                       : QVariant();
    }

private:
    std::vector<ComboItem>& items_;
    qsizetype textWidth_ = 0;
};

_combo::_combo(Form& form, Options options, std::vector<ComboItem> items, Binding binding)
    : Control(form, *this, std::move(options), Usable::InEditMode),
      model_(new ItemModel(*this)),
      binding_(std::move(binding)) {
    auto* list = new QListView;
    list->setUniformItemSizes(true);
    setView(list);
    setItemDelegate(new QStyledItemDelegate(this));
    setModel(model_);
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(NoInsert);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);  // or Qt would measure every item
    setMaxVisibleItems(15);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFixedWidth(look::WidthOf(*this, Setup().width > 0 ? Setup().width : 20) + 20);
    SetItems(std::move(items));

    // Emitted for edits by the user, not for `setText`. `Refresh` therefore leaves `typed_` alone,
    // and `TypeAhead` has to set it itself.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
    // Emitted when the user chooses, not when `Refresh` sets the index, so refreshing never writes
    // to the binding.
    connect(this, &QComboBox::activated, this, [this](int row) {
        form_.Act([&] {
            typed_ = false;
            binding_.set(items_.at(row).value);
        });
    });
}

void _combo::SetItems(std::vector<ComboItem> items) {
    model_->Replace(std::move(items));
    qsizetype longest = 0;
    for (const ComboItem& item : items_) longest = std::max(longest, item.text.size() + item.detail.size());
    view()->setFont(look::FixedFont());
    view()->setMinimumWidth(look::WidthOf(*view(), static_cast<int>(longest) + 5));
}

// Blanks at either end do not count, but case does.
const ComboItem* _combo::ItemWithText(const QString& text) const {
    const auto found = std::ranges::find_if(
        items_, [&](const ComboItem& item) { return item.text.trimmed() == text.trimmed(); });
    return found == items_.end() ? nullptr : &*found;
}

void _combo::settext(const Value& value) {
    if (const ComboItem* item = ItemWithText(ToText(value))) binding_.set(item->value);
}

void _combo::Refresh() {
    look::SetColour(*this, QPalette::Base,
                    entered_                     ? look::kFocusedField
                    : IsLocked() || !isEnabled() ? look::kReadOnlyField
                                                 : look::kField);
    // The binding still holds the old value here, which would overwrite what is being typed.
    if (typed_) return;
    const auto found = std::ranges::find(items_, binding_.get(), &ComboItem::value);
    const QString text = found == items_.end() ? QString() : found->text;
    // Compared before the index is set, because setting it already changes the text in the field.
    const bool changed = text != currentText();
    setCurrentIndex(found == items_.end() ? -1 : static_cast<int>(found - items_.begin()));
    if (!changed) return;
    setEditText(text);
    lineEdit()->setCursorPosition(0);
    if (entered_) lineEdit()->selectAll();
}

// Printable keys are consumed even when the control is locked or no item fits.
bool _combo::HandleKey(const Key& key) {
    const bool chooses =
        key.Is(Qt::Key_Up) || key.Is(Qt::Key_Down) || key.Is(Qt::Key_PageUp) || key.Is(Qt::Key_PageDown);
    if (key.IsPrintable()) {
        if (!IsLocked()) TypeAhead(key.text);
        return true;
    }
    if (!chooses || IsLocked()) return false;
    if (const ComboItem* typed = typed_ ? ItemWithText(currentText()) : nullptr) {
        setCurrentIndex(static_cast<int>(typed - items_.data()));  // the step starts from what is shown
    }
    key.SendTo(*this);
    return true;
}

// The selected part is the completion, so the prefix ends where the selection starts. With "10"
// typed and "1000" shown, "2" gives the prefix "102" and finds "1020", its last "0" selected. With
// everything selected, the key starts a new prefix.
void _combo::TypeAhead(const QString& character) {
    QLineEdit& editor = *lineEdit();
    const int caret = editor.hasSelectedText() ? editor.selectionStart() : editor.cursorPosition();
    QString prefix = editor.text().left(caret) + character;
    // An empty prefix fits any text, so a space typed at the start brings up the first item.
    if (prefix == " ") prefix.clear();

    for (const ComboItem& item : items_) {
        if (!item.text.startsWith(prefix, Qt::CaseInsensitive)) continue;
        const int typed = static_cast<int>(prefix.size());
        editor.setText(item.text);
        // Trailing blanks are not selected. If the prefix already reaches into them, the length
        // would be negative, hence the 0.
        editor.setSelection(typed, std::max(0, static_cast<int>(TrimmedRight(item.text).size()) - typed));
        typed_ = true;
        return;
    }
}

bool _combo::Check() {
    if (IsLocked()) return true;
    if (typed_) {
        const ComboItem* item = ItemWithText(currentText());
        // Cleared on refusal too, so that the next `Refresh` puts the bound value back.
        typed_ = false;
        if (!item) {
            form_.app.Ding(1);
            return false;
        }
        binding_.set(item->value);
    }
    // Runs `Valid`, which expects the new value in place; the binding must be set before.
    const bool accepted = Control::Check();
    if (entered_) lineEdit()->selectAll();
    return accepted;
}

void _combo::Entered() {
    entered_ = true;
    Refresh();
    lineEdit()->selectAll();
}

void _combo::Left() {
    // Both are cleared before `Refresh`, which would otherwise keep the focus colour and the
    // unsaved text.
    entered_ = typed_ = false;
    Refresh();
    lineEdit()->deselect();
    lineEdit()->setCursorPosition(0);
}

void _combo::showPopup() {
    if (!IsLocked()) QComboBox::showPopup();
}

// Replaces the base version, which disables the widget: here it stays enabled and only its text is
// read-only. `showPopup`, `HandleKey` and `Check` therefore test the lock themselves.
void _combo::LockChanged() {
    lineEdit()->setReadOnly(IsLocked());
    typed_ = false;
}

}  // namespace talo
