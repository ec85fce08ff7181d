/*
 * Drives the program with random keys, typed text and clicks and checks that it neither crashes
 * nor shows an error box about its own workings. One fixture holds the random engine and turns a
 * draw into an action. The parameterised suite reopens its form command whenever no window is
 * left, while the second suite scatters the same actions over whole bookings and then compares the
 * books. The actions share one engine, so adding or dropping a draw shifts what follows in the
 * run.
 */
#include <QApplication>

#include <random>

#include "commands.h"
#include "support/driver.h"
#include "support/judges.h"

namespace talo {
namespace {

// TALO_RANDOM_SEED and TALO_RANDOM_STEPS make for other and longer runs.
int FromEnvironment(const char* name, int fallback) {
    // A variable that is set but holds no number gives 0, not the fallback.
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

std::vector<std::string> FormCommands() {
    std::vector<std::string> names;
    for (const auto& [name, command] : AllCommands()) {
        if (name.startsWith('f', Qt::CaseInsensitive) && name != "FEMO") names.push_back(name.toStdString());
    }
    return names;
}

class RandomInput : public FormTest, public testing::WithParamInterface<std::string> {
protected:
    // Repeating a word in the list raises its share: in "J J J O N" the J comes up in three draws
    // of five.
    QString Pick(const QString& choices) {
        const QStringList all = choices.split(' ');
        return all[static_cast<qsizetype>(random_() % all.size())];
    }

    // One draw from 0 to 99 runs down rising limits, so each share is the gap to the limit before:
    // Enter gets 30 in 100, typed text 20, and the last 10 go to a click if a window is active.
    void Step() {
        const unsigned kind = random_() % 100;
        if (kind < 30) return Enter();
        if (kind < 50)
            return Type(Pick("1000 1020 1021 2979 3200 6500 1990 9999 0 -1 1 99 12.5 999999999.99 9999999999 "
                             "31.12.2026 1.1.1 2026 .m .3 A R ä \" g") +
                        Pick("\n \n \t x"));
        if (kind < 65)
            return Press(
                Pick("Tab Tab Shift+Tab Up Down Down Left Right PgUp PgDown Home End Space Space Del "
                     "Backspace F2 F4 F6 F12 Ctrl+Tab"));
        if (kind < 75) return Press("Ctrl+" + Pick("N N E E S S U D F K Home End PgUp PgDown A V Z"));
        if (kind < 82) return Press(Pick("J J J O N"));
        if (kind < 86) return Press("Alt+" + Pick("V V V A B E F K L M P R S T Z"));
        if (kind < 88) return Escape();
        if (kind < 90) return EndAnyPause();
        if (Window* window = app().Screen().ActiveWindow()) {
            // Mostly on something that can be clicked.
            QList<QWidget*> widgets = window->findChildren<QWidget*>();
            // Dropping widgets of empty size also keeps the remainders by width and height below
            // from dividing by zero.
            widgets.removeIf([](const QWidget* widget) {
                return !widget->isVisible() || widget->isWindow() || widget->size().isEmpty();
            });
            QWidget& target = *widgets[static_cast<qsizetype>(random_() % widgets.size())];
            ClickAt(target, QPoint(static_cast<int>(random_() % target.width()),
                                   static_cast<int>(random_() % target.height())));
        }
    }

    void EndAnyPause() {
        clock.EndPause();
        Run([] {});
    }

    // An error box may tell of a drive or file that is not there, but never of the program's own insides.
    void JudgeBox() {
        const auto* box = dynamic_cast<MessageBox*>(app().Screen().ActiveWindow());
        if (!box || !(box->windowTitle().startsWith("Fehler Nr") || box->Text().contains("\nError: ")))
            return;
        EXPECT_TRUE(box->Text().contains(QRegularExpression("nicht erreichbar|nicht vorhanden")))
            << box->Text();
        Escape();
    }

    // gtest builds a new fixture for each test, so each form command starts from the same seed.
    std::mt19937 random_{static_cast<unsigned>(FromEnvironment("TALO_RANDOM_SEED", 1))};
};

TEST_P(RandomInput, NeverCrashesOrPuzzles) {
    UseFullMenu();
    const int steps = FromEnvironment("TALO_RANDOM_STEPS", 400);
    for (int step = 0; step < steps && !HasFailure(); ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step << " in " << Top() << " at " << Focus());
        if (HasEnded()) Restart();
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        if (app().Screen().Windows().empty()) {
            if (db().firma.empty()) LoadSample();
            Open(QString::fromStdString(GetParam()));
        }
        Step();
        JudgeBox();
    }
    Restart();
    for (const TableBase* table : db().Tables()) EXPECT_NO_THROW(table->size()) << table->Name();
}
INSTANTIATE_TEST_SUITE_P(, RandomInput, testing::ValuesIn(FormCommands()),
                         [](const auto& each) { return each.param; });

// Whole bookings, each disturbed by a few random keys and clicks somewhere on the way.
using DisturbedEntry = RandomInput;

// TEST_F sets no parameter, so Step and the other helpers used here must do without GetParam.
TEST_F(DisturbedEntry, NeverUnbalancesTheBooks) {
    LoadTemplate();
    // The default of 400 steps makes 50 rounds, the even ones single and the odd ones collective
    // bookings.
    for (int round = 0; round < FromEnvironment("TALO_RANDOM_STEPS", 400) / 8 && !HasFailure(); ++round) {
        const bool collective = round % 2 == 1;
        Press("F4");
        Type(collective ? "\t\n" + Pick("1020 1021 6500") + '\n' : "\n");
        QStringList fields{"", "", Pick("1000 1021 4200"), collective ? Pick("0 12") : Pick("1021 2000 3200"),
                           "47.5"};
        fields += QStringList(5, "");
        // Five values and five blanks, gone through twice, make 20 entries. After each one a
        // random step follows with a chance of one in ten, and again as long as the chance holds.
        for (const QString& typed : fields + fields) {
            Type(typed + '\n');
            while (random_() % 10 == 0 && !HasEnded()) Step();
            JudgeBox();
        }
        Press(collective ? "Ctrl+S Alt+V Esc J" : "Ctrl+S Alt+V J");
        JudgeBox();
        Restart();
        if (db().firma.empty()) LoadTemplate();
        // An empty date is the one fault that the user may insist on.
        EXPECT_THAT(Disagreements(db()).filter(QRegularExpression("(?<!: no date)$")), testing::IsEmpty())
            << "round " << round;
    }
    EXPECT_GT(db().buch.size(), 10) << "hardly anything was posted";
}

}  // namespace
}  // namespace talo
