#include "startup.h"

#include "frmmain.h"

#include <ado/layer.h>
#include <ado/recordset.h>
#include <database/database.h>
#include <ui/msgbox.h>
#include <ui/window.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <exception>

namespace app_shell {

namespace {

std::function<void()> &programEnd()
{
    static std::function<void()> end;
    return end;
}

bool &endedFlag()
{
    static bool ended = false;
    return ended;
}

} // namespace

bool startDatabase(const QString &programFolder)
{
    ado::startLayer(
        programFolder, database::readPassword(programFolder), database::missingPasswordMessage());
    if (!ado::hasPassword()) {
        ui::MsgBox(database::missingPasswordMessage(), ui::vbOKOnly, ui::kAppTitle);
        return false;
    }
    // Told once, and the program ends, when Velkora.mdb cannot be opened: a main window
    // over a database it cannot read would show empty lists, which look like a database
    // that lost its data.
    const auto fail = [](const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly, ui::kAppTitle);
        ado::stopLayer();
        return false;
    };
    try {
        if (ado::databaseFileExists(ado::Db::Main))
            ado::Connection main(ado::Db::Main);
    } catch (const ado::Error &e) {
        return fail(e);
    }
    try {
        database::ensureDatabases();
    } catch (const ado::Error &e) {
        // A report file that cannot be made keeps only the weekly plan from its print.
        if (!ado::databaseFileExists(ado::Db::Main))
            return fail(e);
        ui::MsgBox(e.text(), ui::vbOKOnly, ui::kAppTitle);
    }
    return true;
}

bool Main()
{
    try {
        ui::Registry::show(QString::fromLatin1(frmMain::Name));
        return true;
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description(), ui::vbOKOnly, ui::kAppTitle);
    } catch (const std::exception &e) {
        ui::MsgBox(QString::fromLocal8Bit(e.what()), ui::vbOKOnly, ui::kAppTitle);
    }
    return false;
}

void endProgram()
{
    // Windows go without their unload steps, but not a grid edit typed and not yet written:
    // it is saved as an unload would save it, or told as refused, before anything ends.
    ui::Registry::saveAllEdits();
    if (programEnd()) {
        programEnd()();
        return;
    }
    // Every event loop ends, a message box's included; windows are discarded afterwards
    // without their unload steps.
    endedFlag() = true;
    QCoreApplication::exit(0);
}

bool programEnded()
{
    return endedFlag();
}

void setProgramEnd(std::function<void()> end)
{
    programEnd() = std::move(end);
}

void screenshotThenEnd(const QString &path, int delayMs)
{
    // Nobody sees the boxes of this run, nor answers them: their texts tell what happened.
    ui::setMessageEcho([](const QString &text) {
        std::fprintf(stderr, "Message box: %s\n", qPrintable(text));
        std::fflush(stderr);
    });
    QTimer::singleShot(delayMs, qApp, [path] {
        const QString file = QDir::current().absoluteFilePath(path);
        QScreen *screen = QGuiApplication::primaryScreen();
        if (screen && screen->grabWindow(0).save(file))
            std::printf("%s\n", qPrintable(QDir::toNativeSeparators(file)));
        else
            std::fprintf(stderr, "Screenshot not saved: %s\n", qPrintable(file));
        std::fflush(stdout);
        endProgram();
    });
}

void endWhenMainWindowPainted()
{
    // Looks at every event the application delivers until the main window's first paint.
    class FirstPaint : public QObject
    {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint
                && watched->objectName() == QLatin1String(frmMain::Name)) {
                qApp->removeEventFilter(this);
                std::printf("painted\n");
                std::fflush(stdout);
                // Ended once the paint is over, from the event loop.
                QTimer::singleShot(0, qApp, [] { endProgram(); });
            }
            return false;
        }
    };
    qApp->installEventFilter(new FirstPaint(qApp));
}

} // namespace app_shell
