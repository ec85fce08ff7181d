/*
 * Runs the tests inside a Qt application without a visible screen, so that forms can open.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "frame/shell/look.h"

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    // Must precede `QApplication`, which chooses its platform when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false");  // the offscreen platform warns about every window
    const QApplication qt(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    talo::look::Apply();
    return RUN_ALL_TESTS();
}
