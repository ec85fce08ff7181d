/*
 * Runs the chart test and shows its progress as a list of steps. The form hands itself to
 * TestChart as the Progress, so Begin, End and Line are called back while Test is still waiting
 * for the result. Findings gather in findings_ and reach Edt1 in one piece once the test is over.
 * A passed test waits for a key and closes the form; a failed one leaves it open, with the arrow
 * and page keys sent on to Edt1.
 */
#include "frame/ctrls/frm.h"
#include "masterdata/chart_check.h"
#include "masterdata/forms/chart_guard.h"
#include "masterdata/forms/forms.h"

namespace talo {
namespace {

class Frm_Kontenplan_Testen : public frm, private Progress {
public:
    explicit Frm_Kontenplan_Testen(Application& application)
        : frm(application, "f_kontenplan_testen", "TALO   Kontenplan testen") {
        look::SetColour(lblCheckOK, QPalette::WindowText, look::kSuccess);
        SetHeading("Kontenplan testen");
        SetBody({steps_.Arrange(), Edt1});
        SetButtons({lblCheckOK, CmdChk.AsDefault(), CmdExit});

        lblCheckOK.hide();
    }

private:
    void Test() {
        steps_.Reset();
        findings_.clear();
        const bool passed = TestChart(db, *this);
        db.Commit();
        Edt1.Line(findings_.join('\n'));
        // One run per opening of the form: the button goes out of use here, and the default for
        // Enter moves from it to CmdExit.
        CmdChk.setEnabled(false);
        SetFocus(CmdExit.AsDefault());
        if (!passed) return;
        lblCheckOK.show();
        desktop_.WaitForKey("Weiter mit beliebiger Taste");
        Close();
    }

    void Begin(const QString&) override { steps_.Begin(); }
    void End(const QString&) override { look::SetBold(steps_.End("erledigt")); }

    // The box repaints for each line that it is given, and there can be thousands.
    void Line(const QString& text) override { findings_ << text; }

    // The findings can be read without the mouse.
    bool KeyPress(const Key& key) override {
        const bool scrolls =
            key.Is(Qt::Key_Up) || key.Is(Qt::Key_Down) || key.Is(Qt::Key_PageUp) || key.Is(Qt::Key_PageDown);
        if (scrolls) key.SendTo(Edt1);
        return scrolls;
    }

    StepList steps_{app.results, {kChartTestSteps.begin(), kChartTestSteps.end()}, "lblStatus", 10};
    QStringList findings_;

    edt& Edt1 = Add<edt>({.name = "Edt1"}, 96, 16);
    QLabel& lblCheckOK = BoldLabel("Gute Nachricht! Keine Fehler gefunden.", "lblCheckOK");
    cmd& CmdChk = Add<cmd>({.name = "CmdChk"}, "OK", [this] { Test(); });
    cmdexit& CmdExit = Add<cmdexit>({.name = "CmdExit"});
};

}  // namespace

void f_kontenplan_testen(Application& app) {
    if (RequireAccounts(app)) Frm_Kontenplan_Testen(app).Run();
}

}  // namespace talo
