#pragma once

#include <QString>

#include <utility>
#include <vector>

#include "platform/files/files.h"

namespace talo {

// Facts for support purposes, each with its label.
std::vector<std::pair<QString, QString>> SystemInformation(const Files& files, const QString& programFile);

}  // namespace talo
