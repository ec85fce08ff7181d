/*
 * Tests how the program's drive names become paths below a home folder, and how files and their
 * numbered versions are replaced without ever being left half done. Most tests put small files
 * into `C:\x`, run one operation and compare the folder's whole listing, so a leftover draft or
 * lock shows as well. Faults come from two sides: the fixture's `disk` fails or cuts off at a
 * chosen write, and local classes derived from `FileSystem` override single calls such as sync,
 * close or lock. After a fault the disk is mended first, and then `RecoverVersions` plays the next
 * start of the program.
 */
#include <QDir>
#include <QSysInfo>

#include <cerrno>
#include <random>
#include <thread>

#include "platform/tables/table_files.h"
#include "support/books.h"

namespace talo {
namespace {

// Gives each test an empty folder `C:\x` and a short notation for its content, "name=content",
// which `Put` writes and `Listing` reads back.
class NamedFiles : public BooksTest {
protected:
    NamedFiles() { files.MakeFolder("C:\\x"); }

    // Each file with its content.
    QString Listing() {
        QStringList entries;
        // Entries come in the order of `List`, and the expected texts rely on it. Folders inside
        // `C:\x` do not appear.
        for (const QString& name : files.List("C:\\x")) entries << name + '=' + Bytes("C:\\x\\" + name);
        return entries.join(' ');
    }

    void Put(const QStringList& entries) {
        // Only the first equals sign divides, so the content may hold others.
        for (const QString& entry : entries)
            PutFile("C:\\x\\" + entry.section('=', 0, 0), entry.section('=', 1).toUtf8());
    }

