#pragma once

#include <QString>

#include "platform/files/files.h"

namespace talo {

constexpr char kConfigurationFile[] = "talo.ini";

// A setting of talo.ini by "section/key"; empty when it is not there.
QString Configured(const Files& files, const QString& key);

// The marker file that selects the full menu and admits to the service tools.
bool HasFullMenu(const Files& files);

}  // namespace talo
