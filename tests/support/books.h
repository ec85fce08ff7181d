#pragma once

#include <QPointer>
#include <QTemporaryDir>

#include "schema/database.h"
#include "support/test_disk.h"
#include "support/values.h"

namespace talo {

// Stands at 15.06.2026, 10:30. A pause lasts until the test lets it end.
class TestClock : public Clock {
public:
    QDateTime Now() const override { return now; }
    void After(std::chrono::milliseconds delay, QObject& owner, std::function<void()> action) override;

    // Ends the newest pause that is still running, and returns how long it was meant to last.
    std::optional<std::chrono::milliseconds> EndPause();

    QDateTime now{QDate(2026, 6, 15), QTime(10, 30)};

private:
    std::vector<std::tuple<std::chrono::milliseconds, QPointer<QObject>, std::function<void()>>> pauses_;
};

// A fresh installation in a temporary folder, with its database open and nothing loaded.
class BooksTest : public testing::Test {
protected:
    BooksTest();

    virtual Database& db() { return *db_; }
    // As the next start finds it: all that was not committed is gone.
    virtual void Restart();

    // Company 2: the sample chart without figures, for 2026. Account 1021 is kept in EUR.
    void LoadTemplate() { Load(2, 2026); }
    // Company 1, booked up to the clock's date; it also has the whole year 2025.
    void LoadSample() { Load(1, 2026); }
    // The template with a USD account 1010 and a line on it and on the EUR account 1021, whose rates have
    // moved since: books with exchange differences to post.
    void LoadForeignCurrencies();
    virtual void Load(int fnr, int year);

    // Posts and commits a single booking. It is dated today unless `details` says otherwise, and has
    // `amount` in both currencies unless `details` gives a `betkto`.
    void Book(int debit, int credit, Amount amount, JournalLine details = {});
    const Account& Konto(int ktonr);
    Account& EditKonto(int ktonr);
    // The three working tables, to be compared before and after.
    QByteArray Snapshot();
    // The ways in which a company file can name a balance-sheet result account that cannot carry the result,
    // each with what a door that posts it says: account 2979 made a total account (`missing`), then 3200 and
    // 1021 named in its place. Each spoils the books further; a test puts 2979 back as it needs.
    std::vector<std::pair<std::function<void()>, QString>> UnfitResultAccounts(const QString& missing);

    QString Path(const QString& name) const { return files.Resolve(name); }
    QByteArray Bytes(const QString& name) { return disk.Read(Path(name)); }
    void PutFile(const QString& name, const QByteArray& bytes) { FileSystem().Write(Path(name), bytes); }

    // Runs `work` on the installation as it is now, once for each of its writes and each kind of fault
    // there: a failing write, and a cut of the power with each of `CutSeeds`. After a restart, `check` is
    // told whether the work reported success.
    void ForEachFailingWrite(const std::function<void()>& work,
                             const std::function<void(bool succeeded)>& check);

    // The ways of forgetting that a cut tries; TALO_CUT_SEEDS=n tries the first n.
    static std::vector<unsigned> CutSeeds();
    static QString SourcePath(const QString& name);

    QTemporaryDir home;
    TestDisk disk;
    TestClock clock;
    const Files files{disk, home.path()};
    std::unique_ptr<Database> db_;
};

}  // namespace talo
