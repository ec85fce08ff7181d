/*
 * Rescales numbers and turns a Value of whichever kind into text, handing numbers to Picture and
 * dates to FormatDate.
 */
#include "platform/values/value.h"

#include "platform/values/dates.h"
#include "platform/values/picture.h"
#include "platform/values/ratio.h"

namespace talo {

std::int64_t Number::UnitsAt(int otherPlaces) const {
    // Going through Ratio rounds once: 12345 at three places becomes 1235 at two.
    return otherPlaces == places ? units : (Ratio(units) / PowerOfTen(places)).RoundedUnits(otherPlaces);
}

QString ToText(const Value& value) {
    // A picture one digit wide adds no padding, as wider figures are shown whole.
    if (const auto* number = std::get_if<Number>(&value)) return Picture(1, number->places).Format(*number);
    if (const auto* date = std::get_if<QDate>(&value)) return FormatDate(*date);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? ".T." : ".F.";
    return std::get<QString>(value);
}

}  // namespace talo
