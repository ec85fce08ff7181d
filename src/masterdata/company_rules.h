#pragma once

#include <optional>

#include "schema/firma.h"

namespace talo {

struct CompanyObjection {
    QString field;  // by its name in the table
    QString message;
};

// The first reason not to store the record, if there is one.
std::optional<CompanyObjection> CheckCompany(const Company& company);

// Puts the standard texts into the items of the annex; their amounts stay.
void ResetNotesTexts(Company& company);

}  // namespace talo
