#include "frame/settings_backup.h"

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
    if (!path) return false;
    std::vector<Settings> rows = ReadTable<Settings>(files, *path, &losses);
    if (rows.empty()) {
        throw Failure(ErrorNumber::DamagedFile, "Die Datei " + *path + " enthält keine Masterdaten.",
                      "restore settings");
    }
    db.master.Replace(std::move(rows));
    return true;
}

}  // namespace talo
