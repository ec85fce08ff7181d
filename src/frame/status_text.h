#pragma once

#include <QString>

#include "schema/database.h"

namespace talo {

constexpr char kNothingLoaded[] = "Keine Daten geladen";
constexpr char kRefusalWithoutYear[] = "Firma-Datei ist leer. Vorgang wird abgebrochen";

// Tells which company-year is loaded.
QString StatusText(const Database& db);

}  // namespace talo
