#pragma once

#include "schema/database.h"

namespace talo {

constexpr char kRepairFolder[] = "DATA\\intakte Dateien\\";

QString IntactCopyOf(const TableBase& table);

// Whether the working tables hold a company-year, or are damaged and so may hold one.
bool MayHoldYear(const Database& db);

// Starts all tables afresh from the repair set, and keeps the loaded year and the settings. Those are
// written to save copies and read back first. Of a damaged table it keeps what can be read and sets a copy
// of the file aside. Returns what the user must be told about such tables.
QStringList RepairTables(const Files& files, Database& db);

}  // namespace talo
