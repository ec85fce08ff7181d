#pragma once

#include <QString>

#include <optional>

#include "platform/files/files.h"
#include "schema/master.h"

namespace talo {

constexpr char kConfigurationFile[] = "talo.ini";
// The key that unlocks amounts, sides and codes in the journal editor.
constexpr char kUnlockKey[] = "Buchungen/Freigabetaste";

// A setting of talo.ini by "section/key"; none when the file or the entry is not there.
std::optional<QString> ConfigurationEntry(const Files& files, const QString& key);
// The same, empty when it is not there.
QString Configured(const Files& files, const QString& key);

// The marker file that selects the full menu and admits to the service tools.
bool HasFullMenu(const Files& files);

// Undoes the stores that a crash interrupted, and removes the drafts that they left. The places that only
// this installation writes are cleared of all such files; on the server, which other installations share,
// and at a place that is the server's folder under another name, only this one's own rotations are undone.
// A store that still holds its lock is left alone everywhere.
void RecoverStores(const Files& files, const Settings& settings);

}  // namespace talo
