/*
 * Runs the whole program, feeds it keys and answers its message boxes, from start and shut-down
 * through menus and talo.ini to failing steps and work areas. Run executes a lambda as a step of
 * the program, so a Failure thrown in it takes the program's own way to a box. A box that a step
 * brings up is still open when Run returns, and ExpectBox then answers it.
 */
#include <QApplication>
#include <QDir>
#include <QTest>

#include "frame/shell/menu.h"
#include "platform/tables/table_files.h"
#include "support/driver.h"

namespace talo {
namespace {

class Shell : public FormTest {
protected:
    // popup must be the object name of a menu that exists. A separator reads as a dash and a
    // disabled bar stands in parentheses, so that one comparison covers order, text and state.
    QStringList Bars(const QString& popup) {
        QStringList bars;
        for (const QAction* bar : app().MainWindow().findChild<QMenu*>(popup)->actions()) {
            bars << (bar->isSeparator() ? "-" : bar->isEnabled() ? bar->text() : '(' + bar->text() + ')');
        }
        return bars;
    }

    void CloseMainWindow() {
        Run([this] { app().MainWindow().close(); });
    }

    // A step that fails with that number so many times, after it has changed a table.
    void RunFailing(ErrorNumber number, int times) {
        attempts = 0;
        // number and times are captured by value because Retry runs the step again after
        // RunFailing has returned; attempts is a member for the same reason. The row is appended
        // before the throw, so a failed attempt that is not taken back would show in the size of
        // talog.
        Run([=, this] {
            db().talog.Append();
            if (++attempts <= times) throw Failure(number, "Es ging schief.", "probe");
            db().Commit();
        });
    }

