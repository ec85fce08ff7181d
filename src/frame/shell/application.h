#pragma once

#include <QMainWindow>
#include <QMap>

#include <chrono>
#include <functional>

#include "frame/progress.h"
#include "frame/shell/desktop.h"
#include "frame/shell/message_box.h"
#include "frame/shell/work_areas.h"
#include "frame/status_text.h"
#include "schema/database.h"

namespace talo {

using namespace std::chrono_literals;

class Application;

// What menu entries and lower folders can start by name. Only menu procedures get an argument: their id.
struct Command {
    Command(void (*plain)(Application&)) : run([plain](Application& app, const QString&) { plain(app); }) {}
    Command(void (*procedure)(Application&, const QString&)) : run(procedure) {}

    std::function<void(Application&, const QString&)> run;
};
using Commands = std::map<QString, Command>;

// Thrown to give up the running step without a word, because the user has already been told.
struct Abandoned {};

// One run of the program: its global state, its database, its main window and the services of the frame.
class Application {
public:
    // Fails when another run holds the folder.
    Application(FileSystem& disk, Clock& time, const QString& folder, Commands commands);
    ~Application();

    // Starts up and returns after the shut-down.
    void Run();

    Clock& clock;
    const Files files;
    Database db;
    WorkAreas areas{*this};
    StepResults results{[this] { return db.DurableCommits(); }};

    const QString sappcaption = "TALO - Finanzbuchhaltung 19.01";
    const QString slanguage = "German";
    const QString data_path;
    QString aktivjahrfirma = kNothingLoaded;
    QString spdatdrv;  // carrier root, fixed at start-up
    QString loginuser;
    QMap<QString, QString> app_rights;  // menu id in lower case, right code

    std::function<void()> bell;
    QSize screenSize;
    // The sibling application that is to be started in this program's place once it has ended.
    QString successor;

    QMainWindow& MainWindow() const { return *mainWindow_; }
    Desktop& Screen() const { return *desktop_; }
    void ResetMainWindow();
    void ShowStatus(const QString& text);

    // Recomputes the status text; call it whenever `firma` has been filled, emptied or renamed.
    void SetAktFirma();
    bool IsYearLoaded() const { return !aktivjahrfirma.startsWith(kNothingLoaded); }
    // The guard of every form that needs a company-year: tells the user when there is none.
    bool RequireLoadedYear();
    // False when the user chooses to stay.
    bool ExitApp();

    void EXECSCRIPT(const QString& command, const QString& argument = {});
    // The text of the language table that is used everywhere under this id; empty when there is none.
    QString GetCaption(const QString& id);
    QString ObjtoRight(const QString& menuId) const { return app_rights.value(menuId.trimmed().toLower()); }

    // An empty title is the application's.
    Answer Msg(const Value& text, MsgBox type = MsgBox::Information, const QString& title = {});
    // True after Yes or OK.
    bool Ask(const QString& question, MsgBox type = kQuestion, const QString& title = {});
    // A box that closes itself.
    void Notice(const QString& text, std::chrono::milliseconds duration, MsgBox type = MsgBox::Information,
                const QString& title = {});
    void WaitWindow(const QString& text, std::chrono::milliseconds duration);
    void Ding(int count) const;
    bool Error_WrongDisk();
    // Tells what had to be cut when a table file was read, if anything.
    void ReportLosses(const QStringList& losses);

    // Each is a step of its own: a log that cannot be written is reported and stops nothing.
    void LogW(const QString& action, int fnr, const QString& fname);
    void LogW(const QString& action) { LogW(action, db.Firma().fnr, db.Firma().fname); }
    // Appends the row for the loaded company, for the commit of the step that it logs. Returns whether
    // there is a log.
    bool AppendLogRow(const QString& action, int fnr, const QString& fname);
    bool AppendLogRow(const QString& action) {
        return AppendLogRow(action, db.Firma().fnr, db.Firma().fname);
    }
    bool LogR(const QString& action);

    // Runs a step. When it fails, its pending changes are taken back, and so are the results shown of the
    // steps that it began since its last durable commit; the user is asked: Retry runs it again, otherwise
    // it is given up and the result is false. A step that has committed before it
    // failed is never run again: what it committed would be done twice, so only Ignore is offered.
    bool Guard(const std::function<void()>& step);
    // The same with another way to report; `report` returns whether to try again, and is told whether
    // the step may.
    bool Guard(const std::function<void()>& step,
               const std::function<bool(const Failure&, bool repeatable)>& report);
    bool Guard(const std::function<void()>& step, const std::function<bool(const Failure&)>& report) {
        return Guard(step, [&](const Failure& failure, bool) { return report(failure); });
    }

private:
    void StartUp();
    void SetDatDrv();
    void WarnAboutScreen();
    bool ErrHandler(const Failure& failure, int attempt, bool repeatable);

    Commands commands_;
    std::unique_ptr<QMainWindow> mainWindow_;
    Desktop* desktop_;
    bool exiting_ = false;
};

// The menu's ways out.
void ExitApp(Application& app);
void ExitAppNoAsk(Application& app);
void ROVA(Application& app);
void FEMO(Application& app);
void PIKA(Application& app);

}  // namespace talo
