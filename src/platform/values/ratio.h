#pragma once

#include <compare>
#include <cstdint>

#include "platform/values/decimal.h"

namespace talo {

// An exact fraction for the middle of a calculation, which is then rounded once:
//     (Ratio(betfir) * rate / (Ratio(100) + rate)).Round<Amount>()
class Ratio {
public:
    Ratio() = default;
    Ratio(std::int64_t whole) : numerator_(whole) {}
    template <int Places, class Tag>
    Ratio(Decimal<Places, Tag> value) : numerator_(value.Units()), denominator_(value.kScale) {}

    // Halves go away from zero.
    template <class Result>
    Result Round() const {
        return Result::FromUnits(RoundedUnits(Result::kPlaces));
    }
    std::int64_t RoundedUnits(int places) const;
    Ratio Abs() const;

    friend Ratio operator+(const Ratio& left, const Ratio& right);
    friend Ratio operator-(const Ratio& left, const Ratio& right);
    friend Ratio operator*(const Ratio& left, const Ratio& right);
    friend Ratio operator/(const Ratio& left, const Ratio& right);
    friend std::strong_ordering operator<=>(const Ratio& left, const Ratio& right);
    friend bool operator==(const Ratio& left, const Ratio& right) { return (left <=> right) == 0; }

private:
    using Wide = __int128;
    Ratio(Wide numerator, Wide denominator);

    Wide numerator_ = 0;
    Wide denominator_ = 1;  // always positive
};

}  // namespace talo
