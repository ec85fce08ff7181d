/*
 * Holds the overflow failure of the fixed-point numbers and the rounding to five centimes.
 */
#include "platform/values/decimal.h"

#include "platform/failure.h"

namespace talo {

void FailOverflow() {
    throw Failure(ErrorNumber::Arithmetic, "Das Ergebnis einer Berechnung ist zu gross.", "calculate");
}

Amount Rund5(Amount amount) {
    // The division cuts towards zero, hence the nudge away from it: 12 becomes 14, then 10; 13
    // becomes 15.
    const Amount nudged = amount + Amount::FromUnits(amount.IsPositive() ? 2 : -2);
    return Amount::FromUnits(nudged.Units() / 5 * 5);
}

}  // namespace talo
