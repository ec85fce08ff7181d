#pragma once

#include "schema/database.h"

// Rates are quoted in the company currency, so the data folder keeps one copy of `devisen` for each.
namespace talo {

// The ISO code of the first row of `devisen`.
QString CurrentCurrency(const Database& db);
// Whether the loaded company-year is kept in another currency than that.
bool NeedsCurrencySwitch(const Database& db);

void StoreCurrencyTable(const Files& files, const Database& db);
// Replaces `devisen` by the table stored for that company currency. False when there is none.
bool SwitchCurrencyTable(const Files& files, Database& db, const QString& iso, QStringList& losses);

}  // namespace talo
