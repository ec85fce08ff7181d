/*
 * Checks the settings, log, information and preview forms by using them as a user would and then
 * looking at the stored settings, the log rows and the files on disk. The suites named by an alias
 * run on FormTest itself; PreviewForm is a class because its tests start from an open preview. The
 * settings tests often call Restart() before they read db().Master(), and have to open the form
 * again if they go on with it. Message boxes are expected in the order in which they appear, and
 * one that needs an answer gets it before the next step.
 */
#include <QClipboard>
#include <QDirIterator>
#include <QGuiApplication>

#include "platform/tables/table_files.h"
#include "support/driver.h"
#include "support/judges.h"

namespace talo {
namespace {

using SettingsForm = FormTest;

TEST_F(SettingsForm, CompletesFoldersAndCreatesThemOnSave) {
    Open("f_master");
    Press("Ctrl+E");
    Type("f\n\n C:\\Buch \n");
    Press("Del Ctrl+S");
    ExpectBox("Das lokale Verzeichnis C:\\Buch\\ existiert noch nicht und wird jetzt eingerichtet!").Ok();
    EXPECT_TRUE(files.Exists("C:\\Buch"));

    // Space sets the onlyhd option that is checked at the end. The drive field disappears with it,
    // so the focus has to land on a field that is still shown.
    Press("Ctrl+E Tab Space");
    EXPECT_FALSE(IsShown("txtDrive"));
    EXPECT_EQ(Focus(), "txtAltdrvloc");
    Type("\nQ:\\TALO");
    Press("Ctrl+S");
    ExpectBox("Das Server-Verzeichnis Q:\\TALO\\ existiert noch nicht").Ok();
    ExpectBox("nicht erreichbar").Ignore();
    Escape();
    ExpectBox("Das Server-Verzeichnis Q:\\TALO\\ kann nicht eingerichtet werden!").Ok();
    Restart();
    // The server folder could not be created, but the settings were stored all the same: onlyhd
    // was set only in this second edit.
    EXPECT_EQ(db().Master().drive + db().Master().altdrvloc, "FC:\\Buch\\");
    EXPECT_TRUE(db().Master().onlyhd);
}

// Where a folder would lead without its bound, each case names a place within this test's folder, or one
// that cannot be reached: a test writes only inside its own folder.
TEST_F(SettingsForm, AFolderStaysOnItsDrive) {
    // typed is the input and shown the text the field makes of it. stored is the folder below home
    // where the file must land, and unbound the place it would reach if the path were followed
    // literally: drives/C/../../escaped climbs out of drive C to home/escaped.
    const struct {
        const char* typed;
        const char* shown;
        const char* stored;
        QString unbound;
    } cases[] = {
        {"C:\\..\\..\\escaped", "C:\\..\\..\\escaped\\", "drives/C/escaped",
         home.filePath("drives/C/../../escaped")},
        {"/talo-no-such-top/x", "\\talo-no-such-top\\x\\", "talo-no-such-top/x", "/talo-no-such-top/x"},
    };
    for (const auto& [typed, shown, stored, unbound] : cases) {
        SCOPED_TRACE(typed);
        Open("f_master");
        Press("Ctrl+E");
        Type(QString("\n\n") + typed + "\n");
        EXPECT_EQ(Text("txtAltdrvloc"), shown);
        Press("Ctrl+S");
        ExpectBox(QString("Das lokale Verzeichnis ") + shown + " existiert noch nicht").Ok();
        Escape();
        LoadTemplate();
        clock.now = clock.now.addSecs(60);
        // The shown text keeps its .. in any case, so only a file that is really written, here
        // F1260002.dbf, tells where the folder leads.
        Press("F3 Enter");
        Wait();
        EXPECT_TRUE(QFileInfo::exists(home.filePath(stored) + "/F1260002.dbf"));
        EXPECT_FALSE(QFileInfo::exists(unbound + "/F1260002.dbf")) << "left its drive";
    }
}

TEST_F(SettingsForm, ProposesDefaultsWithoutStoringThem) {
    // An empty settings row makes the form show its proposals. Leaving with Escape must not write
    // them, so the stored drive is still empty.
    db().master.Replace({Settings()});
    db().Commit();
    Open("f_master");
    EXPECT_EQ(Text("txtDrive") + Text("txtAltdrvsrv"), "AC:\\vTALO\\SRVDATEN\\");
    Escape();
    EXPECT_EQ(db().Master().drive, "");
}

TEST_F(SettingsForm, RestoresOnlyASoundBackup) {
    Open("f_master");
    Press("Alt+Z");
    ExpectBox("Backup-Datei MASTERBAK.DBF ist nicht vorhanden").Ok();
    Press("Alt+S");
    ExpectBox("Masterdaten in Datei MASTERBAK.DBF gesichert").ClosesAfter(2000ms);
    EXPECT_EQ(Focus(), "cmdExit");
    const QByteArray backup = Bytes("masterbak.dbf");
    // The backup holds drive E, so the X saved now tells the outcomes apart: X after the damaged
    // backup means nothing was touched, E at the end means the sound one was read.
    Press("Ctrl+E X Ctrl+S");

    // Cutting off the last 100 bytes leaves a file that is there but incomplete.
    PutFile("masterbak.dbf", backup.chopped(100));
    Press("Alt+Z");
    ExpectBox("masterbak.dbf ist beschädigt").Ignore();
    EXPECT_EQ(Top() + Text("txtDrive"), "f_masterX");
    PutFile("masterbak.dbf", backup);
    Press("Alt+Z");
    ExpectBox("zurückgelesen").ClosesAfter(2000ms);
    Restart();
    EXPECT_EQ(db().Master().drive, "E");
}

// A backup brings in only what Save would store, and one that Save would refuse changes nothing.
TEST_F(SettingsForm, RestoresOnlyWhatSaveWouldStore) {
    // Each change starts from the stored settings, so a case breaks only what it names. The one
    // with three bad values expects the message for drive alone, the first of them. The last case
    // is accepted: with onlyhd set, the drive may be empty.
    const struct {
        std::function<void(Settings&)> change;
        const char* refusal;  // none when it is restored
    } cases[] = {
        {[](Settings& s) { s.drive = "1"; },
         "Feld drive: Bitte einen Laufwerkbuchstaben von A bis Z eingeben."},
        {[](Settings& s) { s.intcopy = 0; }, "Feld intcopy: Bitte 1 bis 9 Kopien eingeben."},
        {[](Settings& s) { s.monvoja = 99; }, "Feld monvoja: Bitte 0 bis 12 Monate eingeben."},
        {[](Settings& s) { s.logdays = -1; }, "Feld logdays: Bitte 0 oder mehr Tage eingeben."},
        {[](Settings& s) { std::tie(s.drive, s.intcopy, s.monvoja) = std::tuple("1", 0, 99); },
         "Feld drive: Bitte einen Laufwerkbuchstaben"},
        {[](Settings& s) { std::tie(s.drive, s.onlyhd, s.monvoja) = std::tuple("", true, 3); }, nullptr},
    };
    Open("f_master");
    for (const auto& [change, refusal] : cases) {
        SCOPED_TRACE(refusal ? refusal : "restored");
        // Comparing the bytes of the whole table also catches a change in a field that the case
        // does not mention.
        const QByteArray stored = db().master.Image().table;
        Settings backup = db().Master();
        change(backup);
        // Written past the form, since its own backup would hold only settings that were already
        // stored.
        WriteTable(files, "masterbak.dbf", EncodeTable(std::vector{backup}, clock.Today()));
        Press("Alt+Z");
        if (refusal) {
            ExpectBox(
                QString("Backup-Datei MASTERBAK.DBF wird nicht zurückgelesen, die Masterdaten bleiben, wie "
                        "sie sind.\n") +
                refusal)
                .OfType(MsgBox::Information)
                .Ok();
            Restart();
            EXPECT_EQ(db().master.Image().table, stored);
            Open("f_master");
        } else {
            ExpectBox("zurückgelesen").ClosesAfter(2000ms);
            // This branch does not open f_master again, so the case that is restored has to stay
            // the last one.
            Restart();
            EXPECT_EQ(db().Master().CarrierRoot() + QString::number(db().Master().monvoja), "A:\\3");
        }
    }
}

// The stored value is 365 and the 7 is still pending when the backup is made. The backup must take
// the 365 and leave the 7 in its field; Save then stores 7, and reading the backup back brings 365
// again.
TEST_F(SettingsForm, TheBackupHoldsTheStoredSettingsAndLeavesThePendingEdit) {
    Open("f_master");
    Press("Ctrl+E");
    Click("txtLogdays");
    Press("Ctrl+A");
    Type("7");
    Press("Alt+S");
    ExpectBox("Masterdaten in Datei MASTERBAK.DBF gesichert").ClosesAfter(2000ms);
    EXPECT_EQ(Text("txtLogdays"), "7");
    Press("Ctrl+S");
    EXPECT_EQ(db().Master().logdays, 7);
    Press("Alt+Z");
    ExpectBox("zurückgelesen").ClosesAfter(2000ms);
    Restart();
    EXPECT_EQ(db().Master().logdays, 365);
}

TEST_F(SettingsForm, TheTextEditorsNeitherStoreNorDropItsPendingEdit) {
    Open("f_master");
    // G stays pending in f_master while the text editors are opened above it. Their texts and the
    // drive belong to the same Settings, so a save in an editor could easily store the G or lose
    // it.
    Press("Ctrl+E G Alt+B Enter");
    Type("Abonnement");
    Press("Ctrl+S Esc Alt+A");
    const QString standard = Text("rtxt1a");
    Click("CmdTauschen");
    Press("Ctrl+E");
    Click("CmdTauschen");
    Press("Ctrl+U");
    EXPECT_FALSE(IsEnabled("CmdTauschen"));
    Escape();
    // The G is back in view but was never saved, so after Restart() the drive is E while the text
    // saved in the editor is there.
    EXPECT_EQ(Text("txtDrive"), "G");
    Restart();
    EXPECT_EQ(db().Master().drive, "E");
    EXPECT_EQ(db().Master().txt[0], "Abonnement");
    EXPECT_EQ(db().Master().rtxtb[0], standard);
}

TEST_F(SettingsForm, TheCarrierDriveIsALetter) {
    Open("f_master");
    Press("Ctrl+E");
    // Each of these leaves the E in place. Ä and ß are letters too, but not from A to Z, and ß in
    // upper case would even become two characters.
    for (const QString typed : {"1", "Ä", "ß", ":"}) {
        Type(typed);
        EXPECT_EQ(Text("txtDrive"), "E") << typed.toStdString();
    }
    Type("k");
    Press("Ctrl+S");
    Restart();
    EXPECT_EQ(db().Master().CarrierRoot(), "K:\\");
}

// A value that a field refuses reaches no row, and Save stores none, whatever way it came in.
TEST_F(SettingsForm, KeepsEachFieldWithinItsMeaning) {
    const struct {
        const char* field;
        const char* typed;
        const char* refusal;
    } cases[] = {
        {"txtDrive", "", "Bitte einen Laufwerkbuchstaben von A bis Z eingeben."},
        {"txtMonvoja", "-1", "Bitte 0 bis 12 Monate eingeben."},
        {"txtMonvoja", "13", "Bitte 0 bis 12 Monate eingeben."},
        {"txtLogdays", "-1", "Bitte 0 oder mehr Tage eingeben."},
        {"txtIntcopy", "0", "Bitte 1 bis 9 Kopien eingeben."},
    };
    Open("f_master");
    Press("Ctrl+E");
    // A refused value is tried twice, once by leaving the field and once by Save, and both must
    // bring the same message and keep the focus.
    for (const auto& [field, typed, refusal] : cases) {
        SCOPED_TRACE(field + QString(" ") + typed);
        Click(field);
        Press("Backspace");
        Type(QString(typed) + "\t");
        ExpectBox(refusal).Ok();
        Press("Ctrl+S");
        ExpectBox(refusal).Ok();
        EXPECT_EQ(Focus(), field);
        // A valid value has to follow, because a refused one would hold the focus and the next
        // case could not click its field. This is also why the stored values end up as K and three
        // times 7.
        Type(QString(field) == "txtDrive" ? "K\t" : "7\t");
    }
    Click("txtDrive");
    Run([] { QGuiApplication::clipboard()->setText("1"); });
    Press("Ctrl+V");
    ExpectBox("Nicht eingefügt, weil TALO es hier nicht speichern kann: \"1\".").Ok();
    EXPECT_EQ(Text("txtDrive"), "K") << "a refused paste leaves the field as it was";
    Press("Ctrl+S");
    Restart();
    const Settings& stored = db().Master();
    EXPECT_EQ(std::tuple(stored.drive, stored.monvoja, stored.logdays, stored.intcopy),
              std::tuple("K", 7, 7, 7));

    // What came in by another way than the fields: Save refuses it too.
    Settings older = stored;
    // older is a copy of the valid settings, so exactly these two values are out of range when the
    // row is replaced behind the form's back.
    older.monvoja = -1;
    older.logdays = -1;
    db().master.Replace({older});
    db().Commit();
    Open("f_master");
    // No field is touched between the two keys, so Save must check them itself. It reports one
    // field at a time and moves the focus there, monvoja before logdays. The corrections 12 and 0
    // lie on the edge of what is allowed.
    Press("Ctrl+E Ctrl+S");
    ExpectBox("Bitte 0 bis 12 Monate eingeben.").Ok();
    EXPECT_EQ(Focus(), "txtMonvoja");
    Type("12\t");
    Press("Ctrl+S");
    ExpectBox("Bitte 0 oder mehr Tage eingeben.").Ok();
    EXPECT_EQ(Focus(), "txtLogdays");
    Type("0\t");
    Press("Ctrl+S");
    Restart();
    EXPECT_EQ(std::pair(db().Master().monvoja, db().Master().logdays), std::pair(12, 0));
}

using LogForms = FormTest;

TEST_F(LogForms, OnlyTheCloseButtonPurgesAndTheSettingsEmpty) {
    // Two rows lie on either side of the limit: the one of 366 days goes, the one of exactly 365
    // days stays, as does today's.
    for (const int age : {366, 365, 0})
        db().talog.Append({clock.Today().addDays(-age), "08:00:00", "Daten ablegen", 7, "Alt AG"});
    db().Commit();
    Open("f_logfile");
    EXPECT_EQ(GridRow("grdLog", 2), "15.06.2026|08:00:00|Daten ablegen|7|Alt AG");
    // The closeBox leaves all three rows alone; it is leaving with Esc afterwards that drops the
    // oldest.
    Click("closeBox");
    EXPECT_EQ(db().talog.size(), 3);
    Press("Alt+X L Esc");
    EXPECT_EQ(db().talog.size(), 2);

    Open("f_master");
    Press("Alt+L");
    ExpectBox("Soll die Log-Datei gelöscht werden?").Titled("TALO-Maintenance").No();
    ExpectBox("Log-Datei nicht verändert!").Ok();
    Press("Alt+L J");
    ExpectBox("Log-Datei wurde gelöscht!").Ok();
    Restart();
    EXPECT_TRUE(db().talog.empty());
}

using SmallForms = FormTest;

TEST_F(SmallForms, SystemInformationDescribesTheRunningProgram) {
    Open("f_sysinfo");
    // Size, date and time belong to the running program and differ from build to build, so the
    // pattern fixes only their form, along with the name and the version.
    EXPECT_TRUE(Text("txtInfo4")
                    .contains(QRegularExpression(
                        R"(^talo-tests: +[\d,]+ / \d\d\.\d\d\.\d{4} / \d\d:\d\d / Version 19\.01$)")))
        << Text("txtInfo4");
    EXPECT_EQ(Text("txtInfo10"), "        976,562 KB");
    Enter();
    Open("f_underconstruction");
    Escape();
    EXPECT_EQ(Top(), "");
}

class PreviewForm : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        LoadTemplate();
        Open("fr_bilanz");
        Enter();
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on without
        // an open preview.
        ASSERT_EQ(Top(), "f_preview");
    }

