/*
 * Sets up the tables of the database and reads the single rows of the company and settings tables.
 */
#include "schema/database.h"

namespace talo {
namespace {

template <class Row>
const Row& OnlyRow(const Table<Row>& table) {
    // Static, so that the returned reference stays valid after the call.
    static const Row blank;
    return table.empty() ? blank : table[0];
}

}  // namespace

// The Container base is built first, as the tables take it as an argument. They are then built in
// the order of their declaration, which this list follows.
Database::Database(const Files& files, const Clock& clock)
    : Container(files, clock, QString(kDataFolder) + "TALOdb.dbc"),
      firma(*this, "firma"),
      konti(*this, "konti"),
      buch(*this, "buch"),
      buchtemp(*this, "buchtemp", Keeping::Expendable),
      devisen(*this, "devisen"),
      master(*this, "master"),
      talog(*this, "talog"),
      tr_report(*this, "tr_report", Keeping::Expendable),
      tr_report_detail(*this, "tr_report_detail", Keeping::Expendable),
      t_submenu(*this, "t_submenu", Keeping::Free),
      t_submenu_std(*this, "t_submenu_std", Keeping::Free),
      t_language(*this, "t_language", Keeping::Free) {}

const Company& Database::Firma() const { return OnlyRow(firma); }

const Settings& Database::Master() const { return OnlyRow(master); }

}  // namespace talo
