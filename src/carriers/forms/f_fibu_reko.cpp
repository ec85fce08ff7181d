#include "carriers/forms/forms.h"
#include "carriers/reconstruction.h"
#include "frame/ctrls/frm.h"

namespace talo {
namespace {

class Frm_Reko : public frm {
public:
    explicit Frm_Reko(Application& application)
        : frm(application, "f_fibu_reko", "TALO   Buchhaltung rekonstruieren") {
        SetHeading("Rekonstruktion der Buchhaltung auf Grund der Buchungen");
        SetBody({CompanyHeader(company_), progress_, lblResult});
        SetButtons({Add<cmd>({.name = "cmdOk"}, "OK", [this] { Reconstruct(); }).AsDefault(),
                    Add<cmdexit>({.name = "cmdExit"})});
    }

    bool lKtoFehlt = false;

private:
    void Reconstruct() {
        progress_.Clear();
        const bool complete = ReconstructTurnovers(db, progress_);
        db.Commit();
        lKtoFehlt = !complete;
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

    const Company company_ = db.Firma();
    edt& progress_ = Add<edt>({.name = "edtProgress"}, 53, 9);
    ResultLabel& lblResult = *new ResultLabel;
};

}  // namespace

void f_fibu_reko(Application& app) {
    if (!app.RequireLoadedYear()) return;
    Frm_Reko form(app);
    form.Run();
    if (!form.lKtoFehlt) app.Guard([&] { f_fibu_check(app); });
    // Left without a run after VAT bookings were deleted: whatever the opener had in mind is given up.
    if (app.LogR(kVatDeletionAction)) throw Abandoned();
}

}  // namespace talo
