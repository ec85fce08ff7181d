#include "carriers/consistency_check.h"
#include "carriers/forms/forms.h"
#include "frame/ctrls/frm.h"

namespace talo {
namespace {

constexpr size_t kTestInNormalWeight = 3;

class Frm_Check : public frm {
public:
    Frm_Check(Application& application, CheckReport report)
        : frm(application, "f_fibu_check", "TALO   Logischer Datencheck"), report_(std::move(report)) {
        SetHeading("Logischer Datencheck", "Vorbereiten der Dateien für den Datencheck");
        SetBody({Results(), report_.Passed() ? GoodNews() : Advice()});
        SetButtons({Add<cmd>({.name = "cmdOk"}, "OK", [this] { Close(); }).AsDefault().AsCancel()});
    }

private:
    Item Results() const {
        std::vector<std::vector<Item>> rows;
        for (const auto& [question, failure] : report_.tests) {
            const size_t number = rows.size() + 1;
            QLabel& result = lbl(TextOr(failure, "TEST OK"), "lblTest" + QString::number(number));
            look::SetColour(result, QPalette::WindowText,
                            failure.isEmpty() ? look::kSuccess : look::kFailure);
            if (!failure.isEmpty() && number != kTestInNormalWeight) look::SetBold(result);
            rows.push_back({QString::number(number), question, result});
        }
        return Matrix(rows);
    }

    static Item GoodNews() {
        auto& result = *new ResultLabel;
        result.ShowSuccess("Gute Nachricht! Keine Fehler gefunden.");
        return result;
    }

    Item Advice() {
        QString missing = "Fehlende Konti: ";
        for (const int ktonr : report_.missingAccounts) missing += InPlaces(ktonr, 4) + ' ';
        auto& box = Add<edt>({.name = "edtFehlend"}, 80, 2);
        box.Line(missing);
        return Column(
            {box,
             BoldLabel(
                 "Irgendwer oder irgendwas hat irgendwann irgendwie irgendwelche Fehler gemacht, darum will "
                 "es "
                 "jetzt einfach nicht mehr stimmen.\nDoch keine Panik, sondern Problem wie folgt lösen:",
                 "lblResult"),
             "1) Daten auf leeren Datenträger ablegen  2) Gleiche Daten wieder laden  3) Fibu "
             "rekonstruieren"});
    }

    void Shown() override {
        if (report_.Passed()) {
            desktop_.Pause(500ms);
        } else {
            desktop_.WaitForKey();
        }
        Close();
    }

    const CheckReport report_;
};

}  // namespace

// The tests take milliseconds even on a full journal, so the form opens with their results.
void f_fibu_check(Application& app) {
    if (!app.RequireLoadedYear()) return;
    CompleteCurrencyCodes(app.db.konti);
    app.db.konti.Commit();
    if (app.db.konti.Find(app.db.Firma().erfktobi)) return Frm_Check(app, CheckConsistency(app.db)).Run();
    app.Msg("Bitte erst Kontenplan testen.");
}

}  // namespace talo
