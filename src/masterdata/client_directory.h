#pragma once

#include <functional>

#include "schema/database.h"

namespace talo {

struct ClientDirectory {
    std::vector<Company> clients;  // by company number
    QStringList passedOver;        // for each file that is no company file, its name and what is wrong
};

// Writes the table `kunden` anew from the newest company files of this year; talo.ini names both folders.
// `reading` is told each file's name. When the year files cannot be reached, the old table stays.
ClientDirectory BuildClientDirectory(const Files& files, const Settings& settings, QDate today,
                                     const std::function<void(const QString&)>& reading);

}  // namespace talo
