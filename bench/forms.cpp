#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>

#include <cstdio>

#include "big_books.h"
#include "carriers/forms/carrier_messages.h"
#include "carriers/year_files.h"
#include "commands.h"
#include "frame/status_text.h"

// What the user waits for through the real forms, each run a process of its own as the program is after its
// start: from the key until the form has said its last word on the painted screen.

namespace talo {
namespace {

using namespace std::chrono_literals;

// Seconds from `act` until `shown` holds at a wait of the program, with the screen painted for it.
double SecondsUntilShown(Application& app, const std::function<void()>& act,
                         const std::function<bool()>& shown, const QElapsedTimer& timer) {
    Desktop& screen = app.Screen();
    const std::function<void()> before = screen.whileWaiting;
    double seconds = 0;
    screen.whileWaiting = [&] {
        if (seconds == 0 && shown()) {
            seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
            screen.End();
        }
        if (before) before();
    };
    QTimer::singleShot(30s, &screen, [] { qFatal("the form did not say its last word"); });
    act();
    screen.WaitUntil([] { return false; });
    screen.whileWaiting = before;
    if (seconds == 0) qFatal("the form did not say its last word");
    return seconds;
}

bool InFront(const Application& app, const QString& window) {
    return app.Screen().ActiveWindow() && app.Screen().ActiveWindow()->objectName() == window;
}

bool Says(const Application& app, const QString& window, const QString& text) {
    if (!InFront(app, window)) return false;
    const QList<QLabel*> labels = app.Screen().ActiveWindow()->findChildren<QLabel*>();
    return std::ranges::any_of(
        labels, [&](const QLabel* label) { return label->isVisible() && label->text().contains(text); });
}

// As the user finds the program before the key: its window painted, what its start began done, and a
// moment spent waiting for the key, in which it does what it does while it waits.
void ReadyForTheKey(Application& app) {
    if (app.IsYearLoaded()) benchmark::DoNotOptimize(app.db.buch.size());
    QApplication::processEvents();
    app.MainWindow().repaint();
    app.Screen().Pause(20ms);
}

void OpenByMenu(Application& app, const QString& form) {
    QTimer::singleShot(0, &app.Screen(), [&app, form] { app.Guard([&] { app.EXECSCRIPT(form); }); });
}

// The program on the books in `home`, started and ended around `run`, which returns the seconds that
// count; `timer` runs from before the start.
double InOwnProgram(const QString& home, const std::function<double(Application&, QElapsedTimer&)>& run) {
    FileSystem disk;
    Clock clock;
    QElapsedTimer timer;
    timer.start();
    double seconds = 0;
    Application app(disk, clock, home, AllCommands());
    app.screenSize = {1280, 900};
    QTimer::singleShot(0, &app.Screen(), [&] {
        app.Guard([&] { seconds = run(app, timer); },
                  [](const Failure& failure) -> bool { qFatal("%s", failure.what()); });
        app.Screen().End();
    });
    app.Run();
    return seconds;
}

// Seconds from the keys, typed ahead into the program as the user finds it, until `shown` holds.
double KeysUntilShown(Application& app, QElapsedTimer& timer, const std::vector<QKeyCombination>& keys,
                      const std::function<bool()>& shown) {
    ReadyForTheKey(app);
    timer.start();
    return SecondsUntilShown(
        app, [&] { TypeKeys(app, keys); }, shown, timer);
}

// F2, the number, Enter, with no year loaded: until "erfolgreich geladen" shows.
double LoadThroughItsForm(Application& app, QElapsedTimer& timer) {
    return KeysUntilShown(app, timer, {Qt::Key_F2, Qt::Key_2, Qt::Key_Return},
                          [&] { return Says(app, "f_fibu_laden", kLoadSucceeded); });
}

// F3, Enter on the loaded year: until the title says that no year is loaded, after the form's last line.
double StoreThroughItsForm(Application& app, QElapsedTimer& timer) {
    return KeysUntilShown(app, timer, {Qt::Key_F3, Qt::Key_Return}, [&] {
        return InFront(app, "f_fibu_ablegen") && app.MainWindow().windowTitle().contains(kNothingLoaded);
    });
}

// From the program's start with the year loaded, as the user reaches the bookings list: F4, Enter and Ctrl+F
// typed ahead, until the list beside single entry takes keys.
double BookingsListFromTheStart(Application& app, QElapsedTimer& timer) {
    return SecondsUntilShown(
        app,
        [&] {
            TypeKeys(app, {QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::Key_Return),
                           QKeyCombination(Qt::ControlModifier, Qt::Key_F)});
        },
        [&] { return InFront(app, "f_buchungen"); }, timer);
}

double EditorFromTheStart(Application& app, QElapsedTimer& timer) {
    return SecondsUntilShown(
        app, [&] { OpenByMenu(app, "f_buchen_edit"); }, [&] { return InFront(app, "f_buchen_edit"); }, timer);
}

// F2 loads the year, and a form that needs the journal's rows is opened as soon as the load's message shows:
// single entry by F4, Enter, or the journal editor from the menu. From then until the form takes keys;
// with `rowsRead`, the journal's rows are read before the key, which leaves what the form costs of its own.
double FirstFormAfterALoad(Application& app, QElapsedTimer& timer, const QString& form, bool rowsRead) {
    ReadyForTheKey(app);
    LoadStoredYear(app.files, app.clock, app.db);
    app.SetAktFirma();
    if (rowsRead) benchmark::DoNotOptimize(app.db.buch.size());
    timer.start();
    return SecondsUntilShown(
        app,
        [&] {
            if (form == "f_buchen_einzel") {
                TypeKeys(app, {Qt::Key_F4, Qt::Key_Return});
            } else {
                OpenByMenu(app, form);
            }
        },
        [&] { return InFront(app, form); }, timer);
}

const std::map<QString, std::function<double(Application&, QElapsedTimer&)>>& Scenarios() {
    static const std::map<QString, std::function<double(Application&, QElapsedTimer&)>> all = [] {
        std::map<QString, std::function<double(Application&, QElapsedTimer&)>> scenarios{
            {"load", LoadThroughItsForm},
            {"store", StoreThroughItsForm},
            {"list-from-start", BookingsListFromTheStart},
            {"editor-from-start", EditorFromTheStart},
        };
        for (const auto& [scenario, form] : {std::pair("entry-after-load", "f_buchen_einzel"),
                                             std::pair("editor-after-load", "f_buchen_edit")}) {
            for (const bool rowsRead : {false, true}) {
                scenarios[QString(scenario) + (rowsRead ? "-rows-read" : "")] =
                    [form, rowsRead](Application& app, QElapsedTimer& timer) {
                        return FirstFormAfterALoad(app, timer, form, rowsRead);
                    };
            }
        }
        return scenarios;
    }();
    return all;
}

double InProcessOfItsOwn(const BigBooks& books, const QString& scenario) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {"--form", scenario, books.home.path()});
    if (!run.waitForFinished(-1) || run.exitCode() != 0) qFatal("the form run failed");
    return run.readAllStandardOutput().trimmed().toDouble();
}

