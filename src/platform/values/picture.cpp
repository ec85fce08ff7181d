/*
 * Converts between numbers and their text. Format rescales a number to the picture's decimal
 * places and builds the figure from its last digit forwards; ParseNumber keeps as many places as
 * were typed, so nothing is rounded on the way in.
 */
#include "platform/values/picture.h"

#include <QRegularExpression>

#include <array>

namespace talo {

QString Picture::Format(Number number) const {
    const std::int64_t units = number.UnitsAt(places_);
    // Negating as unsigned also works for the smallest 64-bit value, which has no positive
    // counterpart.
    auto rest = units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);

    std::array<char, 64> buffer{};
    char* const end = buffer.data() + buffer.size();
    char* begin = end;
    const auto putDigit = [&] {
        *--begin = static_cast<char>('0' + rest % 10);
        rest /= 10;
    };
    for (int place = 0; place < places_; ++place) putDigit();
    if (places_ > 0) *--begin = '.';
    // The test for digit 0 makes zero print as "0" and half as "0.50".
    for (int digit = 0; digit == 0 || rest > 0 || (zeroFilled_ && digit < digits_); ++digit) {
        if (grouped_ && digit > 0 && digit % 3 == 0) *--begin = ',';
        putDigit();
    }
    if (units < 0) *--begin = '-';
    while (end - begin < width_) *--begin = ' ';
    return QString::fromLatin1(begin, end - begin);
}

std::optional<Number> ParseNumber(const QString& text) {
    static const QRegularExpression pattern(R"(^([+-]?)(\d*|[1-9]\d{0,2}(?:[,']\d{3})+)(?:\.(\d*))?$)");
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;

    const QString digits = match.captured(2).remove(',').remove('\'') + match.captured(3);
    // Eighteen digits always fit into 64 bits. Leading and decimal zeros count towards them.
    if (digits.size() > 18) return std::nullopt;
    const std::int64_t units = digits.toLongLong();
    return Number(match.captured(1) == "-" ? -units : units, static_cast<int>(match.capturedLength(3)));
}

QString InPlaces(std::int64_t number, int places) { return Picture(places, 0).Format(number); }

}  // namespace talo
