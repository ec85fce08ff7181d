/*
 * Rebuilds the account turnovers from the journal in a form, then runs the check unless accounts
 * were missing. Both entry functions share one path and differ in whether the rebuild starts by
 * itself or waits for OK.
 */
#include "carriers/forms/forms.h"
#include "carriers/reconstruction.h"
#include "frame/ctrls/frm.h"

namespace talo {
namespace {

class Frm_Reko : public frm {
public:
    Frm_Reko(Application& application, bool due)
        : frm(application, "f_fibu_reko", "TALO   Buchhaltung rekonstruieren"), due_(due) {
        SetHeading("Rekonstruktion der Buchhaltung auf Grund der Buchungen");
        SetBody({CompanyHeader(company_), progress_, lblResult});
        SetButtons({Add<cmd>({.name = "cmdOk"}, "OK", [this] { Reconstruct(); }).AsDefault(),
                    Add<cmdexit>({.name = "cmdExit"})});
    }

    // Read by the opener after the form has closed. It stays false when the form is left without a
    // run.
    bool lKtoFehlt = false;

private:
    void Shown() override {
        if (due_) Reconstruct();
    }

    void Reconstruct() {
        progress_.Clear();
        const bool complete = ReconstructTurnovers(db, progress_);
        // Committed even when accounts are missing: the turnovers of the accounts that do exist
        // are kept, and a repeated run starts again from zero.
        db.Commit();
        lKtoFehlt = !complete;
        // Logged for an incomplete run too, so the VAT deletion is then no longer the newest
        // action.
        app.LogW("Buchhaltung rekonstruieren");
        if (complete) {
            lblResult.ShowSuccess("Rekonstruktion erfolgreich abgeschlossen.");
            desktop_.Pause(500ms);
        } else {
            lblResult.ShowFailure("Fehlende Konti eröffnen und Rekonstruktion wiederholen.");
            desktop_.WaitForKey();
        }
        Close();
    }

    const bool due_;
    const Company company_ = db.Firma();
    edt& progress_ = Add<edt>({.name = "edtProgress"}, 53, 9);
    ResultLabel& lblResult = *new ResultLabel;
};

void Reconstruct(Application& app, bool due) {
    if (!app.RequireLoadedYear()) return;
    Frm_Reko form(app, due);
    form.Run();
    // With a missing account the check is skipped, since the user must first open that account and
    // repeat the run.
    if (!form.lKtoFehlt) app.Guard([&] { f_fibu_check(app); });
    // Left without a run after VAT bookings were deleted: whatever the opener had in mind is given up.
    if (app.LogR(kVatDeletionAction)) throw Abandoned();
}

}  // namespace

void f_fibu_reko(Application& app) { Reconstruct(app, false); }

void f_fibu_reko_due(Application& app) { Reconstruct(app, true); }

}  // namespace talo
