#pragma once

#include <QLineEdit>

#include <functional>
#include <variant>

#include "frame/ctrls/control.h"
#include "platform/tables/field.h"
#include "platform/values/dates.h"

namespace talo {

// "1 Stelle", "5 Stellen".
QString Places(int count);
// Of a pasted text, what a field cannot hold, each character named once.
QString LeftOut(const QString& pasted, const std::function<bool(QChar)>& holds);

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
    // What is left out of a date is taken from the `previous` one, or else from today; but the year
    // from the `period` where one lies in it (see `ParseDate`).
    std::variant<Value, Refusal> Parse(const QString& text, const Value& previous, QDate today,
                                       std::optional<DateRange> period = {}) const;
    // Lets the editor take only what the value can be made of and the table can store.
    void Restrict(QLineEdit& editor) const;
    // Puts the text in place of the editor's selection, as far as the editor may take it. Returns what the
    // user must be told about what was left out or cut off, or nothing when all of it went in.
    QString Paste(QLineEdit& editor, QString text) const;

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
