#pragma once

#include <QStringList>

#include "schema/database.h"

namespace talo {

void BackUpSettings(const Files& files, const Database& db);

// False when there is no backup. One that is damaged, holds no settings or holds settings that Save refuses
// fails, and the settings stay.
bool RestoreSettings(const Files& files, Database& db, QStringList& losses);

}  // namespace talo
