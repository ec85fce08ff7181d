/*
 * Times the reconstruction of the turnovers, its commit and the consistency check after it,
 * against ledger's balance report.
 */
#include "big_books.h"
#include "carriers/consistency_check.h"
#include "carriers/reconstruction.h"

namespace talo {
namespace {

void ReconstructAndCheck(benchmark::State& state) {
    BigBooks& books = BigBooks::For(state);
    Database db(books.files, books.clock);
    // Loaded once, outside the timing; each run works on the tables that the one before committed.
    books.Load(db);
    const auto run = [&] {
        Progress silent;
        const bool complete = ReconstructTurnovers(db, silent);
        db.Commit();
        if (!complete || !CheckConsistency(db, silent).Passed())
            state.SkipWithError("the books are not consistent");
    };
    Compare(
        state, [&] { return Seconds(run); }, "ledger bal", [&] { return books.Ledger("bal"); }, 1.0 / 10);
}
BENCHMARK(ReconstructAndCheck)->Apply(AllSizes);

}  // namespace
}  // namespace talo
