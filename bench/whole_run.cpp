#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <fstream>

#include "big_books.h"
#include "carriers/store.h"
#include "frame/roll_up.h"
#include "reports/account_sheets.h"
#include "reports/balance_comparison.h"
#include "reports/balance_sheet.h"
#include "reports/chart_list.h"
#include "reports/journal_lists.h"
#include "reports/vat.h"
#include "reports/vat_statement.h"

namespace talo {
namespace {

double MebibytesOfStatus(const char* key) {
    std::ifstream status("/proc/self/status");
    double kibibytes = 0;
    for (std::string word; status >> word;) {
        if (word == key) status >> kibibytes;
    }
    return kibibytes / 1024;
}

// What each print form writes, through its rules, and commits as the form does when its preview closes.
void PrintEverything(Database& db, const QDateTime& now) {
    const QDate today = now.date();
    Tally silent;
    const auto commitReport = [&] { db.Commit(); };
    if (!CalcBilanz(db)) return;
    BalanceOptions balance;
    balance.date = today;
    WriteBalanceSheet(db, balance, now);
    commitReport();
    WriteComparison(db, {.date = today}, now);
    commitReport();
    WriteChartList(db, {.date = today}, now);
    commitReport();
    WriteAccountSheets(db, {.mode = SheetMode::All, .date = AccountSheetDate(db)}, now, silent);
    commitReport();
    balance.type = BalanceType::Opening;
    WriteBalanceSheet(db, balance, now);
    commitReport();
    WriteJournal(db, {.date = today}, now, silent);
    commitReport();
}

// The most memory that a run of the program in a process of its own holds for the run.
double PeakOfAWholeRun(const BigBooks& books) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {"--whole-run", books.home.path()});
    if (!run.waitForFinished(-1) || run.exitCode() != 0) qFatal("the whole run failed");
    return run.readAllStandardOutput().trimmed().toDouble();
}

// One run of the program as a bookkeeper has it at the end of a year: load, all printouts twice, the VAT
// statement and the store, each run in a process of its own. The figure is the most memory that the
// process held at any time, beside what Ledger needs for its balance of the same bookings.
void WholeRunPeakMemory(benchmark::State& state) {
    BigBooks& books = BigBooks::For(state);
    std::vector<double> peaks;
    for ([[maybe_unused]] const auto iteration : state) {
        double peak = 0;
        state.SetIterationTime(Seconds([&] { peak = PeakOfAWholeRun(books); }));
        peaks.push_back(peak);
    }
    std::ranges::sort(peaks);
    const double peak = peaks[peaks.size() / 2];
    constexpr double kLimit = 150;
    QString label = QString("peak %1 MiB beside %2 MiB for ledger bal")
                        .arg(peak, 0, 'f', 0)
                        .arg(books.LedgerMebibytes("bal"), 0, 'f', 0);
    if (state.range(0) == 99'999)
        label += QString(", limit %1 MiB: %2").arg(kLimit).arg(peak <= kLimit ? "holds" : "MISSED");
    state.SetLabel(label.toStdString());
    state.counters["MiB"] = peak;
}
BENCHMARK(WholeRunPeakMemory)->Apply(AllSizes);

// What Esc on the preview of all account sheets waits for before the next key is taken: the form's one
// commit, of the print flags, its choices and the log row, beside the same at 1,000 bookings.
double SecondsToCloseTheSheets(BigBooks& books) {
    Database db(books.files, books.clock);
    books.Load(db);
    Tally silent;
    WriteAccountSheets(db, {.mode = SheetMode::All, .date = AccountSheetDate(db)}, books.clock.Now(), silent);
    db.Commit({&db.tr_report, &db.tr_report_detail});
    const double seconds = Seconds([&] {
        db.talog.Append({.datum = books.clock.Today(),
                         .zeit = "12:00",
                         .action = "Kontoblätter drucken",
                         .fnr = 2,
                         .fname = "Muster Vorlage"});
        db.Commit();
    });
    books.Load(db);
    return seconds;
}

void ClosingTheSheetsPreview(benchmark::State& state) {
    const double small = SecondsToCloseTheSheets(BigBooks::OfSize(1'000));
    Compare(
        state, [&] { return SecondsToCloseTheSheets(BigBooks::For(state)); }, "the same at 1,000 bookings",
        small, 2);
}
BENCHMARK(ClosingTheSheetsPreview)->Apply(AllSizes);

}  // namespace

int WholeRun(const QString& home) {
    FileSystem disk;
    Clock clock;
    const Files files(disk, home);
    {
        Database db(files, clock);
        LoadStoredYear(files, clock, db);
        for (int round = 0; round < 2; ++round) PrintEverything(db, clock.Now());
        const VatOptions options{.year = db.Firma().bhjahr, .withJournal = true};
        WriteVatStatement(db, ComputeVat(db, options), options, clock.Now());
        db.Commit();
        Progress progress;
        StoreYear(files, db, {}, clock.Now(), progress);
    }
    std::printf("%.1f\n", MebibytesOfStatus("VmHWM:"));
    {
        // The books as they were, for the next run.
        Database db(files, clock);
        LoadStoredYear(files, clock, db);
    }
    return 0;
}

}  // namespace talo
