#include "setup/installation.h"

#include <QFileInfo>

#include "frame/roll_up.h"
#include "support/books.h"

namespace talo {
namespace {

class Installation : public BooksTest {
protected:
    void InstallAgain() {
        db_.reset();
        Install(disk, clock, SourcePath("install"), home.path());
        Restart();
    }
};

TEST_F(Installation, TheSampleYearsBalanceAndFollowEachOther) {
    Load(1, 2025);
    ASSERT_TRUE(CalcBilanz(db()));
    const Amount closing = Konto(1990).Balance();
    const Amount result = Konto(8999).umsfir;
    EXPECT_EQ(closing, -Konto(2990).Balance());
    EXPECT_EQ(result, Konto(2979).umsfir);

    Load(1, 2026);
    ASSERT_TRUE(CalcBilanz(db()));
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
    Install(disk, clock, SourcePath("install"), fresh);
    EXPECT_TRUE(QFileInfo(fresh + "/DATA/TALOdb.dbc").isFile());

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
    PutFile("datei", "");
    EXPECT_EQ(failure(SourcePath("install"), home.path() + "/datei/talo"),
              "Der Anwendungsordner " + home.path() +
                  "/datei/talo kann nicht angelegt werden: " + home.path() + "/datei ist kein Ordner.");
}

}  // namespace
}  // namespace talo
