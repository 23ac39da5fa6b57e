#pragma once

// The start of a test that needs the desktop users run: its own X display of 1024 × 768
// with the window manager, the program's name and fonts as the program sets them.
#include "xdisplay.h"

#include <ui/procedures.h>

#include <QApplication>
#include <QTest>

namespace xdisplay {

// Runs the test class on a display of its own; where none can start, `skip` says why, for
// each test to skip with.
template <class Test>
int runOnDesktop(int argc, char **argv, OwnDisplay *&display, QString &skip)
{
    OwnDisplay own(1024, 768, true);
    display = &own;
    own.useForQt();
    if (!own.ok())
        skip = QStringLiteral("No X server with a window manager for this test: ") + own.whyNot();
    QApplication app(argc, argv);
    // Windows without a caption would show the program's name, as they do in the program.
    QApplication::setApplicationName(QStringLiteral("velkora"));
    ui::installFontSubstitutions();
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace xdisplay
