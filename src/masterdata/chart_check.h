#pragma once

#include <array>

#include "frame/progress.h"
#include "schema/database.h"

namespace talo {

inline constexpr std::array kChartTestSteps{
    "  1  Konti sortieren und unmögliche Konti entfernen",
    "  2  Firmakonto testen",
    "  3  Sind die Kontengruppen vermischt?",
    "  4  Sind Kontoname, Kursdifferenzkonto, Spalte richtig definiert?",
    "  5  Erfolgt mindestens eine Addition auf das nächsthöhere Totalkonto?",
    "  6  Ist bei jedem Sachkonto das zwingend erforderliche Totalkonto angegeben?",
    "  7  Sind alle erforderlichen Totalkonti vorhanden?",
    "  8  Sind auch unnötige Totalkonti vorhanden?",
    "  9  Ist bei allen Totalkonti ein Relationskonto definiert?",
};

// Repairs the chart in the first step and tests it and the company record in the others. Each finding is a
// line of `progress`. True when there was no error; warnings do not count.
bool TestChart(Database& db, Progress& progress);

}  // namespace talo
