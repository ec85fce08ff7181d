/*
 * Brings the internal copy of the last loaded company-year back into the working tables. The user
 * first gives up what is loaded, then sees the company named in the copy and confirms with OK.
 */
#include "carriers/forms/carrier_messages.h"
#include "carriers/forms/forms.h"
#include "carriers/load.h"
#include "frame/ctrls/frm.h"

namespace talo {
namespace {

class Frm_Ladalt : public frm {
public:
    Frm_Ladalt(Application& application, Company copy)
        : frm(application, "f_fibu_ladalt", "TALO   Buchhaltungsdaten laden"), copy_(std::move(copy)) {
        SetHeading("Alte Buchhaltungsdaten laden",
                   "Zuletzt geladene Buchhaltung wieder in den Arbeitsbereich laden");
        SetBody({CompanyHeader(copy_), progress_, lblResult});
        SetButtons(
            {Add<cmd>({.name = "cmdLaden"}, "OK", [this] { Reload(); }), Add<cmdexit>({.name = "cmdExit"})});
    }

private:
    void Reload() {
        progress_.Clear();
        QStringList losses;
        ReloadInternalCopy(app.files, db, progress_, losses);
        app.AppendLogRow("Daten ab HD laden");
        // The log row is appended before this, so it is committed together with the reloaded data.
        // If reloading throws, neither is reached.
        db.Commit();
        app.SetAktFirma();
        app.ReportLosses(losses);
        lblResult.ShowSuccess(kLoadSucceeded);
        Refresh();
        desktop_.Pause(1s);
        Close();
        // The reloaded year may be kept in another currency than `devisen`. Guarded separately,
        // because the load is already committed by now.
        app.Guard([this] { f_devisen(app); });
    }

    const Company copy_;
    edt& progress_ = Add<edt>({.name = "edtProgress"}, kCarrierStepWidth, 4);
    ResultLabel& lblResult = *new ResultLabel;
};

}  // namespace

void f_fibu_ladalt(Application& app) {
    const OverwriteWording wording{
        "Im Arbeitsspeicher hat es noch Daten-Files von:", "Diese Daten werden endgültig überschrieben,",
        "  Die Gefahr, Daten zu verlieren, ist relativ gross!     "};
    if (!ConfirmOverwrite(app, wording)) return;
    const QStringList copies = YearFiles::InternalCopies().Version(1);
    // A single missing file is enough to refuse, so a year is not reloaded in part.
    if (std::ranges::all_of(copies, [&](const QString& path) { return app.files.Exists(path); })) {
        // Relies on the company file being the first in the list of copies.
        return Frm_Ladalt(app, ReadCompanyFile(app.files, copies.front()).front()).Run();
    }
    app.Msg("Es sind keine Kopien vorhanden.\nWie sollen denn so Daten geladen werden können?");
}

}  // namespace talo
