#pragma once

#include <benchmark/benchmark.h>

#include <QKeyCombination>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include "frame/shell/application.h"

namespace talo {

// An installation on the real disk whose company 2 has so many bookings, stored and also loaded.
class BigBooks {
public:
    // The books for the size that the benchmark runs with, or for another one.
    static BigBooks& For(const benchmark::State& state) { return OfSize(static_cast<int>(state.range(0))); }
    static BigBooks& OfSize(int bookings);

    // Loads the stored year into the working tables and commits.
    void Load(Database& db) const;

    // The yardsticks, each run once, in seconds: Ledger on the same bookings, a plain synced copy of the
    // journal file, and reading the bytes of the stored year files.
    double Ledger(const QString& command);
    // The most memory that Ledger held for the command.
    double LedgerMebibytes(const QString& command);
    double SyncedCopy();
    // The year files, with their memo file, copied and synced to four folders: what a store writes.
    double FourSyncedCopiesOfTheYearFiles();
    double ReadOfYearFiles();

    // Starts the program on these books and runs `command` in it, then ends it.
    void InProgram(const std::function<void(Application&)>& command);
    // Starts the program, runs `command` and returns the seconds until it waits with its window painted.
    double SecondsToScreen(const std::function<void(Application&)>& command);

    QTemporaryDir home;
    FileSystem disk;
    Clock clock;
    const Files files{disk, home.path()};

private:
    explicit BigBooks(int bookings);
    void WriteLedgerJournal(const Database& db);
};

// Loads the stored year of company 2 into the working tables and commits.
void LoadStoredYear(const Files& files, const Clock& clock, Database& db);

// Load, all printouts twice, the VAT statement and the store on the books in `home`, then writes the most
// memory that the process held to standard output; for a process of its own.
int WholeRun(const QString& home);
// Runs one of the form runs of forms.cpp on the books in `home` and writes its seconds to standard output.
int FormRun(const QString& scenario, const QString& home);

double Seconds(const std::function<void()>& work);

// Types the keys into the program as the window system hands them over.
void TypeKeys(Application& app, const std::vector<QKeyCombination>& keys);
// Shows the report tables in the real preview through that layout, as a print form does, and closes it
// with Esc once it is painted. Returns the seconds from the Esc until the form's commit is done and the
// window painted, when the next key is taken.
double PreviewAndEscape(Application& app, const QString& layout, const QString& logAction);

// Runs the benchmark: each run of `once` is followed by a run of `yardstick`, so that both see the disk and
// the machine alike; each returns the seconds that count. The figure is the median of the ratios of each
// run to the yardstick's beside it, held at the largest size against its limit, and the median seconds
// against the goal if there is one.
// Returns the median seconds.
double Compare(benchmark::State& state, const std::function<double()>& once, const QString& yardstick,
               const std::function<double()>& yardstickOnce, double limit, double goalSeconds = 0);

// The three sizes, for ->Apply().
void AllSizes(benchmark::internal::Benchmark* benchmark);

}  // namespace talo
