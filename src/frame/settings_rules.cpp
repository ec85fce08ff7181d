/*
 * Holds the limits for four settings in one table of rules, each with the message for the user.
 * ObjectionTo tests a single field and CheckSettings the whole record, so both judge a value
 * alike. CompleteHiddenDrive is to be called before a check, since an empty drive breaks its rule.
 */
#include "frame/settings_rules.h"

#include <array>
#include <functional>

namespace talo {
namespace {

struct Rule {
    // Must match the name that callers pass to ObjectionTo, letter for letter.
    const char* field;
    std::function<bool(const Settings&)> holds;
    const char* message;
};

// Built once, on the first call. The order matters: CheckSettings reports the first broken rule,
// so a bad drive is named before bad logdays. The array's size has to grow with a new rule.
const std::array<Rule, 4>& Rules() {
    static const std::array<Rule, 4> rules{{
        {"drive",
         [](const Settings& s) { return s.drive.size() == 1 && s.drive[0] >= u'A' && s.drive[0] <= u'Z'; },
         "Bitte einen Laufwerkbuchstaben von A bis Z eingeben."},
        {"monvoja", [](const Settings& s) { return 0 <= s.monvoja && s.monvoja <= 12; },
         "Bitte 0 bis 12 Monate eingeben."},
        {"intcopy", [](const Settings& s) { return 1 <= s.intcopy && s.intcopy <= 9; },
         "Bitte 1 bis 9 Kopien eingeben."},
        {"logdays", [](const Settings& s) { return s.logdays >= 0; },
         "Bitte 0 oder mehr Tage eingeben. Mit 0 bleiben alle Log-Daten gespeichert."},
    }};
    return rules;
}

}  // namespace

// A field without a rule gets no objection.
std::optional<QString> ObjectionTo(const Settings& settings, const QString& field) {
    for (const Rule& rule : Rules()) {
        if (field == rule.field && !rule.holds(settings)) return QString(rule.message);
    }
    return std::nullopt;
}

std::optional<SettingsObjection> CheckSettings(const Settings& settings) {
    for (const Rule& rule : Rules()) {
        if (!rule.holds(settings)) return SettingsObjection{rule.field, rule.message};
    }
    return std::nullopt;
}

void CompleteHiddenDrive(Settings& settings) {
    // A drive that is already filled in stays, even a wrong one, for the check to refuse.
    if (settings.onlyhd && settings.drive.isEmpty()) settings.drive = settings.Drive();
}

}  // namespace talo
