/*
 * Builds the main window with its desktop, runs the session from start-up to exit, and carries out
 * commands by name. Run prepares the window, calls StartUp and then waits on the desktop; the
 * session ends through ExitApp, which closes forms and areas before it ends the desktop. Closing
 * the window and handing over to a sibling program both take that way. Start-up reports trouble in
 * messages and goes on, so that the menu is reached.
 */
#include "frame/shell/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>

#include "frame/configuration.h"
#include "frame/report_pages.h"
#include "frame/shell/menu.h"
#include "frame/shell/paint_ahead.h"

namespace talo {
namespace {

constexpr QSize kWindowSize(1152, 800);
constexpr std::array kSiblings{"ROVA", "FEMO", "PIKA"};

class ApplicationWindow : public QMainWindow {
public:
    explicit ApplicationWindow(Application& app) : app_(app) {
        setContextMenuPolicy(Qt::NoContextMenu);
        setAttribute(Qt::WA_KeyboardFocusChange);  // always show where the focus is
    }

protected:
    // The window does not close by itself: the event is refused and ExitApp decides. The zero
    // timer lets this handler return first, because ExitApp may ask a question and closes forms.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        QTimer::singleShot(0, this, [this] { app_.Guard([this] { app_.ExitApp(); }); });
    }

private:
    Application& app_;
};

// Leaves without the question about unsaved data, but only after the program has proved to be an
// executable file; until then a message is shown and the session goes on.
void HandOver(Application& app, const QString& sibling) {
    const QString configured = Configured(app.files, "Programme/" + sibling);
    if (configured.isEmpty()) {
        app.Msg("Das Programm " + sibling + " ist in " + kConfigurationFile + " nicht eingetragen.");
        return;
    }
    // A program, unlike a folder of the books, may lie anywhere on the computer.
    const QFileInfo program(configured.startsWith('/') ? configured : app.files.Resolve(configured));
    if (!program.isFile() || !program.isExecutable()) {
        app.Msg("Das Programm " + sibling + " wurde nicht gefunden: " + configured);
        return;
    }
    // Just records the path; nothing is started here. It has to be set before the session ends.
    app.successor = program.filePath();
    ExitAppNoAsk(app);
}

// "A", "A und B", "A, B und C".
QString Enumeration(const QStringList& names) {
    return names.size() < 2 ? names.join("")
                            : names.mid(0, names.size() - 1).join(", ") + " und " + names.back();
}

QString SiblingsLost(const QStringList& siblings) {
    return siblings.size() == 1 ? "Das Programm " + siblings.front() + " lässt sich nicht starten."
                                : "Die Programme " + Enumeration(siblings) + " lassen sich nicht starten.";
}

constexpr char kUnlockLost[] =
    "In \"Buchungen bearbeiten\" lassen sich Beträge, Seiten und Codes nicht freigeben.";

// What a talo.ini that is missing, cannot be read or lacks an entry costs; empty when it costs nothing.
QString ConfigurationTrouble(const Files& files) {
    const QStringList siblings(kSiblings.begin(), kSiblings.end());
    // For a file that is missing or cannot be read, where everything is lost at once.
    const QString all = '\n' + SiblingsLost(siblings) + '\n' + kUnlockLost;
    if (!files.Exists(kConfigurationFile))
        return "Achtung! Die Datei " + QString(kConfigurationFile) + " ist nicht vorhanden.\n" + all;
    QStringList faults, lostSiblings;
    try {
        for (const QString& sibling : siblings) {
            // An entry that is present but empty is no fault here; HandOver reports it when the
            // program is called.
            if (ConfigurationEntry(files, "Programme/" + sibling)) continue;
            faults << "Im Abschnitt [Programme] fehlt der Eintrag " + sibling + '.';
            lostSiblings << sibling;
        }
        const std::optional<QString> key = ConfigurationEntry(files, kUnlockKey);
        const QKeySequence sequence(key.value_or(QString()));
        if (!key || key->isEmpty()) {
            faults << "Im Abschnitt [Buchungen] fehlt der Eintrag Freigabetaste.";
        } else if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
            faults << "Die Freigabetaste \"" + *key + "\" im Abschnitt [Buchungen] ist keine Taste.";
        }
    } catch (const Failure& failure) {
        return "Achtung! " + failure.text + '\n' + all;
    }
    if (faults.isEmpty()) return {};
    QStringList lost;
    if (!lostSiblings.isEmpty()) lost << SiblingsLost(lostSiblings);
    // The key adds at most one fault, so more faults than lost siblings means that the key is
    // among them: two siblings and the key make 3 against 2.
    if (faults.size() > lostSiblings.size()) lost << kUnlockLost;
    return "Achtung! Der Datei " + QString(kConfigurationFile) + " fehlen Angaben.\n" + faults.join('\n') +
           "\n\n" + lost.join('\n');
}

}  // namespace

