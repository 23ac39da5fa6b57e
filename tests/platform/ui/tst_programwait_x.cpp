// The wait for another program on a real X server (no window manager): the other program
// maps a window of its own, and this program's windows still draw and answer.
#include "xdisplay.h"

#include <ui/controls.h>
#include <ui/externalprogram.h>
#include <ui/msgbox.h>
#include <ui/window.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

QString g_skip;
xdisplay::OwnDisplay *g_display = nullptr;

// The colour the screen shows at a point, as the user sees it.
QColor onScreen(const QPoint &at)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), 1, 1)
        .toImage()
        .pixelColor(0, 0);
}

void fill(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
    w->update();
}

} // namespace

class TestProgramWaitX : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (!g_skip.isEmpty())
            QSKIP(qPrintable(g_skip));
    }
    void cleanup()
    {
        ui::Registry::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void windowsDrawWhileTheOtherProgramShowsItsWindow();
};

void TestProgramWaitX::windowsDrawWhileTheOtherProgramShowsItsWindow()
{
    for (const char *name : {"Form7", "Form9"})
        ui::Registry::registerWindow(QString::fromLatin1(name),
            [name] { return new ui::Window(QString::fromLatin1(name)); });
    ui::Window &window = ui::Registry::get(QStringLiteral("Form7"));
    window.move(0, 0, 600 * 15, 400 * 15);
    fill(&window, Qt::red);
    // The print starts the wait; "Info" asks its question while the wait goes on.
    auto *print = new ui::CommandButton(&window, QStringLiteral("Print_Plan"),
        QStringLiteral("Plan Velkora"), 320 * 15, 220 * 15, 120 * 15, 30 * 15);
    auto *info = new ui::CommandButton(&window, QStringLiteral("Cmd_Info"), QStringLiteral("Info"),
        460 * 15, 220 * 15, 80 * 15, 30 * 15);
    const QString infoText = QStringLiteral("Il File 'Info.txt' è stato salvato.");
    connect(info, &ui::CommandButton::Click, this,
        [&] { ui::MsgBox(infoText, ui::vbInformation, QStringLiteral("Info")); });
    ui::Registry::show(QStringLiteral("Form7"));
    QTRY_VERIFY(window.windowHandle() && window.windowHandle()->isExposed());
    QTRY_COMPARE(onScreen(QPoint(500, 300)), QColor(Qt::red));

    QTemporaryDir dir;
    const QString shown = dir.filePath(QStringLiteral("shown"));
    const QString stop = dir.filePath(QStringLiteral("stop"));
    QPointer<ui::Window> guard(&window);

    // What the user sees while the other program's window stands over the top left corner.
    enum Step { Change, Redrawn, Opened, AskInfo, Answered, Done };
    int step = Change;
    int tries = 0;
    QColor redrawn;
    QColor opened;
    QString boxText;
    bool boxDrawn = false;
    const auto next = [&](int to) {
        step = to;
        tries = 0;
    };
    QTimer timer;
    timer.setInterval(50);
    connect(&timer, &QTimer::timeout, this, [&] {
        if (!ui::waitingForProgram() || !QFile::exists(shown) || step == Done)
            return;
        if (++tries > 80) {
            // Given up: the other program is told to end, and what was seen is compared.
            step = Done;
            QFile(stop).open(QIODevice::WriteOnly);
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->accept();
            return;
        }
        switch (step) {
        case Change:
            // A window already open changes and is drawn anew.
            fill(guard, Qt::green);
            next(Redrawn);
            break;
        case Redrawn:
            redrawn = onScreen(QPoint(500, 300));
            if (redrawn != QColor(Qt::green))
                return;
            // A window opened now is drawn too, over the other program's window it overlaps.
            {
                ui::Window &other = ui::Registry::get(QStringLiteral("Form9"));
                other.move(200 * 15, 100 * 15, 200 * 15, 150 * 15);
                fill(&other, Qt::yellow);
                ui::Registry::show(QStringLiteral("Form9"));
            }
            next(Opened);
            break;
        case Opened:
            opened = onScreen(QPoint(250, 150));
            if (opened != QColor(Qt::yellow))
                return;
            // A click on "Info", through the X server, gets its answer.
            g_display->click(info->mapToGlobal(info->rect().center()));
            next(AskInfo);
            break;
        case AskInfo: {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
                return;
            boxText = box->text();
            // The box's own face, not what was under it, nor black.
            const QRect area = box->frameGeometry();
            const QImage seen = QGuiApplication::primaryScreen()
                                    ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                    .toImage();
            const QColor face = box->palette().color(QPalette::Window);
            int matching = 0;
            int all = 0;
            for (int y = 0; y < seen.height(); y += 4)
                for (int x = 0; x < seen.width(); x += 4, ++all)
                    matching += seen.pixelColor(x, y) == face ? 1 : 0;
            boxDrawn = matching > all / 3;
            if (!boxDrawn)
                return;
            box->accept();
            next(Answered);
            break;
        }
        case Answered:
            next(Done);
            QFile(stop).open(QIODevice::WriteOnly);
            break;
        }
    });
    timer.start();
    std::optional<ui::ProgramEnding> ending;
    connect(print, &ui::CommandButton::Click, this, [&] {
        ending = ui::runProgramAndWait(QStringLiteral(VELKORA_STANDIN_REPORT),
            {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("300"), QStringLiteral("200"),
                shown, stop});
    });
    // The wait starts from a click on the button, through the X server, as the print does.
    QTRY_VERIFY(print->windowHandle() || print->isVisible());
    g_display->click(print->mapToGlobal(print->rect().center()));
    QTRY_VERIFY_WITH_TIMEOUT(ending.has_value(), 30000);
    timer.stop();
    QCOMPARE(int(ending->kind), int(ui::ProgramEnding::Kind::Exited));
    QCOMPARE(ending->exitCode, 0);
    QCOMPARE(redrawn, QColor(Qt::green));
    QCOMPARE(opened, QColor(Qt::yellow));
    QCOMPARE(boxText, infoText);
    QVERIFY(boxDrawn);
}

int main(int argc, char **argv)
{
    xdisplay::OwnDisplay display(1024, 768, false);
    g_display = &display;
    display.useForQt();
    if (!display.ok())
        g_skip = QStringLiteral("No X server for this test: ") + display.whyNot();
    QApplication app(argc, argv);
    TestProgramWaitX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programwait_x.moc"
