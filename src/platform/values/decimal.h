#pragma once

#include <compare>
#include <cstdint>

namespace talo {

constexpr std::int64_t PowerOfTen(int exponent) {
    std::int64_t power = 1;
    while (exponent-- > 0) power *= 10;
    return power;
}

[[noreturn]] void FailOverflow();

// An exact number with a fixed count of decimal places. The tag keeps amounts, rates and percentages
// apart; to multiply or divide them, go through `Ratio`.
template <int Places, class Tag>
class Decimal {
public:
    static constexpr int kPlaces = Places;
    static constexpr std::int64_t kScale = PowerOfTen(Places);

    constexpr Decimal() = default;
    static constexpr Decimal FromUnits(std::int64_t units) { return Decimal(units); }
    static constexpr Decimal Whole(int number) { return Decimal(number * kScale); }

    // The value in its smallest unit: centimes for an amount.
    constexpr std::int64_t Units() const { return units_; }

    constexpr bool IsZero() const { return units_ == 0; }
    constexpr bool IsPositive() const { return units_ > 0; }
    constexpr bool IsNegative() const { return units_ < 0; }
    constexpr Decimal Abs() const { return IsNegative() ? -*this : *this; }

    constexpr Decimal& operator+=(Decimal other) {
        if (__builtin_add_overflow(units_, other.units_, &units_)) FailOverflow();
        return *this;
    }
    constexpr Decimal& operator-=(Decimal other) {
        if (__builtin_sub_overflow(units_, other.units_, &units_)) FailOverflow();
        return *this;
    }
    friend constexpr Decimal operator+(Decimal left, Decimal right) { return left += right; }
    friend constexpr Decimal operator-(Decimal left, Decimal right) { return left -= right; }
    constexpr Decimal operator-() const { return Decimal() - *this; }
    constexpr auto operator<=>(const Decimal&) const = default;

private:
    constexpr explicit Decimal(std::int64_t units) : units_(units) {}

    std::int64_t units_ = 0;
};

using Amount = Decimal<2, struct AmountTag>;
using WholeAmount = Decimal<0, struct AmountTag>;
using Rate = Decimal<5, struct RateTag>;
using Percent = Decimal<2, struct PercentTag>;
using InterestRate = Decimal<3, struct PercentTag>;

// Rounds to the nearest five centimes.
Amount Rund5(Amount amount);

}  // namespace talo
