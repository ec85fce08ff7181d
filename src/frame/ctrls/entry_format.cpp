/*
 * Turns values into field text and back, and decides which characters a field takes. The
 * constructor settles type, picture, length and width from a sample value, the options and the
 * table field; the other methods read these and change none. Restrict puts a filter on the editor,
 * Shown and ForTyping produce its text, and Parse returns a value or a Refusal with the message
 * for the user. Typing and pasting follow the same rule in Allows, but Paste also reports what it
 * drops.
 */
#include "frame/ctrls/entry_format.h"

#include <QRegularExpression>
#include <QValidator>

#include "platform/values/dates.h"
#include "platform/values/text.h"

namespace talo {
namespace {

constexpr int kDateWidth = 10;
constexpr int kLongestNumber = 24;
constexpr int kWidestField = 50;

// With the case already made what the field wants.
bool Allows(FieldType type, Letters letters, QChar character) {
    // Looks at single characters, so "1-2" gets through; whether the whole is a number is left to
    // Parse.
    if (type == FieldType::Number) return QStringView(u"0123456789.,'-+ ").contains(character);
    if (type == FieldType::Date) return QStringView(u"0123456789. ").contains(character);
    if (letters == Letters::OnlyCapitals) return character >= u'A' && character <= u'Z';
    return character >= u' ' && CodePage::Dos850().CanStore(character);
}

// One QChar gives one QChar, so "ß" stays as it is and OnlyCapitals then refuses it, like "Ä".
QChar InCase(Letters letters, QChar character) {
    return letters == Letters::AsTyped ? character : character.toUpper();
}

class CharacterFilter : public QValidator {
public:
    CharacterFilter(FieldType type, Letters letters, QObject* parent)
        : QValidator(parent), type_(type), letters_(letters) {}

    // Raised letters are written back into the editor's text. The answer is Invalid rather than
    // Intermediate, so Qt takes the keystroke back; an empty text passes, so a field can be
    // cleared.
    State validate(QString& text, int&) const override {
        for (QChar& character : text) {
            character = InCase(letters_, character);
            if (!Allows(type_, letters_, character)) return Invalid;
        }
        return Acceptable;
    }

private:
    FieldType type_;
    Letters letters_;
};

QString Named(QChar character) {
    if (character == u'\t') return "Tabulator";
    if (character == u'\n' || character == u'\r') return "Zeilenumbruch";
    // Invisible between quotes, so named by code: a zero-width space, U+200B, becomes "Zeichen
    // 8203".
    if (character.isSpace() || !character.isPrint()) return QString("Zeichen %1").arg(character.unicode());
    return QString("\"%1\"").arg(character);
}

Picture DefaultPicture(const Value& sample, const std::optional<FieldDefinition>& field) {
    const auto* number = std::get_if<Number>(&sample);
    const int places = number ? number->places : 0;
    if (places == Amount::kPlaces && (!field || field->width >= picnbet.Width())) return picnbet;
    // The decimals and their point come off the field's width: width 8 with 2 places leaves 8 - 3
    // = 5 digits.
    return {field ? field->width - (places > 0 ? places + 1 : 0) : 9, places};
}

int DigitsOf(Number number) {
    // The division drops the decimals: 12345 units at 2 places give 123, so three digits. Anything
    // below 1 gives "0" and counts as one.
    return static_cast<int>(QString::number(std::abs(number.units) / PowerOfTen(number.places)).size());
}

}  // namespace

QString Places(int count) { return count == 1 ? QString("1 Stelle") : QString("%1 Stellen").arg(count); }

QString LeftOut(const QString& pasted, const std::function<bool(QChar)>& holds) {
    QStringList names;
    // A copied line or cell brings its line break along; that one goes unsaid.
    const QString text = QString(pasted).remove(QRegularExpression("[\\r\\n]+$"));
    for (qsizetype at = 0; at < text.size(); ++at) {
        // A character beyond the first plane is two halves, and named as one.
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(at, length);
        at += length - 1;
        // A pair is not put to `holds`, which takes a single QChar, and so counts as left out.
        if (length == 1 && holds(character[0])) continue;
        const QString name = length == 1 ? Named(character[0]) : "\"" + character + "\"";
        if (!names.contains(name)) names << name;
    }
    return names.isEmpty()
               ? QString()
               : "Nicht eingefügt, weil TALO es hier nicht speichern kann: " + names.join(", ") + '.';
}

// picture_ is worked out from field_, so field_ has to stay declared before it.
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
        // Length 1 gets width 2 and length 4 gets 4 + 3 = 7, while 5 stays 5. Above 50 the text
        // scrolls within the field.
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
    // `previous` must hold the field's own type, or std::get throws.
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
    // Surplus decimals pass if they are zeros: with one place allowed, 1.50 is 150 units and 150 %
    // 10 is 0, but 1.55 leaves 5 and is refused.
    if (number->places > places && number->units % PowerOfTen(number->places - places) != 0) {
        return Refusal{places == 0 ? QString("Hier sind nur ganze Zahlen möglich.")
                                   : QString("Hier sind höchstens %1 Nachkommastellen möglich.").arg(places)};
    }
    // A stored value wider than the picture can be confirmed again: with 3 digits and a previous
    // 12345, five are allowed.
    const int digits = std::max(picture_.Digits(), DigitsOf(previous));
    if (DigitsOf(*number) > digits) {
        return Refusal{QString("\"%1\" ist zu gross: Das Feld fasst %2%3.")
                           .arg(text, Places(digits), places > 0 ? " vor dem Punkt" : "")};
    }
    if (field_ && !field_->Holds(*number)) return Refusal{"\"" + text + "\" passt nicht in dieses Feld."};
    // The result keeps the decimal places of the previous value, not those that were typed.
    return Value(Number(number->UnitsAt(previous.places), previous.places));
}

void EntryFormat::Restrict(QLineEdit& editor) const {
    // An editor does not own its validator, so the old one is deleted here; the new one goes with
    // the editor as its child.
    delete editor.validator();
    editor.setValidator(new CharacterFilter(type_, letters_, &editor));
    editor.setMaxLength(length_);
    editor.setContextMenuPolicy(Qt::NoContextMenu);
}

QString EntryFormat::Paste(QLineEdit& editor, QString text) const {
    QStringList notices;
    // Allows expects the case already changed: under OnlyCapitals a pasted "ab" goes in as "AB"
    // instead of being left out.
    for (QChar& character : text) character = InCase(letters_, character);
    const auto holds = [this](QChar character) { return Allows(type_, letters_, character); };
    if (QString leftOut = LeftOut(text, holds); !leftOut.isEmpty()) notices << leftOut;
    text.removeIf([&](QChar character) { return !holds(character); });
    if (text.isEmpty()) return notices.join('\n');  // a refused paste leaves the selection as it was

    // The selection will be replaced and counts as free: of at most 24 characters, 20 present with
    // 5 selected leave 24 - 15 = 9.
    const qsizetype room = editor.maxLength() - (editor.text().size() - editor.selectedText().size());
    if (text.size() > room) {
        // QLineEdit would cut the surplus silently; cut here, it can be reported.
        text.truncate(std::max<qsizetype>(room, 0));
        notices << "Der eingefügte Text ist gekürzt: Das Feld fasst " + Places(editor.maxLength()) + '.';
    }
    editor.insert(text);
    return notices.join('\n');
}

}  // namespace talo