    // The version number goes between the two parts: F1.dbf is the newest, F2.dbf the one before.
    const VersionedName name{"C:\\x\\F", ".dbf"};
};

TEST_F(NamedFiles, DrivesAreFoldersAndCaseDoesNotMatter) {
    Put({"f1.dbf=abc", "F1.FPT=de"});
    EXPECT_EQ(files.Resolve("c:\\X\\F1.DBF"), home.filePath("drives/C/x/f1.dbf"));
    EXPECT_EQ(files.Resolve(home.path() + "/data\\"), home.filePath("DATA"));
    // Three bytes of the table and two of its memo file; a table that is missing counts as 0.
    EXPECT_EQ(files.FileSize("C:\\x\\F1.dbf"), 5);
    EXPECT_EQ(files.FileSize("C:\\x\\F2.dbf"), 0);
    EXPECT_EQ(files.Find("TALOG.DBF"), home.filePath("DATA/talog.dbf"));

    // The folder need not exist, only its drive. A negative answer means that there is no such
    // drive, and a link that leads nowhere is none either.
    EXPECT_GT(files.FreeSpace("C:\\not\\yet\\"), 0);
    EXPECT_LT(files.FreeSpace("Q:\\"), 0);
    EXPECT_THROW(files.MakeFolder("Q:\\x"), Failure);
    QFile::link("/no/such/stick", home.filePath("drives/Q"));
    EXPECT_LT(files.FreeSpace("Q:\\"), 0);
}

TEST_F(NamedFiles, AFailureNamesTheFileByItsDriveAndWhatCouldNotBeDone) {
    files.MakeFolder("E:\\BUCH\\F2260077.dbf\\in");  // a folder where a table should be
    QDir(home.path()).mkpath("drives/server/daten");
    FileSystem plain;  // the test disk does not sync
    const Files onPlain(plain, home.path());
    const QString folder = " Unter diesem Namen besteht ein Verzeichnis.";
    const QString missing = " Die Datei oder ihr Verzeichnis ist nicht vorhanden.";
    // Each case compares the full message. The names in it are spelled as they are on the disk,
    // not as the caller typed them, and what lies outside the drives is named by its native path.
    // `WriteFile` fails only when it renames its finished draft, so that message carries both
    // names.
    const struct {
        std::function<void()> work;
        QString message;
    } cases[] = {
        {[&] { files.DelFile("e:\\buch\\f2260077.dbf"); },
         "E:\\BUCH\\F2260077.dbf kann nicht gelöscht werden." + folder},
        {[&] { files.WriteFile("E:\\BUCH\\F2260077.dbf", "x"); },
         "E:\\BUCH\\F2260077.dbf.new kann nicht in E:\\BUCH\\F2260077.dbf umbenannt werden." + folder},
        {[&] { disk.Write(Path("E:\\BUCH\\F2260077.dbf"), "x"); },
         "E:\\BUCH\\F2260077.dbf kann nicht geschrieben werden." + folder},
        {[&] { disk.Read(Path("c:\\X\\fehlt.dbf")); },
         "C:\\x\\fehlt.dbf kann nicht gelesen werden." + missing},
        {[&] { disk.MakeFolder(Path("C:\\neu\\unter")); },
         "Das Verzeichnis C:\\neu\\unter kann nicht angelegt werden." + missing},
        {[&] { plain.Sync(onPlain.Resolve("E:\\fehlt")); },
         "E:\\fehlt kann nicht auf den Datenträger geschrieben werden." + missing},
        {[&] { disk.Read(Path("\\\\server\\daten\\fehlt.dbf")); },
         "\\\\server\\daten\\fehlt.dbf kann nicht gelesen werden." + missing},
        {[&] { disk.Read(Path("DATA\\fehlt.dbf")); },
         home.filePath("DATA/fehlt.dbf") + " kann nicht gelesen werden." + missing},
    };
    for (const auto& [work, message] : cases) {
        // Caught by hand so that the text can be compared; a case that does not fail is noted and
        // the loop goes on.
        try {
            work();
            ADD_FAILURE() << "no failure for " << message;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.text, message);
        }
    }
}

TEST_F(NamedFiles, NoNameLeadsOutOfItsDrive) {
    // A ".." at the root of a drive, or of the home folder, stays there. "c:..\x\.\y\..\z" starts
    // at the root of C, stays, enters x, enters y and leaves it again, and ends in x/z. Absolute
    // native names are taken as lying below the home folder.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\..\\..\\..\\escaped\\", "drives/C/escaped"},
        {"c:..\\x\\.\\y\\..\\z", "drives/C/x/z"},
        {"\\\\srv\\..\\..\\share", "drives/srv/share"},
        {"..\\..\\DATA\\.\\talog.dbf", "DATA/talog.dbf"},
        {"\\tmp\\x\\", "tmp/x"},
        {"/tmp/x/", "tmp/x"},
        {"/../../etc", "etc"},
        {"/", ""},
    };
    for (const auto& [name, native] : cases) {
        // `cleanPath` drops a closing slash that the resolved name may keep.
        EXPECT_EQ(QDir::cleanPath(files.Resolve(name)), home.filePath(native)) << name;
    }
    // The native names that `Resolve` gives stand for themselves, and are bound like any other.
    for (const auto& [name, native] : std::vector<std::pair<QString, QString>>{
             {home.filePath("DATA/talog.dbf"), "DATA/talog.dbf"},
             {home.filePath("drives/C/../../../escaped"), "drives/C/escaped"},
             {home.filePath("../") + QDir(home.path()).dirName() + "/x", QDir(home.path()).dirName() + "/x"},
         }) {
        EXPECT_EQ(files.Resolve(name), home.filePath(native)) << name.toStdString();
    }
    // As a folder, ".." under drives would be the home folder itself, where DATA does exist.
    // Neither it nor "." may therefore pass as the name of a server.
    for (const char* drive : {"\\\\..\\DATA\\", "\\\\.\\drives\\C\\"}) {
        EXPECT_LT(files.FreeSpace(drive), 0) << drive;
        EXPECT_FALSE(files.Exists(drive)) << drive;
    }
}

TEST_F(NamedFiles, CompanionsFollowTheirTable) {
    Put({"a.dbf=a", "a.fpt=am", "B.DBF=b", "B.FPT=bm", "b.cdx=bi"});
    // The target's memo and index go as well. If b.cdx stayed behind, it would belong to a table
    // that no longer exists.
    files.RenFile("C:\\x\\a.dbf", "C:\\x\\b.dbf");
    EXPECT_EQ(Listing(), "b.dbf=a b.fpt=am");

    Put({"a.fpt=stray"});
    // There is no a.dbf now, so nothing is moved: a memo without its table must not replace the
    // memo of b.dbf.
    files.RenFile("C:\\x\\a.dbf", "C:\\x\\b.dbf");
    EXPECT_EQ(Listing(), "a.fpt=stray b.dbf=a b.fpt=am");
    files.DelFile("C:\\x\\B.dbf");
    EXPECT_EQ(Listing(), "a.fpt=stray");
}

