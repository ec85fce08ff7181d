#pragma once

#include <QLineEdit>

#include <variant>

#include "frame/ctrls/control.h"
#include "platform/tables/field.h"

namespace talo {

// How a value of one field or column is shown and typed.
class EntryFormat {
public:
    struct Refusal {
        QString message;
    };

    // `sample` is any value of the right type.
    EntryFormat(const Value& sample, const Options& options, std::optional<FieldDefinition> field);

    bool IsNumber() const { return type_ == FieldType::Number; }
    bool IsLogical() const { return type_ == FieldType::Logical; }
    // In characters.
    int Width() const { return width_; }

    QString Shown(const Value& value) const;
    // Without thousands separators, so that digits can be added anywhere.
    QString ForTyping(const Value& value) const;
    // What is left out of a date is taken from the `previous` one, or else from today.
    std::variant<Value, Refusal> Parse(const QString& text, const Value& previous, QDate today) const;
    // Lets the editor take only what the value can be made of and the table can store.
    void Restrict(QLineEdit& editor) const;

private:
    std::variant<Value, Refusal> ParseAsNumber(const QString& text, Number previous) const;

    FieldType type_ = FieldType::Text;
    std::optional<FieldDefinition> field_;
    Picture picture_;
    int length_ = 0;
    int width_ = 0;
    Letters letters_;
    bool blankIfZero_;
};

}  // namespace talo
