#pragma once

#include <QDateTime>

#include "schema/database.h"

// A printout is first written as finished text into the two report tables, page after page.
namespace talo {

constexpr int nplinespp = 57;  // lines of a page

void CleanReport(Database& db);
void AddBlankRow(Database& db, int count, int pageid);
// Appends one line, for the caller to fill.
ReportLine& AddLine(Database& db, int pageid);
// Pads a page that has lines to its full length.
void InsertBlankLines(Database& db, int pageid);

// Year, day, month as a letter, hour and minute: 201305C1407.
QString DruDatCode(const QDateTime& now);

}  // namespace talo