TEST_F(NamedFiles, IncrStoreSkipsAMissingVersionAndKeepsAtMostNine) {
    Put({"F1.dbf=1", "F1.fpt=1m", "F3.dbf=3"});
    // F1 moves to F2 with its memo. The gap at 2 takes it up, so F3 has no reason to move.
    IncrStore(files, {{name, {"new", "newm"}}}, 3);
    EXPECT_EQ(Listing(), "F1.dbf=new F1.fpt=newm F2.dbf=1 F2.fpt=1m F3.dbf=3");
    // Twelve rounds without a memo push the old memo files past the last place, so the nine names
    // left are nine tables.
    for (int count = 0; count < 12; ++count) IncrStore(files, {{name, {"new", {}}}}, 12);
    EXPECT_EQ(files.List("C:\\x").size(), 9);
}

TEST_F(NamedFiles, AFailedWriteLeavesTheVersionsAsTheyWere) {
    Put({"F1.dbf=1", "F1.fpt=1m", "F2.dbf=2"});
    // One round for each of the four steps that can fail. The store has to undo its work itself,
    // since nothing here calls `RecoverVersions`.
    for (int write = 0; write < 4; ++write) {  // two files, each written and synced
        disk.FailAt(write, TestDisk::Fault::Once);
        EXPECT_THROW(IncrStore(files, {{name, {"new", "newm"}}}, 2), Failure);
        EXPECT_EQ(Listing(), "F1.dbf=1 F1.fpt=1m F2.dbf=2");
    }
}

TEST_F(NamedFiles, AnInterruptedRotationMovesNoVersionByHalves) {
    const QStringList before{"F1.dbf=1", "F1.fpt=1m", "F2.dbf=2", "F2.fpt=2m", "K1.dbf=k1", "K2.dbf=k2"};
    const QString after = "F1.dbf=new F1.fpt=newm F2.dbf=1 F2.fpt=1m K1.dbf=knew K2.dbf=k1";
    // Two tables in one call belong together: a state with the new F1 and the old K1 would be as
    // wrong as a table without its memo.
    const std::vector<VersionedTable> tables{{name, {"new", "newm"}}, {{"C:\\x\\K", ".dbf"}, {"knew", {}}}};
    std::vector<std::pair<TestDisk::Fault, unsigned>> faults{{TestDisk::Fault::Once, 0}};
    for (const unsigned seed : CutSeeds()) faults.emplace_back(TestDisk::Fault::CutOff, seed);
    for (const auto& [fault, seed] : faults) {
        // Has no upper bound: the failing write moves on by one each round until the store gets
        // through before reaching it. That round has to show the new state, and it ends the loop.
        for (int write = 0;; ++write) {
            SCOPED_TRACE(testing::Message() << "write " << write << " seed " << seed);
            for (const QString& file : files.List("C:\\x")) files.DelFile("C:\\x\\" + file);
            Put(before);
            disk.SetSeed(seed);
            disk.FailAt(write, fault);
            const bool failed = !FailureOf([&] { IncrStore(files, tables, 2); }).isEmpty();
            disk.Mend();
            if (!failed) {
                // After a store that succeeded, the next start must change nothing.
                RecoverVersions(files, "C:\\x", false);
                EXPECT_EQ(Listing(), after);
                break;
            }
            if (fault == TestDisk::Fault::Once) {
                EXPECT_EQ(Listing(), before.join(' ')) << "undone at once";
                // A single failure leaves the program running, so the store had to put everything
                // back itself. Only a cut needs the recovery below.
                continue;
            }
            // The next start may itself be cut, at any of its writes.
            std::map<QString, QByteArray> left;
            // Keeps the state after the cut, because each round below has to start from the same
            // wreck.
            for (const QString& file : files.List("C:\\x")) left[file] = Bytes("C:\\x\\" + file);
            for (int again = 0;; ++again) {
                for (const QString& file : files.List("C:\\x")) files.DelFile("C:\\x\\" + file);
                for (const auto& [file, bytes] : left) PutFile("C:\\x\\" + file, bytes);
                disk.FailAt(again, fault);
                // The first recovery is cut at write `again`, the second runs undisturbed.
                // Together they must reach one of the two complete states, which shows that a
                // recovery can be repeated from wherever it stopped. The loop ends once the first
                // gets through uncut.
                const bool cutAgain = !FailureOf([&] { RecoverVersions(files, "C:\\x", false); }).isEmpty();
                disk.Mend();
                RecoverVersions(files, "C:\\x", false);
                // Both are right: the cut may fall before or after the point from which the store
                // counts as done.
                EXPECT_THAT(Listing(), testing::AnyOf(before.join(' '), after)) << "after the next start";
                if (!cutAgain) break;
            }
        }
    }
}

