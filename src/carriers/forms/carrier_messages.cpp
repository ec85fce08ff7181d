/*
 * Puts the questions and refusals that come before year files are read or written. True means that
 * the form may go on, be it because nothing stands against it or because the user insists.
 */
#include "carriers/forms/carrier_messages.h"

#include "carriers/year_files.h"
#include "platform/values/dates.h"
#include "platform/values/picture.h"

namespace talo {

bool RequireReadableDrive(Application& app, const QString& folder) {
    // A drive without a free byte, such as a full or read-only medium, can still be read.
    if (app.files.FreeSpace(folder) >= 0) return true;
    app.Msg("Zugriff auf den Datenträger misslungen! Vorgang wird abgebrochen!");
    return false;
}

bool ConfirmRightCarrier(Application& app) {
    const int year = app.db.Firma().bhjahr;
    const auto holds = [&](int wanted) {
        return HoldsYear(app.files, app.db.Master().CarrierRoot(), wanted, app.db.Firma().fnr);
    };
    // Either year will do: for 2024 a carrier with 2023 is accepted too, as it is when a new year
    // has not been stored there yet. The question comes up only if both are absent.
    return holds(year) || holds(year - 1) ||
           app.Ask("Keine gleichnamige Firma " + InPlaces(year, 4) + " oder " + InPlaces(year - 1, 4) +
                       " auf Speichermedium gefunden.\n"
                       "Falscher Mandant oder leeres Speichermedium?\n\nTrotzdem weiter?",
                   kCautiousQuestion, "TALO");
}

bool ConfirmOverwrite(Application& app, const OverwriteWording& wording) {
    // Has to come first, since the text below is made from the company row.
    if (app.db.firma.empty()) return true;
    const Company& company = app.db.Firma();

    QString text;
    for (const QString& line :
         QStringList{" ACHTUNG! ACHTUNG! ACHTUNG! ", wording.where, "",
                     InPlaces(company.fnr, 4) + ' ' + company.fname.trimmed(), company.fort.trimmed(), "",
                     wording.fate, "wenn Sie das Programm fortsetzen.", ""}) {
        text += Centred(line, 50) + '\n';
    }
    // Without a valid backup date there is no moment to name, so the caller's own warning takes
    // its place.
    text += company.backdat.isValid()
                ? "Alle Eingaben seit der letzten Datensicherung vom \n" + FormatDate(company.backdat) +
                      " um " + company.backtime + " Uhr sind dann verloren."
                : "  Eine Datensicherung scheint noch keine zu existieren.  \n" + wording.danger;
    app.Ding(3);
    return app.Ask(text, MsgBox::Question | MsgBox::OkCancel | MsgBox::SecondButton);
}

}  // namespace talo