    // The PDF files in the application folder.
    QStringList PdfsInside() {
        QStringList found;
        // The second asterisk also finds names that go on after .pdf, such as a leftover .pdf.new.
        for (QDirIterator files(home.path(), {"*.pdf*"}, QDir::Files, QDirIterator::Subdirectories);
             files.hasNext();) {
            found << files.next();
        }
        return found;
    }
};

// The dialog names a file of the computer, which no drive of the settings stands for.
TEST_F(PreviewForm, WritesThePdfWhereThePrintDialogSays) {
    const QString proposed = SaveAsPdf();
    EXPECT_EQ(proposed, userHome.filePath("Muster Vorlage 2026 BILANZ.pdf"));
    EXPECT_THAT(PdfText(proposed), HasText("Muster Vorlage"));

    ASSERT_TRUE(QDir(userHome.path()).mkpath("Abschluss/2026"));
    const QString typed = userHome.filePath("Abschluss/2026/Bilanz.pdf");
    EXPECT_EQ(SaveAsPdf(typed), typed);
    EXPECT_THAT(PdfText(typed), HasText("Muster Vorlage"));
    // The file is written under the name with .new first, and nothing of that name may remain
    // after a success.
    EXPECT_FALSE(QFile::exists(typed + ".new"));
    EXPECT_EQ(Top(), "f_preview");
    EXPECT_EQ(PdfsInside(), QStringList());
}

