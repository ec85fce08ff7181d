/*
 * Runs the consistency tests as soon as the form is shown and writes each result beside its
 * question. The form is itself the Progress that CheckConsistency reports to, so Begin and End
 * step through the list while the tests run. The report returned at the end decides between the
 * success message and the advice.
 */
#include "carriers/consistency_check.h"
#include "carriers/forms/forms.h"
#include "frame/ctrls/frm.h"

namespace talo {
namespace {

constexpr size_t kTestInNormalWeight = 3;
constexpr int kWidestFailure = 36;

QStringList NumberedTests() {
    // As wide as a digit, so " 9" and "10" line up in a proportional font too.
    constexpr QChar kFigureSpace = u'\u2007';
    QStringList captions;
    for (const char* question : kConsistencyTests)
        captions << QString::number(captions.size() + 1).rightJustified(2, kFigureSpace) + "   " + question;
    return captions;
}

class Frm_Check : public frm, private Progress {
public:
    explicit Frm_Check(Application& application)
        : frm(application, "f_fibu_check", "TALO   Logischer Datencheck") {
        SetHeading("Logischer Datencheck", "Vorbereiten der Dateien für den Datencheck");
        SetBody({tests_.Arrange(), lblResult, advice_});
        SetButtons({Add<cmd>({.name = "cmdOk"}, "OK", [this] { Close(); }).AsDefault().AsCancel()});
        advice_.hide();
    }

private:
    void Shown() override {
        tests_.Reset();
        const CheckReport report = CheckConsistency(db, *this);
        if (report.Passed()) {
            lblResult.ShowSuccess("Gute Nachricht! Keine Fehler gefunden.");
            desktop_.Pause(500ms);
        } else {
            Advise(report.missingAccounts);
            // The form closes by itself afterwards, so the advice has to wait for a key; success
            // needs only a short pause.
            desktop_.WaitForKey();
        }
        Close();
    }

    void Begin(const QString&) override {
        // The files are prepared once the first test begins.
        if (auto* preparing = findChild<QLabel*>("lblRemark"); preparing && !preparing->text().isEmpty()) {
            // Fixing the present height first keeps the rows below from moving up when the text
            // goes.
            preparing->setMinimumHeight(preparing->height());
            preparing->clear();
        }
        tests_.Begin();
    }

    void End(const QString& failure) override {
        QLabel& result = tests_.End(TextOr(failure, "TEST OK"));
        look::SetColour(result, QPalette::WindowText, failure.isEmpty() ? look::kSuccess : look::kFailure);
        // Asked after tests_.End, so the count includes the test just finished: 3 is the one on
        // the opening balances of the balance sheet accounts, whose failure is coloured but not
        // bold.
        if (!failure.isEmpty() && tests_.Ended() != kTestInNormalWeight) look::SetBold(result);
    }

    // Called for every kind of failure, so the list of accounts may well be empty.
    void Advise(const std::vector<int>& missingAccounts) {
        QString missing = "Fehlende Konti: ";
        for (const int ktonr : missingAccounts) missing += InPlaces(ktonr, 4) + ' ';
        edtFehlend.Line(missing);
        lblResult.hide();
        advice_.show();
    }

    StepList tests_{app.results, NumberedTests(), "lblTest", kWidestFailure};
    ResultLabel& lblResult = *new ResultLabel;
    edt& edtFehlend = Add<edt>({.name = "edtFehlend"}, 80, 2);
    QWidget& advice_ = Pane({
        edtFehlend,
        BoldLabel("Irgendwer oder irgendwas hat irgendwann irgendwie irgendwelche Fehler gemacht, "
                  "darum will es jetzt einfach nicht mehr stimmen.\n"
                  "Doch keine Panik, sondern Problem wie folgt lösen:"),
        "1) Daten auf leeren Datenträger ablegen  2) Gleiche Daten wieder laden  3) Fibu rekonstruieren",
    });
};

}  // namespace

void f_fibu_check(Application& app) {
    if (!app.RequireLoadedYear()) return;
    // Comes before the tests, which read the chart, and is committed even if the result account
    // turns out to be missing below.
    CompleteCurrencyCodes(app.db.konti);
    app.db.konti.Commit();
    if (app.db.konti.Find(app.db.Firma().erfktobi)) return Frm_Check(app).Run();
    app.Msg("Bitte erst Kontenplan testen.");
}

}  // namespace talo