// The real layer, not the test disk, on a medium whose syncs fail.
// A large file is written in pieces and read in parts on several threads; every byte comes back in its
// place, from any offset.
TEST_F(NamedFiles, ALargeFileIsReadWholeInParts) {
    QByteArray bytes(9 << 20, Qt::Uninitialized);
    // A fixed seed gives the same bytes in each run, and random content shows parts that have
    // changed places, which equal bytes would hide.
    std::mt19937 chance(7);
    for (char& byte : bytes) byte = static_cast<char>(chance());
    PutFile("C:\\x\\big.dbf", bytes);
    FileSystem& real = disk;
    const QString path = Path("C:\\x\\big.dbf");
    // Compared inside `EXPECT_TRUE`, so that a failure does not print nine megabytes.
    EXPECT_TRUE(real.Read(path) == bytes);
    // Starts at an odd offset and ends inside the file, so that neither end falls on a round
    // boundary.
    EXPECT_TRUE(real.ReadAt(path, 3'000'001, 5 << 20) == bytes.mid(3'000'001, 5 << 20));
    // Asks for far more than is there and must get just the last ten bytes.
    EXPECT_TRUE(real.ReadAt(path, bytes.size() - 10, 1 << 30) == bytes.right(10)) << "up to the end";
}

TEST_F(NamedFiles, ASyncThatTheMediumFailsIsAFailure) {
    struct FailingSyncs : FileSystem {
        int error = EIO;

    protected:
        int SyncCall(int) override {
            errno = error;
            return -1;
        }
    } failing;
    const Files onFailing(failing, home.path());
    Put({"F1.dbf=1"});
    EXPECT_EQ(FailureOf([&] { failing.Sync(Path("C:\\x\\F1.dbf")); }),
              "C:\\x\\F1.dbf kann nicht auf den Datenträger geschrieben werden. Der Datenträger meldet einen "
              "Fehler.");
    EXPECT_THAT(FailureOf([&] {
                    IncrStore(onFailing, {{name, {"new", {}}}}, 3);
                }),
                HasText("kann nicht auf den Datenträger geschrieben werden"));
    EXPECT_EQ(Listing(), "F1.dbf=1") << "nothing stored";
    // Some shares cannot sync a folder, and say so.
    failing.error = EINVAL;
    // This error for a folder is passed over. Were it a failure, nothing could be stored on such a
    // share.
    EXPECT_EQ(FailureOf([&] { failing.Sync(Path("C:\\x")); }), "");
}

// On the real layer a draft written ahead is written on another thread; the failure of its sync there is
// the commit's, which then leaves the folder as it was.
TEST_F(NamedFiles, ADraftWrittenAheadOnAnotherThreadFailsItsCommitWhenItsSyncFails) {
    // Only a sync on another thread fails.
    struct FailingSyncs : FileSystem {
        // Atomic because the writing thread reads it while the test's thread may set it.
        std::atomic<bool> fails = true;
        const std::thread::id main = std::this_thread::get_id();

    protected:
        int SyncCall(int descriptor) override {
            // The object is made on the test's thread, so `main` is that thread. Its syncs go
            // through, and a failure seen below can only come from the draft.
            if (!fails || std::this_thread::get_id() == main) return FileSystem::SyncCall(descriptor);
            errno = EIO;
            return -1;
        }
    } failing;
    Put({"F1.dbf=old"});
    const QByteArray content(9 << 20, 'n');
    FileTransaction transaction(failing, Path("C:\\x"));
    transaction.DraftAhead("F1.dbf", content);
    // `DraftAhead` reports nothing itself. `Apply` gets the same name and content, takes up the
    // draft and throws what went wrong with it.
    EXPECT_THAT(FailureOf([&] {
                    transaction.Apply({.patched = {}, .replaced = {{"F1.dbf", content}}});
                }),
                HasText("F1.dbf.new kann nicht auf den Datenträger geschrieben werden"));
    EXPECT_EQ(Listing(), "F1.dbf=old");
    // The failed commit does not use up the transaction: the same one drafts and commits again.
    failing.fails = false;
    transaction.DraftAhead("F1.dbf", content);
    transaction.Apply({.patched = {}, .replaced = {{"F1.dbf", content}}});
    EXPECT_TRUE(Bytes("C:\\x\\F1.dbf") == content);
}

