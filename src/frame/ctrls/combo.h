#pragma once

#include <QComboBox>

#include "frame/ctrls/binding.h"
#include "frame/ctrls/control.h"

namespace talo {

struct ComboItem {
    QString text;      // what is typed and shown
    Value value;       // what the binding takes
    QString detail{};  // shown after the text in the drop-down list only
};

// A drop-down list with type-ahead: a key that leads to no item has no effect.
class _combo : public QComboBox, public Control {
public:
    _combo(Form& form, Options options, std::vector<ComboItem> items, Binding binding);

    void SetItems(std::vector<ComboItem> items);
    // Selects the first item with this text; nothing happens when there is none.
    void settext(const Value& value);

    void Refresh() override;
    bool HandleKey(const Key& key) override;
    bool Check() override;
    void Entered() override;
    void Left() override;
    void showPopup() override;

protected:
    void LockChanged() override;
    void wheelEvent(QWheelEvent*) override {}

private:
    class ItemModel;

    void TypeAhead(const QString& character);
    const ComboItem* ItemWithText(const QString& text) const;

    std::vector<ComboItem> items_;
    ItemModel* model_;
    Binding binding_;
    bool entered_ = false;
    bool typed_ = false;
};

}  // namespace talo