    int attempts = 0;
};

TEST_F(Shell, AYearLeftLoadedShowsAtStartAndMakesTheShutDownAsk) {
    LoadTemplate();
    db().EditFirma().fname = "  Muster Vorlage";
    db().Commit();
    Restart();
    // The blanks before the name are dropped, and the company number fills four places.
    EXPECT_THAT(app().MainWindow().windowTitle(), HasText("In Arbeit:  2026 - Muster Vorlage -    2"));

    Open("f_master");
    CloseMainWindow();
    ExpectBox("Geladene Daten noch nicht gespeichert!\n\nProgramm trotzdem beenden?")
        .Titled("Programm ohne Datensicherung beenden")
        .No();
    EXPECT_EQ(Top(), "f_master");
    Escape();
    Press("F4 Enter");
    CloseMainWindow();
    ExpectBox("Programm trotzdem beenden?").Yes();
    EXPECT_TRUE(HasEnded());
    Restart();
    EXPECT_EQ(LastLogAction(), "Einzelbuchen Ende") << "an open form runs its closing steps";
    EXPECT_TRUE(app().IsYearLoaded());
}

TEST_F(Shell, ASiblingThatIsNotThereLeavesTheProgramOpen) {
    LoadTemplate();
    Press("Alt+D W R");
    ExpectBox("ROVA ist in talo.ini nicht eingetragen").Ok();
    // Written while the program runs: the next Open already goes by the new entry, without a
    // restart.
    PutFile("talo.ini", "[Programme]\nROVA = C:\\rova\\rova\nPIKA=/bin/true\n");
    Open("ROVA");
    ExpectBox("nicht gefunden: C:\\rova\\rova").Ok();
    EXPECT_TRUE(app().IsYearLoaded());
    Open("PIKA");
    EXPECT_TRUE(HasEnded());
    EXPECT_EQ(app().successor, "/bin/true");
}

TEST_F(Shell, StartsInSpiteOfDamagedAndMissingTables) {
    Stop();
    // The damage is done while the program is stopped, so that the start meets it. Three boxes
    // follow in order, for the missing log, the damaged company table and the screen size; the
    // garbled report table brings none.
    PutFile("DATA\\firma.dbf", Bytes("DATA\\firma.dbf").left(300));
    PutFile("DATA\\tr_report.dbf", "garbled");
    files.DelFile("DATA\\talog.dbf");
    screen = {1024, 768};
    Start();
    ExpectBox("Achtung! Die Datei TALOG.DBF ist nicht vorhanden.").Ok();
    ExpectBox("firma.dbf ist beschädigt").Titled("Fehler Nr : 104").Ignore();
    ExpectBox("Bildschirmauflösung ist ungenügend").ClosesAfter(2000ms);
    Press("Alt+X S");
    EXPECT_EQ(Top(), "f_sysinfo");
    Escape();

    // talog.dbf is still missing, so the entry is lost after Ignore, and a notice follows instead
    // of a second box.
    Run([this] { app().LogW("verloren", 1, "x"); });
    ExpectBox("talog.dbf").Ignore();
    EXPECT_EQ(WaitWindow(), "File : \"talog\" is in use or not found. Try Later");
    Wait();
}

TEST_F(Shell, ANoticeGivesWayToTheNextKey) {
    // No year is loaded, so the company table is empty and F4 and F5 each bring the notice. Queued
    // keys close one notice after the other; the last has no key behind it and runs its 3000 ms.
    TypeAhead("F4 F5 F4");
    ExpectBox("Firma-Datei ist leer").OfType(MsgBox::Stop).ClosesAfter(3000ms);
    EXPECT_EQ(Top(), "") << "the first two notices gave way, the last one has run out";
    EXPECT_FALSE(clock.EndPause());

    TypeAhead("F5 Enter Alt+X S");
    EXPECT_EQ(Top(), "f_sysinfo") << "Enter only closed the notice, and the menu got the keys after it";
    Escape();
    Press("F4");
    Press("Esc");
    EXPECT_EQ(Top(), "");
    EXPECT_FALSE(clock.EndPause());
}

// The first wait without a key paints a sample window out of sight; it must leave nothing behind.
TEST_F(Shell, WhatIsPaintedAheadLeavesNothingOnTheDesktop) {
    Press("F2 Esc");
    QStringList windows;
    for (QObject* child : app().Screen().children()) {
        if (dynamic_cast<Window*>(child)) windows << child->objectName();
    }
    EXPECT_EQ(windows, QStringList());
}

TEST_F(Shell, ATroubledConfigurationIsNamedOnceAtTheStart) {
    const QString allLost =
        "\n\nDie Programme ROVA, FEMO und PIKA lassen sich nicht starten.\n"
        "In \"Buchungen bearbeiten\" lassen sich Beträge, Seiten und Codes nicht freigeben.";
    // An entry with nothing after the equals sign counts as present, so ROVA= is not reported.
    // Freigabetaste under [Programme] does not stand in for the one under [Buchungen], and a list
    // of two keys is no key. Section and entry names are matched without regard to case, as the
    // last row shows, which brings no message.
    const struct {
        std::optional<QByteArray> ini;  // none: no file; empty: a folder in its place
        QString message;
    } cases[] = {
        {std::nullopt, "Achtung! Die Datei talo.ini ist nicht vorhanden." + allLost},
        {"", "talo.ini kann nicht gelesen werden. Unter diesem Namen besteht ein Verzeichnis." + allLost},
        {"[Programme]\nROVA=\nFEMO = /bin/true\n[Buchungen]\nFreigabetaste=Ctrl+F12, F12\n",
         "Achtung! Der Datei talo.ini fehlen Angaben.\n"
         "Im Abschnitt [Programme] fehlt der Eintrag PIKA.\n"
         "Die Freigabetaste \"Ctrl+F12, F12\" im Abschnitt [Buchungen] ist keine Taste.\n\n"
         "Das Programm PIKA lässt sich nicht starten.\n"
         "In \"Buchungen bearbeiten\" lassen sich Beträge, Seiten und Codes nicht freigeben."},
        {"[Programme]\nROVA=\nFEMO=\nPIKA=\nFreigabetaste=F12\n",
         "fehlt der Eintrag Freigabetaste.\n\nIn \"Buchungen bearbeiten\""},
        {"\x01\xff\xfe\n[Buchungen]\nFreigabetaste=Ohne\n",
         "Die Freigabetaste \"Ohne\" im Abschnitt [Buchungen] ist keine Taste."},
        {"[programme]\nrova=\nfemo=\npika=\n[BUCHUNGEN]\nfreigabetaste = F9\n", ""},
    };
    const QByteArray installed = Bytes("talo.ini");
    for (const auto& [ini, message] : cases) {
        SCOPED_TRACE(ini.value_or("no file").toStdString());
        Stop();
        // The case before may have left a folder or a file under this name. rmdir removes an empty
        // folder and leaves a file alone, so both calls are needed before the next case is set up.
        QDir(home.path()).rmdir("talo.ini");
        files.DelFile("talo.ini");
        if (ini && ini->isEmpty()) QDir(home.path()).mkdir("talo.ini");
        if (ini && !ini->isEmpty()) PutFile("talo.ini", *ini);
        Start();
        if (!message.isEmpty()) {
            // ExpectBox is content with part of the text. The messages that begin with this word
            // are given in full and also compared as a whole, so a line too many in them fails.
            if (message.startsWith("Achtung!")) {
                EXPECT_EQ(Top(), message);
            }
            ExpectBox(message).OfType(MsgBox::Warning).Ok();
        }
        EXPECT_EQ(Top(), "") << "named once";
    }
    QDir(home.path()).rmdir("talo.ini");
    PutFile("talo.ini", installed);
    Restart();
    EXPECT_EQ(Top(), "") << "the installed file lacks nothing";
}

using RefusedStart = BooksTest;

TEST_F(RefusedStart, ASecondStartIsRefusedByABoxLikeEveryOther) {
    QString refusal;
    try {
        Application second(disk, clock, home.path(), {});
        ADD_FAILURE() << "a second start on the same folder";
    } catch (const Failure& failure) {
        refusal = failure.text;
    }
    EXPECT_THAT(refusal, HasText("TALO läuft bereits mit den Daten in"));

    // AskAlone returns only once the box is answered, so the checks are queued beforehand and run
    // inside its event loop. The last of them presses Return, which lets AskAlone return Ok.
    QTimer::singleShot(0, [&] {
        MessageBox* box = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                if (window->isVisible() && !box) box = dynamic_cast<MessageBox*>(widget);
            }
        }
        ASSERT_TRUE(box);
        EXPECT_EQ(box->Text(), refusal);
        EXPECT_EQ(box->Type(), MsgBox::Stop);
        const Qt::WindowFlags flags = box->window()->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
        EXPECT_FALSE(flags & (Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint));
        EXPECT_EQ(box->window()->size(), box->size()) << "nothing around the box";
        const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), "OK");
        EXPECT_TRUE(buttons[0]->icon().isNull());
        QTest::keyClick(box->window()->windowHandle(), Qt::Key_Return);
    });
    EXPECT_EQ(MessageBox::AskAlone(files, refusal, MsgBox::Stop, "TALO"), Answer::Ok);
}

