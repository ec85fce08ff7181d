#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <fstream>

#include "big_books.h"
#include "carriers/store.h"
#include "commands.h"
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

// What each print form writes, through its rules, shown in the real preview and closed with Esc, after which
// the form commits.
void PrintEverything(Application& app) {
    Database& db = app.db;
    const QDateTime now = app.clock.Now();
    const QDate today = now.date();
    Tally silent;
    if (!CalcBilanz(db)) return;
    BalanceOptions balance;
    balance.date = today;
    WriteBalanceSheet(db, balance, now);
    PreviewAndEscape(app, "r1_Bilanz", "Bilanz drucken");
    WriteComparison(db, {.date = today}, now);
    PreviewAndEscape(app, "r2_Bilanzvergleich", "Bilanzvergleich drucken");
    WriteChartList(db, {.date = today}, now);
    PreviewAndEscape(app, "r3_Kontenplan", "Kontenplan drucken");
    WriteAccountSheets(db, {.mode = SheetMode::All, .date = AccountSheetDate(db)}, now, silent);
    PreviewAndEscape(app, "r4_Kontoblatt", "Kontoblätter drucken");
    balance.type = BalanceType::Opening;
    WriteBalanceSheet(db, balance, now);
    PreviewAndEscape(app, "r5_Bilanzeingang", "Eröffnungsbilanz drucken");
    WriteJournal(db, {.date = today}, now, silent);
    PreviewAndEscape(app, "r6_Journal", "Journal drucken");
}

// The most memory that a run of the program in a process of its own holds for the run.
double PeakOfAWholeRun(const BigBooks& books) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {"--whole-run", books.home.path()});
    if (!run.waitForFinished(-1) || run.exitCode() != 0) qFatal("the whole run failed");
    return run.readAllStandardOutput().trimmed().toDouble();
}

// One run of the program as a bookkeeper has it at the end of a year, in its window: load, all printouts
// twice, each shown in the preview, the VAT statement and the store, each run in a process of its own. The
// figure is the most memory that the process held at any time, beside what Ledger needs for its balance of
// the same bookings, measured in turn with it.
void WholeRunPeakMemory(benchmark::State& state) {
    BigBooks& books = BigBooks::For(state);
    std::vector<double> peaks;
    std::vector<double> ledger;
    for ([[maybe_unused]] const auto iteration : state) {
        double peak = 0;
        state.SetIterationTime(Seconds([&] { peak = PeakOfAWholeRun(books); }));
        peaks.push_back(peak);
        ledger.push_back(books.LedgerMebibytes("bal"));
    }
    std::ranges::sort(peaks);
    std::ranges::sort(ledger);
    const double peak = peaks[peaks.size() / 2];
    constexpr double kLimit = 150;
    QString label = QString("peak %1 MiB beside %2 MiB for ledger bal")
                        .arg(peak, 0, 'f', 0)
                        .arg(ledger[ledger.size() / 2], 0, 'f', 0);
    if (state.range(0) == 99'999)
        label += QString(", limit %1 MiB: %2").arg(kLimit).arg(peak <= kLimit ? "holds" : "MISSED");
    state.SetLabel(label.toStdString());
    state.counters["MiB"] = peak;
}
BENCHMARK(WholeRunPeakMemory)->Apply(AllSizes);

// What Esc on the preview of all account sheets waits for before the next key is taken: the preview goes,
// and the form commits its print flags, its choices and the log row. Beside the same at 1,000 bookings.
double SecondsToCloseTheSheets(BigBooks& books) {
    double seconds = 0;
    books.InProgram([&](Application& app) {
        Tally silent;
        WriteAccountSheets(app.db, {.mode = SheetMode::All, .date = AccountSheetDate(app.db)},
                           app.clock.Now(), silent);
        seconds = PreviewAndEscape(app, "r4_Kontoblatt", "Kontoblätter drucken");
    });
    return seconds;
}

void ClosingTheSheetsPreview(benchmark::State& state) {
    Compare(
        state, [&] { return SecondsToCloseTheSheets(BigBooks::For(state)); }, "the same at 1,000 bookings",
        [] { return SecondsToCloseTheSheets(BigBooks::OfSize(1'000)); }, 2);
}
BENCHMARK(ClosingTheSheetsPreview)->Apply(AllSizes);

}  // namespace

int WholeRun(const QString& home) {
    FileSystem disk;
    Clock clock;
    {
        Application app(disk, clock, home, AllCommands());
        app.screenSize = {1280, 900};
        QTimer::singleShot(0, &app.Screen(), [&] {
            app.Guard(
                [&] {
                    LoadStoredYear(app.files, app.clock, app.db);
                    app.SetAktFirma();
                    for (int round = 0; round < 2; ++round) PrintEverything(app);
                    const VatOptions options{.year = app.db.Firma().bhjahr, .withJournal = true};
                    WriteVatStatement(app.db, ComputeVat(app.db, options), options, app.clock.Now());
                    PreviewAndEscape(app, "r_MWST_Rekap_Jour", "MWST-Abrechnung drucken");
                    Progress progress;
                    StoreYear(app.files, app.db, {}, app.clock.Now(), progress);
                },
                [](const Failure& failure) -> bool { qFatal("%s", failure.what()); });
            app.Screen().End();
        });
        app.Run();
    }
    std::printf("%.1f\n", MebibytesOfStatus("VmHWM:"));
    {
        // The books as they were, for the next run.
        const Files files(disk, home);
        Database db(files, clock);
        LoadStoredYear(files, clock, db);
    }
    return 0;
}

}  // namespace talo
