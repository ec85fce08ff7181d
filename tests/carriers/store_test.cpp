/*
 * Tests that drive the storing of a loaded company-year through the form and through StoreYear,
 * and compare the files each place holds afterwards. A store writes to the carrier, the local
 * folder, the server folder and the internal copies, in that order, moves the older versions up by
 * one number and then empties the working tables. StoreForm types keys and reads message boxes,
 * while OtherInstallation plays a second program that shares folders with it. Storing instead
 * repeats a store once for each write that can fail and judges the places by which store their
 * bytes came from. The faults, the free space and the moments of interference are set on the
 * fixture's `disk`, so a path given to it must match the one the store touches.
 */
#include "carriers/store.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include <set>

#include "carriers/load.h"
#include "setup/installation.h"
#include "support/driver.h"

namespace talo {
namespace {

// What the file of a store's lock says of the installation that holds it.
QString Holder(const Files& files) {
    // Two installations in one test run on the same machine, so only the folder in this text tells
    // them apart. Tests that expect a refusal compare against it word for word.
    return "TALO auf dem Computer " + QSysInfo::machineHostName() + " (Verzeichnis " +
           files.ApplicationFolder() + ")";
}

// Another installation in a folder of its own, on the same disk, whose server folder "X:\" is a link to
// `server`, and which has company 2's template for 2026 loaded.
struct OtherInstallation {
    OtherInstallation(FileSystem& disk, const QString& source, const QString& folder, const QString& server)
        : files(disk, folder) {
        // The database is opened last, because it works on the folder that Install fills. That is
        // also why `db` is a pointer: it cannot be built in the initialiser list, before this
        // call.
        Install(disk, clock, source, folder);
        QFile::link(server, folder + "/drives/X");
        db = std::make_unique<Database>(files, clock);
        db->master.Edit(0).altdrvsrv = "X:\\";
        db->Commit();
        Load();
    }

    // A successful store empties the tables, so a test that lets this installation store twice has
    // to call this again in between.
    void Load() {
        Progress silent;
        QStringList losses;
        EXPECT_EQ(LoadYear(files, *db, {"E:\\", 2026, 2}, silent, losses), LoadOutcome::Loaded);
        db->Commit();
    }

    // Its message, or nothing when it stored.
    QString Store() {
        // Stores at all places, with this installation's own clock, which stands still unless a
        // test moves it. It can be called while the form's store is halted half way, since it
        // shares only the disk with it.
        return FailureOf([&] {
            Progress silent;
            StoreYear(files, *db, {}, clock.Now(), silent);
        });
    }

    // The order matters: `db` is built on `files` and `clock`, and members are destroyed from last
    // to first, so it goes before the two it uses.
    TestClock clock;
    Files files;
    std::unique_ptr<Database> db;
};

class StoreForm : public FormTest {
protected:
    void SetUp() override {
        Start();
        LoadTemplate();
        // One minute later than the load, so that the time written by a store differs from the
        // time at which the year was loaded.
        clock.now = clock.now.addSecs(60);
    }

    // The version numbers on hand, as in "B1 F1 K1" for B1260002.dbf, F1260002.dbf and
    // K1260002.dbf. Only the part "260002.dbf" is cut out, so a leftover such as F1260002.dbf.undo
    // shows up as "F1.undo" and fails a comparison with the plain list. Memo files and other
    // companies' files are left out.
    QString Versions(const QString& folder) {
        return files.List(folder).filter("260002.dbf").join(' ').remove("260002.dbf");
    }

    // Every file of the folder, with its content.
    QByteArray Folder(const QString& folder) {
        QByteArray all;
        for (const QString& name : files.List(folder))
            all += name.toUtf8() + '=' + Bytes(folder + name) + '\n';
        return all;
    }

