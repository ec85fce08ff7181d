/*
 * Runs actions that write the books while their writes fail, and checks that the books are left
 * either as before or as after the whole action. Each Action gives the books to start from, the
 * keys to press and the text that reports success. Perform plays the keys and answers the boxes
 * that come up, gathering what was on the screen and noting errors in errorShown_. The test
 * collects a result and a state from each run and judges them together at the end, since the
 * finished state is known only from the last run.
 */
#include <QLabel>
#include <QPlainTextEdit>

#include "support/driver.h"
#include "support/judges.h"

// Each of the actions that write the books through its real form, with each of its writes failing in turn
// and the power cut at each of them.
namespace talo {
namespace {

enum class Books { Sample, Template, ForeignCurrencies };

struct Action {
    const char* name;
    Books books;
    // Steps divided by "|": "O:command" opens a form from the menu, "T:text" types, anything else are keys.
    const char* steps;
    // Shown when it succeeded; an action that says nothing succeeded when no error was shown.
    const char* successText = "";
    // Done first, once.
    const char* preparation = "";
    // The repair writes the books anew as they are.
    bool changesBooks = true;

    // GoogleTest prints the parameter through this operator, so a failure shows the action's name.
    friend std::ostream& operator<<(std::ostream& out, const Action& action) { return out << action.name; }
};

class FailingDisk : public FormTest, public testing::WithParamInterface<Action> {
protected:
    // Works the steps, says yes to every question and ignores every error. Returns all that was shown.
    QString Perform(const QString& steps) {
        QString shown;
        for (const QString& step : steps.split('|', Qt::SkipEmptyParts)) {
            if (step.startsWith("O:")) {
                Open(step.mid(2));
            } else if (step.startsWith("T:")) {
                // A key at a time, so that no key answers an error box
                for (const QChar key : step.mid(2)) {
                    Type(key);
                    if (IsErrorBox()) shown += Answered();
                }
            } else {
                for (const QString& key : step.split(' ')) {
                    // The boxes are answered after each key, because the next key would otherwise
                    // go to an open box.
                    Press(key);
                    shown += Answered();
                }
            }
            shown += Answered();
        }
        return shown;
    }

    QString Answered() {
        QString shown;
        // The screen is read before each answer, since the answer takes the box away and its text
        // with it. A success message that is followed by another box is therefore still found.
        do {
            shown += OnScreen();
        } while (GoOn());
        return shown;
    }

    QString OnScreen() {
        QString text;
        for (const auto* label : app().Screen().findChildren<QLabel*>()) text += label->text();
        for (const auto* box : app().Screen().findChildren<QPlainTextEdit*>()) text += box->toPlainText();
        return text;
    }

    bool IsErrorBox() {
        const auto* box = dynamic_cast<MessageBox*>(app().Screen().ActiveWindow());
        // Some errors are known by their title and others only by a line in the text that starts
        // with "Error: ".
        return box && (box->windowTitle().startsWith("Fehler Nr") || box->Text().contains("\nError: "));
    }

    bool GoOn() {
        const auto* box = dynamic_cast<MessageBox*>(app().Screen().ActiveWindow());
        if (box) {
            const bool error = box->windowTitle().startsWith("Fehler Nr");
            // Once set, this stays set for the rest of the run, even though later boxes may report
            // no error.
            errorShown_ = errorShown_ || IsErrorBox();
            // The low four bits hold the kind of buttons, and the other flags have to be masked
            // off before the comparison.
            const int buttons = static_cast<int>(box->Type()) & 0x0F;
            // The order matters: an error box is ignored and a warning with "ACHTUNG" confirmed
            // before the buttons are looked at. A box that has only "Error: " in its text counts
            // as an error but is answered by its buttons.
            Press(error                                           ? "I"
                  : box->Text().contains("ACHTUNG")               ? "O"
                  : buttons == static_cast<int>(MsgBox::YesNo)    ? "J"
                  : buttons == static_cast<int>(MsgBox::OkCancel) ? "O"
                                                                  : "Enter");
        } else if (clock.EndPause()) {
            // A pause is ended through the clock instead of being waited out. It counts as
            // progress, so Answered reads the screen once more.
            Run([] {});
        } else {
            return false;
        }
        return true;
    }

    void Prepare() {
        const Action& action = GetParam();
        switch (action.books) {
            case Books::Sample: LoadSample(); break;
            case Books::Template: LoadTemplate(); break;
            case Books::ForeignCurrencies: LoadForeignCurrencies(); break;
        }
        // With a date in this field the definitive transfer would ask whether it should be
        // repeated.
        db().EditFirma().vjabdat = {};
        db().Commit();
        Perform(action.preparation);
        // The action starts from a restarted program, with no form left open by the preparation.
        Restart();
    }

