/*
 * Answers questions about the installation from `talo.ini` and a marker file, and starts the
 * recovery of interrupted stores in each storage folder. The ini file is read again at each call,
 * so nothing has to be loaded beforehand.
 */
#include "frame/configuration.h"

#include <QRegularExpression>

#include "platform/tables/table_files.h"
#include "schema/database.h"

namespace talo {

// Not QSettings: it would read the backslashes of "C:\vTALO\DATEN\" as escapes.
std::optional<QString> ConfigurationEntry(const Files& files, const QString& key) {
    static const QRegularExpression heading(R"(^\[(.*)\]$)");
    if (!files.Exists(kConfigurationFile)) return std::nullopt;

    QString section;
    for (const QString& line :
         QString::fromUtf8(files.Disk().Read(files.Resolve(kConfigurationFile))).split('\n')) {
        if (const auto match = heading.match(line.trimmed()); match.hasMatch()) {
            // Entries before the first heading have an empty section, so their key begins with
            // "/". The first match wins.
            section = match.captured(1);
        } else if (key.compare(section + '/' + line.section('=', 0, 0).trimmed(), Qt::CaseInsensitive) == 0) {
            // Only the first "=" separates: "a=b=c" gives "b=c".
            return line.section('=', 1).trimmed();
        }
    }
    return std::nullopt;
}

QString Configured(const Files& files, const QString& key) {
    return ConfigurationEntry(files, key).value_or(QString());
}

bool HasFullMenu(const Files& files) { return files.Find("tadarf.txt").has_value(); }

void RecoverStores(const Files& files, const Settings& settings) {
    const QString server = settings.ServerFolder();
    for (const QString& folder : {QString(kDataFolder), settings.CarrierRoot(), settings.LocalFolder()}) {
        // The server's folder under another name is still shared with other installations.
        if (!files.SameFolder(folder, server)) RecoverVersions(files, folder, false);
    }
    // The server comes last and on its own, with the flag that marks the folder as shared.
    RecoverVersions(files, server, true);
}

}  // namespace talo
