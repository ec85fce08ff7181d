#pragma once

#include "frame/shell/application.h"
#include "support/books.h"
#include "support/fiber.h"

namespace talo {

// Works the running program as its user does: keys go to the real forms, and the real boxes are answered.
// Each call returns when the program waits for input again. With TALO_PICTURES set to a folder, a picture
// of every form that a test meets is saved there.
class FormTest : public BooksTest {
protected:
    // The box on top, which `ExpectBox` has checked.
    class OpenBox {
    public:
        OpenBox(FormTest& test, MessageBox* box) : test_(test), box_(box) {}

        OpenBox& Titled(const QString& title);
        OpenBox& OfType(MsgBox type);
        void Ok() { Answer("OK"); }
        void Cancel() { Answer("&Abbrechen"); }
        void Yes() { Answer("&Ja"); }
        void No() { Answer("&Nein"); }
        void Abort() { Cancel(); }
        void Retry() { Answer("&Wiederholen"); }
        void Ignore() { Answer("&Ignorieren"); }
        void ClosesAfter(std::chrono::milliseconds duration);

    private:
        void Answer(const QString& caption);

        FormTest& test_;
        MessageBox* box_;
    };

    void SetUp() override { Start(); }
    void TearDown() override;

    Application& app() { return *app_; }
    Database& db() override { return app_ ? app_->db : BooksTest::db(); }
    void Start();
    // Ends the program on the spot, as a crash would.
    void Stop();
    void Restart() override;
    void Load(int fnr, int year) override;
    bool HasEnded() const { return fiber_->HasEnded(); }
    void UseFullMenu();

    // In the text, "\n" is Enter and "\t" is Tab.
    void Type(const QString& text);
    // By name, several with blanks between them: "Ctrl+E", "Alt+D B", "Down Down".
    void Press(const QString& keys);
    void Enter(int times = 1);
    void Escape() { Press("Esc"); }
    // Puts the keys into the queue all at once, without waiting for the program.
    void TypeAhead(const QString& keys);
    // The same for one key that has no name.
    void Send(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {});
    void Click(const QString& name);
    void ClickAt(QWidget& widget, QPoint position);
    // Chooses the menu entry that runs this command, whichever menu it stands in.
    void Open(const QString& command);
    // Runs the code as the program would run a command.
    void Run(std::function<void()> code);
    // Lets a pause run out.
    void Wait();

    // The box's text must contain `text`.
    OpenBox ExpectBox(const QString& text);
    // The object name of the active form, the text of the box on top, or "" for the bare desktop.
    QString Top();
    // The name of the control that has the focus.
    QString Focus();
    // Of a field, label, button or progress box of the topmost form that has one of that name.
    QString Text(const QString& name);
    // A grid's row as its cells joined by "|".
    QString GridRow(const QString& name, int row);
    int GridRowCount(const QString& name);
    bool IsShown(const QString& name) { return Widget(name).isVisible(); }
    bool IsEnabled(const QString& name) { return Widget(name).isEnabled(); }
    QWidget& Widget(const QString& name);
    QString StatusBar();
    QString WaitWindow();
    QString LastLogAction();
    // From the preview, through the real print dialog and its OK button: the PDF file of the name that it
    // proposes, or of the name typed into it. Returns the file's path.
    QString SaveAsPdf(const QString& typed = {});

    // The home folder of the computer's user, outside the application folder.
    QTemporaryDir userHome;
    QSize screen{1280, 900};
    int bells = 0;

private:
    void Settle();
    void YieldWhenIdle(int rounds);
    void LookAtActiveWindow();

    std::unique_ptr<Application> app_;
    std::unique_ptr<Fiber> fiber_;
    std::unique_ptr<QObject> timers_;
};

}  // namespace talo
