/*
 * Writes the settings table to a backup file and reads it back. Restoring goes through reading,
 * completing and checking before it replaces anything, so a failure on the way leaves the settings
 * in the database as they were.
 */
#include "frame/settings_backup.h"

#include "frame/settings_rules.h"
#include "platform/tables/table_files.h"

namespace talo {
namespace {

constexpr char kBackupFile[] = "masterbak.dbf";

}  // namespace

void BackUpSettings(const Files& files, const Database& db) {
    WriteTable(files, kBackupFile, db.master.Image());
}

bool RestoreSettings(const Files& files, Database& db, QStringList& losses) {
    const std::optional<QString> path = files.Find(kBackupFile);
    // A missing backup is an ordinary outcome and gives false; an unusable one throws.
    if (!path) return false;
    std::vector<Settings> rows = ReadTable<Settings>(files, *path, &losses);
    if (rows.empty()) {
        throw Failure(ErrorNumber::DamagedFile, "Die Datei " + *path + " enthält keine Masterdaten.",
                      "restore settings");
    }
    // What Save would refuse, the backup does not bring in either.
    CompleteHiddenDrive(rows.front());
    if (const std::optional<SettingsObjection> objection = CheckSettings(rows.front())) {
        throw Failure(ErrorNumber::PlainMessage,
                      "Backup-Datei MASTERBAK.DBF wird nicht zurückgelesen, die Masterdaten bleiben, wie sie "
                      "sind.\nFeld " +
                          objection->field + ": " + objection->message,
                      "restore settings");
    }
    // The only change to the database, made once the checks have passed.
    db.master.Replace(std::move(rows));
    return true;
}

}  // namespace talo
