/*
 * Empties the log, the posting buffer and the report files, each by its own tick box. Nothing is
 * ticked at first, and the form stays open after a run, so that further boxes can be ticked and
 * run.
 */
#include "carriers/forms/forms.h"
#include "frame/ctrls/frm.h"
#include "frame/report_pages.h"

namespace talo {
namespace {

class Frm_Cleanup : public frm {
public:
    explicit Frm_Cleanup(Application& application) : frm(application, "f_cleanup", "TALO   Cleanup") {
        SetHeading("Aufräumen und reorganisieren");
        SetBody({Add<chk>({.name = "ChkLog"}, "Log-Datei leeren", Bind(log_)),
                 Add<chk>({.name = "ChkBuchtemp"}, "Temporäres Buchungsfile leeren", Bind(buffer_)),
                 Add<chk>({.name = "ChkReports"}, "Reportdateien leeren", Bind(reports_))});
        SetButtons({Add<cmd>({.name = "cmdAufraeumen"}, "&Aufräumen", [this] { CleanUp(); }),
                    Add<cmdexit>({.name = "cmdExit"})});
    }

private:
    void CleanUp() {
        if (log_) db.talog.Clear();
        if (buffer_) db.buchtemp.Clear();
        if (reports_) CleanReport(db);
        // One commit after all chosen steps; it runs even if no box is ticked.
        db.Commit();
    }

    bool log_ = false;
    bool buffer_ = false;
    bool reports_ = false;
};

}  // namespace

void f_cleanup(Application& app) { Frm_Cleanup(app).Run(); }

}  // namespace talo
