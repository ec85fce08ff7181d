/*
 * Calculates with exact fractions in 128-bit integers. The constructor reduces the results of the
 * operators to lowest terms, which keeps later products small, and rounding happens in
 * RoundedUnits alone. A product or sum that outgrows 128 bits ends in FailOverflow instead of
 * wrapping.
 */
#include "platform/values/ratio.h"

#include <limits>
#include <utility>

#include "platform/failure.h"

namespace talo {
namespace {

using Wide = __int128;

Wide Magnitude(Wide value) { return value < 0 ? -value : value; }

Wide Times(Wide left, Wide right) {
    Wide product = 0;
    if (__builtin_mul_overflow(left, right, &product)) FailOverflow();
    return product;
}

Wide Plus(Wide left, Wide right) {
    Wide sum = 0;
    if (__builtin_add_overflow(left, right, &sum)) FailOverflow();
    return sum;
}

Wide GreatestCommonDivisor(Wide left, Wide right) {
    while (right != 0) left = std::exchange(right, left % right);
    return Magnitude(left);
}

}  // namespace

Ratio::Ratio(Wide numerator, Wide denominator) {
    if (denominator == 0) throw Failure(ErrorNumber::Arithmetic, "Division durch Null.", "divide");
    // Giving the divisor the denominator's sign moves a minus to the numerator: 6 / -4 has divisor
    // -2 and becomes -3 / 2. A zero numerator reduces to 0 / 1.
    const Wide divisor = GreatestCommonDivisor(numerator, denominator) * (denominator < 0 ? -1 : 1);
    numerator_ = numerator / divisor;
    denominator_ = denominator / divisor;
}

std::int64_t Ratio::RoundedUnits(int places) const {
    const Wide scaled = Times(Magnitude(numerator_), PowerOfTen(places));
    const Wide rest = scaled % denominator_;
    // Compares the rest with what is missing to the next unit, which avoids doubling it. 5/8 at
    // two places is 500 / 8 = 62, rest 4; as 4 >= 8 - 4, it becomes 63. The sign returns
    // afterwards, so -5/8 gives -63.
    const Wide units = scaled / denominator_ + (rest >= denominator_ - rest ? 1 : 0);
    if (units > std::numeric_limits<std::int64_t>::max()) FailOverflow();
    return static_cast<std::int64_t>(numerator_ < 0 ? -units : units);
}

Ratio Ratio::Abs() const { return {Magnitude(numerator_), denominator_}; }

Ratio operator+(const Ratio& left, const Ratio& right) {
    return {Plus(Times(left.numerator_, right.denominator_), Times(right.numerator_, left.denominator_)),
            Times(left.denominator_, right.denominator_)};
}

Ratio operator-(const Ratio& left, const Ratio& right) { return left + right * -1; }

Ratio operator*(const Ratio& left, const Ratio& right) {
    return {Times(left.numerator_, right.numerator_), Times(left.denominator_, right.denominator_)};
}

Ratio operator/(const Ratio& left, const Ratio& right) {
    return {Times(left.numerator_, right.denominator_), Times(left.denominator_, right.numerator_)};
}

std::strong_ordering operator<=>(const Ratio& left, const Ratio& right) {
    // Cross-multiplying keeps the order only because both denominators are positive.
    return Times(left.numerator_, right.denominator_) <=> Times(right.numerator_, left.denominator_);
}

}  // namespace talo
