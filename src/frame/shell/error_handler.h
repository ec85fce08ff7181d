#pragma once

#include <QString>

#include "platform/failure.h"

namespace talo {

// The failing function's name, without its return type and parameters.
QString RoutineOf(const Failure& failure);

}  // namespace talo
