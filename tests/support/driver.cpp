/*
 * Runs the application on a fiber of its own and steers it from the test's stack. An action queues
 * a key, a mouse event or a piece of code and then calls Settle, which resumes the fiber; the
 * program's event loop handles the event there, and a chain of zero timers yields back once the
 * program has nothing left to do. In between, the program stands still inside its event loop, so
 * the test can read its windows and data directly. Start creates application, timers and fiber
 * together, and Stop lets the program's loops unwind before the application is destroyed.
 */
#include "support/driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include "commands.h"
#include "frame/ctrls/form.h"

namespace talo {
namespace {

// Passes of the event loop without work after which the program counts as waiting.
constexpr int kIdleRounds = 4;

}  // namespace

void FormTest::Start() {
    // The application has a database of its own on the same files, so the test's own is closed
    // first.
    db_.reset();
    app_ = std::make_unique<Application>(disk, clock, home.path(), AllCommands());
    app_->screenSize = screen;
    app_->bell = [this] { ++bells; };
    // Replacing the owner also cancels timers that an earlier run left behind.
    timers_ = std::make_unique<QObject>();
    fiber_ = std::make_unique<Fiber>([this] { app_->Run(); });
    Settle();
}

void FormTest::Stop() {
    if (!app_) return;
    // These run event loops of Qt's own, which ending the application's screen does not reach.
    if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    // Set before the loops unwind, so that whatever the program tries to save on its way out meets
    // the fault at the first write.
    disk.FailAt(0, TestDisk::Fault::Halt);
    app_->Screen().End();
    while (!HasEnded()) Settle();
    // Only now has the fiber's body returned; until then Run is still on its stack and uses the
    // application.
    app_.reset();
    disk.Mend();
    // From here on `db()` falls back to this database, so a test can look at the files' contents
    // after the end.
    db_ = std::make_unique<Database>(files, clock);
}

void FormTest::Restart() {
    Stop();
    Start();
}

void FormTest::TearDown() {
    // An open box is reported only in a test that has passed so far, since a failed one often
    // leaves a box behind.
    if (app_ && !HasFailure() && !HasEnded()) {
        EXPECT_FALSE(dynamic_cast<MessageBox*>(app_->Screen().ActiveWindow())) << "unexpected box: " << Top();
    }
    Stop();
}

void FormTest::Load(int fnr, int year) {
    // While the program runs, `db()` is the application's database, so the year is loaded right
    // into it.
    BooksTest::Load(fnr, year);
    if (app_) app_->SetAktFirma();
}

void FormTest::UseFullMenu() {
    PutFile("tadarf.txt", "");
    Restart();
}

void FormTest::Settle() {
    if (HasEnded()) return;
    // The timers are queued before the switch: once the fiber runs, nothing but an event in its
    // own loop hands control back.
    YieldWhenIdle(kIdleRounds);
    fiber_->Resume();
    if (!HasEnded() && !app_->Screen().HasEnded()) LookAtActiveWindow();
}

void FormTest::YieldWhenIdle(int rounds) {
    // One zero timer is one pass of the event loop. From 4, the timer fires with 4, 3, 2, 1 and 0
    // rounds left and yields at the fifth; a busy screen starts the count over. The yield happens
    // inside the timer's handler, which returns only after the next Resume.
    QTimer::singleShot(0, timers_.get(), [this, rounds] {
        if (app_->Screen().IsBusy()) return YieldWhenIdle(kIdleRounds);
        rounds > 0 ? YieldWhenIdle(rounds - 1) : fiber_->Yield();
    });
}

void FormTest::LookAtActiveWindow() {
    Window* window = app_->Screen().ActiveWindow();
    // A test that sets a lower screen skips the size check and the picture.
    if (!window || screen.height() < 800) return;
    EXPECT_TRUE(window->width() <= app_->Screen().width() && window->height() <= app_->Screen().height())
        << window->windowTitle() << " does not fit the main window: " << window->width() << " x "
        << window->height();
    if (const QString folder = qEnvironmentVariable("TALO_PICTURES"); !folder.isEmpty()) {
        const QString test = testing::UnitTest::GetInstance()->current_test_info()->name();
        // Boxes without an object name share the name "box", so a later picture in the same test
        // replaces the earlier one.
        window->grab().save(folder + '/' + TextOr(window->objectName(), "box") + '.' + test + ".png");
    }
}

void FormTest::Send(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QWindow* window = app_->MainWindow().windowHandle();
    // What QTest::keyClick does, less its turn of the event loop, which belongs on the program's stack.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        qt_handleKeyEvent(window, type, key, modifiers, text);
}

void FormTest::Type(const QString& text) {
    for (const QChar character : text) {
        if (character == u'\n' || character == u'\t') {
            Send(character == u'\n' ? Qt::Key_Return : Qt::Key_Tab, {});
        } else {
            // Qt's key codes for letters are those of the capitals: "a" goes out as Key_A with the
            // text "a".
            Send(static_cast<Qt::Key>(character.toUpper().unicode()), {}, character);
        }
        // The program has dealt with this character before the next one is sent, unlike in
        // TypeAhead.
        Settle();
    }
}

void FormTest::TypeAhead(const QString& keys) {
    for (const QString& name : keys.split(' ')) {
        const QKeyCombination key = QKeySequence(name)[0];
        // The assertion leaves just this function: the remaining keys are not sent, but the test
        // itself goes on.
        ASSERT_NE(key.key(), Qt::Key_unknown) << name;
        // The window system sends the letter along with Alt, too.
        const bool types = key.key() <= Qt::Key_AsciiTilde &&
                           !(key.keyboardModifiers() & ~(Qt::KeypadModifier | Qt::AltModifier));
        Send(key.key(), key.keyboardModifiers(), types ? QString(QChar(key.key()).toLower()) : QString());
    }
    Settle();
}

void FormTest::Press(const QString& keys) {
    // "Alt+D B" opens the menu with the first key and waits for it before it sends the B.
    for (const QString& name : keys.split(' ')) TypeAhead(name);
}

void FormTest::Enter(int times) { Type(QString(times, u'\n')); }

void FormTest::Click(const QString& name) {
    QWidget& widget = Widget(name);
    ClickAt(widget, {std::min(8, widget.width() / 2), widget.height() / 2});
}

void FormTest::ClickAt(QWidget& widget, QPoint position) {
    // The event goes to the main window's native window, so the position is converted to its
    // coordinates; the widget must lie inside that window.
    const QPoint inWindow = widget.mapTo(&app_->MainWindow(), position);
    for (const QTest::MouseAction action : {QTest::MousePress, QTest::MouseRelease}) {
        QTimer::singleShot(0, timers_.get(), [=, this] {
            QTest::mouseEvent(action, app_->MainWindow().windowHandle(), Qt::LeftButton, {}, inWindow);
        });
        // The program reacts to the press before the release is queued.
        Settle();
    }
}

void FormTest::Open(const QString& command) {
    // A disabled menu bar means that something still holds the program, and the command could not
    // have been chosen by a user.
    ASSERT_TRUE(app_->MainWindow().menuBar()->isEnabled()) << "still open: " << Top();
    Run([=, this] { app_->EXECSCRIPT(command); });
}

void FormTest::Run(std::function<void()> code) {
    // On the program's stack, a command that opens a modal form may stay in that form's loop while
    // the test goes on. Called directly, it would not return before the form closes.
    QTimer::singleShot(0, timers_.get(), [=, this] { app_->Guard(code); });
    Settle();
}

void FormTest::Wait() {
    EXPECT_TRUE(clock.EndPause()) << "no pause is running; on top: " << Top();
    Settle();
}

// A failed expectation does not stop the test, so the result may hold no box. The checks on it
// then compare a value with itself or return at once, which keeps one wrong box from causing a
// string of further failures.
FormTest::OpenBox FormTest::ExpectBox(const QString& text) {
    auto* box = dynamic_cast<MessageBox*>(app_->Screen().ActiveWindow());
    EXPECT_TRUE(box && box->Text().contains(text))
        << "expected the box \"" << text << "\"\nbut on top is \"" << Top() << "\", focus on " << Focus();
    return {*this, box};
}

FormTest::OpenBox& FormTest::OpenBox::Titled(const QString& title) {
    EXPECT_EQ(box_ ? box_->windowTitle() : title, title);
    return *this;
}

FormTest::OpenBox& FormTest::OpenBox::OfType(MsgBox type) {
    EXPECT_EQ(box_ ? box_->Type() : type, type);
    return *this;
}

void FormTest::OpenBox::Answer(const QString& caption) {
    if (!box_) return;
    for (const QPushButton* button : box_->findChildren<QPushButton*>()) {
        if (button->text() == caption || button->text() == '&' + caption) {
            // For "&Ja" this presses J. A button without a leading & has no letter to press, so
            // Return takes its place.
            return test_.Press(button->text().startsWith('&') ? button->text().mid(1, 1) : "Return");
        }
    }
    ADD_FAILURE() << "the box has no button " << caption << ": " << box_->Text();
}

void FormTest::OpenBox::ClosesAfter(std::chrono::milliseconds duration) {
    if (!box_) return;
    // EndPause also runs the action of the pause; Settle then lets the program act on it. With no
    // pause running, the empty result differs from any duration and the check fails.
    EXPECT_EQ(test_.clock.EndPause(), duration);
    test_.Settle();
}

QString FormTest::Top() {
    const Window* window = app_->Screen().ActiveWindow();
    if (const auto* box = dynamic_cast<const MessageBox*>(window)) return box->Text();
    return window ? window->objectName() : QString();
}

QString FormTest::Focus() {
    const auto* form = dynamic_cast<Form*>(app_->Screen().ActiveWindow());
    return form && form->Current() ? form->Current()->Widget().objectName() : QString();
}

QWidget& FormTest::Widget(const QString& name) {
    const std::vector<Window*>& windows = app_->Screen().Windows();
    // Searched from the back of the list, so a control of the topmost window wins over one of the
    // same name below it.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (auto* widget = (*window)->findChild<QWidget*>(name)) return *widget;
    }
    throw std::runtime_error(("no control " + name + "; on top is " + Top()).toStdString());
}

