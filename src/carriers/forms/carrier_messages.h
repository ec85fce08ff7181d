#pragma once

#include "frame/shell/application.h"

// What the forms that read and write year files have in common.
namespace talo {

constexpr int kCarrierStepWidth = 62;
constexpr char kLoadSucceeded[] = "Alle erforderlichen Daten sind erfolgreich geladen worden!";

// Tells the user when the drive of `folder` cannot be read.
bool RequireReadableDrive(Application& app, const QString& folder);

// True when the carrier holds the loaded company-year or the one before it, or the user goes on all the same.
bool ConfirmRightCarrier(Application& app);

// The lines in which the warnings before overwriting the working tables differ.
struct OverwriteWording {
    QString where;
    QString fate;
    QString danger;
};

// True when nothing is loaded, or the user gives it up.
bool ConfirmOverwrite(Application& app, const OverwriteWording& wording);

}  // namespace talo
