/*
 * Asks for place, year and company number and loads that company-year into the working tables. A
 * refusal leaves the form open for another try; a load that went through, even with problems, is
 * logged and committed before the form closes and the currency switch is offered.
 */
#include "carriers/forms/carrier_messages.h"
#include "carriers/forms/forms.h"
#include "carriers/load.h"
#include "frame/ctrls/frm.h"

namespace talo {
namespace {

// Numbered from 1 in the order of the options. The remarks and `folders_` must keep that order,
// since Load takes the value less one as index: Carrier is 2 and finds folder 1.
enum class Source { Server = 1, Carrier, Local };

class Frm_Laden : public frm {
public:
    explicit Frm_Laden(Application& application)
        : frm(application, "f_fibu_laden", "TALO   Buchhaltungsdaten laden") {
        opgSource.SetRemarks({"Serverdaten", "Diskette / Memorystick", "Lokale Daten"});
        // The year is preset well as a rule, so a chosen place goes on to the number.
        opgSource.KeyPress = [this](const Key& key) {
            if (!key.IsEnter()) return false;
            // If the current field refuses to be left, the focus stays; the key counts as handled
            // either way.
            if (LeaveCurrent(Leave::Enter)) SetFocus(txtFnr);
            return true;
        };
        txtJahr.Valid = [this] {
            // Years further back than last year are sought on the server. In 2025, 2023 gives 2024
            // < 2025 and switches, while 2024 leaves the choice alone.
            if (request_.year + 1 < app.clock.Today().year()) source_ = Source::Server;
            return true;
        };
        SetHeading("TALO-Buchhaltungsdaten laden");
        SetBody({Group("Die zu ladenden Daten befinden sich auf:", {opgSource}), Labelled({txtJahr, txtFnr}),
                 progress_, lblResult});
        SetButtons({cmdLaden.AsDefault(), cmdExit});
        SetFocus(txtFnr);
    }

private:
    void Load() {
        // Looked up only now, as the choice can change until OK is pressed.
        request_.folder = folders_.at(static_cast<int>(source_) - 1);
        if (!RequireReadableDrive(app, request_.folder)) return;
        if (request_.fnr == 0) return Stop("Firmanummer fehlt, so kann TALO nichts finden!");

        progress_.Clear();
        progress_.Line("Daten laden wird vorbereitet...\n");
        QStringList losses;
        const LoadOutcome outcome = LoadYear(app.files, db, request_, progress_, losses);
        // This outcome and the next return before the log row and the commit.
        if (outcome == LoadOutcome::NotFound) return Stop("TALO kann die verlangten Daten nicht finden.");
        if (outcome == LoadOutcome::NotOurs)
            return Stop("Das ist kein TALO-Datenträger. Vorgang wird abgebrochen!");

        // The log row goes with the load's own commit: one action, one round of syncs.
        app.AppendLogRow("Fibu-Daten laden - " + request_.folder);
        db.Commit();
        app.SetAktFirma();
        app.ReportLosses(losses);
        ShowOutcome(outcome);
        Close();
        app.Guard([this] { f_devisen(app); });
    }

    void ShowOutcome(LoadOutcome outcome) {
        // Both buttons go, so that no second load or exit can be clicked while the result is on
        // display.
        cmdLaden.hide();
        cmdExit.hide();
        Refresh();
        if (outcome == LoadOutcome::Loaded) {
            lblResult.ShowSuccess(kLoadSucceeded);
            desktop_.Pause(1s);
        } else {
            // The data have been committed in this case too, so the user must acknowledge the
            // message with a key.
            lblResult.ShowFailure("Beim Laden der Daten sind Probleme aufgetaucht!");
            desktop_.WaitForKey();
        }
    }

    void Stop(const QString& message) {
        progress_.Clear();
        Refuse(message, txtFnr);
    }

    // Members are initialised in the order of declaration: folders, source and request must stand
    // before the controls that are built from them or bound to them.
    const QStringList folders_{db.Master().ServerFolder(), db.Master().CarrierRoot(),
                               db.Master().LocalFolder()};
    // Installations that work without a carrier start with the server instead.
    Source source_ = db.Master().onlyhd ? Source::Server : Source::Carrier;
    LoadRequest request_{{}, ProposedYear(db.Master(), app.clock.Today())};

    OptionGroup& opgSource = Add<OptionGroup>({.name = "opgSource"}, folders_, Bind(source_));
    txtcolor& txtJahr = Add<txtcolor>({.name = "txtJahr", .label = "Buchhaltungsjahr", .picture = "9999"},
                                      Bind(request_.year));
    txtcolor& txtFnr =
        Add<txtcolor>({.name = "txtFnr", .label = "Firma-Nummer", .picture = "9999"}, Bind(request_.fnr));
    edt& progress_ = Add<edt>({.name = "edtProgress"}, kCarrierStepWidth, 6);
    ResultLabel& lblResult = *new ResultLabel;
    cmd& cmdLaden = Add<cmd>({.name = "cmdLaden"}, "OK", [this] { Load(); });
    cmd& cmdExit = Add<cmdexit>({.name = "cmdExit"});
};

}  // namespace

void f_fibu_laden(Application& app) {
    const OverwriteWording wording{
        "Auf der Harddisk hat es noch Daten-Files von:", "Diese Daten werden überschrieben,",
        "  Achtung, Gefahr von Datenverlust!                      "};
    if (ConfirmOverwrite(app, wording)) Frm_Laden(app).Run();
}

}  // namespace talo