QString FormTest::Text(const QString& name) {
    QWidget& widget = Widget(name);
    // These two kinds of control have no property called "text". A control of another kind without
    // it gives an empty string.
    if (const auto* box = qobject_cast<QPlainTextEdit*>(&widget)) return box->toPlainText();
    if (const auto* combo = qobject_cast<QComboBox*>(&widget)) return combo->currentText();
    return widget.property("text").toString();
}

QString FormTest::GridRow(const QString& name, int row) {
    // The cast to a reference throws if the control is not a table.
    const QAbstractItemModel& model = *dynamic_cast<QTableView&>(Widget(name)).model();
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.index(row, column).data().toString();
    return cells.join('|');
}

int FormTest::GridRowCount(const QString& name) {
    return dynamic_cast<QTableView&>(Widget(name)).model()->rowCount();
}

QString FormTest::StatusBar() { return app_->MainWindow().statusBar()->currentMessage(); }

QString FormTest::WaitWindow() {
    const auto* label = app_->Screen().findChild<QLabel*>("waitWindow");
    return label->isVisible() ? label->text() : QString();
}

QString FormTest::LastLogAction() { return db().talog.empty() ? QString() : db().talog.Rows().back().action; }

QString FormTest::SaveAsPdf(const QString& typed) {
    // The preview proposes the name in the user's home folder.
    const QByteArray ownHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(userHome.path()));
    Press("Ctrl+P");
    // The dialog is waiting by now and has formed its proposal, so the real home folder can come
    // back.
    qputenv("HOME", ownHome);
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) throw std::runtime_error(("no print dialog; on top is " + Top()).toStdString());
    auto* printers = dialog->findChild<QComboBox*>("printers");
    // Relies on the entry for PDF files being the last one in the list.
    printers->setCurrentIndex(printers->count() - 1);
    auto* name = dialog->findChild<QLineEdit*>("filename");
    if (!typed.isEmpty()) name->setText(typed);
    const QString path = name->text();
    QFile::remove(path);  // else the dialog asks whether to overwrite it
    // The dialog's own button, which checks the name as it does for the user.
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // Queued as program code, because the click may open another box with a loop of its own.
    Run([ok] { ok->click(); });
    // An accepted name leaves no modal widget open. Otherwise the message on top is closed first
    // and then the print dialog beneath it, so that the program is back in the preview.
    if (QWidget* refusal = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "the print dialog refused " << path.toStdString();
        refusal->close();
        Settle();
        if (QWidget* stillOpen = QApplication::activeModalWidget()) Run([stillOpen] { stillOpen->close(); });
    }
    if (const QString folder = qEnvironmentVariable("TALO_PICTURES"); !folder.isEmpty()) {
        QFile::copy(path,
                    folder + '/' + testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf");
    }
    return path;
}

}  // namespace talo
