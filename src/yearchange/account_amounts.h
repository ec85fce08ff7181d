#pragma once

#include <array>

#include "schema/konti.h"

namespace talo {

constexpr std::array kAccountAmounts{&Account::eskto,  &Account::esfir, &Account::umskto,
                                     &Account::umsfir, &Account::umsvj, &Account::budget};

inline void ClearAmounts(Account& account) {
    for (const auto amount : kAccountAmounts) account.*amount = {};
}

}  // namespace talo
