#pragma once

#include <QString>

#include <optional>

#include "schema/master.h"

namespace talo {

struct SettingsObjection {
    QString field;  // by its name in the table
    QString message;
};

// Why the value of that field cannot be stored, if it cannot.
std::optional<QString> ObjectionTo(const Settings& settings, const QString& field);

// The first field whose value cannot be stored, with the reason.
std::optional<SettingsObjection> CheckSettings(const Settings& settings);

// With only the server in use, the drive's field is hidden: an empty drive is stored as its default.
void CompleteHiddenDrive(Settings& settings);

}  // namespace talo
