#pragma once

#include "frame/shell/application.h"

// Both ask about a date outside the fiscal period.
namespace talo {

// Asks about an empty date too.
bool ConfirmBookingDate(Application& app, QDate date);
// Refuses an empty date.
bool RequireBookingDate(Application& app, QDate date);

}  // namespace talo
