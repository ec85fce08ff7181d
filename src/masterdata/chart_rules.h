#pragma once

#include "schema/konti.h"

namespace talo {

// A new posting account with the defaults of its number range.
Account NewAccount(const Chart& chart, int ktonr);

// Brings the stored rows into account-number order; changes nothing when they are.
void SortChart(Chart& chart);

}  // namespace talo