TEST_F(Shell, TheMarkerFileSelectsTheFullMenu) {
    EXPECT_EQ(Bars("pop_jahreswechsel"), (QStringList{"&Nächstes Jahr einrichten", "&Vorjahr übertragen"}));
    PutFile("DATA\\TADARF.TXT", "");
    Restart();
    EXPECT_EQ(Bars("pop_jahreswechsel").last(), "Neue &Buchhaltung");
}

TEST_F(Shell, MenuRowsBecomeBarsByTheirKindAndState) {
    // Row a is disabled by D, b is hidden by false, c is disabled by h, d becomes a separator, and
    // e has no caption and an unknown command that is reported when it is chosen. For admin, b
    // appears and c is enabled, while a right of 0 disables e.
    const std::vector<MenuEntry> entries{
        {"a", "p", "LOG", "f_logfile", "D", "F7", true},  {"b", "p", "log", "f_logfile", "", "", false},
        {"c", "p", "log", "f_logfile", "h", "", true},    {"d", "p", "", "\\-", "", "", true},
        {"e", "p", "none", "rm -rf", "", "CTRL+B", true}, {"p", "", "datei", "", "", "", true},
    };
    WriteTable(files, "t_submenu_std.dbf", EncodeTable(entries, clock.Today()));
    Restart();
    EXPECT_EQ(Bars("pop_p"), (QStringList{"(&Log-Datei)", "(&Log-Datei)", "-", ""}));
    Press("F7");
    EXPECT_EQ(Top(), "");
    Press("Ctrl+B");
    ExpectBox("Der Befehl \"rm -rf\" ist unbekannt.").Ignore();

    // Without the delete, findChild in Bars could still return the old popup.
    app().MainWindow().menuBar()->clear();
    delete app().MainWindow().findChild<QMenu*>("pop_p");
    app().loginuser = "admin";
    app().app_rights["e"] = "0";
    BuildMenu(app(), db().t_submenu_std);
    EXPECT_EQ(Bars("pop_p").mid(2), (QStringList{"&Log-Datei", "-", "()"}));
    EXPECT_EQ(app().GetCaption("CMDTOP"), "erster");
    EXPECT_EQ(app().GetCaption("datei"), "") << "no text for general use";
}

