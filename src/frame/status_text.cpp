/*
 * Builds the status line from the company's fiscal year, trimmed name and number, or returns
 * kNothingLoaded without a company record.
 */
#include "frame/status_text.h"

#include "platform/values/picture.h"

namespace talo {

QString StatusText(const Database& db) {
    if (db.firma.empty()) return kNothingLoaded;
    const Company& company = db.Firma();
    return "In Arbeit:  " + InPlaces(company.bhjahr, 4) + " - " + company.fname.trimmed() + " - " +
           InPlaces(company.fnr, 4);
}

}  // namespace talo
