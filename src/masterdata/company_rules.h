#pragma once

#include <optional>

#include "schema/firma.h"
#include "schema/konti.h"

namespace talo {

struct CompanyObjection {
    QString field;  // by its name in the table
    QString message;
};

// The first reason not to store the record, if there is one. A result account that the chart lacks is stored,
// since the chart may follow; one that the chart has must be what the record makes of it.
std::optional<CompanyObjection> CheckCompany(const Company& company, const Chart& chart);

// Puts the standard texts into the items of the annex; their amounts stay.
void ResetNotesTexts(Company& company);

}  // namespace talo