Application::Application(FileSystem& disk, Clock& time, const QString& folder, Commands commands)
    : clock(time),
      files(disk, folder),
      db(files, time),
      data_path(db.Folder() + '/'),
      bell(&QApplication::beep),
      screenSize(QApplication::primaryScreen()->size()),
      commands_(std::move(commands)),
      mainWindow_(std::make_unique<ApplicationWindow>(*this)),
      desktop_(new Desktop(files, time, *mainWindow_->menuBar())) {
    mainWindow_->menuBar()->setNativeMenuBar(false);
    mainWindow_->setCentralWidget(desktop_);
    mainWindow_->statusBar()->setSizeGripEnabled(false);
    mainWindow_->setWindowTitle(sappcaption);
    mainWindow_->setWindowIcon(desktop_->Icon("talo"));
    // What the user need not wait for is done while the program waits for the user.
    desktop_->whileWaiting = [this, paintedAhead = false]() mutable {
        if (!paintedAhead && !desktop_->IsBusy()) {
            PaintAhead(*desktop_);
            paintedAhead = true;
        }
        db.RemoveLeftovers();
    };
}

// The desktop is a child of the main window but is deleted here, while the other members still
// exist. Its destructor takes it off its parent, so the window does not delete it again.
Application::~Application() { delete desktop_; }

void Application::Run() {
    ResetMainWindow();
    mainWindow_->activateWindow();
    StartUp();
    WarnAboutScreen();
    // The condition does not come true by itself; the end comes from ExitApp, through
    // desktop_->End().
    desktop_->WaitUntil([] { return false; });
    mainWindow_->hide();
}

// Each step has its own guard: with a damaged table the repair must still be within reach.
void Application::StartUp() {
    // Asked once for all the steps below. Without a container the database steps are skipped, but
    // the messages and the menu still come.
    const bool hasContainer = db.Exists();
    if (hasContainer) Guard([this] { SetDatDrv(); });
    if (hasContainer) Guard([this] { RecoverStores(files, db.Master()); });
    if (!files.Exists(data_path + "talog.dbf"))
        Guard([this] { Msg("Achtung! Die Datei TALOG.DBF ist nicht vorhanden."); });
    if (const QString trouble = ConfigurationTrouble(files); !trouble.isEmpty())
        Guard([&] { Msg(trouble, MsgBox::Warning); });
    if (hasContainer) {
        // Sets the status text and the window title before the year is asked for below.
        Guard([this] { SetAktFirma(); });
        // Nearly every form of a loaded year needs the journal: its rows are read meanwhile.
        if (IsYearLoaded()) db.buch.ReadAhead();
        // Rows left in the report tables are dropped, and the commit stores that, so the session
        // starts without an old printout.
        Guard([this] {
            CleanReport(db);
            db.Commit();
        });
    }
    // Comes last with a guard of its own, so a failure in an earlier guarded step does not keep
    // the menu away.
    Guard([this] { BuildMenu(*this, HasFullMenu(files) ? db.t_submenu : db.t_submenu_std); });
}

