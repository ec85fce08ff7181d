#pragma once

#include "platform/tables/container.h"
#include "schema/buch.h"
#include "schema/devisen.h"
#include "schema/firma.h"
#include "schema/konti.h"
#include "schema/master.h"
#include "schema/t_language.h"
#include "schema/t_submenu.h"
#include "schema/talog.h"
#include "schema/tr_report.h"

namespace talo {

constexpr char kDataFolder[] = "DATA\\";

class Database : public Container {
public:
    Database(const Files& files, const Clock& clock);

    // The working tables, which hold the loaded company-year.
    Table<Company> firma;
    Chart konti;
    Journal buch;

    Table<BufferRow> buchtemp;
    Currencies devisen;
    Table<Settings> master;
    Table<LogEntry> talog;
    Table<ReportPage> tr_report;
    Table<ReportLine> tr_report_detail;

    Table<MenuEntry> t_submenu;
    Table<MenuEntry> t_submenu_std;
    Table<Caption> t_language;

    // The single rows of `firma` and `master`; a blank row when the table is empty.
    const Company& Firma() const;
    const Settings& Master() const;
    Company& EditFirma() { return firma.Edit(0); }
};

}  // namespace talo
