#include "reports/forms/print_form.h"

#include "frame/forms/preview.h"
#include "frame/report_document.h"
#include "frame/roll_up.h"

namespace talo {

VersionFields::VersionFields(Form& form, const QString& caption, bool& wanted, QDate& date)
    : wanted_(wanted),
      chkVersDatum(form.Add<chk>({.name = "chkVersDatum"}, caption, Bind(wanted))),
      txtVersDatum(form.Add<txtcolor>({.name = "txtVersDatum", .anyYear = true}, Bind(date))) {
    chkVersDatum.Changed = [&] { date = wanted ? form.app.clock.Today() : QDate(); };
}

cmd& PrintForm::AddPrintButtons(std::function<void()> print) {
    cmd& button = Add<cmdprint>({.name = "CmdPrint"}, std::move(print)).AsDefault();
    DefaultFromEveryField();  // a printout shows its preview first and changes no figure
    SetButtons({button, Add<cmdexit>({.name = "CmdExit"})});
    return button;
}

void PrintForm::RollUp() {
    if (!CalcBilanz(db)) app.Msg(WhyNoRollUp(db).value(), MsgBox::Warning);
}

void PrintForm::PrintReport(const QString& layoutName, const QString& logAction) {
    if (db.tr_report.empty()) {
        app.Msg(kNothingToPrint);
        CommitWithLog(logAction);
        return;
    }
    PrintReport(layoutName, logAction, ReportDocument(db, app.sappcaption));
}

void PrintForm::PrintReport(const QString& layoutName, const QString& logAction, const Document& document) {
    // The report's files are written while it is still being built, so that no key waits for them once the
    // preview shows. They are expendable: the preview does not depend on them.
    app.Guard([&] { db.Commit({&db.tr_report, &db.tr_report_detail}); });
    Preview(app, layoutName, document);
    CommitWithLog(logAction);
}

void PrintForm::CommitWithLog(const QString& logAction) {
    app.Guard([&] {
        app.AppendLogRow(logAction);
        db.Commit();
    });
}

}  // namespace talo