    // The file of the next year is noted separately, so that a run that created it differs from
    // one that did not.
    QByteArray State() { return Snapshot() + (files.Exists("E:\\F1270001.dbf") ? "next year" : ""); }

    bool errorShown_ = false;
};

TEST_P(FailingDisk, SuccessIsClaimedOnlyWhenTheBooksAreWhollyAfter) {
    Prepare();
    const QByteArray before = State();
    std::vector<std::pair<bool, QByteArray>> outcomes;
    ForEachFailingWrite(
        [&] {
            errorShown_ = false;
            // The exception tells ForEachFailingWrite that this run did not succeed. A missing
            // success text and an error on the way both count as failure.
            if (!Perform(GetParam().steps).contains(GetParam().successText) || errorShown_)
                throw Failure(ErrorNumber::WriteFailed, "no success", {});
        },
        [&](bool succeeded) {
            outcomes.emplace_back(succeeded, State());
            // Without a company record there are no loaded books to check, as after storing them.
            if (!db().firma.empty()) {
                EXPECT_THAT(Disagreements(db()), testing::IsEmpty());
            }
        });

    const QByteArray after = outcomes.back().second;  // of the run on a sound disk
    // If the action changed nothing, the states before and after would be equal and the comparison
    // below would prove little.
    EXPECT_TRUE(after != before || !GetParam().changesBooks) << "the action changes nothing";
    for (size_t run = 0; run < outcomes.size(); ++run) {
        const auto& [succeeded, state] = outcomes[run];
        // A run that claims success must have left the finished books. One that reports failure
        // may have left either state, but no mixture of the two.
        EXPECT_TRUE(state == after || (!succeeded && state == before))
            << "run " << run << (succeeded ? " succeeded" : " failed") << " and left "
            << (state == before  ? "the books before"
                : state == after ? "the books after"
                                 : "other books");
    }
    // At least one run must have failed, or no write was put to the test.
    EXPECT_LT(std::ranges::count(outcomes, true, &std::pair<bool, QByteArray>::first), std::ssize(outcomes));
}

// These keys are an action of their own and also the preparation for the deletion, which needs
// transfers to remove.
constexpr char kVatTransfer[] = "O:fr_mwst|T:\t\t\t\t\t\t \t\n";

INSTANTIATE_TEST_SUITE_P(
    , FailingDisk,
    testing::Values(
        Action{"Load", Books::Sample, "F2 2 Enter", "erfolgreich geladen"},
        Action{"Store", Books::Sample, "F3 Enter", "Datensicherung abgeschlossen!"},
        Action{"NextYear", Books::Sample, "Alt+J N Enter", "Soooo einfach"},
        Action{"Transfer", Books::Sample, "Alt+J V Up Alt+D", "Vorjahresabschluss übertragen."},
        Action{"Repair", Books::Sample, "Alt+X R Enter", "Alle Dateien wurden ersetzt!", "", false},
        Action{"Posting", Books::Template, "F4 Enter|T:\n\n6500\n1000\n5\n\n\n\n|Alt+V"},
        Action{"CollectivePosting", Books::Template,
               "F4|T:\t\n1000\n|T:\n\n3200\n100\n\n\nVerkauf\n|T:\n\n5000\n\n40\n\n\nLohn\n|Alt+V Esc"},
        Action{"JournalCell", Books::Sample, "O:f_buchen_edit|F7 Ctrl+Home|T:16.3.26\n"},
        Action{"ChartSave", Books::Sample, "O:f_kontenstamm|T:1020\n|Ctrl+E|T:Bank Neu|Ctrl+S"},
        Action{"ExchangeDifferences", Books::ForeignCurrencies,
               "Alt+B K Ctrl+E|T:1.1.26\n9|Ctrl+U Ctrl+E|T:30.6.\n1.2|Ctrl+S Enter",
               "Kursdifferenzen ausgebucht!"},
        Action{"VatTransfer", Books::Sample, kVatTransfer, "Verbuchen der MWST-Beträge abgeschlossen!"},
        Action{"VatTransferDeletion", Books::Sample, "O:fr_mwst|Alt+L", "MWST-Umbuchungen entfernt",
               kVatTransfer}),
    [](const auto& each) { return each.param.name; });

}  // namespace
}  // namespace talo
