#pragma once

#include <QString>

#include "schema/database.h"

namespace talo {

constexpr char kNothingLoaded[] = "Keine Daten geladen";

// Tells which company-year is loaded.
QString StatusText(const Database& db);

}  // namespace talo
