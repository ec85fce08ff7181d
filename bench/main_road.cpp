/*
 * Times the work beneath the forms: loading a year, rolling it up, posting and storing. Each
 * benchmark opens its own Database on the shared books and hands Compare a function that returns
 * only the seconds that count, so preparation and clean-up stay out of the figure. Runs that post
 * or store load the stored year again before they return, which gives the next run the same start.
 */
#include <malloc.h>

#include <fstream>

#include "big_books.h"
#include "booking/entry_rules.h"
#include "booking/posting.h"
#include "carriers/store.h"
#include "frame/roll_up.h"

namespace talo {
namespace {

// The most memory that the whole process has held while the work ran.
double PeakMebibytes(const std::function<void()>& work) {
    // Free heap pages go back to the system first, and writing 5 to clear_refs then resets the
    // peak to what is held now. The temporary stream is flushed at the end of its statement, so
    // before the work begins.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << 5;
    work();
    std::ifstream status("/proc/self/status");
    double kibibytes = 0;
    for (std::string word; status >> word;) {
        if (word == "VmHWM:") status >> kibibytes;
    }
    return kibibytes / 1024;
}

void LoadAndRollUp(benchmark::State& state) {
    BigBooks& books = BigBooks::For(state);
    const auto load = [&] {
        Database db(books.files, books.clock);
        return Seconds([&] {
            books.Load(db);
            if (CalcBilanz(db)) db.Commit();
        });
    };
    Compare(
        state, load, "ledger bal", [&] { return books.Ledger("bal"); }, 1.0 / 4);
    // A further run after the timed ones, so that measuring memory does not touch their times.
    state.counters["MiB"] = PeakMebibytes(load);
}
BENCHMARK(LoadAndRollUp)->Apply(AllSizes);

// The load's work alone, without its form: the year files read, and committed as the working tables.
void Load(benchmark::State& state) {
    BigBooks& books = BigBooks::For(state);
    const auto load = [&] {
        Database db(books.files, books.clock);
        return Seconds([&] { books.Load(db); });
    };
    Compare(
        state, load, "a read of the year files and a synced copy of the journal file",
        [&] { return books.ReadOfYearFiles() + books.SyncedCopy(); }, 1.5);
}
BENCHMARK(Load)->Apply(AllSizes);

double SecondsPerPosting(BigBooks& books) {
    constexpr int kPostings = 20;
    Database db(books.files, books.clock);
    // Dated like the latest booking, so the posting falls within the loaded year.
    BufferRow row{{.budat = db.buch.LatestDate(),
                   .kto = 6500,
                   .gkto = 1000,
                   .betkto = Amount::Whole(5),
                   .betfir = Amount::Whole(5)}};
    CompleteFromAccounts(db.konti, row);
    const auto post = [&] {
        for (int count = 0; count < kPostings; ++count) {
            db.buchtemp.Replace({row});
            PostBuchTemp(db, {.lAutoBelNr = true});
            db.Commit();
        }
    };
    const double seconds = Seconds(post) / kPostings;
    // Drops the 20 postings, which were never stored, so the books do not grow from run to run.
    books.Load(db);
    return seconds;
}

// At 1,000 bookings both sides use the same books, so the ratio should be near 1; larger sizes
// show how posting grows with the journal.
void DurablePosting(benchmark::State& state) {
    Compare(
        state, [&] { return SecondsPerPosting(BigBooks::For(state)); }, "a posting at 1,000 bookings",
        [] { return SecondsPerPosting(BigBooks::OfSize(1'000)); }, 2);
}
BENCHMARK(DurablePosting)->Apply(AllSizes);

// The store's work alone, without its form.
void StoreToFourPlaces(benchmark::State& state) {
    BigBooks& books = BigBooks::For(state);
    std::vector<double> fourCopies;
    const auto store = [&] {
        Database db(books.files, books.clock);
        books.Load(db);
        Progress silent;
        const double seconds = Seconds([&] { StoreYear(books.files, db, {}, books.clock.Now(), silent); });
        // Puts the year back into the working tables for whichever run comes next, outside the
        // measured seconds.
        books.Load(db);
        // Measured beside each store, so both see the disk in a similar state.
        fourCopies.push_back(books.FourSyncedCopiesOfTheYearFiles());
        return seconds;
    };
    const double seconds = Compare(
        state, store, "a synced copy of the journal file", [&] { return books.SyncedCopy(); }, 12);
    std::ranges::sort(fourCopies);
    state.counters["per_four_copies"] = seconds / fourCopies[fourCopies.size() / 2];
}
BENCHMARK(StoreToFourPlaces)->Apply(AllSizes);

}  // namespace
}  // namespace talo