// The real layer on a network file system that reports a failed write, or a full quota, only when the file
// is closed.
TEST_F(NamedFiles, ACloseThatTheMediumFailsIsAFailure) {
    struct FailingCloses : FileSystem {
        int error = EIO;

    protected:
        int CloseCall(int descriptor) override {
            // Really closes first, so that no descriptor is left open. `errno` is set afterwards,
            // because the real close may change it.
            FileSystem::CloseCall(descriptor);
            errno = error;
            return -1;
        }
    } failing;
    const Files onFailing(failing, home.path());
    Put({"F1.dbf=1"});
    const QString path = Path("C:\\x\\F1.dbf");
    EXPECT_EQ(FailureOf([&] { failing.Write(path, "2"); }),
              "C:\\x\\F1.dbf kann nicht geschrieben werden. Der Datenträger meldet einen Fehler.");
    // A used up quota is reported like a full medium.
    failing.error = EDQUOT;
    EXPECT_EQ(FailureOf([&] { failing.WriteAt(path, 0, "3"); }),
              "C:\\x\\F1.dbf kann nicht geschrieben werden. Der Datenträger ist voll.");
    // The writes above did reach the file and only their close failed, so the old content is put
    // back before the store is tried.
    PutFile("C:\\x\\F1.dbf", "1");
    EXPECT_THAT(FailureOf([&] {
                    IncrStore(onFailing, {{name, {"new", {}}}}, 3);
                }),
                HasText("kann nicht geschrieben werden"));
    EXPECT_EQ(Listing(), "F1.dbf=1") << "nothing stored";
}

// Between its opening and its locking of the lock file, the holder before has removed it and another has
// made it anew.
TEST_F(NamedFiles, ALockOnAFileThatNoLongerBearsTheNameIsNone) {
    struct Overtaken : FileSystem {
        std::function<void()> meanwhile;

    protected:
        int LockCall(int descriptor, const QString& path) override {
            // Runs between the opening and the locking. The function is taken out before it is
            // called, so it runs once and a second attempt at the lock meets no further change.
            if (meanwhile) std::exchange(meanwhile, {})();
            return FileSystem::LockCall(descriptor, path);
        }
    } overtaken;
    FileSystem other;
    const QString lock = Path("C:\\x\\f1.dbf.lock");
    Put({"f1.dbf.lock=PC-A\n"});
    std::unique_ptr<HeldFile> others;
    // A lock belongs to the opened file, not to its name. The one opened here has been removed,
    // and locking it would succeed although another holder has the new file; both would then
    // believe they hold the name.
    overtaken.meanwhile = [&] {
        other.Remove(lock);
        others = other.Hold(lock, "PC-B\n");
    };
    EXPECT_EQ(overtaken.Hold(lock, "PC-C\n"), nullptr) << "the new file is held";
    EXPECT_EQ(Listing(), "f1.dbf.lock=PC-B\n");

    others.reset();
    // This time the new file is there but nobody holds it. `Hold` must end up with the lock on
    // that file, which the next lines prove: it bears our text, and another cannot hold it.
    overtaken.meanwhile = [&] {
        other.Remove(lock);
        other.Write(lock, "PC-B\n");
    };
    const std::unique_ptr<HeldFile> held = overtaken.Hold(lock, "PC-C\n");
    ASSERT_NE(held, nullptr) << "the new file is free";
    EXPECT_EQ(Listing(), "f1.dbf.lock=PC-C\n");
    EXPECT_EQ(other.Hold(lock, "PC-B\n"), nullptr);
}

TEST_F(NamedFiles, TheNextStartClearsDraftsButOnASharedFolderOnlyItsOwn) {
    Put({"F1.dbf=1", "F1.dbf.new=draft", "K2.DBF.OLD=old", "B1.fpt.new=draft", "notes.txt.new=mine"});
    // With true, for a shared folder, all of this stays, as a draft may belong to a store that is
    // running elsewhere.
    RecoverVersions(files, "C:\\x", true);
    EXPECT_EQ(Listing(), "B1.fpt.new=draft F1.dbf=1 F1.dbf.new=draft K2.DBF.OLD=old notes.txt.new=mine");
    // Drafts and set-aside files of tables go, whatever the case of their names. notes.txt.new
    // does not belong to a table and stays.
    RecoverVersions(files, "C:\\x", false);
    EXPECT_EQ(Listing(), "F1.dbf=1 notes.txt.new=mine");
}

