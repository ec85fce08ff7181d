#pragma once

#include "platform/clock.h"
#include "platform/files/file_system.h"

namespace talo {

// Lays out the application folder `home` from the texts and pictures of the folder `source`. Run again,
// it renews layouts and graphics and leaves all data alone. Returns what the user must be told: a storage
// place that it could not lay out, and why.
QStringList Install(FileSystem& disk, const Clock& clock, const QString& source, const QString& home);

}  // namespace talo