    // Every file of the three storage places, with its content.
    QByteArray Places(bool withServer = true) {
        // Without the server it can be compared while another installation is in the middle of
        // changing that folder.
        QByteArray all;
        for (const char* folder : {"E:\\", "C:\\vTALO\\DATEN\\", "C:\\vTALO\\SRVDATEN\\"}) {
            if (withServer || !QString(folder).contains("SRV")) all += Folder(folder);
        }
        return all;
    }
};

// Each booking adds two journal lines and the next load continues from the last store, so store n
// holds 2n lines. After six stores, version 3 at a place is store 4 with 8 lines, and the fifth
// internal copy is store 2 with 4 lines. Store 1 has dropped out, so there is no sixth copy.
TEST_F(StoreForm, RotatesThreeVersionsAtEachPlaceAndFiveInternalCopies) {
    for (int count = 1; count <= 6; ++count) {
        LoadTemplate();
        Book(6500, 1000, 1_amt);
        Press("F3 Enter");
        Wait();
    }
    for (const char* folder : {"E:\\", "C:\\vTALO\\DATEN\\", "C:\\vTALO\\SRVDATEN\\"}) {
        EXPECT_EQ(Versions(folder), "B1 B2 B3 F1 F2 F3 K1 K2 K3");
        EXPECT_EQ(ReadTable<JournalLine>(files, folder + QString("B3260002.dbf")).size(), 8);
        EXPECT_EQ(ReadTable<Company>(files, folder + QString("F1260002.dbf"))[0].backtime, "10:31:00");
    }
    EXPECT_EQ(ReadTable<JournalLine>(files, "DATA\\Buch5.dbf").size(), 4);
    EXPECT_FALSE(files.Exists("DATA\\Buch6.dbf"));
    EXPECT_EQ(LastLogAction(), "Daten ablegen");
    // The last store has emptied the tables, so there is nothing left to store and the box closes
    // by itself.
    Press("F3");
    ExpectBox("Firma-Datei ist leer. Vorgang wird abgebrochen").ClosesAfter(3000ms);
}

TEST_F(StoreForm, SkipsTheCarrierAndTheServerWhenToldOrForcedTo) {
    db().master.Edit(0).onlyhd = true;
    db().EditFirma().nosavesrv = true;
    db().Commit();
    Press("F3 Enter");
    Wait();
    // Both places still hold just the version they had at the start, so neither was rotated.
    EXPECT_EQ(Versions("E:\\") + '/' + Versions("C:\\vTALO\\SRVDATEN\\"), "B1 F1 K1/B1 F1 K1");

    LoadTemplate();
    db().master.Edit(0).altdrvsrv = "X:\\TALODATA\\";
    // A drive letter is a folder below "drives" in the installation's home. Neither drives/Q nor
    // drives/X exists here, so both places are out of reach until the test makes the first one.
    db().master.Edit(0).altdrvloc = "Q:\\";
    db().Commit();
    Press("F3 Enter");
    ExpectBox("lokales Verzeichnis konnte nicht eingerichtet werden!").Ok();
    files.MakeFolder("drives/Q");
    // The same store is tried again from the button. The missing local folder stopped it, while
    // the missing server below only warns and lets the rest go on.
    Enter();
    ExpectBox("X:\\TALODATA\\ ist nicht erreichbar! ACHTUNG").Ok();
    Wait();
    EXPECT_EQ(Versions("Q:\\"), "B1 F1 K1");
}

// Where the system cannot tell a drive's free space, the writes themselves find out whether it is full.
TEST_F(StoreForm, AFreeSpaceThatTheSystemCannotTellIsNoShortage) {
    TestDisk untold;
    // A negative number stands for a size that the system cannot tell. The installation has to put
    // both companies' years at the three places in spite of it.
    untold.SetFreeSpace("/", -1);
    Install(untold, clock, SourcePath("install"), home.filePath("B"));
    const Files installed(untold, home.filePath("B"));
    for (const char* folder : {"E:\\", "C:\\vTALO\\DATEN\\", "C:\\vTALO\\SRVDATEN\\"}) {
        EXPECT_TRUE(HoldsYear(installed, folder, 2026, 1) && HoldsYear(installed, folder, 2026, 2)) << folder;
    }

    disk.SetFreeSpace("/", -1);
    EXPECT_LT(files.FreeSpace("Q:\\"), 0) << "a drive that is not there stays out of reach";
    Press("F3 Enter");
    Wait();
    EXPECT_FALSE(app().IsYearLoaded());
    for (const char* folder : {"E:\\", "C:\\vTALO\\DATEN\\", "C:\\vTALO\\SRVDATEN\\"})
        EXPECT_EQ(Versions(folder), "B1 B2 F1 F2 K1 K2") << folder;
    // The load goes through the form as well, so that it too is tried with the free space unknown.
    Press("F2 Shift+Tab");
    Type("2026\n2\n");
    Wait();
    EXPECT_TRUE(app().IsYearLoaded());

    // Q: does not exist, so unknown free space on the other drives must not make this one count as
    // reachable. The carrier still gets its third version, because an unreachable server does not
    // stop the store.
    db().master.Edit(0).altdrvsrv = "Q:\\";
    db().Commit();
    Press("F3 Enter");
    ExpectBox("Das Server-Verzeichnis Q:\\ ist nicht erreichbar!").Ok();
    Wait();
    EXPECT_EQ(Versions("E:\\"), "B1 B2 B3 F1 F2 F3 K1 K2 K3");
}

TEST_F(StoreForm, DoubtsAnUnknownCarrier) {
    // No file at the carrier bears the number 12, which is what raises the question. Enter gives
    // the cautious answer, and the year stays loaded.
    db().EditFirma().fnr = 12;
    db().Commit();
    Press("F3 Enter");
    ExpectBox("Keine gleichnamige Firma 2026 oder 2025 auf Speichermedium gefunden.").Titled("TALO");
    Enter();
    EXPECT_TRUE(app().IsYearLoaded());

    // An empty file is enough, since last year's company file is looked for by its name and its
    // content plays no part in this check.
    PutFile("E:\\F1250012.DBF", "");
    // One byte below the limit is refused, and exactly the limit is accepted three lines on. The
    // two numbers pin the comparison down to the byte.
    disk.SetFreeSpace("drives/E", 1'457'663);
    Enter();
    ExpectBox("Ungültiger TALO-Datenträger! Vorgang wird abgebrochen!").Ok();
    disk.SetFreeSpace("drives/E", 1'457'664);
    Enter();
    EXPECT_THAT(Text("edtProgress"), HasText("Vorhandener Platz:\t     1,457,664 Bytes (Faktor: "));
    Wait();
    EXPECT_TRUE(files.Exists("E:\\K1260012.DBF"));
}

TEST_F(StoreForm, OffersToMakeRoomOnAFullCarrier) {
    // Neither version is complete: number 2 lacks its journal and number 3 is a journal alone.
    // Making room has to remove such remains as well, down to version 1.
    for (const char* name : {"F2", "K2", "B3"}) PutFile(QString("E:\\") + name + "260002.dbf", "old");
    disk.SetFreeSpace("drives/E", 0);
    Press("F3 Enter");
    ExpectBox("Datenträger hat nicht genügend Platz!").Ok();
    ASSERT_EQ(Focus(), "cmdPlatz");
    Enter();
    Wait();
    EXPECT_EQ(Versions("E:\\") + Focus(), "B1 F1 K1cmdOk");

    // The journal of version 3 takes 100,000 bytes, but with no version 2 nothing moves into its
    // place. The rotation would keep it, so its room must not be counted as gained.
    PutFile("E:\\B3260002.dbf", QByteArray(100'000, 'x'));
    Enter();
    ExpectBox("Datenträger hat nicht genügend Platz!").Ok();
    EXPECT_TRUE(files.Exists("E:\\B3260002.dbf")) << "without version 2 the oldest one stays";

    // Now version 2 exists and will replace version 3, so the room of the big journal counts and
    // the store goes through.
    for (const char* name : {"F2", "K2", "B2"}) PutFile(QString("E:\\") + name + "260002.dbf", "old");
    Press("Shift+Tab");
    ASSERT_EQ(Focus(), "cmdOk");
    Enter();
    Wait();
    EXPECT_EQ(Versions("E:\\"), "B1 B2 B3 F1 F2 F3 K1 K2 K3") << "the oldest version gave its room";
    // The content is that of the former B2, which shows that it moved up and replaced the 100,000
    // bytes.
    EXPECT_EQ(Bytes("E:\\B3260002.dbf"), "old");
}

// A version that is deleted cannot be brought back, so its step line keeps saying so. One that fails to go
// stays whole.
TEST_F(StoreForm, MakingRoomThatFailsHalfWayKeepsSayingWhatItDeleted) {
    // Versions 2 and 3 are complete here, so the button has two steps to do. The fault on K2 lets
    // the first succeed and breaks the second in the middle of its three files.
    for (const char* name : {"F2", "K2", "B2", "F3", "K3", "B3"})
        PutFile(QString("E:\\") + name + "260002.dbf", "old");
    disk.SetFreeSpace("drives/E", 0);
    Press("F3 Enter");
    ExpectBox("Datenträger hat nicht genügend Platz!").Ok();
    disk.FailOn("E/K2260002");
    Enter();
    ExpectBox("K2260002").Ignore();
    EXPECT_EQ(Versions("E:\\"), "B1 B2 F1 F2 K1 K2") << "version 2 stays whole";
    // The status word starts at column 62 of a step line, so the step's text is padded to that
    // width before it is compared. The whole text is compared, so a third step line would fail it
    // as well.
    EXPECT_EQ(Text("edtProgress"),
              "Platz schaffen auf dem Datenträger\n" +
                  QString("Alte Version Nr. 3 auf Datenträger löschen").leftJustified(62) + "ERLEDIGT\n" +
                  QString("Alte Version Nr. 2 auf Datenträger löschen").leftJustified(62) + "FEHLER");
}

// The rotation gives back the blocks of the oldest version, not only its bytes.
TEST_F(StoreForm, CountsTheRoomOfTheOldestVersionInWholeBlocks) {
    // Files of one byte make the difference visible: with blocks of 4,096 bytes, the three files
    // hold 3 bytes but give back 12,288.
    for (const char* name : {"F2", "K2", "B2", "F3", "K3", "B3"})
        PutFile(QString("E:\\") + name + "260002.dbf", "x");
    disk.SetFreeSpace("drives/E", 0);
    Press("F3 Enter");
    ExpectBox("Datenträger hat nicht genügend Platz!");
    const QRegularExpressionMatch shown =
        QRegularExpression("Notwendiger Platz:\t *([0-9,]+) Bytes").match(Text("edtProgress"));
    ASSERT_TRUE(shown.hasMatch()) << Text("edtProgress");
    // The amount is taken from the text on the form, with its thousands separators removed, so the
    // test does not repeat the sum that the store makes.
    const qint64 needed = shown.captured(1).remove(u',').toLongLong();
    ExpectBox("Datenträger hat nicht genügend Platz!").Ok();

    // Exactly the blocks of version 3 are missing. If the check counted only its three bytes, this
    // store would be refused.
    disk.SetFreeSpace("drives/E", needed - 3 * files.BlockSize("E:\\"));
    Press("Shift+Tab");
    ASSERT_EQ(Focus(), "cmdOk");
    Enter();
    Wait();
    EXPECT_FALSE(app().IsYearLoaded());
    EXPECT_EQ(Versions("E:\\"), "B1 B2 B3 F1 F2 F3 K1 K2 K3");
}

// Without the version below it the oldest one is kept by the rotation, so a place that is short of room
// must not give it up early: the carrier's room check cannot see that of the other places.
TEST_F(StoreForm, KeepsTheOldestVersionWhereNoneMovesIntoItsPlace) {
    for (const auto& [place, drive] : {std::pair(YearFiles::At("C:\\vTALO\\DATEN\\", 2026, 2), "vTALO/DATEN"),
                                       {YearFiles::At("C:\\vTALO\\SRVDATEN\\", 2026, 2), "vTALO/SRVDATEN"},
                                       {YearFiles::InternalCopies(), "/DATA"}}) {
        LoadTemplate();
        // Makes the gap below the oldest version: number 2 where three are kept, number 4 among
        // the five internal copies.
        DeleteVersion(files, place, place.versions - 1);
        for (const QString& path : place.Version(place.versions)) PutFile(path, "old");
        // The shortage is put on this place's own folder and leaves the carrier roomy, so the
        // check at the carrier passes and the store goes on to the tight place.
        disk.SetFreeSpace(drive, 1000);
        Press("F3 Enter");
        Wait();
        // The shortage ends before the next turn of the loop, which loads the year again and then
        // makes another place tight.
        disk.SetFreeSpace(drive, 1'000'000'000);
        EXPECT_FALSE(app().IsYearLoaded()) << drive;
        for (const QString& path : place.Version(place.versions))
            EXPECT_EQ(QString(files.Exists(path) ? Bytes(path) : "gone"), "old") << path;
        EXPECT_TRUE(HasVersion(files, place, 1) && HasVersion(files, place, 2)) << drive;
    }
}

TEST_F(StoreForm, AFailedCopyNamesThePlaceAndChangesNoPlace) {
    const QByteArray before = Snapshot();
    const QByteArray places = Places();
    // The server comes after the carrier and the local folder, so at this point new files for
    // those two have already been written and must go again.
    disk.FailOn("SRVDATEN/B1");
    Press("F3 Enter");
    ExpectBox(
        "Die Sicherung in das Server-Verzeichnis C:\\vTALO\\SRVDATEN\\ ist misslungen und wurde überall "
        "rückgängig gemacht.")
        .Ignore();
    EXPECT_EQ(Places(), places) << "not even the carrier or the local folder";
    // So no step line says that it is done.
    QStringList lines = Text("edtProgress").trimmed().split('\n');
    ASSERT_EQ(lines.size(), 6);
    // The line holds the date and time of the data. With each digit turned into 9 the comparison
    // checks its form and does not depend on the clock.
    lines[1].replace(QRegularExpression("[0-9]"), "9");
    // Steps that were finished read RÜCKGÄNGIG, and only the one that broke reads FEHLER. No
    // further step was begun, so no line follows it.
    EXPECT_EQ(lines.mid(1),
              QStringList({
                  QString("Firmadaten sichern (99.99.9999 / Zeit 99:99:99)").leftJustified(62) + "RÜCKGÄNGIG",
                  QString("Kontenstamm sichern").leftJustified(62) + "RÜCKGÄNGIG",
                  QString("Buchungen sichern").leftJustified(62) + "RÜCKGÄNGIG",
                  QString("Backup der Daten auf lokalen Drive").leftJustified(62) + "RÜCKGÄNGIG",
                  QString("Automatische Sicherung auf zentralen Drive (Server)").leftJustified(62) + "FEHLER",
              }));
    // A start reads the tables from the disk again, so this shows that the failed store left them
    // unchanged there too.
    Restart();
    EXPECT_EQ(Snapshot(), before);
}

// The last step, too, says that the store failed as a whole.
TEST_F(StoreForm, ADiskThatRunsFullWhileTheWorkingTablesAreEmptiedUndoesEveryPlace) {
    const QByteArray places = Places();
    // Only names with a number from 1 to 5 are taken. That leaves out the working tables, which
    // lie in the same folder and have no number.
    const auto internal = [&] {
        QByteArray all;
        for (const QString& name :
             files.List("DATA\\").filter(QRegularExpression("^(Firma|Konti|Buch)[1-5]")))
            all += name.toUtf8() + '=' + Bytes("DATA\\" + name) + '\n';
        return all;
    };
    const QByteArray before = internal();
    // The fault strikes while the emptied company table is drafted, when all four places have
    // already been written. It is a full disk in the program's own folder, so the message does not
    // send the user to make room on the carrier.
    disk.FailOn("DATA/firma.dbf.new", ErrorNumber::DiskFull);
    Press("F3 Enter");
    ExpectBox(
        "Die Sicherung ist misslungen und wurde überall rückgängig gemacht. Die Daten bleiben geladen.\n")
        .Ignore();
    EXPECT_TRUE(app().IsYearLoaded());
    EXPECT_EQ(Places(), places);
    EXPECT_EQ(internal(), before);
    EXPECT_THAT(
        Text("edtProgress").toStdString(),
        testing::HasSubstr(QString("Dateien für andere Buchhaltung leeren").leftJustified(62).toStdString() +
                           "FEHLER"));
    disk.Mend();
    // The start must neither complete the abandoned store nor undo more than the store already
    // did.
    Restart();
    EXPECT_EQ(Places() + internal(), places + before);
}

TEST_F(StoreForm, AFailureNamesTheFileByItsDriveAndWhatCouldNotBeDone) {
    files.MakeFolder("E:\\K1260002.dbf.new\\in");  // a folder where the new chart is to be drafted
    const QByteArray places = Places();
    Press("F3 Enter");
    ExpectBox(
        "Die Sicherung auf den Datenträger E:\\ ist misslungen und wurde überall rückgängig gemacht. Die "
        "Daten bleiben geladen.\n"
        "E:\\K1260002.dbf.new kann nicht geschrieben werden. Unter diesem Namen besteht ein Verzeichnis.")
        .Ignore();
    EXPECT_EQ(Places(), places);
    EXPECT_TRUE(app().IsYearLoaded());
}

TEST_F(StoreForm, ARotationThatFailsIsUndoneSoThatTheNextTryFindsTheCarrierAsItWas) {
    // Leaves two versions at the carrier. Without a version 2 the next store would have nothing to
    // move up to number 3, and the fault below would not strike.
    Press("F3 Enter");
    Wait();
    LoadTemplate();
    const QByteArray places = Places();
    disk.FailOn("E/B3260002");  // version 2's journal cannot move up, after its company file and chart have
    Press("F3 Enter");
    ExpectBox("Die Sicherung auf den Datenträger E:\\ ist misslungen und wurde überall rückgängig gemacht.")
        .Ignore();
    EXPECT_EQ(Places(), places);
    disk.Mend();
    Enter();
    Wait();
    EXPECT_EQ(Versions("E:\\"), "B1 B2 B3 F1 F2 F3 K1 K2 K3")
        << "without asking whether it is the right carrier";
}

TEST_F(StoreForm, EachCarrierStepLineStandsForItsOwnTable) {
    disk.FailOn("E/K1260002");
    Press("F3 Enter");
    ExpectBox("Die Sicherung auf den Datenträger E:\\ ist misslungen und wurde überall rückgängig gemacht.")
        .Ignore();
    const QStringList lines = Text("edtProgress").trimmed().split('\n');
    // A heading, the company file and the chart. The journal comes after the chart, so its step
    // was not begun.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_THAT(lines[1], testing::AllOf(HasText("Firmadaten sichern ("), HasText("RÜCKGÄNGIG")));
    EXPECT_EQ(lines[2], QString("Kontenstamm sichern").leftJustified(62) + "FEHLER");
}

TEST_F(StoreForm, CountsWholeBlocksAndTakesACarrierThatRunsFullForTooLittleRoom) {
    const qint64 bytes =
        files.FileSize("firma.dbf") + files.FileSize("konti.dbf") + files.FileSize("buch.dbf");
    const qint64 block = files.BlockSize("E:\\");
    // With blocks of one byte, counting in blocks and counting in bytes would give the same sum,
    // and the test would prove nothing.
    ASSERT_GT(block, 1);
    disk.SetFreeSpace("drives/E", bytes);
    Press("F3 Enter");
    ExpectBox("Datenträger hat nicht genügend Platz! Erst Platz schaffen!").Ok();
    // Counted in bytes, the files and the log's one block would fit into one block more.
    disk.SetFreeSpace("drives/E", bytes + block);
    Press("Shift+Tab");
    ASSERT_EQ(Focus(), "cmdOk");
    Enter();
    ExpectBox("Datenträger hat nicht genügend Platz! Erst Platz schaffen!").Ok();

    const QByteArray places = Places();
    // The reported space is ample, so the check passes and the first write finds the disk full.
    // The user must get the same box and the same button as if the check had found it.
    disk.SetFreeSpace("drives/E", 100'000'000);
    disk.FailOn("drives/E", ErrorNumber::DiskFull);
    Press("Shift+Tab");
    ASSERT_EQ(Focus(), "cmdOk");
    Enter();
    ExpectBox("Datenträger hat nicht genügend Platz! Erst Platz schaffen!").OfType(MsgBox::Stop).Ok();
    EXPECT_EQ(Focus(), "cmdPlatz");
    EXPECT_EQ(Places(), places);
    EXPECT_TRUE(app().IsYearLoaded());
}

TEST_F(StoreForm, AsksBeforeAnotherCompanyIsPushedAsideUnderItsNumber) {
    LoadSample();
    Press("F3 Enter");
    Wait();
    // The local folder holds only the other company's previous year.
    for (int version = 1; version <= 3; ++version)
        DeleteVersion(files, YearFiles::At("C:\\vTALO\\DATEN\\", 2026, 1), version);
    LoadTemplate();
    const QString name = db().Firma().fname.trimmed();
    // The loaded year now claims the number under which the other company was stored just before.
    // The files there carry the other name, and that is what the question compares.
    db().EditFirma().fnr = 1;
    db().Commit();
    const QByteArray places = Places();
    const QByteArray internal = Bytes("DATA\\Firma1.dbf");
    const size_t logged = db().talog.size();
    Press("F3 Enter");
    ExpectBox("Unter der Firma-Nummer 1 liegt nicht \"" + name +
              "\", sondern\n"
              "  auf dem Datenträger E:\\ für 2026 die Firma \"Muster AG\"\n"
              "  im lokalen Verzeichnis C:\\vTALO\\DATEN\\ für 2025 die Firma \"Muster AG\"\n"
              "  im Server-Verzeichnis C:\\vTALO\\SRVDATEN\\ für 2026 die Firma \"Muster AG\"\n"
              "Falsche Firma-Nummer?\n\nTrotzdem ablegen?")
        .OfType(kCautiousQuestion)
        .Titled("TALO");
    // Enter takes the cautious answer. Refusing must change no file and add no line to the log, or
    // the log would tell of a store that did not happen.
    Enter();
    EXPECT_EQ(Places(), places);
    EXPECT_EQ(Bytes("DATA\\Firma1.dbf"), internal);
    EXPECT_EQ(db().talog.size(), logged);
    EXPECT_TRUE(app().IsYearLoaded());

    Enter();
    ExpectBox("Unter der Firma-Nummer 1 liegt nicht").Yes();
    Wait();
    // After Yes the rotation runs as usual: the newcomer becomes version 1 and the other company
    // is still there as version 2.
    EXPECT_EQ(ReadCompanyFile(files, "E:\\F1260001.dbf")[0].fname.trimmed(), name);
    EXPECT_EQ(ReadCompanyFile(files, "E:\\F2260001.dbf")[0].fname.trimmed(), "Muster AG");
}

TEST_F(StoreForm, PlacesThatAreOneFolderAreStoredOnceWhateverTheirNames) {
    // A second name for the carrier's folder. Comparing the text of the paths cannot find this,
    // nor the case below that differs only in capitals.
    QFile::link(Path("E:\\"), home.filePath("drives/Y"));
    const struct {
        const char* local;
        const char* server;
        const char* both;  // the folder that two of the places are
    } cases[] = {
        {"C:\\vTALO\\DATEN\\", "C:\\vTALO\\DATEN\\", "C:\\vTALO\\DATEN\\"},
        {"C:\\vTALO\\DATEN\\", "c:\\VTALO\\daten\\", "C:\\vTALO\\DATEN\\"},
        {"C:\\vTALO\\DATEN\\", "Y:\\", "E:\\"},
        {"Y:\\", "C:\\vTALO\\SRVDATEN\\", "E:\\"},
    };
    for (const auto& [local, server, both] : cases) {
        SCOPED_TRACE(std::string(local) + " and " + server);
        db().master.Edit(0).altdrvloc = local;
        db().master.Edit(0).altdrvsrv = server;
        db().Commit();
        // Each case starts with version 1 alone, so that the number of versions afterwards tells
        // how often the folder was rotated.
        for (const char* folder : {"E:\\", local, server}) {
            for (const char* old : {"F2", "K2", "B2", "F3", "K3", "B3"})
                files.DelFile(folder + QString(old) + "260002.dbf");
        }
        // This content marks the old version 1. One rotation puts it at number 2, while rotating
        // the same folder once for each of its names would put it at number 3.
        const QByteArray first = Bytes(both + QString("F1260002.dbf"));
        Press("F3 Enter");
        Wait();
        ASSERT_FALSE(app().IsYearLoaded());
        EXPECT_EQ(Versions(both), "B1 B2 F1 F2 K1 K2") << "one rotation of the one folder";
        EXPECT_EQ(Bytes(both + QString("F2260002.dbf")), first);
        Restart();  // which clears the folder as the shared server's
        LoadTemplate();
        Press("F3 Enter");
        Wait();
        EXPECT_EQ(Versions(both), "B1 B2 B3 F1 F2 F3 K1 K2 K3");
        EXPECT_EQ(Bytes(both + QString("F3260002.dbf")), first);
        LoadTemplate();
    }
}

// The internal copies' folder as the local folder is one folder but two places: their files are not one.
TEST_F(StoreForm, TheInternalCopiesFolderAsTheLocalFolderStillGetsBothPlacesFiles) {
    // The names do not clash: this place writes F1260002.dbf and the internal copies write
    // Firma1.dbf. A comparison of folders alone would take the two places for one and leave out a
    // set of files.
    db().master.Edit(0).altdrvloc = "\\DATA\\";
    db().Commit();
    Press("F3 Enter");
    Wait();
    ASSERT_FALSE(app().IsYearLoaded());
    EXPECT_EQ(Versions("DATA\\"), "B1 F1 K1");
    ASSERT_TRUE(files.Exists("DATA\\Firma1.dbf")) << "the internal copies are written too";
    EXPECT_EQ(Bytes("DATA\\Firma1.dbf"), Bytes("DATA\\F1260002.dbf"));
    EXPECT_EQ(Bytes("DATA\\Konti1.dbf"), Bytes("DATA\\K1260002.dbf"));
    EXPECT_EQ(Bytes("DATA\\Buch1.dbf"), Bytes("DATA\\B1260002.dbf"));
}

// A file system that keeps no locks holds nothing back, and the store says so.
TEST_F(StoreForm, NamesEachPlaceThatItStoresWithoutALock) {
    const QString server = "C:\\vTALO\\SRVDATEN\\";
    disk.KeepNoLocks("SRVDATEN");
    Press("F3 Enter");
    const QString shown = Text("edtProgress");
    EXPECT_THAT(shown, HasText("Die Sicherung in das Server-Verzeichnis " + server +
                               " erfolgt ohne Sperre, weil das Dateisystem dort keine Sperren kennt."));
    // Only the server's folder keeps no locks, so the sentence may appear once and must not be
    // shown for the other places.
    EXPECT_EQ(shown.count("ohne Sperre"), 1) << shown;
    Wait();
    EXPECT_FALSE(app().IsYearLoaded());
    EXPECT_EQ(Bytes(server + "F1260002.dbf"), Bytes("E:\\F1260002.dbf"));
}

TEST_F(StoreForm, TwoInstallationsThatStoreOneYearAtOnceNeverUndoEachOther) {
    OtherInstallation other(disk, SourcePath("install"), home.filePath("B"), Path("C:\\vTALO\\SRVDATEN"));
    const QString server = "C:\\vTALO\\SRVDATEN\\";
    // `Resolve` turns the other one's drive names into real paths. Read directly, "E:\" would mean
    // this installation's carrier.
    const auto othersPlaces = [&] {
        return Bytes(other.files.Resolve("E:\\F1260002.dbf")) +
               Bytes(other.files.Resolve("C:\\vTALO\\DATEN\\F1260002.dbf"));
    };
    // This first store gives the server a version 2. The hook below waits for that file, which a
    // rotation of a lone version 1 would leave untouched at the start.
    Press("F3 Enter");
    Wait();
    LoadTemplate();

    // This one is held in its rotation at the server while the other one stores.
    const QByteArray others = othersPlaces();
    disk.Meanwhile("SRVDATEN/F2260002", 0, [&] {
        EXPECT_THAT(other.Store(),
                    testing::AllOf(HasText("Die Sicherung in das Server-Verzeichnis X:\\ ist "
                                           "jetzt nicht möglich. " +
                                           Holder(files) + " legt gerade dieselben Dateien dort ab."),
                                   HasText("die Daten bleiben geladen")));
        EXPECT_FALSE(other.db->firma.empty());
    });
    Press("F3 Enter");
    Wait();
    EXPECT_FALSE(app().IsYearLoaded());
    EXPECT_EQ(othersPlaces(), others) << "nothing changed at the other's places";
    EXPECT_EQ(Versions(server), "B1 B2 B3 F1 F2 F3 K1 K2 K3");
    EXPECT_EQ(Bytes(server + "F1260002.dbf"), Bytes("E:\\F1260002.dbf"));
    EXPECT_EQ(Bytes(server + "F2260002.dbf"), Bytes("E:\\F2260002.dbf"));

    // And the other way round, through the form: the year stays loaded, and nothing changes anywhere.
    LoadTemplate();
    // Gives the third store a time of its own, so that its files differ from those of the second
    // and the comparisons at the end can tell them apart.
    clock.now = clock.now.addSecs(60);
    const QByteArray places = Places(false);
    const QByteArray internal = Bytes("DATA\\Firma1.dbf");
    const size_t logged = db().talog.size();
    // The same file at the server, but under the path by which the other installation reaches it.
    // So this hook fires in the other one's store and not in the form's.
    disk.Meanwhile("B/drives/X/F2260002", 0, [&] {
        Press("F3 Enter");
        ExpectBox("Die Sicherung in das Server-Verzeichnis " + server + " ist jetzt nicht möglich. " +
                  Holder(other.files) + " legt gerade dieselben Dateien dort ab.")
            .OfType(MsgBox::Stop)
            .Ok();
        EXPECT_TRUE(app().IsYearLoaded());
        EXPECT_EQ(db().talog.size(), logged);
        EXPECT_EQ(Bytes("DATA\\Firma1.dbf"), internal);
        EXPECT_EQ(Places(false), places) << "not at the carrier nor at the local folder";
    });
    EXPECT_EQ(other.Store(), "");
    EXPECT_EQ(Versions(server), "B1 B2 B3 F1 F2 F3 K1 K2 K3");
    // The other store has ended and let go of its lock, so the same button now succeeds without
    // loading again.
    Enter();
    Wait();
    EXPECT_FALSE(app().IsYearLoaded());
    EXPECT_EQ(Versions(server), "B1 B2 B3 F1 F2 F3 K1 K2 K3");
    // At the server the versions are now this one's third store, the other's store and this one's
    // second. This carrier never saw the other's store, so the server's version 3 equals the
    // carrier's version 2.
    EXPECT_EQ(Bytes(server + "F1260002.dbf"), Bytes("E:\\F1260002.dbf"));
    EXPECT_EQ(Bytes(server + "F2260002.dbf"), Bytes(other.files.Resolve("E:\\F1260002.dbf")));
    EXPECT_EQ(Bytes(server + "F3260002.dbf"), Bytes("E:\\F2260002.dbf"));
}

TEST_F(StoreForm, AStartLeavesTheRotationOfAStoreThatRunsAndOnTheServerAnotherInstallationsAsItIs) {
    OtherInstallation other(disk, SourcePath("install"), home.filePath("B"), Path("C:\\vTALO\\SRVDATEN"));
    // Here the two installations share the local folder too, so a start of this one finds the
    // other's half-done rotation at both places.
    QFile::link(Path("C:\\vTALO\\DATEN"), home.filePath("B/drives/L"));
    other.db->master.Edit(0).altdrvloc = "L:\\";
    other.db->Commit();
    const QString local = "C:\\vTALO\\DATEN\\", server = "C:\\vTALO\\SRVDATEN\\";

    // The other one's store still runs: it has rotated here and is rotating at the server.
    disk.Meanwhile("B/drives/X/F2260002", 0, [&] {
        const QByteArray places = Places();
        // The logs of a rotation lie beside the files while it runs. The restart must notice from
        // the locks that their store is alive, and not undo from them.
        ASSERT_TRUE(files.Exists(local + "F1260002.dbf.undo") && files.Exists(server + "F1260002.dbf.undo"));
        Restart();
        EXPECT_EQ(Places(), places);
    });
    EXPECT_EQ(other.Store(), "");
    EXPECT_EQ(Versions(local) + '/' + Versions(server), "B1 B2 F1 F2 K1 K2/B1 B2 F1 F2 K1 K2");
    EXPECT_EQ(Bytes(server + "F1260002.dbf"), Bytes(other.files.Resolve("E:\\F1260002.dbf")));

    // Its store is killed while it rotates at the server: here it is undone, there it stays for the next
    // store of that year, which undoes it.
    other.Load();
    const QByteArray before = Folder(local);
    // From this write on the disk takes nothing more, so the store cannot undo anything itself,
    // just as if its process had been killed.
    disk.Meanwhile("B/drives/X/F2260002", 0, [&] { disk.FailAt(0, TestDisk::Fault::Halt); });
    EXPECT_NE(other.Store(), "");
    disk.Mend();
    const QByteArray killed = Folder(server);
    ASSERT_TRUE(killed.contains("F1260002.dbf.undo="));
    Restart();
    EXPECT_EQ(Folder(local), before);
    EXPECT_EQ(Folder(server), killed);
    // The other installation was not started again, so its own carrier still has the killed store
    // as version 1. Its version 2 is the store before that, which the server must get back as its
    // latest before this one rotates on top.
    const QByteArray previous = Bytes(other.files.Resolve("E:\\F2260002.dbf"));
    Press("F3 Enter");
    Wait();
    EXPECT_FALSE(app().IsYearLoaded());
    EXPECT_EQ(Versions(server), "B1 B2 B3 F1 F2 F3 K1 K2 K3");
    EXPECT_EQ(Bytes(server + "F1260002.dbf"), Bytes("E:\\F1260002.dbf"));
    EXPECT_EQ(Bytes(server + "F2260002.dbf"), previous);
    EXPECT_FALSE(Folder(server).contains(".undo=") || Folder(server).contains(".lock="));
}

TEST_F(StoreForm, AStoreWhoseLogOrNewFilesAreChangedUnderItFails) {
    const QString server = "C:\\vTALO\\SRVDATEN\\";
    // What a program that holds no lock might do at the server, once this store has rotated there.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"log removed", [&] { QFile::remove(Path(server + "F1260002.dbf.undo")); }},
        {"log replaced", [&] { PutFile(server + "F1260002.dbf.undo", "another one's"); }},
        {"new version removed", [&] { QFile::remove(Path(server + "K1260002.dbf")); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        const QByteArray carrier = Bytes("E:\\F1260002.dbf");
        // The internal copies are rotated after the server, so when their log is written the
        // server's rotation is done but the store as a whole is not. That is the last stretch in
        // which the change can still be noticed.
        disk.Meanwhile("DATA/Firma1.dbf.undo", 0, change);  // once the server has rotated
        Press("F3 Enter");
        ExpectBox("Die Sicherung in das Server-Verzeichnis " + server +
                  " ist misslungen und wurde überall rückgängig gemacht. Die Daten bleiben geladen.\nDie "
                  "neuen Dateien in")
            .Ignore();
        EXPECT_TRUE(app().IsYearLoaded());
        EXPECT_THAT(Text("edtProgress").toStdString(), testing::Not(testing::HasSubstr("abgeschlossen")));
        EXPECT_EQ(Bytes("E:\\F1260002.dbf"), carrier) << "the other places are undone";
        Escape();
        // The loaded year outlives a restart, so the next case can store at once. What the changed
        // server folder still holds is left to that store.
        Restart();
    }
}

TEST_F(StoreForm, ALockEndsWithTheProcessThatHeldItAndItsFileAloneIsNone) {
    // The script opens the file by its real path, so the name must be spelled just as the store
    // spells it, with a small f.
    const QString lock = Path("C:\\vTALO\\SRVDATEN\\f1260002.dbf.lock");
    QProcess holder;
    // A separate process, because the test is about a lock that ends with its owner. The file is
    // emptied only once the lock is held, then takes the computer and the folder on a line each.
    // "held" is printed last, so waiting for it means that lock and name are both there. Reading
    // the standard input keeps the process alive until it is killed.
    holder.start("/usr/bin/python3", {"-c",
                                      "import fcntl, sys\n"
                                      "held = open(sys.argv[1], 'a+')\n"
                                      "fcntl.lockf(held, fcntl.LOCK_EX)\n"
                                      "held.truncate(0)\n"
                                      "held.write('PC-B\\n/home/b/talo\\n')\n"
                                      "held.flush()\n"
                                      "print('held', flush=True)\n"
                                      "sys.stdin.read()\n",
                                      lock});
    ASSERT_TRUE(holder.waitForReadyRead(30'000));
    Press("F3 Enter");
    ExpectBox("TALO auf dem Computer PC-B (Verzeichnis /home/b/talo) legt gerade dieselben Dateien dort ab.")
        .Ok();
    // A killed process cannot tidy up, so its file stays behind. The system drops the lock, and
    // the store must go by the lock and not by the file.
    holder.kill();
    holder.waitForFinished();
    ASSERT_TRUE(QFileInfo::exists(lock));
    Enter();
    Wait();
    EXPECT_FALSE(app().IsYearLoaded());
    EXPECT_FALSE(QFileInfo::exists(lock));
}

// Another installation's store takes the lock a moment before it writes its name into the file.
TEST_F(StoreForm, ARefusalNamesAHolderThatHasNotYetWrittenItsName) {
    const QString lock = Path("C:\\vTALO\\SRVDATEN\\f1260002.dbf.lock");
    FileSystem other;
    // The lock is held with an empty file, the state between taking a lock and writing the name.
    // `held` has to live to the end of the test, or the store would find the place free.
    const std::unique_ptr<HeldFile> held = other.Hold(lock, "");
    ASSERT_TRUE(held && held->Locks());
    // The name is written while the store pauses to look again. It goes through the second
    // FileSystem, so it does not run into the hooks set on `disk`.
    disk.WhilePausing([&] { other.Write(lock, "PC-B\n/home/b/talo\n"); });
    Press("F3 Enter");
    ExpectBox(
        "Die Sicherung in das Server-Verzeichnis C:\\vTALO\\SRVDATEN\\ ist jetzt nicht möglich. TALO auf "
        "dem Computer PC-B (Verzeichnis /home/b/talo) legt gerade dieselben Dateien dort ab.")
        .Ok();
    EXPECT_TRUE(app().IsYearLoaded());
}

TEST_F(StoreForm, MakesNoRoomWhileAnotherStoresThisYearOnTheCarrier) {
    for (const char* name : {"F2", "K2", "B3"}) PutFile(QString("E:\\") + name + "260002.dbf", "old");
    disk.SetFreeSpace("drives/E", 0);
    Press("F3 Enter");
    ExpectBox("Datenträger hat nicht genügend Platz!").Ok();
    // Another installation that has this carrier as a drive of its own.
    const Files other(disk, home.filePath("B"));
    QDir().mkpath(home.filePath("B/drives"));
    ASSERT_TRUE(QFile::link(Path("E:\\"), home.filePath("B/drives/Y")));
    {
        // The two parts are what stands before and after the version number in a file name. The
        // inner block ends the lock before the files are listed, since Versions would show the
        // lock's file as well.
        const VersionLock held(other, {"Y:\\F", "260002.dbf"});
        Enter();
        ExpectBox(Holder(other) + " legt gerade dieselben Dateien dort ab.").Ignore();
    }
    EXPECT_EQ(Versions("E:\\"), "B1 B3 F1 F2 K1 K2");
}

TEST_F(StoreForm, TheNextStartClearsWhatAKilledStoreLeftExceptOnTheSharedServer) {
    const QStringList leftovers{"E:\\F1260002.dbf.new", "E:\\K2260002.DBF.OLD", "DATA\\Buch1.dbf.new",
                                "DATA\\firma.dbf.new", "C:\\vTALO\\DATEN\\B3260002.dbf.old"};
    for (const QString& name : leftovers) PutFile(name, "draft");
    PutFile("C:\\vTALO\\SRVDATEN\\F1260002.dbf.new", "draft");
    Restart();
    for (const QString& name : leftovers) EXPECT_FALSE(files.Exists(name)) << name;
    EXPECT_TRUE(files.Exists("C:\\vTALO\\SRVDATEN\\F1260002.dbf.new"));
    Press("F3 Enter");
    Wait();
    EXPECT_FALSE(files.Exists("C:\\vTALO\\SRVDATEN\\F1260002.dbf.new")) << "the next store there clears it";
}

// Three stores of the sample company-year at every place, each with one booking more, and a fourth loaded.
class Storing : public BooksTest {
protected:
    using Version = std::array<QByteArray, 4>;  // the company file, its memo, the chart, the journal
    using Place = std::vector<Version>;         // versions 1 to 5

    void SetUp() override {
        LoadTemplate();
        // The first three rounds are stored and the fourth stays loaded. A booking, a new comment
        // and a later time make the files of each round differ, which the tests need because they
        // know a file by its bytes alone.
        for (int generation = 1; generation <= 4; ++generation) {
            Book(6500, 1000, 1_amt);
            db().EditFirma().comment = QString("Stand %1").arg(generation);
            db().Commit();
            if (generation == 4) break;
            clock.now = clock.now.addSecs(60);
            Progress silent;
            StoreYear(files, db(), {}, clock.Now(), silent);
            // Directly after a store the newest version at each place is the one just written, so
            // version 1 can be recorded under this number.
            Learn(Places(), generation);
            LoadTemplate();
        }
    }

    std::vector<Place> Places() {
        std::vector<Place> places;
        for (const YearFiles& year : kPlaces) {
            Place& place = places.emplace_back();
            // Five numbers are asked for at each place, also where three are kept. A file that is
            // not there stays empty, so all places have the same shape and can be compared alike.
            for (int number = 1; number <= 5; ++number) {
                const QStringList paths = year.Version(number);
                Version& version = place.emplace_back();
                const QStringList each{paths[0], MemoPath(paths[0]), paths[1], paths[2]};
                for (int i = 0; i < 4; ++i) {
                    if (files.Exists(each[i])) version[i] = Bytes(each[i]);
                }
            }
        }
        return places;
    }

    // The drafts, replaced files, logs and files of locks that a place still holds.
    QStringList Leftovers(const YearFiles& place) {
        return files.List(place.folder).filter(QRegularExpression(R"(\.(new|old|undo|lock)$)"));
    }

    // Contents are the keys, so the same bytes in two stores would count for the later one only.
    void Learn(const std::vector<Place>& places, int generation) {
        for (const Place& place : places) {
            for (const QByteArray& file : place.front()) generations_[file] = generation;
        }
    }

    // Of each version of each place, the store that its files come from: 0 for none, -1 for a mixture.
    std::vector<std::vector<int>> Generations(const std::vector<Place>& places) {
        std::vector<std::vector<int>> all;
        for (const Place& place : places) {
            std::vector<int>& each = all.emplace_back();
            for (const Version& version : place) {
                std::set<int> of;
                for (const QByteArray& file : version)
                    of.insert(file.isEmpty() ? 0 : generations_.value(file, -1));
                each.push_back(of.size() == 1 ? *of.begin() : -1);
            }
        }
        return all;
    }

    // After each failing write and each cut of `work`, and the next start. New files are of generation 4.
    void ExpectEachVersionWholeOrGone(const std::function<void()>& work) {
        std::vector<std::vector<Place>> outcomes;
        ForEachFailingWrite(work, [&](bool succeeded) {
            outcomes.push_back(Places());
            if (!succeeded) return;
            for (const Place& place : outcomes.back()) {
                // Files that are known keep their number. That matters when `work` writes no new
                // version and version 1 is still that of store 3.
                for (const QByteArray& file : place.front())
                    generations_.insert(file, generations_.value(file, 4));
            }
        });
        for (const std::vector<Place>& outcome : outcomes) {
            const std::vector<std::vector<int>> generations = Generations(outcome);
            for (size_t place = 0; place < generations.size(); ++place) {
                EXPECT_THAT(generations[place], testing::Not(testing::Contains(-1)))
                    << "place " << place << ": " << testing::PrintToString(generations[place]);
            }
        }
    }

    // The order is that in which a store goes through its places. The tests rely on it: the first
    // is the carrier, and the last one, the internal copies, has five versions.
    const std::vector<YearFiles> kPlaces{
        YearFiles::At("E:\\", 2026, 2), YearFiles::At("C:\\vTALO\\DATEN\\", 2026, 2),
        YearFiles::At("C:\\vTALO\\SRVDATEN\\", 2026, 2), YearFiles::InternalCopies()};
    QMap<QByteArray, int> generations_;
};

TEST_F(Storing, EveryVersionIsWholeAndAFailedStoreLeavesEveryPlaceAsItWas) {
    const QByteArray loaded = Snapshot();
    struct Outcome {
        bool emptied, cutOff, staged;
        std::vector<Place> places;
        QStringList leftovers;
    };
    std::vector<Outcome> outcomes;
    bool cutOff = false;
    bool staged = false;  // whether the last place, the internal copies, held all of its new files
    const QByteArray internalBefore = Bytes("DATA\\Firma1.dbf");
    const QTemporaryDir scratch;
    ForEachFailingWrite(
        [&] {
            try {
                Progress silent;
                StoreYear(files, db(), {}, clock.Now(), silent);
            } catch (const Failure&) {
                // Tells the two kinds of fault apart. After a single failed write the disk takes
                // this probe, while after a cut it refuses this one too.
                cutOff = !FailureOf([&] { disk.Write(scratch.filePath("probe"), "x"); }).isEmpty();
                // After a cut, that is what the disk still holds.
                staged = files.Exists("DATA\\Firma1.dbf.undo") ||
                         Bytes("DATA\\Firma1.dbf") != internalBefore ||
                         std::ranges::all_of(
                             QStringList{"Firma1.dbf", "Firma1.fpt", "Konti1.dbf", "Buch1.dbf"},
                             [&](const QString& name) { return files.Exists("DATA\\" + name + ".new"); });
                throw;
            }
        },
        [&](bool succeeded) {
            // The working tables decide whether the store counts. They must be all empty or
            // exactly as loaded, and a run that reports success must have emptied them.
            const bool emptied = db().firma.empty();
            EXPECT_TRUE(emptied ? db().konti.empty() && db().buch.empty() : Snapshot() == loaded);
            EXPECT_TRUE(emptied || !succeeded);
            QStringList leftovers;
            for (const YearFiles& place : kPlaces) leftovers << Leftovers(place).join(' ');
            outcomes.push_back(
                {emptied, std::exchange(cutOff, false), std::exchange(staged, false), Places(), leftovers});
        });

    // Must come before the loop, since without the numbers of the successful run its files would
    // count as unknown.
    Learn(outcomes.back().places, 4);  // of the run on a sound disk
    // The older versions move up by one. Where three are kept, 3 2 1 becomes 4 3 2 and store 1 is
    // dropped, while the five internal copies still have room for it.
    const std::vector<int> before{3, 2, 1, 0, 0}, after{4, 3, 2, 0, 0}, internalAfter{4, 3, 2, 1, 0};
    int cuts = 0;
    for (const Outcome& outcome : outcomes) {
        const std::vector<std::vector<int>> generations = Generations(outcome.places);
        bool stillBefore = false, someAfter = false, someBefore = false;
        for (size_t i = 0; i < generations.size(); ++i) {
            const std::vector<int>& place = generations[i];
            const bool isAfter = place == (i + 1 == generations.size() ? internalAfter : after);
            EXPECT_TRUE(isAfter || place == before)
                << "place " << i << " is whole and of one store: " << testing::PrintToString(place);
            // Once the tables are empty the year exists only at the places, so by then each of
            // them must have the new version.
            EXPECT_TRUE(!outcome.emptied || isAfter) << "place " << i << " has the new version";
            // While the process lives it undoes a failed store itself. Only a cut may leave some
            // places new with the tables still full.
            EXPECT_TRUE(outcome.cutOff || outcome.emptied || !isAfter) << "place " << i << " is as it was";
            // The server, which other installations share, is cleared by its next store.
            EXPECT_TRUE(kPlaces[i].folder.contains("SRV") || outcome.leftovers[i].isEmpty())
                << outcome.leftovers[i];
            // Going through the places in order, new ones may be followed by old ones but not the
            // other way round. New, new, old, old passes, and new, old, new fails.
            EXPECT_FALSE(stillBefore && isAfter) << "the places count in turn";
            stillBefore = !isAfter;
            (isAfter ? someAfter : someBefore) = true;
        }
        // A mixture of new and old places is allowed only if the last place had all its files.
        // Before that a fault must leave the places all alike.
        EXPECT_TRUE(outcome.staged || !someAfter || !someBefore)
            << "no place rotates before every place holds its new files";
        cuts += outcome.cutOff;
    }
    // Guards the loop above, whose checks on cut runs would pass unnoticed if the faults stopped
    // striking.
    EXPECT_GT(cuts, 100);
}

// A version that the make-room button deletes, or that goes early on a tight carrier, goes as a whole:
// whatever write a kill cuts, after the next start every version at every place is whole or gone.
TEST_F(Storing, AVersionThatMakesRoomGoesWhole) {
    ExpectEachVersionWholeOrGone([&] {
        Progress silent;
        MakeRoomOnCarrier(files, db(), silent);
    });
    // The last run is the one that succeeds, so the carrier now has only its newest version. The
    // loaded year was not stored, so that is still store 3.
    EXPECT_EQ(Generations(Places()).front(), std::vector<int>({3, 0, 0, 0, 0}));
}

TEST_F(Storing, TheOldestVersionGoesWholeWhenItGivesItsRoomEarly) {
    // The disk reports no room but still takes writes. This makes the store delete the oldest
    // version at the carrier before it writes the new files, which is the path under test.
    disk.SetFreeSpace("drives/E", 0);
    ExpectEachVersionWholeOrGone([&] {
        Progress silent;
        // The server is left out, so its versions stay as they were. They are still checked for
        // being whole, like those of the other places.
        StoreYear(files, db(), {.server = false}, clock.Now(), silent);
    });
    EXPECT_EQ(Generations(Places()).front(), std::vector<int>({4, 3, 2, 0, 0}));
}

}  // namespace
}  // namespace talo
