/*
 * Checks what Install leaves on disk: sample books that balance and carry over from year to year,
 * a second run that spares existing data, and clear messages for bad folders or drives. Faults are
 * set on the test disk before Install runs and are lifted with Mend before the result is read. A
 * wrong source or target folder ends in a Failure, while a storage place that fails is only
 * reported in the returned notes.
 */
#include "setup/installation.h"

#include <QFileInfo>

#include "carriers/year_files.h"
#include "frame/roll_up.h"
#include "support/books.h"

namespace talo {
namespace {

class Installation : public BooksTest {
protected:
    // Closes the open books before Install works on the same folder, and opens them again
    // afterwards. A test must not hold on to references into the old database across this call.
    void InstallAgain() {
        db_.reset();
        Install(disk, clock, SourcePath("install"), home.path());
        Restart();
    }
};

TEST_F(Installation, TheSampleYearsBalanceAndFollowEachOther) {
    Load(1, 2025);
    ASSERT_TRUE(CalcBilanz(db()));
    // Kept as values, because loading 2026 replaces the books they come from. Assets and
    // liabilities have opposite signs, so the two totals add up to zero.
    const Amount closing = Konto(1990).Balance();
    const Amount result = Konto(8999).umsfir;
    EXPECT_EQ(closing, -Konto(2990).Balance());
    EXPECT_EQ(result, Konto(2979).umsfir);

    Load(1, 2026);
    ASSERT_TRUE(CalcBilanz(db()));
    // esfir holds the opening balance, which must equal the closing balance of 2025, and umsvj
    // holds the result of the previous year.
    EXPECT_EQ(Konto(1990).esfir, closing);
    EXPECT_EQ(Konto(2990).esfir, -closing);
    EXPECT_EQ(Konto(8999).umsvj, result);
    EXPECT_TRUE(Konto(1300).Balance().IsZero()) << "the accrual has been reversed";
    EXPECT_LE(db().buch.LatestDate(), clock.Today());
}

TEST_F(Installation, ASecondRunRenewsLayoutsAndLeavesAllDataAlone) {
    LoadTemplate();
    Book(6500, 1000, 5_amt);
    const QByteArray books = Snapshot();
    PutFile("talo.ini", "mine");
    PutFile("REPORTS\\page.json", "old");
    // Files that the user has deleted, here a sample book and the log, must not come back with a
    // second run. Only the layout page.json is replaced; talo.ini keeps its content.
    files.DelFile("E:\\F1260001.dbf");
    files.DelFile("DATA\\talog.dbf");
    InstallAgain();
    EXPECT_EQ(Snapshot(), books);
    EXPECT_EQ(Bytes("talo.ini"), "mine");
    EXPECT_NE(Bytes("REPORTS\\page.json"), "old");
    EXPECT_FALSE(files.Exists("E:\\F1260001.dbf") || files.Exists("DATA\\talog.dbf"));

    files.DelFile("DATA\\TALOdb.dbc");
    InstallAgain();
    EXPECT_EQ(Snapshot(), books);
}

TEST_F(Installation, LaysOutAFolderStillToBeMadeOrSaysWhatIsWrong) {
    const QString fresh = home.path() + "/neu/talo";
    disk.FailAt(1'000'000, TestDisk::Fault::CutOff);  // the power fails once it is laid out
    Install(disk, clock, SourcePath("install"), fresh);
    disk.Mend();
    EXPECT_TRUE(QFileInfo(fresh + "/DATA/TALOdb.dbc").isFile());

    // Returns the text of the Failure, or an empty string if Install succeeds, so a missing
    // failure also makes the comparison fail.
    const auto failure = [&](const QString& source, const QString& target) {
        try {
            Install(disk, clock, source, target);
        } catch (const Failure& failure) {
            return failure.text;
        }
        return QString();
    };
    EXPECT_EQ(failure(home.path() + "/install", home.path() + "/anders"),
              "In " + home.path() +
                  "/install liegt keine TALO-Installation (tables/menu.txt fehlt). Bitte den Ordner install "
                  "von TALO angeben.");
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/anders")) << "nothing is begun";
    // A plain file stands where a parent folder is needed. The message names both the wanted
    // folder and the part of the path that blocks it.
    PutFile("datei", "");
    EXPECT_EQ(failure(SourcePath("install"), home.path() + "/datei/talo"),
              "Der Anwendungsordner " + home.path() +
                  "/datei/talo kann nicht angelegt werden: " + home.path() + "/datei ist kein Ordner.");
}

// A storage place that cannot take the sample books is named with the reason, and the rest is installed.
TEST_F(Installation, NamesAStoragePlaceThatItCannotLayOutAndInstallsTheRest) {
    const int year = clock.Today().year();
    // Installs into a folder of its own after spoil has prepared the fault. Returns the notes
    // together with the places that hold all three sample books, for 2026 these being 2025/1,
    // 2026/1 and 2026/2; a place with only some of them does not count.
    const auto install = [&](const QString& folder, const std::function<void(const QString&)>& spoil) {
        const QString fresh = home.path() + '/' + folder;
        spoil(fresh);
        const QStringList notes = Install(disk, clock, SourcePath("install"), fresh);
        disk.Mend();
        const Files there(disk, fresh);
        QStringList holding;
        for (const QString place : {"E:\\", "C:\\vTALO\\DATEN\\", "C:\\vTALO\\SRVDATEN\\"}) {
            if (HoldsYear(there, place, year - 1, 1) && HoldsYear(there, place, year, 1) &&
                HoldsYear(there, place, year, 2))
                holding << place;
        }
        EXPECT_TRUE(QFileInfo(fresh + "/DATA/TALOdb.dbc").isFile()) << folder;
        return std::pair(notes, holding);
    };

    // The link for drive E points to a folder that does not exist, like a stick that has been
    // pulled out.
    const auto [unreachable, besideIt] = install("eins", [](const QString& fresh) {
        QDir().mkpath(fresh + "/drives");
        QFile::link(fresh + "/stick", fresh + "/drives/E");
    });
    EXPECT_EQ(unreachable, QStringList("Die Musterfirmen fehlen in E:\\ (" + home.path() +
                                       "/eins/drives/E): Das Laufwerk ist nicht erreichbar."));
    EXPECT_EQ(besideIt, QStringList({"C:\\vTALO\\DATEN\\", "C:\\vTALO\\SRVDATEN\\"}));

    // Both places on C are full, and each gets its own note. DATA lies outside drives/C, so the
    // application itself is still installed.
    const auto [full, onE] =
        install("zwei", [&](const QString& fresh) { disk.SetFreeSpace(fresh + "/drives/C", 0); });
    EXPECT_THAT(full, testing::ElementsAre(HasText("Die Musterfirmen fehlen in C:\\vTALO\\DATEN\\ ("),
                                           HasText("Die Musterfirmen fehlen in C:\\vTALO\\SRVDATEN\\ (")));
    EXPECT_THAT(full.join('\n'), HasText("): Der Datenträger ist voll."));
    EXPECT_EQ(onE, QStringList("E:\\"));

    // Here the drive exists but access to it fails; the note then carries the reason after the
    // real path.
    const auto [failing, others] =
        install("drei", [&](const QString& fresh) { disk.FailOn(fresh + "/drives/E/"); });
    EXPECT_THAT(failing, testing::ElementsAre(HasText("E:\\ (" + home.path() + "/drei/drives/E): E:\\")));
    EXPECT_EQ(others, QStringList({"C:\\vTALO\\DATEN\\", "C:\\vTALO\\SRVDATEN\\"}));
}

}  // namespace
}  // namespace talo