void LoadForm(benchmark::State& state) {
    BigBooks& books = BigBooks::For(state);
    Compare(
        state, [&] { return InProcessOfItsOwn(books, "load"); },
        "a read of the year files and a synced copy of the journal file",
        [&] { return books.ReadOfYearFiles() + books.SyncedCopy(); }, 1.5);
}
BENCHMARK(LoadForm)->Apply(AllSizes);

void StoreForm(benchmark::State& state) {
    BigBooks& books = BigBooks::For(state);
    Compare(
        state, [&] { return InProcessOfItsOwn(books, "store"); }, "four synced copies of the year files",
        [&] { return books.FourSyncedCopiesOfTheYearFiles(); }, 2);
}
BENCHMARK(StoreForm)->Apply(AllSizes);

void FromTheStart(benchmark::State& state, const QString& scenario) {
    BigBooks& books = BigBooks::For(state);
    Compare(
        state, [&] { return InProcessOfItsOwn(books, scenario); }, "ledger bal",
        [&] { return books.Ledger("bal"); }, 1.0 / 3, 0.1);
}
BENCHMARK_CAPTURE(FromTheStart, BookingsList, QString("list-from-start"))->Apply(AllSizes);
BENCHMARK_CAPTURE(FromTheStart, JournalEditor, QString("editor-from-start"))->Apply(AllSizes);

void AfterALoad(benchmark::State& state, const QString& scenario) {
    BigBooks& books = BigBooks::For(state);
    Compare(
        state, [&] { return InProcessOfItsOwn(books, scenario); },
        "the same with the rows read before the key",
        [&] { return InProcessOfItsOwn(books, scenario + "-rows-read"); }, 2, 0.1);
}
BENCHMARK_CAPTURE(AfterALoad, SingleEntry, QString("entry-after-load"))->Apply(AllSizes);
BENCHMARK_CAPTURE(AfterALoad, JournalEditor, QString("editor-after-load"))->Apply(AllSizes);

}  // namespace

int FormRun(const QString& scenario, const QString& home) {
    const auto found = Scenarios().find(scenario);
    if (found == Scenarios().end()) qFatal("no such form run: %s", qPrintable(scenario));
    if (scenario == "load") {
        // F2 on a program that was started with no year loaded.
        FileSystem disk;
        Clock clock;
        const Files files(disk, home);
        Database db(files, clock);
        ReplaceWorkingTables(db, {});
        db.Commit();
        db.RemoveLeftovers();
    }
    std::printf("%.6f\n", InOwnProgram(home, found->second));
    {
        // The books loaded as they were, for the next run.
        FileSystem disk;
        Clock clock;
        const Files files(disk, home);
        Database db(files, clock);
        LoadStoredYear(files, clock, db);
    }
    return 0;
}

}  // namespace talo
