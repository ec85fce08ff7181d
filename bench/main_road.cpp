#include <malloc.h>

#include <fstream>

#include "big_books.h"
#include "booking/entry_rules.h"
#include "booking/forms/f_buchungen.h"
#include "booking/posting.h"
#include "carriers/store.h"
#include "frame/roll_up.h"

namespace talo {
namespace {

// The most memory that the whole process has held while the work ran.
double PeakMebibytes(const std::function<void()>& work) {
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
    state.counters["MiB"] = PeakMebibytes(load);
}
BENCHMARK(LoadAndRollUp)->Apply(AllSizes);

// F2 to "erfolgreich geladen": the year files read, and committed as the working tables.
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

// Until the journal has been read as well, which the program itself leaves to the first form that needs it.
void StartWithLoadedYear(benchmark::State& state) {
    BigBooks& books = BigBooks::For(state);
    const auto readAll = [](Application& app) {
        benchmark::DoNotOptimize(app.db.konti.size() + app.db.buch.size());
    };
    Compare(
        state, [&] { return books.SecondsToScreen(readAll); }, "ledger bal",
        [&] { return books.Ledger("bal"); }, 1.0 / 3);
}
BENCHMARK(StartWithLoadedYear)->Apply(AllSizes);

void StartAndBookingsList(benchmark::State& state) {
    BigBooks& books = BigBooks::For(state);
    const auto open = [](Application& app) { Form::ShowModeless(std::make_unique<Frm_Buchungen>(app)); };
    Compare(
        state, [&] { return books.SecondsToScreen(open); }, "ledger bal", [&] { return books.Ledger("bal"); },
        1.0 / 3);
}
BENCHMARK(StartAndBookingsList)->Apply(AllSizes);

// F2 loads the year, and a form that needs the journal's rows is opened as soon as the load's message shows:
// single entry by F4, Enter, or the journal editor from the menu. From then until the form is shown and takes
// keys. Beside the same when the journal's
// rows were read before the key, which is what the form costs of its own.
double SecondsToTheFirstFormAfterALoad(BigBooks& books, const QString& form, bool rowsRead) {
    double seconds = 0;
    books.InProgram([&](Application& app) {
        LoadStoredYear(app.files, app.clock, app.db);
        app.SetAktFirma();
        if (rowsRead) benchmark::DoNotOptimize(app.db.buch.size());
        // Single entry by its keys; the editor as its menu bar calls it.
        const auto act = [&] {
            if (form == "f_buchen_einzel") {
                TypeKeys(app, {Qt::Key_F4, Qt::Key_Return});
            } else {
                QTimer::singleShot(0, &app.Screen(), [&] { app.Guard([&] { app.EXECSCRIPT(form); }); });
            }
        };
        seconds = SecondsUntilWindowWaits(app, act, form);
    });
    return seconds;
}

void FirstFormAfterALoad(benchmark::State& state, const QString& form) {
    BigBooks& books = BigBooks::For(state);
    Compare(
        state, [&] { return SecondsToTheFirstFormAfterALoad(books, form, false); },
        "the same with the rows read before the key",
        [&] { return SecondsToTheFirstFormAfterALoad(books, form, true); }, 2, 0.1);
}
BENCHMARK_CAPTURE(FirstFormAfterALoad, SingleEntry, QString("f_buchen_einzel"))->Apply(AllSizes);
BENCHMARK_CAPTURE(FirstFormAfterALoad, JournalEditor, QString("f_buchen_edit"))->Apply(AllSizes);

double SecondsPerPosting(BigBooks& books) {
    constexpr int kPostings = 20;
    Database db(books.files, books.clock);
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
    books.Load(db);
    return seconds;
}

void DurablePosting(benchmark::State& state) {
    Compare(
        state, [&] { return SecondsPerPosting(BigBooks::For(state)); }, "a posting at 1,000 bookings",
        [] { return SecondsPerPosting(BigBooks::OfSize(1'000)); }, 2);
}
BENCHMARK(DurablePosting)->Apply(AllSizes);

void StoreToFourPlaces(benchmark::State& state) {
    BigBooks& books = BigBooks::For(state);
    std::vector<double> fourCopies;
    const auto store = [&] {
        Database db(books.files, books.clock);
        books.Load(db);
        Progress silent;
        const double seconds = Seconds([&] { StoreYear(books.files, db, {}, books.clock.Now(), silent); });
        books.Load(db);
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
