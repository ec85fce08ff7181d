/*
 * Command line entry to the installation: it makes both folder arguments absolute and runs
 * `Install`. Notes are printed as warnings and still end in success; a `Failure` or a wrong number
 * of arguments ends in the failure code.
 */
#include <QCoreApplication>
#include <QDir>

#include "platform/failure.h"
#include "setup/installation.h"

int main(int argc, char* argv[]) {
    const QCoreApplication qt(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program name counts as an argument, hence three.
    if (arguments.size() != 3) {
        qCritical("usage: talo-setup INSTALL_FOLDER APPLICATION_FOLDER");
        return EXIT_FAILURE;
    }
    try {
        talo::FileSystem disk;
        const QStringList notes = talo::Install(disk, talo::Clock(), QDir(arguments[1]).absolutePath(),
                                                QDir(arguments[2]).absolutePath());
        for (const QString& note : notes) qWarning().noquote() << note;
        return EXIT_SUCCESS;
    } catch (const talo::Failure& failure) {
        qCritical().noquote() << failure.text;
        return EXIT_FAILURE;
    }
}