// A screen lower than 800 pixels gets a maximized window: at 768 the size asked for is 1152 by
// 768. Width plays no part in this choice.
void Application::ResetMainWindow() {
    if (screenSize.height() >= kWindowSize.height()) {
        mainWindow_->showNormal();
        mainWindow_->resize(kWindowSize);
    } else {
        mainWindow_->resize(kWindowSize.width(), screenSize.height());
        mainWindow_->showMaximized();
    }
    // Centres the window: 1920 by 1080 leaves 768 by 280 to spare, so it moves by 384 and 140.
    // Negative space counts as 0, which keeps the top left corner on a small screen.
    const QSize spare = (screenSize - mainWindow_->size()).expandedTo({0, 0}) / 2;
    mainWindow_->move(mainWindow_->screen()->geometry().topLeft() + QPoint(spare.width(), spare.height()));
}

void Application::WarnAboutScreen() {
    // One dimension that is too small is enough for the warning.
    if (screenSize.width() >= kWindowSize.width() && screenSize.height() >= kWindowSize.height()) return;
    Notice(
        "Achtung, die Bildschirmauflösung ist ungenügend!\n"
        "Die Fenster sind je nach Modul nur unvollständig sichtbar.",
        2000ms, MsgBox::Information, "Bildschirm-Auflösung");
}

void Application::ShowStatus(const QString& text) { mainWindow_->statusBar()->showMessage(text); }

void Application::SetDatDrv() { spdatdrv = db.Master().CarrierRoot(); }

void Application::SetAktFirma() {
    aktivjahrfirma = StatusText(db);
    mainWindow_->setWindowTitle(sappcaption + QString(10, u' ') + aktivjahrfirma);
}

// For callers that need a loaded year: an empty company table means there is none. The user is
// told here, so the caller can simply return on false.
bool Application::RequireLoadedYear() {
    if (db.firma.empty()) Notice(kRefusalWithoutYear, 3000ms, MsgBox::Stop);
    return !db.firma.empty();
}

// True once the session is ending; false if the user declines or an exit is already under way.
bool Application::ExitApp() {
    // Another close request can arrive while the question is open or the forms are closing; it is
    // turned away here. The rollback resets the flag on every way out, so a declined exit can be
    // tried again.
    if (exiting_) return false;
    const QScopedValueRollback exiting(exiting_, true);
    // Enter answers No: a blind one never ends the session without a store.
    if (IsYearLoaded() &&
        !Ask("Geladene Daten noch nicht gespeichert!\n\nProgramm trotzdem beenden?",
             MsgBox::YesNo | MsgBox::SecondButton, "Programm ohne Datensicherung beenden")) {
        return false;
    }
    while (!desktop_->Windows().empty()) desktop_->Windows().back()->Close();
    areas.CloseAll();
    desktop_->End();
    return true;
}

// A blank command does nothing. Case and outer spaces do not matter in the command's name, while
// the argument is handed on unchanged; an unknown name throws.
void Application::EXECSCRIPT(const QString& command, const QString& argument) {
    if (command.trimmed().isEmpty()) return;
    const auto found = std::ranges::find_if(commands_, [&](const auto& entry) {
        return entry.first.compare(command.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (found == commands_.end()) {
        throw Failure(ErrorNumber::UnknownCommand, "Der Befehl \"" + command.trimmed() + "\" ist unbekannt.",
                      command);
    }
    found->second.run(*this, argument);
}

void ExitApp(Application& app) { app.ExitApp(); }

// The status text is reset before ExitApp, whose question depends on IsYearLoaded(); afterwards
// would be too late, as the question would already have been asked.
void ExitAppNoAsk(Application& app) {
    app.aktivjahrfirma = kNothingLoaded;
    app.ExitApp();
}

void ROVA(Application& app) { HandOver(app, "ROVA"); }
void FEMO(Application& app) { HandOver(app, "FEMO"); }
void PIKA(Application& app) { HandOver(app, "PIKA"); }

}  // namespace talo
