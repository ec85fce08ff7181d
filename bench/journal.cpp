#include "big_books.h"
#include "frame/forms/preview.h"
#include "frame/report_document.h"
#include "reports/forms/progress_bar.h"
#include "reports/journal_lists.h"

namespace talo {
namespace {

// From the program's start until the first page of the whole journal is painted.
void JournalOnScreen(benchmark::State& state) {
    BigBooks& books = BigBooks::For(state);
    const auto print = [](Application& app) {
        {
            ProgressBar progress(app);
            WriteJournal(app.db, {.date = app.clock.Today()}, app.clock.Now(), progress);
        }
        Preview(app, "r6_Journal", ReportDocument(app.db, app.sappcaption));
    };
    Compare(
        state, [&] { return books.SecondsToScreen(print); }, "ledger reg",
        [&] { return books.Ledger("reg"); }, 1.0 / 8);
}
BENCHMARK(JournalOnScreen)->Apply(AllSizes);

}  // namespace
}  // namespace talo
