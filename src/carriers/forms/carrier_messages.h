#pragma once

#include "frame/shell/application.h"

// What the forms that load and store have in common.
namespace talo {

constexpr int kCarrierStepWidth = 62;
constexpr char kLoadSucceeded[] = "Alle erforderlichen Daten sind erfolgreich geladen worden!";

// Tells the user when the drive of `folder` cannot be read.
bool RequireReadableDrive(Application& app, const QString& folder);

// The lines in which the warnings before overwriting the working tables differ.
struct OverwriteWording {
    QString where;
    QString fate;
    QString danger;
};

// True when nothing is loaded, or the user gives it up.
bool ConfirmOverwrite(Application& app, const OverwriteWording& wording);

}  // namespace talo
