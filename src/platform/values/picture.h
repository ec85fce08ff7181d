#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "platform/values/ratio.h"
#include "platform/values/value.h"

namespace talo {

// How a number is shown: "999,999.99" groups thousands and has two decimals, "000" keeps leading zeros.
class Picture {
public:
    constexpr Picture(const char* pattern) {
        const std::string_view text(pattern);
        const std::string_view whole = text.substr(0, text.find('.'));
        for (const char c : whole) digits_ += c == ',' ? 0 : 1;
        places_ = whole.size() < text.size() ? static_cast<int>(text.size() - whole.size()) - 1 : 0;
        width_ = static_cast<int>(text.size());
        grouped_ = whole.find(',') != std::string_view::npos;
        zeroFilled_ = text.starts_with('0');
    }
    constexpr Picture(int digits, int places)
        : digits_(digits), places_(places), width_(digits + (places > 0 ? places + 1 : 0)) {}

    constexpr int Digits() const { return digits_; }
    constexpr int Places() const { return places_; }
    constexpr int Width() const { return width_; }

    // Right-aligned in the picture's width; a wider figure is shown whole.
    QString Format(Number number) const;
    QString FormatRatio(const Ratio& ratio) const { return Format({ratio.RoundedUnits(places_), places_}); }

private:
    int digits_ = 0;
    int places_ = 0;
    int width_ = 0;
    bool grouped_ = false;
    bool zeroFilled_ = false;
};

inline constexpr Picture picbet = "999,999,999.99";
inline constexpr Picture picnbet = "9999,999,999.99";
inline constexpr Picture pici12k = "99,999,999,999";

// Reads "1234.5", "-.5" or "1,234.50"; an empty text is 0. A comma or apostrophe must stand between
// groups of three, so that "12,5" is refused rather than taken for 125.
std::optional<Number> ParseNumber(const QString& text);

// A whole number right-aligned in so many places.
QString InPlaces(std::int64_t number, int places);

}  // namespace talo
