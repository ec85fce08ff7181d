#include <QLabel>
#include <QPlainTextEdit>

#include "support/driver.h"
#include "support/judges.h"

// Each of the big actions through its real form, with each of its writes failing in turn.
namespace talo {
namespace {

struct Action {
    const char* name;
    const char* keys;
    const char* successText;

    friend std::ostream& operator<<(std::ostream& out, const Action& action) { return out << action.name; }
};

class FailingDisk : public FormTest, public testing::WithParamInterface<Action> {
protected:
    // Presses the keys, says yes to every question and ignores every error. Returns all that was shown.
    QString Perform() {
        QString shown;
        for (const QString& key : QString(GetParam().keys).split(' ')) {
            Press(key);
            do {
                shown += OnScreen();
            } while (GoOn());
        }
        return shown;
    }

    QString OnScreen() {
        QString text;
        for (const auto* label : app().Screen().findChildren<QLabel*>()) text += label->text();
        for (const auto* box : app().Screen().findChildren<QPlainTextEdit*>()) text += box->toPlainText();
        return text;
    }

    bool GoOn() {
        const auto* box = dynamic_cast<MessageBox*>(app().Screen().ActiveWindow());
        if (box) {
            const bool asks = (static_cast<int>(box->Type()) & 0x0F) == static_cast<int>(MsgBox::YesNo);
            Press(box->windowTitle().startsWith("Fehler Nr") ? "I"
                  : box->Text().contains("ACHTUNG")          ? "O"
                  : asks                                     ? "J"
                                                             : "Enter");
        } else if (clock.EndPause()) {
            Run([] {});
        } else {
            return false;
        }
        return true;
    }

    QByteArray State() { return Snapshot() + (files.Exists("E:\\F1270001.dbf") ? "next year" : ""); }
};

TEST_P(FailingDisk, SuccessIsClaimedOnlyWhenTheBooksAreWhollyAfter) {
    LoadSample();
    db().EditFirma().vjabdat = {};
    db().Commit();
    const QByteArray before = State();
    std::vector<std::pair<bool, QByteArray>> outcomes;
    ForEachFailingWrite(
        [&] {
            if (!Perform().contains(GetParam().successText))
                throw Failure(ErrorNumber::WriteFailed, "no success text", {});
        },
        [&](bool succeeded) {
            outcomes.emplace_back(succeeded, State());
            if (!db().firma.empty()) {
                EXPECT_THAT(FailedChecks(db()), testing::IsEmpty());
            }
        });

    const QByteArray after = outcomes.back().second;  // of the run on a sound disk
    for (const auto& [succeeded, state] : outcomes)
        EXPECT_TRUE(state == after || (!succeeded && state == before));
    EXPECT_LT(std::ranges::count(outcomes, true, &std::pair<bool, QByteArray>::first), std::ssize(outcomes));
}

INSTANTIATE_TEST_SUITE_P(, FailingDisk,
                         testing::Values(Action{"Load", "F2 2 Enter", "erfolgreich geladen"},
                                         Action{"Store", "F3 Enter", "Datensicherung abgeschlossen!"},
                                         Action{"NextYear", "Alt+J N Enter", "Soooo einfach"},
                                         Action{"Transfer", "Alt+J V Up Alt+D",
                                                "Vorjahresabschluss übertragen."},
                                         Action{"Repair", "Alt+X R Enter", "Alle Dateien wurden ersetzt!"}),
                         [](const auto& each) { return each.param.name; });

}  // namespace
}  // namespace talo
