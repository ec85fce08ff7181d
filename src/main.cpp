#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>

#include "commands.h"
#include "frame/shell/look.h"

namespace {

int Refuse(const QString& text) {
    qCritical().noquote() << text;
    talo::FileSystem disk;
    talo::MessageBox::AskAlone(talo::Files(disk, QApplication::applicationDirPath()), text,
                               talo::MsgBox::Stop, "TALO");
    return EXIT_FAILURE;
}

// Returns the program to start in this one's place, if any.
QString RunTalo() {
    const QString folder = QApplication::applicationDirPath();
    QDir::setCurrent(folder);
    talo::FileSystem disk;
    talo::Clock clock;
    talo::Application app(disk, clock, folder, talo::AllCommands());
    app.Run();
    return app.successor;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A fixed threshold gives every large block, such as the lines of a long printout, back to the system
    // when it is let go; the default threshold grows with each such block and leaves the heap ever larger.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QApplication qt(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    talo::look::Apply();
    try {
        const QString successor = RunTalo();
        if (successor.isEmpty()) return EXIT_SUCCESS;

        QDir::setCurrent(talo::FolderOf(successor));
        const QByteArray program = QFile::encodeName(successor);
        execl(program.constData(), program.constData(), nullptr);
        return Refuse("Das Programm " + successor + " kann nicht gestartet werden.");
    } catch (const talo::Failure& failure) {
        return Refuse(failure.text);
    }
}