TEST_F(NamedFiles, TheNextStartLeavesTheDraftsOfAStoreThatStillHoldsItsLock) {
    Put({"F1.dbf=1", "F1.dbf.new=draft", "K1.dbf.new=draft", "f2.dbf.lock=left by a killed store"});
    // Another installation that reaches this folder by a drive of its own.
    const Files other(disk, home.filePath("B"));
    QDir().mkpath(home.filePath("B/drives"));
    ASSERT_TRUE(QFile::link(Path("C:\\x"), home.filePath("B/drives/Y")));
    {
        // The lock is taken through drive Y but lies in the same folder, so it is found under C
        // too. Its text names the machine and the installation. While it is held, the draft of K1
        // stays as well, although the lock is for F.
        const VersionLock held(other, {"Y:\\F", ".dbf"});
        RecoverVersions(files, "C:\\x", false);
        EXPECT_EQ(Listing(), "F1.dbf=1 f1.dbf.lock=" + QSysInfo::machineHostName() + '\n' +
                                 home.filePath("B") + "\n F1.dbf.new=draft K1.dbf.new=draft")
            << "only the lock that nobody holds has gone";
    }
    // The lock was released at the end of the block and its file is gone, so now the drafts may
    // go.
    RecoverVersions(files, "C:\\x", false);
    EXPECT_EQ(Listing(), "F1.dbf=1");
}

TEST_F(NamedFiles, AWrittenFileAndAMadeFolderOutlastACut) {
    Put({"F1.dbf=alt"});
    for (const unsigned seed : CutSeeds()) {
        disk.SetSeed(seed);
        // Far more writes than this test makes, so no call fails. What counts is what is left
        // after the cut, when `Mend` has run.
        disk.FailAt(1'000'000, TestDisk::Fault::CutOff);
        files.MakeFolder("C:\\x\\neu\\tiefer");
        files.WriteFile("C:\\x\\F1.dbf", "neu");
        files.WriteFile("C:\\x\\neu\\tiefer\\F2.dbf", "zwei");
        disk.Mend();
        EXPECT_EQ(Listing(), "F1.dbf=neu") << seed;
        EXPECT_TRUE(files.Exists("C:\\x\\neu\\tiefer\\F2.dbf") &&
                    Bytes("C:\\x\\neu\\tiefer\\F2.dbf") == "zwei")
            << seed;
    }
}

TEST_F(NamedFiles, AWrittenTableOutlastsACut) {
    Put({"F1.dbf=alt", "F1.fpt=alt"});
    for (const unsigned seed : CutSeeds()) {
        disk.SetSeed(seed);
        disk.FailAt(1'000'000, TestDisk::Fault::CutOff);
        // Table and memo must both last; the new table with the old memo would point to the wrong
        // texts.
        WriteTable(files, "C:\\x\\F1.dbf", {"neu", "memo"});
        disk.Mend();
        EXPECT_EQ(Listing(), "F1.dbf=neu F1.fpt=memo") << seed;
    }
}

TEST_F(NamedFiles, ACopyThatDoesNotReadBackIsNeverPublished) {
    struct LyingDisk : FileSystem {
        // Reports success but stores `arrives` in place of what it was given.
        void Write(const QString& path, QByteArrayView) override { FileSystem::Write(path, arrives); }
        QByteArray arrives;
    } lying;
    Put({"F1.dbf=1"});
    // One too short, one of the same length with another letter, one too long: comparing the
    // length alone would let the second pass, comparing only the beginning the third.
    for (const char* arrives : {"ne", "nEw", "news"}) {
        lying.arrives = arrives;
        EXPECT_THAT(FailureOf([&] {
                        IncrStore(Files(lying, home.path()), {{name, {"new", {}}}}, 3);
                    }),
                    HasText("zurücklesen"));
        EXPECT_EQ(Listing(), "F1.dbf=1");
    }
}

}  // namespace
}  // namespace talo