TEST_F(Shell, AStepThatHasCommittedIsNeverRunAgain) {
    LoadTemplate();
    disk.FailOn("talog.dbf");  // the write after the posting's commit
    // Book commits within the step, so the failure that follows cannot take the booking back. A
    // second run would book the 5 twice and leave 10 in umsfir, hence a box without Retry.
    Run([this] {
        Book(6500, 1000, 5_amt);
        db().talog.Append();
        db().talog.Commit();
    });
    Press("W");  // Retry, were it offered
    ExpectBox("talog.dbf kann nicht geschrieben werden")
        .OfType(MsgBox::Stop | MsgBox::AbortIgnore | MsgBox::SecondButton)
        .Ignore();
    disk.Mend();
    Restart();
    EXPECT_EQ(db().buch.size(), 2);
    EXPECT_EQ(Konto(6500).umsfir, 5_amt);
}

TEST_F(Shell, AFailedStepIsTakenBackAndThenRetriedOrGivenUp) {
    // The first attempt is taken back with its row and Retry lets the second succeed: one row in
    // talog, not two. After Ignore the row is gone as well, and the size stays 1.
    RunFailing(ErrorNumber::WriteFailed, 1);
    ExpectBox("Es ging schief.\n\nProgram : ")
        .Titled("Fehler Nr : 103")
        .OfType(MsgBox::Stop | MsgBox::AbortRetryIgnore | MsgBox::ThirdButton)
        .Retry();
    EXPECT_EQ(db().talog.size(), 1);
    RunFailing(ErrorNumber::WriteFailed, 1);
    ExpectBox("Code : probe\nZeile Nr : ").Ignore();
    EXPECT_EQ(db().talog.size(), 1);

    // A transient failure is repeated without a box, and the third attempt succeeds. With 99
    // failures the repeats run out and the box comes.
    RunFailing(ErrorNumber::Transient, 2);
    EXPECT_EQ(db().talog.size(), 2);
    RunFailing(ErrorNumber::Transient, 99);
    ExpectBox("Es ging schief.").Ignore();
    RunFailing(ErrorNumber::PlainMessage, 1);
    ExpectBox("Es ging schief.").OfType(MsgBox::Information).Ok();
    RunFailing(ErrorNumber::Skippable, 1);
    EXPECT_EQ(attempts, 1);

    RunFailing(ErrorNumber::ReadFailed, 1);
    ExpectBox("Es ging schief.").Abort();
    EXPECT_TRUE(HasEnded());
}

TEST_F(Shell, WorkAreasKeepCursorsByAlias) {
    LoadTemplate();
    WorkAreas& areas = app().areas;
    const auto first = areas.OpenFile(db().konti);
    first->GoTo(5);
    EXPECT_EQ(areas.OpenFile(db().konti)->Position(), 5);
    EXPECT_EQ(areas.OpenFileAs(db().konti, "calc_konti")->Position(), 0);
    EXPECT_EQ(areas.CountRecords(), db().konti.size());

    // Aliases are compared without regard to case, so konti already holds KONTI and another table
    // cannot have it.
    Run([&] { EXPECT_FALSE(areas.OpenFileAs(db().buch, "KONTI")); });
    ExpectBox("TB : 'buch'\nAlias : 'KONTI'\nDBF : 'konti'.").Ok();
    first->SetFilter([](const Account&) { return false; });
    app().LogW("MWST-Abrechnung drucken");
    EXPECT_TRUE(app().LogR("MWST") && !app().LogR("mwst") && areas.CloseFile("buch"));
    EXPECT_EQ(areas.Selected(), "konti");
    // The filter acts on the selected area: CountRecords finds nothing, while the area from
    // OpenFileEx counts all records.
    EXPECT_EQ(areas.CountRecords(), 0);
    EXPECT_EQ(areas.OpenFileEx(db().konti)->Count(), db().konti.size());
}

}  // namespace
}  // namespace talo
