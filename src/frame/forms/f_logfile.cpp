#include "frame/ctrls/frm.h"
#include "frame/forms/forms.h"
#include "frame/log.h"

namespace talo {
namespace {

class Frm_Logfile : public frm {
public:
    explicit Frm_Logfile(Application& application) : frm(application, "f_logfile", "TALO   Log-Datei") {
        auto& grid =
            Add<grd>({.name = "grdLog", .usable = Usable::Never}, log_,
                     std::vector{
                         FieldColumn(log_, &LogEntry::datum, {.label = "Datum"}),
                         FieldColumn(log_, &LogEntry::zeit, {.label = "Zeit"}),
                         FieldColumn(log_, &LogEntry::action, {.label = "ausgeführte Aktion", .width = 56}),
                         FieldColumn(log_, &LogEntry::fnr, {.label = "FNr"}),
                         FieldColumn(log_, &LogEntry::fname, {.label = "Firmaname", .width = 36}),
                     },
                     22);
        SetHeading("Log-Datei");
        SetBody({grid});
        SetButtons({Add<cmdexit>({.name = "cmdExit"}, [this] { PurgeAndClose(); })});
        log_.GoBottom();
    }

private:
    void PurgeAndClose() {
        PurgeLog(db.talog, app.clock.Today(), db.Master().logdays);
        db.talog.Commit();
        Close();
    }

    Cursor<LogEntry>& log_ = OpenExclusively(db.talog);
};

}  // namespace

void f_logfile(Application& app) { Frm_Logfile(app).Run(); }

}  // namespace talo
