#include "reports/account_sheets.h"

#include "big_books.h"
#include "frame/forms/preview.h"
#include "frame/report_document.h"
#include "reports/forms/progress_bar.h"

namespace talo {
namespace {

// From the program's start until the first page of the sheets of all accounts is painted.
void AllAccountSheetsOnScreen(benchmark::State& state) {
    BigBooks& books = BigBooks::For(state);
    const auto print = [](Application& app) {
        {
            ProgressBar bar(app);
            WriteAccountSheets(app.db, {.mode = SheetMode::All, .date = AccountSheetDate(app.db)},
                               app.clock.Now(), bar);
        }
        // As the print form does: the report tables are written before the preview shows.
        app.db.Commit({&app.db.tr_report, &app.db.tr_report_detail});
        Preview(app, "r4_Kontoblatt", ReportDocument(app.db, app.sappcaption));
    };
    Compare(
        state, [&] { return books.SecondsToScreen(print); }, "ledger reg",
        [&] { return books.Ledger("reg"); }, 1.0 / 8);
}
BENCHMARK(AllAccountSheetsOnScreen)->Apply(AllSizes);

}  // namespace
}  // namespace talo