TEST_F(PreviewForm, APdfThatCannotBeWrittenIsNamedAndThePreviewStaysOpen) {
    ASSERT_TRUE(QDir(userHome.path()).mkpath("Stick"));
    const QString onStick = userHome.filePath("Stick/Bilanz.pdf");
    // Each fault is a function, so that it takes effect only when the loop calls it, after the
    // folder has been made and just before saving.
    const std::vector<std::tuple<std::string, std::function<void()>, QString>> cases{
        {"the folder goes before the file is written",
         [&] {
             disk.Meanwhile("Bilanz.pdf", 0, [&] { QDir(userHome.filePath("Stick")).removeRecursively(); });
         },
         "Die Datei oder ihr Verzeichnis ist nicht vorhanden."},
        {"the disk runs full when the file is made durable", [&] { disk.FailAt(1, TestDisk::Fault::Once); },
         onStick + ".new kann nicht geschrieben werden."},
    };
    for (const auto& [name, fault, reason] : cases) {
        SCOPED_TRACE(name);
        // The first case removes the folder, so each round makes sure of it again; mkpath() also
        // succeeds when it already exists.
        ASSERT_TRUE(QDir(userHome.path()).mkpath("Stick"));
        fault();
        SaveAsPdf(onStick);
        // Both expectations concern the same box, the second its reason, and Enter closes it only
        // after that.
        ExpectBox("Die PDF-Datei " + onStick + " kann nicht geschrieben werden.\n\n").OfType(MsgBox::Warning);
        ExpectBox(reason);
        Enter();
        disk.Mend();
        EXPECT_EQ(Top(), "f_preview");
        EXPECT_FALSE(QFile::exists(onStick) || QFile::exists(onStick + ".new"));
    }
    // With the disk mended, the same preview must still be able to write its PDF, so the failures
    // have not used it up.
    EXPECT_THAT(PdfText(SaveAsPdf()), HasText("Muster Vorlage"));
    EXPECT_EQ(PdfsInside(), QStringList());
}

}  // namespace
}  // namespace talo
