/*
 * Sets up a throwaway installation for a test and offers shortcuts to load, book, compare and
 * break its books. The constructor installs into the temporary folder before it opens the database
 * there, and loading and booking go through the program's own routines and end in a commit, so a
 * later restart finds them. Restarting swaps the database object for a new one on the same files
 * and then runs the recovery. ForEachFailingWrite combines these steps: it puts the folders back,
 * restarts, lets the work run into a disk fault, and restarts again before the check looks at what
 * is left.
 */
#include "support/books.h"

#include <filesystem>
#include <iostream>
#include <numeric>

#include "booking/entry_rules.h"
#include "booking/posting.h"
#include "carriers/load.h"
#include "frame/configuration.h"
#include "setup/installation.h"

namespace talo {
namespace {

// The target is removed first: a plain recursive copy stops with an error at a file that is
// already there, and files created since would stay behind.
void CopyFolder(const QString& from, const QString& to) {
    std::filesystem::remove_all(to.toStdString());
    std::filesystem::copy(from.toStdString(), to.toStdString(), std::filesystem::copy_options::recursive);
}

}  // namespace

void TestClock::After(std::chrono::milliseconds delay, QObject& owner, std::function<void()> action) {
    pauses_.emplace_back(delay, &owner, std::move(action));
}

std::optional<std::chrono::milliseconds> TestClock::EndPause() {
    while (!pauses_.empty()) {
        // The entry is copied out and removed before its action runs, because the action may start
        // another pause and so change the vector. A pause whose owner has been destroyed is
        // dropped without running.
        const auto [delay, owner, action] = pauses_.back();
        pauses_.pop_back();
        if (!owner) continue;
        action();
        return delay;
    }
    return std::nullopt;
}

BooksTest::BooksTest() {
    Install(disk, clock, SourcePath("install"), home.path());
    db_ = std::make_unique<Database>(files, clock);
}

void BooksTest::LoadForeignCurrencies() {
    LoadTemplate();
    EditKonto(1010).ktowae = 3;
    EditKonto(1010).kursdiff = 6949;
    db().EditFirma().autobelnr = false;
    // 115 in company currency stands for 100 in account currency, a rate of 1.15; the next booking
    // has a rate of 0.90.
    Book(1021, 3210, 115_amt, {.belnr = 40, .betkto = 100_amt});
    Book(1010, 3210, 90_amt, {.belnr = 7, .betkto = 100_amt});
}

QString BooksTest::SourcePath(const QString& name) { return TALO_SOURCE_DIR "/" + name; }

void BooksTest::Restart() {
    // The old database has to be gone before the new one opens the same files; assigning alone
    // would construct the new one first.
    db_.reset();
    db_ = std::make_unique<Database>(files, clock);
    try {
        RecoverStores(files, db_->Master());
    } catch (const Failure&) {
        // The start shows this and goes on; a test of damaged or failing files looks at them itself.
    }
}

void BooksTest::Load(int fnr, int year) {
    Progress silent;
    QStringList losses;
    ASSERT_EQ(LoadYear(files, db(), {"E:\\", year, fnr}, silent, losses), LoadOutcome::Loaded);
    db().Commit();
}

void BooksTest::Book(int debit, int credit, Amount amount, JournalLine details) {
    BufferRow row{details};
    row.kto = debit;
    row.gkto = credit;
    row.betfir = amount;
    // A `betkto` of zero cannot be told from one left out, so it becomes `amount` as well.
    if (row.betkto.IsZero()) row.betkto = amount;
    if (row.budat.isNull()) row.budat = clock.Today();
    CompleteFromAccounts(db().konti, row);
    db().buchtemp.Replace({row});
    // A `belnr` given in the details is kept; 0 asks the posting for an automatic number.
    PostBuchTemp(db(), {.lAutoBelNr = row.belnr == 0});
    db().Commit();
}

const Account& BooksTest::Konto(int ktonr) { return db().konti[db().konti.RecordOf(ktonr).value()]; }

Account& BooksTest::EditKonto(int ktonr) { return db().konti.Edit(db().konti.RecordOf(ktonr).value()); }

std::vector<std::pair<std::function<void()>, QString>> BooksTest::UnfitResultAccounts(
    const QString& missing) {
    return {
        {[this] { EditKonto(2979).ktoart = AccountKind::Total; }, missing},
        {[this] { db().EditFirma().erfktobi = 3200; }, kBalanceSheetResultWanted},
        {[this] { db().EditFirma().erfktobi = 1021; }, kBalanceSheetResultWanted},
    };
}

QByteArray BooksTest::Snapshot() {
    return db().firma.Image().table + db().firma.Image().memo + db().konti.Image().table +
           db().buch.Image().table;
}

std::vector<unsigned> BooksTest::CutSeeds() {
    // A few kinds of forgetting by default; the long sweep tries as many seeds as it is given.
    const int sweep = qEnvironmentVariableIntValue("TALO_CUT_SEEDS");
    // An unset or unreadable variable counts as 0 and so ends here, too.
    if (sweep <= 0) return {0, 2};
    std::vector<unsigned> seeds(sweep);
    std::iota(seeds.begin(), seeds.end(), 0u);
    return seeds;
}

void BooksTest::ForEachFailingWrite(const std::function<void()>& work,
                                    const std::function<void(bool)>& check) {
    const QTemporaryDir original;
    CopyFolder(home.path(), original.path());
    std::vector<std::pair<TestDisk::Fault, unsigned>> faults{{TestDisk::Fault::Once, 0}};
    for (const unsigned seed : CutSeeds()) faults.emplace_back(TestDisk::Fault::CutOff, seed);
    int cuts = 0;
    for (const auto& [fault, seed] : faults) {
        bool failed = true;
        // The write number rises from 0 until a run gets through without meeting the fault, and
        // that last run is checked as well. A failed expectation ends the loop, since later runs
        // would mostly repeat it.
        for (int write = 0; failed && !HasFailure(); ++write) {
            SCOPED_TRACE(testing::Message() << (fault == TestDisk::Fault::Once ? "failing" : "cut off at")
                                            << " write " << write << " (seed " << seed << ")");
            for (const char* folder : {"DATA", "drives"})
                CopyFolder(original.filePath(folder), home.filePath(folder));
            Restart();
            disk.SetSeed(seed);
            // Armed after the restart, so that the fault strikes the work and not the recovery's
            // own writes.
            disk.FailAt(write, fault);
            const bool succeeded = FailureOf(work).isEmpty();
            failed = disk.HasFailed();
            EXPECT_TRUE(failed || (succeeded && write > 0))
                << "the work fails or writes nothing even on a sound disk";
            // The disk is mended first, because the recovery in the restart needs to write.
            disk.Mend();
            Restart();
            check(succeeded);
            cuts += fault == TestDisk::Fault::CutOff;
        }
    }
    RecordProperty("cuts", cuts);
    std::cout << "cuts tried: " << cuts << '\n';
}

}  // namespace talo
