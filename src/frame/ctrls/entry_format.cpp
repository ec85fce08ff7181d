#include "frame/ctrls/entry_format.h"

#include <QValidator>

#include "platform/values/dates.h"
#include "platform/values/text.h"

namespace talo {
namespace {

constexpr int kDateWidth = 10;
constexpr int kLongestNumber = 24;
constexpr int kWidestField = 50;

class CharacterFilter : public QValidator {
public:
    CharacterFilter(FieldType type, Letters letters, QObject* parent)
        : QValidator(parent), type_(type), letters_(letters) {}

    State validate(QString& text, int&) const override {
        for (QChar& character : text) {
            if (letters_ != Letters::AsTyped) character = character.toUpper();
            if (!Allows(character)) return Invalid;
        }
        return Acceptable;
    }

private:
    bool Allows(QChar character) const {
        if (type_ == FieldType::Number) return QStringView(u"0123456789.,'-+ ").contains(character);
        if (type_ == FieldType::Date) return QStringView(u"0123456789. ").contains(character);
        if (letters_ == Letters::OnlyCapitals) return character >= u'A' && character <= u'Z';
        return character >= u' ' && CodePage::Dos850().CanStore(character);
    }

    FieldType type_;
    Letters letters_;
};

Picture DefaultPicture(const Value& sample, const std::optional<FieldDefinition>& field) {
    const auto* number = std::get_if<Number>(&sample);
    const int places = number ? number->places : 0;
    if (places == Amount::kPlaces && (!field || field->width >= picnbet.Width())) return picnbet;
    return {field ? field->width - (places > 0 ? places + 1 : 0) : 9, places};
}

int DigitsOf(Number number) {
    return static_cast<int>(QString::number(std::abs(number.units) / PowerOfTen(number.places)).size());
}

}  // namespace

EntryFormat::EntryFormat(const Value& sample, const Options& options, std::optional<FieldDefinition> field)
    : field_(std::move(field)),
      picture_(options.picture.value_or(DefaultPicture(sample, field_))),
      letters_(options.letters),
      blankIfZero_(options.blankIfZero) {
    if (std::holds_alternative<Number>(sample)) {
        type_ = FieldType::Number;
        length_ = kLongestNumber;
        width_ = picture_.Width();
    } else if (std::holds_alternative<QDate>(sample)) {
        type_ = FieldType::Date;
        length_ = width_ = kDateWidth;
    } else {
        type_ = std::holds_alternative<bool>(sample) ? FieldType::Logical : FieldType::Text;
        length_ = options.length > 0 ? options.length : field_ ? field_->width : 255;
        width_ = std::min(length_ + (length_ < 5 ? length_ / 2 + 1 : 0), kWidestField);  // letters are wider
    }
    if (options.width > 0) width_ = options.width;
}

QString EntryFormat::Shown(const Value& value) const {
    if (const auto* number = std::get_if<Number>(&value)) {
        return blankIfZero_ && number->units == 0 ? QString() : picture_.Format(*number).trimmed();
    }
    const auto* date = std::get_if<QDate>(&value);
    return date && !date->isValid() ? QString() : ToText(value);
}

QString EntryFormat::ForTyping(const Value& value) const {
    return IsNumber() ? Shown(value).remove(',') : Shown(value);
}

std::variant<Value, EntryFormat::Refusal> EntryFormat::Parse(const QString& text, const Value& previous,
                                                             QDate today) const {
    if (IsNumber()) return ParseAsNumber(text, std::get<Number>(previous));
    if (type_ != FieldType::Date) return Value(TrimmedRight(text));

    const QDate before = std::get<QDate>(previous);
    if (const std::optional<QDate> date = ParseDate(text, before.isValid() ? before : today))
        return Value(*date);
    return Refusal{"\"" + text + "\" ist kein gültiges Datum. Bitte als TT.MM.JJJJ eingeben."};
}

// Surplus digits are refused rather than dropped: whoever types blind would not see them go.
std::variant<Value, EntryFormat::Refusal> EntryFormat::ParseAsNumber(const QString& text,
                                                                     Number previous) const {
    const std::optional<Number> number = ParseNumber(text);
    if (!number)
        return Refusal{"\"" + text + "\" ist keine gültige Zahl. Als Dezimalzeichen gilt der Punkt."};

    const int places = picture_.Places();
    if (number->places > places && number->units % PowerOfTen(number->places - places) != 0) {
        return Refusal{places == 0 ? QString("Hier sind nur ganze Zahlen möglich.")
                                   : QString("Hier sind höchstens %1 Nachkommastellen möglich.").arg(places)};
    }
    const int digits = std::max(picture_.Digits(), DigitsOf(previous));
    if (DigitsOf(*number) > digits) {
        return Refusal{QString("\"%1\" ist zu gross: Das Feld fasst %2 Stellen%3.")
                           .arg(text, QString::number(digits), places > 0 ? " vor dem Punkt" : "")};
    }
    if (field_ && !field_->Holds(*number)) return Refusal{"\"" + text + "\" passt nicht in dieses Feld."};
    return Value(Number(number->UnitsAt(previous.places), previous.places));
}

void EntryFormat::Restrict(QLineEdit& editor) const {
    delete editor.validator();
    editor.setValidator(new CharacterFilter(type_, letters_, &editor));
    editor.setMaxLength(length_);
    editor.setContextMenuPolicy(Qt::NoContextMenu);
}

}  // namespace talo
