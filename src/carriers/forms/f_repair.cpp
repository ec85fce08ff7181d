/*
 * Replaces the working files with intact ones while keeping loaded data and settings. The form
 * asks first, then leaves the work to RepairTables, commits its result and reports what was lost.
 */
#include "carriers/forms/forms.h"
#include "carriers/repair.h"
#include "frame/ctrls/frm.h"

namespace talo {
namespace {

class Frm_Repair : public frm {
public:
    explicit Frm_Repair(Application& application) : frm(application, "f_repair", "TALO reparieren") {
        SetHeading("Arbeitsdateien reparieren", {}, Pictures::Hidden);
        SetBody({Add<cmd>({.name = "Cmd_Replace"},
                          "Alle Arbeitsdateien durch intakte Standarddateien ersetzen (geladene Daten und "
                          "eigene Einstellungen bleiben erhalten)",
                          [this] { Replace(); })});
        SetButtons({Add<cmdexit>({.name = "cmdExit"})});
    }

private:
    void Replace() {
        // A refusal returns before any table is touched, and the form stays open.
        if (!app.Ask(
                "Alle Arbeitsdateien durch intakte Standarddateien ersetzen (geladene Daten beibehalten)?",
                kCautiousQuestion, "TALO-Maintenance")) {
            app.Msg("Modul abgebrochen. Keine Dateien verändert!");
            return;
        }
        // Also true for a damaged company table, which may still hold a year.
        if (MayHoldYear(db))
            app.Msg("Geladene Daten zwischenspeichern und anschliessend wieder zurücklesen!");
        // RepairTables leaves replaced rows pending, so the commit must follow before success is
        // reported. The findings are kept until then and shown afterwards.
        const QStringList findings = RepairTables(app.files, db);
        db.Commit();
        app.SetAktFirma();
        if (app.spdatdrv.isEmpty()) app.spdatdrv = db.Master().CarrierRoot();  // the start could not read it
        app.ReportLosses(findings);
        app.Msg("Alle Dateien wurden ersetzt!");
        Close();
    }
};

}  // namespace

void f_repair(Application& app) { Frm_Repair(app).Run(); }

}  // namespace talo
