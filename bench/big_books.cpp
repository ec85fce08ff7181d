/*
 * Builds accounting books of a chosen size in a temporary home, once per process, and times
 * program runs on them against outside yardsticks. The constructor fills, posts, exports, stores
 * and reloads the books, and the yardstick methods then read the files it left. Benchmarks of one
 * size share the same books, so a run that changes them has to load the stored year again. Compare
 * pairs each run with a yardstick run and puts the median figures into the benchmark's label.
 */
#include "big_books.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QWindow>

#include <random>

#include "booking/entry_rules.h"
#include "booking/posting.h"
#include "carriers/load.h"
#include "carriers/store.h"
#include "commands.h"
#include "frame/forms/preview.h"
#include "frame/report_document.h"
#include "setup/installation.h"

namespace talo {
namespace {

// AllSizes passes this same constant, so the size at which Compare judges the limit is sure to be
// among those run.
constexpr int kLargest = 99'999;

// Works on a copy, so the caller's order survives the sort. Seven values give index 3, the true
// middle; an even count gives the upper of the two middle values, and an empty vector makes at()
// throw.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

// The yardsticks' own plain reads and copies, by the system's calls alone, as its own tools make them:
// through a small buffer, written at once and synced at the end. They stay what they were whatever the
// program's file layer learns.
constexpr qint64 kPlainBuffer = 128 << 10;

// The mode 0644 counts only when O_CREAT is among the flags. O_CLOEXEC keeps the descriptor out of
// the ledger processes started later. A failure ends the process, so callers use the result
// unchecked.
int OpenPlainly(const QString& native, int flags) {
    const int descriptor = ::open(QFile::encodeName(native), flags | O_CLOEXEC, 0644);
    if (descriptor < 0) qFatal("cannot open %s", qPrintable(native));
    return descriptor;
}

// Closes the descriptor as well, so the caller must not use it afterwards.
void SyncPlainly(int descriptor, const QString& native) {
    if (::fsync(descriptor) != 0) qFatal("cannot sync %s", qPrintable(native));
    ::close(descriptor);
}

// Calls `take` with each piece of the file, in turn.
void ReadPlainly(const QString& native, const std::function<void(const char*, qint64)>& take) {
    // Allocated once and shared by all calls: `take` has to finish with the bytes before it
    // returns and must not call ReadPlainly itself.
    static std::vector<char> buffer(kPlainBuffer);
    const int descriptor = OpenPlainly(native, O_RDONLY);
    // Zero at the end of the file stops the loop, while -1 counts as true and so reaches the check
    // inside.
    while (const ssize_t count = ::read(descriptor, buffer.data(), buffer.size())) {
        if (count < 0) qFatal("cannot read %s", qPrintable(native));
        take(buffer.data(), count);
    }
    ::close(descriptor);
}

// Written under a draft name and synced, then given its name, and the folder synced.
void PlainSyncedCopy(const QString& from, const QString& to) {
    const QString draft = to + ".new";
    const int out = OpenPlainly(draft, O_WRONLY | O_CREAT | O_TRUNC);
    ReadPlainly(from, [&](const char* bytes, qint64 count) {
        // A short write is treated as a failure too; the rest is not retried.
        if (::write(out, bytes, count) != count) qFatal("cannot write %s", qPrintable(draft));
    });
    // The contents must be on the disk before the rename, or a crash could leave the final name on
    // an incomplete file.
    SyncPlainly(out, draft);
    if (::rename(QFile::encodeName(draft), QFile::encodeName(to)) != 0)
        qFatal("cannot rename %s", qPrintable(to));
    // The new name is an entry in the folder, which needs a sync of its own to be durable.
    const QString folder = QFileInfo(to).absolutePath();
    SyncPlainly(OpenPlainly(folder, O_RDONLY), folder);
}

// The fixed seed gives the same bookings in every process, so figures of different runs stay
// comparable. At least two accounts must qualify, since the contra account is drawn from the
// others.
std::vector<BufferRow> RandomBookings(const Database& db, int count) {
    std::vector<int> accounts;
    for (const Account& account : db.konti) {
        if (account.IsBookable() && !account.IsForeign() && account.ktonr != db.Firma().erfktobi)
            accounts.push_back(account.ktonr);
    }
    std::mt19937 random(1);
    std::vector<BufferRow> rows(count);
    for (int index = 0; index < count; ++index) {
        BufferRow& row = rows[index];
        const size_t debit = random() % accounts.size();
        row.kto = accounts[debit];
        // The step from the debit account is 1 to size - 1, so the contra account is never the
        // same one. With five accounts, debit 3 and step 4 give 7 % 5 = 2.
        row.gkto = accounts[(debit + 1 + random() % (accounts.size() - 1)) % accounts.size()];
        // Spreads the dates in ascending order over days 0 to 364: of 10,000 bookings, number
        // 5,000 falls on day 182 and the last on day 364.
        row.budat = db.Firma().bhvon.addDays(365LL * index / count);
        // From 5 to 500,004 units, so never zero. Both amounts are equal, as foreign accounts were
        // left out above.
        row.betkto = row.betfir = Amount::FromUnits(5 + static_cast<std::int64_t>(random() % 500'000));
        row.butext = QString("Rechnung Nr. %1 für Büromöbel").arg(index + 1);
        CompleteFromAccounts(db.konti, row);
    }
    return rows;
}

}  // namespace

// The first request for a size builds the books; later ones get the same object, which stays until
// the process ends. The constructor is private, hence `new` here and not make_unique.
BigBooks& BigBooks::OfSize(int bookings) {
    static std::map<int, std::unique_ptr<BigBooks>> all;
    if (!all[bookings]) all[bookings].reset(new BigBooks(bookings));
    return *all[bookings];
}

// The first load supplies the accounts and the company that RandomBookings draws on. The ledger
// export needs the posted journal, so it follows PostBuchTemp, and it comes before the store. The
// last load leaves the stored year in the working tables as well.
BigBooks::BigBooks(int bookings) {
    Install(disk, clock, TALO_INSTALL_DIR, home.path());
    Database db(files, clock);
    Load(db);
    db.buchtemp.Replace(RandomBookings(db, bookings));
    PostBuchTemp(db, {.lAutoBelNr = true});
    db.Commit();
    WriteLedgerJournal(db);
    Progress silent;
    StoreYear(files, db, {}, clock.Now(), silent);
    Load(db);
}

void BigBooks::Load(Database& db) const { LoadStoredYear(files, clock, db); }

// The commit leaves the year in the working files, so a Database opened on them later finds it
// loaded, as SecondsPerPosting expects.
void LoadStoredYear(const Files& files, const Clock& clock, Database& db) {
    Progress silent;
    QStringList losses;
    LoadYear(files, db, {"E:\\", clock.Today().year(), 2}, silent, losses);
    db.Commit();
}

// A debit line opens a new transaction and the lines after it join it, so the journal must hold
// each booking's debit line first.
void BigBooks::WriteLedgerJournal(const Database& db) {
    QString text;
    for (const JournalLine& line : db.buch) {
        if (line.IsDebit()) text += '\n' + line.budat.toString("yyyy/MM/dd ") + line.butext + '\n';
        // Ledger needs at least two spaces between account and amount, or it takes the amount for
        // part of the account's name.
        text += "    " + QString::number(line.kto) + "  " + ToText(line.Signed(line.betfir)) + " CHF\n";
    }
    files.WriteFile("books.ledger", text.toUtf8());
}

// The time includes the start and exit of the process. The output is discarded so that no reader
// slows it, and -1 lifts the 30 seconds that waitForFinished allows by default.
double BigBooks::Ledger(const QString& command) {
    QProcess ledger;
    ledger.setStandardOutputFile(QProcess::nullDevice());
    return Seconds([&] {
        ledger.start("ledger", {"-f", files.Resolve("books.ledger"), command});
        if (!ledger.waitForFinished(-1) || ledger.exitCode() != 0) qFatal("ledger failed");
    });
}

double BigBooks::LedgerMebibytes(const QString& command) {
    QProcess ledger;
    ledger.setStandardOutputFile(QProcess::nullDevice());
    ledger.start("/usr/bin/time", {"-f", "%M", "ledger", "-f", files.Resolve("books.ledger"), command});
    if (!ledger.waitForFinished(-1) || ledger.exitCode() != 0) qFatal("ledger failed");
    // The time tool writes its figure to standard error after the command has ended, so the last
    // line is the one to read. It is in KiB: 51200 gives 50 MiB.
    const QList<QByteArray> lines = ledger.readAllStandardError().trimmed().split('\n');
    return lines.back().toDouble() / 1024;
}

// Making the folders and removing the copies stay outside the timing. The removal also lets the
// next run create its files anew.
double BigBooks::FourSyncedCopiesOfTheYearFiles() {
    const YearFiles stored = YearFiles::At("E:\\", clock.Today().year(), 2);
    QStringList sources = stored.Version(1);
    sources.insert(1, MemoPath(sources.front()));
    for (int place = 0; place < 4; ++place) files.MakeFolder(QString("copies%1").arg(place));
    const auto target = [&](int place, const QString& source) {
        // Keeps only the name after the last backslash: for place 2, DATA\buch.dbf becomes
        // copies2\buch.dbf.
        return files.Resolve(QString("copies%1\\%2").arg(place).arg(source.section('\\', -1)));
    };
    const double seconds = Seconds([&] {
        for (int place = 0; place < 4; ++place) {
            for (const QString& source : sources) {
                if (files.Exists(source)) PlainSyncedCopy(files.Resolve(source), target(place, source));
            }
        }
    });
    for (int place = 0; place < 4; ++place) {
        for (const QString& source : sources) QFile::remove(target(place, source));
    }
    return seconds;
}

double BigBooks::SyncedCopy() {
    const QString copy = files.Resolve("copy.dbf");
    const double seconds = Seconds([&] { PlainSyncedCopy(files.Resolve("DATA\\buch.dbf"), copy); });
    QFile::remove(copy);
    return seconds;
}

double BigBooks::ReadOfYearFiles() {
    const YearFiles stored = YearFiles::At("E:\\", clock.Today().year(), 2);
    return Seconds([&] {
        for (const QString& path : stored.Version(1)) {
            // ReadPlainly hands over at least one byte at a time, so count - 1 is a valid index.
            ReadPlainly(files.Resolve(path),
                        [](const char* bytes, qint64 count) { benchmark::DoNotOptimize(bytes[count - 1]); });
        }
    });
}

void BigBooks::InProgram(const std::function<void(Application&)>& command) {
    Application app(disk, clock, home.path(), AllCommands());
    app.screenSize = {1280, 900};
    // Queued before Run, so the command starts inside the running event loop, where forms can wait
    // for input.
    QTimer::singleShot(0, &app.Screen(), [&] {
        app.Guard([&] { command(app); },
                  [](const Failure& failure) -> bool { qFatal("%s", failure.what()); });
        app.Screen().End();
    });
    app.Run();
}

// The timer starts before the Application is built, so the program's start is part of the figure.
double BigBooks::SecondsToScreen(const std::function<void(Application&)>& command) {
    QElapsedTimer timer;
    timer.start();
    Application app(disk, clock, home.path(), AllCommands());
    app.screenSize = {1280, 900};
    double seconds = 0;
    QTimer::singleShot(0, &app.Screen(), [&] {
        // Queued ahead of the command, because a command that shows a form returns only after the
        // form closes. It fires when the program next handles events, paints at once with repaint
        // and then ends the program.
        QTimer::singleShot(0, &app.Screen(), [&] {
            app.MainWindow().repaint();
            seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
            app.Screen().End();
        });
        app.Guard([&] { command(app); },
                  [](const Failure& failure) -> bool { qFatal("%s", failure.what()); });
    });
    app.Run();
    return seconds;
}

// The events are posted, not sent, so they queue up and are taken when the program next handles
// events. The main window must already have its native window.
void TypeKeys(Application& app, const std::vector<QKeyCombination>& keys) {
    QWindow* window = app.MainWindow().windowHandle();
    for (const QKeyCombination key : keys) {
        // The window system sends the letter along with Alt, too.
        const bool types = key.key() <= Qt::Key_AsciiTilde &&
                           !(key.keyboardModifiers() & ~(Qt::KeypadModifier | Qt::AltModifier));
        // Qt's key codes for letters are the capitals, hence toLower: Key_F alone gives "f".
        // Ctrl+F and Key_Return carry no text.
        const QString text = types ? QString(QChar(key.key())).toLower() : QString();
        QCoreApplication::postEvent(
            window, new QKeyEvent(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text));
        QCoreApplication::postEvent(
            window, new QKeyEvent(QEvent::KeyRelease, key.key(), key.keyboardModifiers(), text));
    }
}

double PreviewAndEscape(Application& app, const QString& layout, const QString& logAction) {
    Desktop& screen = app.Screen();
    // The earlier hook is kept, called first at each wait, and put back at the end; the new one
    // refers to local variables and must not outlive this call.
    const std::function<void()> before = screen.whileWaiting;
    QElapsedTimer timer;
    screen.whileWaiting = [&] {
        if (before) before();
        // The timer's validity doubles as a flag, so Esc is typed only once, at the first wait
        // with the preview in front.
        if (!timer.isValid() && screen.ActiveWindow() && screen.ActiveWindow()->objectName() == "f_preview") {
            TypeKeys(app, {Qt::Key_Escape});
            timer.start();
        }
    };
    app.db.Commit({&app.db.tr_report, &app.db.tr_report_detail});
    Preview(app, layout, ReportDocument(app.db, app.sappcaption));
    app.AppendLogRow(logAction);
    app.db.Commit();
    app.MainWindow().repaint();
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    screen.whileWaiting = before;
    if (!timer.isValid()) qFatal("the preview did not open");
    return seconds;
}

double Seconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// The median of the paired ratios is not the ratio of the medians: runs of 2, 4 and 9 beside
// yardsticks of 1, 4 and 3 give ratios 2, 1 and 3, so 2, where the medians would give 4 / 3.
double Compare(benchmark::State& state, const std::function<double()>& once, const QString& yardstick,
               const std::function<double()>& yardstickOnce, double limit, double goalSeconds) {
    std::vector<double> runs;
    std::vector<double> yardsticks;
    std::vector<double> ratios;  // of each run to the yardstick's run beside it
    for ([[maybe_unused]] const auto iteration : state) {
        // Only the seconds returned by `once` are reported; its preparations and the yardstick run
        // in the loop uncounted.
        state.SetIterationTime(runs.emplace_back(once()));
        ratios.push_back(runs.back() / yardsticks.emplace_back(yardstickOnce()));
    }
    const double seconds = Median(runs);
    const double yardstickSeconds = Median(yardsticks);
    const double ratio = Median(ratios);
    QString label = QString("%1 x %2 (%3 ms)")
                        .arg(ratio, 0, 'f', 3)
                        .arg(yardstick)
                        .arg(yardstickSeconds * 1000, 0, 'f', 1);
    // Smaller sizes show the ratio alone. A ratio equal to the limit holds, and a miss changes
    // only the label. A goal of 0.1 reads "goal 100 ms"; zero means no goal.
    if (state.range(0) == kLargest) {
        label += QString(", limit %1: %2").arg(limit, 0, 'g', 3).arg(ratio <= limit ? "holds" : "MISSED");
        if (goalSeconds > 0) {
            label += QString(", goal %1 ms: %2")
                         .arg(goalSeconds * 1000, 0, 'f', 0)
                         .arg(seconds <= goalSeconds ? "holds" : "MISSED");
        }
    }
    state.SetLabel(label.toStdString());
    state.counters["yardstick_ms"] = yardstickSeconds * 1000;
    return seconds;
}

// Manual time is required because Compare sets each iteration's time itself. The fixed, odd count
// of seven makes the median an actual middle run.
void AllSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1'000)->Arg(10'000)->Arg(kLargest)->Iterations(7)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}

}  // namespace talo
