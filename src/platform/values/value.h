#pragma once

#include <QDate>
#include <QString>

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "platform/values/compact_text.h"
#include "platform/values/decimal.h"

namespace talo {

// Any exact number, whatever its type in the row: units / 10^places.
struct Number {
    Number() = default;
    Number(std::int64_t scaled, int decimalPlaces = 0) : units(scaled), places(decimalPlaces) {}
    template <int Places, class Tag>
    Number(Decimal<Places, Tag> value) : units(value.Units()), places(Places) {}

    // The units at another scale, rounded half away from zero.
    std::int64_t UnitsAt(int otherPlaces) const;
    bool operator==(const Number&) const = default;

    std::int64_t units = 0;
    int places = 0;
};

// A field's content on its way between a row and a file, a control or a grid.
using Value = std::variant<QString, Number, QDate, bool>;

template <class T>
Value ToValue(const T& value) {
    if constexpr (std::same_as<T, QChar>) {
        return value == u' ' ? QString() : QString(value);
    } else if constexpr (std::same_as<T, CompactText>) {
        return value.ToString();
    } else if constexpr (std::is_enum_v<T> || (std::integral<T> && !std::same_as<T, bool>)) {
        return Number(static_cast<std::int64_t>(value));
    } else {
        return value;
    }
}

template <class T>
T FromValue(Value value) {
    if constexpr (std::same_as<T, QChar>) {
        const QString& text = std::get<QString>(value);
        return text.isEmpty() ? u' ' : text.front();
    } else if constexpr (std::same_as<T, CompactText>) {
        return CompactText(std::get<QString>(value));
    } else if constexpr (std::same_as<T, QString> || std::same_as<T, QDate> || std::same_as<T, bool>) {
        return std::get<T>(std::move(value));
    } else if constexpr (std::is_enum_v<T> || std::integral<T>) {
        return static_cast<T>(std::get<Number>(value).UnitsAt(0));
    } else {
        return T::FromUnits(std::get<Number>(value).UnitsAt(T::kPlaces));
    }
}

// Numbers as plain digits, dates as dd.mm.yyyy, logicals as .T. or .F.
QString ToText(const Value& value);

}  // namespace talo
