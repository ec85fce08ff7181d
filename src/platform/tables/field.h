#pragma once

#include <QString>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/failure.h"
#include "platform/tables/dbf_values.h"
#include "platform/values/code_page.h"
#include "platform/values/value.h"

namespace talo {

enum class FieldType : char { Text = 'C', Number = 'N', Date = 'D', Logical = 'L', Memo = 'M' };

// A field as a table file declares it.
struct FieldDefinition {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0;
    int places = 0;

    // Whether the field can store the number, sign and decimal point included.
    bool Holds(Number number) const;
};

// What the writer does with a text that is too long for its field, or not in the table's code page.
enum class UnfitTexts { Refused, MadeToFit };

// The record of a table file. The first field is the key: a file without it is some other table.
struct RecordFormat {
    std::vector<FieldDefinition> fields;
    const CodePage* codePage = &CodePage::Dos850();
    UnfitTexts unfitTexts = UnfitTexts::Refused;

    bool HasMemo() const;
    qint64 HeaderLength() const;
    qint64 RecordLength() const;
};

// A member is a member pointer or, for an array element, a generic lambda that returns a reference.
template <class Row, class Member>
using MemberType = std::remove_cvref_t<std::invoke_result_t<Member, Row&>>;

template <class Row, class Member>
std::ptrdiff_t OffsetOf(const Member& member) {
    const Row row{};
    return reinterpret_cast<const char*>(&std::invoke(member, row)) - reinterpret_cast<const char*>(&row);
}

struct AsMemo {};

// Ties a field of the file to a member of the row. Its type follows from the member's; texts and numbers
// also need their width.
template <class Row>
struct Field {
    template <class Member>
    Field(QString name, Member member, int width = 1)
        : definition(DefinitionFor(std::move(name), ToValue(MemberType<Row, Member>{}), width)),
          get([member](const Row& row) { return ToValue(std::invoke(member, row)); }),
          set([member](Row& row, Value&& value) {
              std::invoke(member, row) = FromValue<MemberType<Row, Member>>(std::move(value));
          }),
          readAsIs(
              [member, places = definition.places](Row& row, QByteArrayView bytes, const CodePage& texts) {
                  return ReadAsIs(std::invoke(member, row), bytes, texts, places);
              }),
          writeAsIs(WriterOf(member)),
          offset(OffsetOf<Row>(member)) {}
    Field(QString name, QString Row::*member, AsMemo) : Field(std::move(name), member, 10) {
        definition.type = FieldType::Memo;
        readAsIs = nullptr;
    }

    FieldDefinition definition;
    std::function<Value(const Row&)> get;
    std::function<void(Row&, Value&&)> set;
    // Reads the member straight from the bytes of a column that the file defines exactly as this field,
    // as `set` would receive it from the reader; false leaves unusual or invalid bytes to the reader.
    // None for a memo field.
    std::function<bool(Row&, QByteArrayView, const CodePage&)> readAsIs;
    // Writes the member straight into its blank column of the given width where it needs no encoding: a
    // compact text of printable ASCII, which reads the same in every code page. False leaves it to `get`
    // and the writer; none for members of other types. A printout's hundreds of thousands of lines are
    // written so without a string for each cell.
    std::function<bool(const Row&, char*, int)> writeAsIs;
    std::ptrdiff_t offset;

private:
    template <class Member>
    static std::function<bool(const Row&, char*, int)> WriterOf(Member member) {
        if constexpr (std::same_as<MemberType<Row, Member>, CompactText>) {
            return [member](const Row& row, char* out, int width) {
                const QByteArrayView text = std::invoke(member, row).Utf8();
                const bool plain = text.size() <= width &&
                                   std::ranges::all_of(text, [](char c) { return c >= ' ' && c < '\x7F'; });
                if (plain) std::ranges::copy(text, out);
                return plain;
            };
        } else {
            return nullptr;
        }
    }
    template <class T>
    static bool ReadAsIs(T& member, QByteArrayView bytes, const CodePage& texts, int places) {
        if constexpr (std::same_as<T, QString> || std::same_as<T, QChar> || std::same_as<T, CompactText>) {
            const QByteArrayView text = dbf::WithoutTrailingBlanks(bytes);
            member = FromValue<T>(text.isEmpty() ? QString() : texts.Decode(text));
            return true;
        } else if constexpr (std::same_as<T, QDate>) {
            const std::optional<QDate> date = dbf::DecodeDate(bytes);
            if (date) member = *date;
            return date.has_value();
        } else if constexpr (std::same_as<T, bool>) {
            const std::optional<bool> flag = dbf::DecodeLogical(bytes.front());
            if (flag) member = *flag;
            return flag.has_value();
        } else {
            const std::optional<Number> number = dbf::DecodeNumber(bytes);
            if (!number || number->places != places) return false;
            if constexpr (std::is_enum_v<T> || std::integral<T>) {
                member = static_cast<T>(number->units);
            } else {
                member = T::FromUnits(number->units);
            }
            return true;
        }
    }
    static FieldDefinition DefinitionFor(QString name, const Value& sample, int width) {
        if (const auto* number = std::get_if<Number>(&sample))
            return {name, FieldType::Number, width, number->places};
        if (std::holds_alternative<QDate>(sample)) return {name, FieldType::Date, 8, 0};
        return {name, std::holds_alternative<bool>(sample) ? FieldType::Logical : FieldType::Text, width, 0};
    }
};

// A table's one field list, which drives its file, the controls bound to it and its grids. A row type
// offers it as `static const FieldList<Row>& Fields()`.
template <class Row>
class FieldList {
public:
    FieldList(std::vector<Field<Row>> fields, const CodePage& codePage = CodePage::Dos850(),
              UnfitTexts unfitTexts = UnfitTexts::Refused)
        : fields_(std::move(fields)) {
        format_.codePage = &codePage;
        format_.unfitTexts = unfitTexts;
        for (const Field<Row>& field : fields_) format_.fields.push_back(field.definition);
    }

    const RecordFormat& Format() const { return format_; }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

    template <class Member>
    const Field<Row>& Of(const Member& member) const {
        const auto found = std::ranges::find(fields_, OffsetOf<Row>(member), &Field<Row>::offset);
        if (found == fields_.end()) throw Failure(ErrorNumber::Internal, "Unbekanntes Feld.", "find field");
        return *found;
    }

    // For names that come from data files, such as a report layout. Null when there is no such field.
    const Field<Row>* Named(const QString& name) const {
        const auto found = std::ranges::find_if(fields_, [&](const Field<Row>& field) {
            return field.definition.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        return found == fields_.end() ? nullptr : &*found;
    }

private:
    std::vector<Field<Row>> fields_;
    RecordFormat format_;
};

}  // namespace talo
