#pragma once

#include <QString>

#include <array>
#include <string_view>

#include "platform/tables/field.h"
#include "platform/values/text.h"

namespace talo {

// The one row of `master`: settings for all companies.
struct Settings {
    QString drive;        // letter of the data carrier
    bool onlyhd = false;  // work without a carrier
    QString altdrvloc;    // local storage folder
    QString altdrvsrv;    // server storage folder
    int monvoja = 0;      // months during which loading proposes the previous year
    int logdays = 0;      // days the log keeps its rows; 0 keeps all
    bool vojatext = false;
    QString owner;

    // Edited, but read by nothing.
    QString picbet, picnbet;
    int intcopy = 0;
    bool dispktowa = false;
    bool defktobez = false;

    // Booking-text abbreviations, stored as txta to txtz and txt0 to txt9.
    static constexpr std::string_view kAbbreviationKeys = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::array<QString, kAbbreviationKeys.size()> txt;
    // Risk texts of the annex, stored as rtxt1a to rtxt3b: the printed set and the alternative one.
    std::array<QString, 3> rtxta, rtxtb;

    QString Drive() const { return TextOr(drive, "A"); }
    QString CarrierRoot() const { return Drive() + ":\\"; }
    QString LocalFolder() const { return AsFolder(TextOr(altdrvloc, "C:\\vTALO\\DATEN\\")); }
    QString ServerFolder() const { return AsFolder(TextOr(altdrvsrv, "C:\\vTALO\\SRVDATEN\\")); }

    static const FieldList<Settings>& Fields();

private:
    // Spelt as settings and messages spell folders: "/x" is "\x\", on the application's drive.
    static QString AsFolder(const QString& text) {
        const QString folder = text.trimmed().replace('/', '\\');
        return folder.endsWith('\\') ? folder : folder + '\\';
    }
};

}  // namespace talo
