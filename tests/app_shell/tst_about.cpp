// The about window with the start-up warnings of due servicing, and the data-transfer tool
// it opens. The main window is the real one; its timers are driven by hand.
#include "testsupport.h"
#include "uisupport.h"

#include <ado/error.h>
#include <ado/values.h>
#include <app_shell/form20.h>
#include <app_shell/frmabout.h>
#include <app_shell/frmmain.h>
#include <app_shell/product.h>
#include <app_shell/startup.h>
#include <app_shell/windows.h>
#include <app_shell/workarea.h>
#include <ui/geometry.h>

#include <QApplication>
#include <QRegularExpression>
#include <QtTest>

using app_shell::Form20;
using app_shell::frmAbout;
using app_shell::frmMain;
using testsupport::exec;
using testsupport::ProgramFolder;

namespace {

// The fixed day every test runs on, since init sets the clock to it at 9:07:05. Due dates are
// offsets from it, so an offset of -3 becomes 02/03/2016 in the overdue message.
const QDate kToday(2016, 3, 5);

// A task window standing in under its name.
class StandIn : public ui::Window
{
public:
    explicit StandIn(const QString &name)
        : ui::Window(name)
    {
        move(0, 0, 3000, 2000);
    }
};

void registerStandIns()
{
    for (const QString &name : app_shell::childWindows())
        if (name != QLatin1String("frmAbout") && name != QLatin1String("Form20"))
            ui::Registry::registerWindow(name, [name] { return new StandIn(name); });
}

// A schedule row of unit `number` of the press P 40, monthly, 45 minutes, due on `next`.
void addDue(const QString &number, const QDate &next)
{
    // The six placeholders are bound in the order of the column list. Tempo_Minuti 45 is what the
    // messages print as "minuti: 45" or "minuti:[45]".
    exec(QStringLiteral("INSERT INTO Tbl_Velkora (Macchina, Modello, Numerazione, "
                        "Manutenzione_Tipo, Tempo_Minuti, Prossima) VALUES (?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("Pressa"), QStringLiteral("P 40"), number, QStringLiteral("Mensile"), 45,
            next});
}

// The main window after start-up, its timers stopped: the tests tick them.
frmMain &quietMain()
{
    // Disabling all four timers means nothing in the main window fires by itself. A test that
    // needs a tick calls Timer1_Timer, Timer3_Timer or Timer4_Timer directly.
    auto &main = ui::form<frmMain>();
    for (ui::Timer *timer : {main.Timer1, main.Timer2, main.Timer3, main.Timer4})
        timer->setEnabled(false);
    return main;
}

frmAbout *loadedAbout()
{
    // qobject_cast yields null when the registry hands back null or a window of another class.
    // Tests use this to check that the about window is gone or has been loaded again.
    return qobject_cast<frmAbout *>(ui::Registry::loaded(QStringLiteral("frmAbout")));
}

// The yes/no question that comes before any per-unit warning. Its code is 20 and its title is
// "MANUTENZIONE DA ESEGUIRE".
const QString kQuestion = QStringLiteral(
    "Attenzione!! Oggi sono in programma delle Manutenzioni, Vuoi vedere i dettagli?");

QString shownAs(const ui::ShownMessage &m)
{
    // Flattens a message as code|title|text, for example "64|MANUTENZIONE ODIERNA:|MACCHINA:[…]",
    // the form used by the messages column of warnings_data.
    return QString::number(m.code) + QLatin1Char('|') + m.title + QLatin1Char('|') + m.text;
}

// Unlocks the tool with the code as typed.
void typeCode(Form20 &tool, const QString &code)
{
    // Clearing first keeps a second call from appending to earlier text. keyClicks goes through
    // the field's maxLength, so characters past the limit are dropped.
    tool.Txt_Pass->clear();
    QTest::keyClicks(tool.Txt_Pass, code);
    QTest::mouseClick(tool.Cmd_Pass, Qt::LeftButton);
}

// The mouse moving over a control: sent to it directly, since the headless platform hands
// cursor moves to the window beneath, the main window.
void moveMouse(QWidget *control, const QPoint &at)
{
    // The local position is mapped to the global one so the control sees a consistent event. No
    // button is held, which makes this a plain hover.
    QMouseEvent move(QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(control, &move);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An unreadable file gives empty bytes, so startsWith("DATA ") reports false instead of the
    // test crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// QtTest runs the private slots in order, calling init before each test and cleanup after it. A
// window left over from one test therefore never reaches the next.
class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Resetting the registry and then flushing deferred deletes removes every window an
        // earlier test left loaded or pending deletion.
        ui::Registry::reset();
        uisupport::flushDeletes();
        // The screen size is the one the centring check uses: (15360 - 4515) / 2 for the tool's
        // left edge.
        ui::screen::setSize(15360, 11520);
        // With the clock at 9:07:05 on kToday, the start time shown in Txt_Apertura becomes
        // "5/3/2016  9.7.5".
        ado::clock::set(QDateTime(kToday, QTime(9, 7, 5)));
        // An empty program-end hook, so whatever start-up or a window calls to end the program
        // does nothing during a test.
        app_shell::setProgramEnd([] {});
        app_shell::registerWindows();
    }
    void cleanup()
    {
        // Undoes init: the registry and pending deletes first, then the end hook, screen and clock
        // go back to their defaults.
        ui::Registry::reset();
        uisupport::flushDeletes();
        app_shell::setProgramEnd(nullptr);
        ui::screen::reset();
        ado::clock::reset();
    }

    // Start-up warnings
    void warnings_data();
    // Each *_data slot supplies the rows of the test with the same name, and QtTest runs that test
    // once per row.
    void warnings();
    void answeringNoOpensNothing();
    void warningOpensScheduleThatTimer4LeavesOpen();
    void failingWarningsStopTheStartUp();
    void placedAtStartUp();
    void logoBringsTheWindowBackWithoutWarnings();

    // Fading and the mouse
    void fadeInOverFiftyTicks();
    void fadeOut_data();
    void fadeOut();
    void counterSurvivesAnUnload_data();
    void counterSurvivesAnUnload();
    void picturesFollowTheMouse();

    // The data-transfer tool
    void toolOpensFromTheHiddenPicture();
    void wrongCodeIsRefused_data();
    void wrongCodeIsRefused();
    void rightCodeUnlocks_data();
    void rightCodeUnlocks();
    void checklistFile();
    void closePicture();
};

// ---------------------------------------------------------------------------------------------
// Start-up warnings

void TestAbout::warnings_data()
{
    // Entry i becomes unit number i + 1 and is due kToday plus that many days.
    QTest::addColumn<QList<int>>("offsets"); // days from today, unit numbers 1, 2, …
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QStringList>("messages"); // after the question: code|title|text

    // Two and thirty days ahead raise nothing, because tomorrow is the furthest due date that
    // warns.
    QTest::newRow("nothing due by tomorrow") << QList<int>({2, 30}) << false << QStringList();
    // Overdue by one or two days brings up the question, but no per-unit message follows it.
    QTest::newRow("overdue by one and two days only")
        << QList<int>({-1, -2}) << true << QStringList();
    // Three days late is the first overdue case with its own message (code 48); the date printed
    // is kToday minus 3.
    QTest::newRow("overdue by three days")
        << QList<int>({-3}) << true
        << QStringList({"48|PERIODO DI MANUTENZIONE SCADUTO DA 3 GIORNI PER LA MACCHINA: Pressa "
                        "P 40 N°1| Attenzione!! La Manutezione: Mensile Tempo richiesto minuti: 45 "
                        "era programmata in data 02/03/2016 sono trascorsi 3 giorni ma non è "
                        "ancora stata eseguita!!"});
    // A unit due today gives an information message with code 64 and its details in brackets.
    QTest::newRow("due today") << QList<int>({0}) << true
                               << QStringList({"64|MANUTENZIONE ODIERNA:|MACCHINA:[Pressa P 40 "
                                               "N°1] Frequenza:[Mensile] Tempo richiesto "
                                               "minuti:[45]"});
    QTest::newRow("due tomorrow")
        << QList<int>({1}) << true
        << QStringList({"64|MANUTENZIONE PREVISTA DOMANI: MACCHINA: Pressa P 40 N°1| Attenzione!! "
                        "Domani è Prevista la Manutezione [Mensile] alla Macchina [Pressa P 40 "
                        "N°1] Tempo richiesto minuti:[45] ... O R G A N I Z Z A T I!"});
    // The units are 1 (+1), 2 (0), 3 (-10), 4 (-2) and 5 (+2). The order is unit 3 (24/02/2016),
    // then unit 2, then unit 1. Units 4 and 5 give no message.
    QTest::newRow("oldest first")
        << QList<int>({1, 0, -10, -2, 2}) << true
        << QStringList({"48|PERIODO DI MANUTENZIONE SCADUTO DA 10 GIORNI PER LA MACCHINA: Pressa "
                        "P 40 N°3| Attenzione!! La Manutezione: Mensile Tempo richiesto minuti: 45 "
                        "era programmata in data 24/02/2016 sono trascorsi 10 giorni ma non è "
                        "ancora stata eseguita!!",
               "64|MANUTENZIONE ODIERNA:|MACCHINA:[Pressa P 40 N°2] Frequenza:[Mensile] Tempo "
               "richiesto minuti:[45]",
               "64|MANUTENZIONE PREVISTA DOMANI: MACCHINA: Pressa P 40 N°1| Attenzione!! Domani è "
               "Prevista la Manutezione [Mensile] alla Macchina [Pressa P 40 N°1] Tempo richiesto "
               "minuti:[45] ... O R G A N I Z Z A T I!"});
}

void TestAbout::warnings()
{
    QFETCH(QList<int>, offsets);
    QFETCH(bool, asked);
    QFETCH(QStringList, messages);
    ProgramFolder folder;
    registerStandIns();
    for (int i = 0; i < offsets.size(); ++i)
        addDue(QString::number(i + 1), kToday.addDays(offsets[i]));
    ui::ScriptedPromptScope prompt;
    // A scripted Yes to the question, so the schedule window opens when there is anything to warn
    // about.
    prompt->answer(ui::vbYes);

    QVERIFY(app_shell::Main());
    frmMain &main = quietMain();
    QVERIFY(loadedAbout() && loadedAbout()->isVisible());
    // Start-up shows the about window, and the menu indicator stays hidden.
    QVERIFY(!main.Img_Indicatore->isVisibleTo(main.PicMenu));
    if (!asked) {
        // Nothing to warn about means no prompt at all, no Form7, and the bare banner as caption.
        QCOMPARE(prompt->shown().size(), 0);
        QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form7")));
        QCOMPARE(main.caption(), app_shell::kProductBanner);
        return;
    }
    QVERIFY(!prompt->shown().isEmpty());
    // The question always comes first; only the messages after it are compared with the row.
    QCOMPARE(prompt->shown().first().text, kQuestion);
    QCOMPARE(prompt->shown().first().title, QStringLiteral("MANUTENZIONE DA ESEGUIRE"));
    QCOMPARE(prompt->shown().first().code, 20);
    QStringList after;
    // Starts at index 1 to skip the question.
    for (int i = 1; i < prompt->shown().size(); ++i)
        after << shownAs(prompt->shown().at(i));
    QCOMPARE(after, messages);

    // The schedule window in the work area, full height; the caption names it, the
    // indicator stays hidden.
    ui::Window *form7 = ui::Registry::loaded(QStringLiteral("Form7"));
    QVERIFY(form7);
    QVERIFY(form7->isVisible());
    QCOMPARE(form7->parentWidget(), &main);
    QCOMPARE(form7->left(), 2655.0);
    QCOMPARE(form7->top(), 2200.0);
    QCOMPARE(form7->width(), 12705.0);
    // Compared with the about window's 9959.04 - 2200 = 7759.04, the task window is 300 taller:
    // 7759.04 + 300 = 8059.04.
    QCOMPARE(form7->height(), 8059.04);
    // The caption gains the schedule window's name in angle brackets.
    QCOMPARE(main.caption(), app_shell::kProductBanner + QStringLiteral(" <Esegui Manutenzioni>"));
    QVERIFY(!main.Img_Indicatore->isVisibleTo(main.PicMenu));
    // The start time is taken after the answers.
    QCOMPARE(main.Txt_Apertura->text(), QStringLiteral("5/3/2016  9.7.5"));
}

void TestAbout::answeringNoOpensNothing()
{
    ProgramFolder folder;
    registerStandIns();
    // One unit due today and one five days overdue, so per-unit messages would follow if the
    // answer were Yes.
    addDue(QStringLiteral("1"), kToday);
    addDue(QStringLiteral("2"), kToday.addDays(-5));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbNo);
    QVERIFY(app_shell::Main());
    frmMain &main = quietMain();
    // After No only the question was shown: none of the per-unit messages appear and Form7 is
    // never loaded.
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, kQuestion);
    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form7")));
    QCOMPARE(main.caption(), app_shell::kProductBanner);
    // The about window goes on fading in.
    QVERIFY(loadedAbout()->timeInc->enabled());
}

void TestAbout::warningOpensScheduleThatTimer4LeavesOpen()
{
    ProgramFolder folder;
    registerStandIns();
    addDue(QStringLiteral("1"), kToday);
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    // The user takes more than half a second over the question: the one-shot timer ticks
    // while it is open, before the schedule window exists.
    prompt->setWhileOpen([](const ui::ShownMessage &m) {
        // Timer4 is ticked only while the question (code 20) is open, that is, before Form7 has
        // been created.
        if (m.code == 20)
            ui::form<frmMain>().Timer4_Timer();
    });
    QVERIFY(app_shell::Main());
    frmMain &main = quietMain();
    // After start-up Txt_Form7 holds "1".
    QCOMPARE(main.Txt_Form7->text(), QStringLiteral("1"));
    ui::Window *form7 = ui::Registry::loaded(QStringLiteral("Form7"));
    QVERIFY(form7 && form7->isVisible());
    // Ticking Timer4, Timer1 and Timer3 again afterwards must neither replace nor hide the Form7
    // that is already open.
    main.Timer4_Timer();
    main.Timer1_Timer();
    main.Timer3_Timer();
    QCOMPARE(ui::Registry::loaded(QStringLiteral("Form7")), form7);
    QVERIFY(form7->isVisible());
}

void TestAbout::failingWarningsStopTheStartUp()
{
    ProgramFolder folder;
    registerStandIns();
    // Without the schedule table the warnings query fails.
    exec(QStringLiteral("DROP TABLE Tbl_Velkora"));
    ui::ScriptedPromptScope prompt;
    QVERIFY(app_shell::Main());
    frmMain &main = quietMain();
    QCOMPARE(prompt->shown().size(), 1);
    // The single message starts with the NoSuchTable error number and a blank, carries the
    // application title, and is printed in full if the check fails.
    QVERIFY2(prompt->last().text.startsWith(QString::number(ado::err::NoSuchTable) + ' '),
        qPrintable(prompt->last().text));
    QCOMPARE(prompt->last().title, ui::kAppTitle);
    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form7")));
    // The rest of the start-up was skipped: no start time.
    QCOMPARE(main.Txt_Apertura->text(), QString());
}

void TestAbout::placedAtStartUp()
{
    ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    QVERIFY(app_shell::Main());
    frmMain &main = quietMain();
    frmAbout *about = loadedAbout();
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QCOMPARE(about->parentWidget(), &main);
    // Left, top and width match the schedule window's; only the height differs.
    QCOMPARE(about->left(), 2655.0);
    QCOMPARE(about->top(), 2200.0);
    QCOMPARE(about->width(), 12705.0);
    // Down to the top of the bottom band, without the 300 twips of a task window.
    QCOMPARE(ui::geometry(main.Image2).top, 9959.04);
    QCOMPARE(about->height(), 9959.04 - 2200);
    // Label1 shows the version in dark red.
    QCOMPARE(about->Label1->caption(), QStringLiteral("V3.5.5"));
    QCOMPARE(ui::foreColor(about->Label1), QColor(128, 0, 0));
    QVERIFY(about->lblVersion->caption().contains(QStringLiteral("2016")));
    // Each of the six pictures must have an image; a failure names the picture box.
    for (ui::PictureBox *picture :
        {about->Image1, about->Image2, about->Image3, about->Image4, about->Image5, about->Image6})
        QVERIFY2(picture->hasPicture(), qPrintable(picture->objectName()));
    QCOMPARE(prompt->shown().size(), 0);
}

void TestAbout::logoBringsTheWindowBackWithoutWarnings()
{
    ProgramFolder folder;
    registerStandIns();
    // A unit due today, but no scripted answer is given, so only the question is counted.
    addDue(QStringLiteral("1"), kToday);
    ui::ScriptedPromptScope prompt;
    QVERIFY(app_shell::Main());
    frmMain &main = quietMain();
    QCOMPARE(prompt->shown().size(), 1);

    // Clicking lblNum_Macc unloads the about window, names the task in the caption and shows the
    // indicator.
    QTest::mouseClick(main.lblNum_Macc, Qt::LeftButton);
    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("frmAbout")));
    const QString caption = app_shell::kProductBanner + QStringLiteral(" <Numera Macchine>");
    QCOMPARE(main.caption(), caption);
    QVERIFY(main.Img_Indicatore->isVisibleTo(main.PicMenu));

    QTest::mouseClick(main.Image6, Qt::LeftButton);
    frmAbout *about = loadedAbout();
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QCOMPARE(about->parentWidget(), &main);
    QCOMPARE(about->left(), 2655.0);
    QCOMPARE(about->top(), 2200.0);
    QCOMPARE(about->width(), 12705.0);
    // Reopened from the logo, the height is 8130, not the 9959.04 - 2200 it gets at start-up.
    QCOMPARE(about->height(), 8130.0);
    // No warnings, the task window stays beneath, the caption names it still.
    QCOMPARE(prompt->shown().size(), 1);
    QVERIFY(ui::Registry::loaded(QStringLiteral("Form10"))->isVisible());
    QCOMPARE(main.caption(), caption);
    QVERIFY(!main.Img_Indicatore->isVisibleTo(main.PicMenu));

    // Clicked again: the same window, no load step.
    QTest::mouseClick(main.Image6, Qt::LeftButton);
    // A second click on the logo reuses the loaded window and shows no prompt.
    QCOMPARE(loadedAbout(), about);
    QCOMPARE(prompt->shown().size(), 1);
}

// ---------------------------------------------------------------------------------------------
// Fading and the mouse

void TestAbout::fadeInOverFiftyTicks()
{
    ProgramFolder folder;
    QVERIFY(app_shell::Main());
    quietMain();
    frmAbout &about = *loadedAbout();
    // The window's alpha starts at 1 while the shared opacity counter is 0. Both timers tick every
    // 30 ms, and only the fade-in one is running.
    QCOMPARE(about.alpha(), 1);
    QCOMPARE(frmAbout::opacity(), 0);
    QVERIFY(about.timeInc->enabled());
    QCOMPARE(about.timeInc->interval(), 30);
    QVERIFY(!about.timeDec->enabled());
    QCOMPARE(about.timeDec->interval(), 30);

    QList<int> seen;
    QList<int> expected;
    // Tick k shows alpha 5k, so tick 50 reaches 250.
    for (int tick = 1; tick <= 50; ++tick) {
        emit about.timeInc->Tick();
        seen << about.alpha();
        expected << tick * 5;
    }
    QCOMPARE(seen, expected);
    QVERIFY(about.timeInc->enabled());
    // The 51st tick keeps alpha at 250, stores 250 in the shared counter and stops the fade-in.
    emit about.timeInc->Tick();
    QCOMPARE(about.alpha(), 250);
    QCOMPARE(frmAbout::opacity(), 250);
    QVERIFY(!about.timeInc->enabled());
}

void TestAbout::fadeOut_data()
{
    QTest::addColumn<int>("ticksIn");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("last");
    // 21 ticks in gives 21 × 5 = 105; stepping down by 10, the last alpha shown is 15.
    QTest::newRow("during the fade-in") << 21 << 105 << 15;
    // 51 ticks reach full opacity at 250, and the fade-out shows 250, 240, …, 20.
    QTest::newRow("at full opacity") << 51 << 250 << 20;
}

void TestAbout::fadeOut()
{
    QFETCH(int, ticksIn);
    QFETCH(int, from);
    QFETCH(int, last);
    ProgramFolder folder;
    QVERIFY(app_shell::Main());
    quietMain();
    frmAbout &about = *loadedAbout();
    for (int i = 0; i < ticksIn; ++i)
        emit about.timeInc->Tick();
    QCOMPARE(frmAbout::opacity(), from);

    // The close picture lights up under the mouse; its click starts the fade-out.
    emit about.Image5->MouseMove();
    QVERIFY(about.Image6->isVisible());
    QTest::mouseClick(about.Image6, Qt::LeftButton);
    QVERIFY(!about.timeInc->enabled());
    QVERIFY(about.timeDec->enabled());

    QList<int> expected;
    // From 105 this gives 105, 95, …, 15: ten values.
    for (int alpha = from; alpha >= last; alpha -= 10)
        expected << alpha;
    QList<int> seen;
    // The window deletes itself when it unloads, so it is reached only through the guard. The loop
    // stops after 100 ticks even if the window never unloads.
    QPointer<frmAbout> guard(&about);
    for (int tick = 0; tick < 100 && ui::Registry::isLoaded(QStringLiteral("frmAbout")); ++tick) {
        emit guard->timeDec->Tick();
        if (ui::Registry::isLoaded(QStringLiteral("frmAbout")))
            seen << guard->alpha();
    }
    // It closes on the tick after the counter reached 10 or less.
    QCOMPARE(seen, expected);
    // The counter ends one step below the last alpha shown: 5 after a start at 105, or 10 after a
    // start at 250.
    QCOMPARE(frmAbout::opacity(), last - 10);
    // The deletion is deferred until it is flushed, and only then does the guard become null.
    uisupport::flushDeletes();
    QVERIFY(guard.isNull());
}

void TestAbout::counterSurvivesAnUnload_data()
{
    QTest::addColumn<int>("ticksIn");
    // After a fade-out of 21 ticks the counter is 5, and the first tick after reopening shows 10.
    QTest::addColumn<bool>("fadedOut"); // else a menu entry unloads it
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("firstTick");
    QTest::addColumn<bool>("stillFading");
    QTest::newRow("after a fade-out") << 21 << true << 5 << 10 << true;
    // Unloaded at 250 by a menu entry, the first tick shows 250 and stops the fade-in at once.
    QTest::newRow("unloaded at full opacity") << 51 << false << 250 << 250 << false;
    // Unloaded after ten ticks, the counter is 50, the first tick shows 55, and the fade-in goes
    // on.
    QTest::newRow("unloaded half-way") << 10 << false << 50 << 55 << true;
}

void TestAbout::counterSurvivesAnUnload()
{
    QFETCH(int, ticksIn);
    QFETCH(bool, fadedOut);
    QFETCH(int, counter);
    QFETCH(int, firstTick);
    QFETCH(bool, stillFading);
    ProgramFolder folder;
    QVERIFY(app_shell::Main());
    frmMain &main = quietMain();
    frmAbout *about = loadedAbout();
    for (int i = 0; i < ticksIn; ++i)
        emit about->timeInc->Tick();
    if (fadedOut) {
        // Starts the fade-out directly and ticks it until the window unloads.
        about->StartFadeOut();
        while (ui::Registry::isLoaded(QStringLiteral("frmAbout")))
            emit about->timeDec->Tick();
    } else {
        // Clicking lblReparto unloads the about window in the middle of its fade.
        QTest::mouseClick(main.lblReparto, Qt::LeftButton);
        QVERIFY(!ui::Registry::isLoaded(QStringLiteral("frmAbout")));
    }
    uisupport::flushDeletes();
    // The counter is shared across instances, so it keeps the value from before the unload.
    QCOMPARE(frmAbout::opacity(), counter);

    QTest::mouseClick(main.Image6, Qt::LeftButton);
    about = loadedAbout();
    QVERIFY(about);
    // The new window's own alpha still starts at 1, but its first tick continues from the shared
    // counter plus 5, up to 250.
    QCOMPARE(about->alpha(), 1);
    QCOMPARE(frmAbout::opacity(), counter);
    QVERIFY(about->timeInc->enabled());
    QVERIFY(!about->timeDec->enabled());
    emit about->timeInc->Tick();
    QCOMPARE(about->alpha(), firstTick);
    QCOMPARE(about->timeInc->enabled(), stillFading);
}

void TestAbout::picturesFollowTheMouse()
{
    ProgramFolder folder;
    QVERIFY(app_shell::Main());
    quietMain();
    frmAbout &about = *loadedAbout();
    // Waits until the window is on screen before sending the moves.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const auto state = [&about] {
        QString s;
        // The state string is ordered Image1, Image2, Image5, Image6. At rest it is "1010": Image1
        // and Image5 are shown.
        for (ui::PictureBox *p : {about.Image1, about.Image2, about.Image5, about.Image6})
            s += p->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    QCOMPARE(state(), QStringLiteral("1010"));
    moveMouse(about.Image1, QPoint(16, 16));
    // Over Image1, Image2 takes its place.
    QCOMPARE(state(), QStringLiteral("0110"));
    // The hot spot stays while the mouse is over the background.
    moveMouse(about.Image4, QPoint(300, 300));
    QCOMPARE(state(), QStringLiteral("0110"));
    moveMouse(about.Image5, QPoint(30, 30));
    // Over Image5, Image6 replaces it while Image2 stays.
    QCOMPARE(state(), QStringLiteral("0101"));
    moveMouse(about.Image4, QPoint(310, 300));
    QCOMPARE(state(), QStringLiteral("0110"));
    moveMouse(about.Image5, QPoint(30, 30));
    QCOMPARE(state(), QStringLiteral("0101"));
    // Over the bare window everything is back at rest.
    const QPoint bare(700, 400);
    // Makes sure the point has no child, so the move goes to the window itself.
    QCOMPARE(about.childAt(bare), nullptr);
    moveMouse(&about, bare);
    QCOMPARE(state(), QStringLiteral("1010"));
}

// ---------------------------------------------------------------------------------------------
// The data-transfer tool

void TestAbout::toolOpensFromTheHiddenPicture()
{
    ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    QVERIFY(app_shell::Main());
    quietMain();
    frmAbout &about = *loadedAbout();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // Image2 appears only after the mouse has passed over Image1, and clicking it opens the tool.
    QVERIFY(!about.Image2->isVisible());
    moveMouse(about.Image1, QPoint(16, 16));
    QVERIFY(about.Image2->isVisible());
    QTest::mouseClick(about.Image2, Qt::LeftButton);

    auto *tool = qobject_cast<Form20 *>(ui::Registry::loaded(QStringLiteral("Form20")));
    QVERIFY(tool);
    QVERIFY(tool->isVisible());
    // The tool is a top-level window with the bare banner as its caption.
    QCOMPARE(tool->parentWidget(), nullptr);
    QCOMPARE(tool->caption(), app_shell::kProductBanner);
    // Centred on the screen.
    QCOMPARE(tool->left(), (15360 - 4515) / 2.0);
    QCOMPARE(tool->top(), (11520 - 4560) / 2.0);
    QCOMPARE(tool->width(), 4515.0);
    QCOMPARE(tool->height(), 4560.0);
    // Locked: the code entry shows stars and takes as many characters as the setting has.
    QVERIFY(tool->Txt_Pass->isVisible());
    QVERIFY(tool->Cmd_Pass->isVisible());
    QVERIFY(tool->Image2->isVisible());
    QVERIFY(!tool->Cmd_Procedura->isEnabled());
    QCOMPARE(tool->Txt_Pass->echoMode(), QLineEdit::Password);
    // maxLength equals the length of the configured code.
    QCOMPARE(tool->Txt_Pass->maxLength(), int(testsupport::kTestPassword.size()));
    QCOMPARE(tool->Cmd_Pass->caption(), QStringLiteral("ACCEDI"));
    QCOMPARE(tool->Cmd_Procedura->caption(), QStringLiteral("Procedura"));

    // The right code enables Cmd_Procedura.
    typeCode(*tool, testsupport::kTestPassword);
    QVERIFY(tool->Cmd_Procedura->isEnabled());
    // A second click brings the same window forward, in the state it has.
    QTest::mouseClick(about.Image2, Qt::LeftButton);
    QCOMPARE(ui::Registry::loaded(QStringLiteral("Form20")), tool);
    QVERIFY(tool->Cmd_Procedura->isEnabled());
    // Reopened, the tool keeps its unlocked state, the code entry stays hidden, and no prompt
    // appears.
    QVERIFY(!tool->Txt_Pass->isVisible());
    QCOMPARE(prompt->shown().size(), 0);
}

void TestAbout::wrongCodeIsRefused_data()
{
    QTest::addColumn<bool>("boxTakesTheActivation");
    QTest::newRow("answered in place") << false;
    // As a box on the desktop does: the tool is active again only after the box has closed
    // and the code box has been given the focus.
    QTest::newRow("the box takes the activation") << true;
}

void TestAbout::wrongCodeIsRefused()
{
    // In the second row the refusal box hands the activation to another program, and the test then
    // activates the tool again itself.
    QFETCH(bool, boxTakesTheActivation);
    ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    QVERIFY(app_shell::Main());
    quietMain();
    ui::Registry::show(QStringLiteral("Form20"));
    auto &tool = ui::form<Form20>();
    tool.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tool));
    uisupport::OtherProgram box;
    if (boxTakesTheActivation)
        prompt->setWhileOpen([&](const ui::ShownMessage &) { box.takeActivation(); });

    // A wrong code gives one critical box with code 16.
    typeCode(tool, QStringLiteral("sbagliata"));
    if (boxTakesTheActivation)
        QVERIFY(uisupport::activate(&tool));
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("PASSWORD NON RICONOSCIUTA!!"));
    QCOMPARE(prompt->last().title, QStringLiteral("ACCESSO NEGATO!!"));
    QCOMPARE(prompt->last().code, 16);
    // The typed text stays, selected, in the orange of a field that has the focus.
    QCOMPARE(tool.Txt_Pass->text(), QStringLiteral("sbagliata"));
    // QTRY_VERIFY because the focus may return only after pending events have been processed.
    QTRY_VERIFY(tool.Txt_Pass->hasFocus());
    QCOMPARE(tool.Txt_Pass->selectedText(), QStringLiteral("sbagliata"));
    QCOMPARE(ui::backColor(tool.Txt_Pass), QColor(255, 153, 0));
    QVERIFY(tool.Txt_Pass->isVisible());
    QVERIFY(tool.Cmd_Pass->isVisible());
    // The code entry and its button stay visible, and Cmd_Procedura stays disabled.
    QVERIFY(!tool.Cmd_Procedura->isEnabled());
}

void TestAbout::rightCodeUnlocks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("as set") << testsupport::kTestPassword;
    // The lower and upper case rows both unlock, so letter case does not matter.
    QTest::newRow("lower case") << testsupport::kTestPassword.toLower();
    QTest::newRow("upper case") << testsupport::kTestPassword.toUpper();
    // What goes past the setting's length cannot be typed.
    QTest::newRow("typed longer") << testsupport::kTestPassword.toLower() + QStringLiteral("xyz");
}

void TestAbout::rightCodeUnlocks()
{
    QFETCH(QString, typed);
    ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    QVERIFY(app_shell::Main());
    quietMain();
    ui::Registry::show(QStringLiteral("Form20"));
    auto &tool = ui::form<Form20>();
    typeCode(tool, typed);
    QCOMPARE(prompt->shown().size(), 0);
    // Unlocked, the entry, its button and Image2 are hidden, while Image1 and the enabled
    // Cmd_Procedura are shown.
    QVERIFY(!tool.Txt_Pass->isVisible());
    QVERIFY(!tool.Cmd_Pass->isVisible());
    QVERIFY(!tool.Image2->isVisible());
    QVERIFY(tool.Image1->isVisible());
    QVERIFY(tool.Cmd_Procedura->isVisible());
    QVERIFY(tool.Cmd_Procedura->isEnabled());
}

void TestAbout::checklistFile()
{
    ProgramFolder folder;
    // The clock is moved so the first line reads "DATA 12/12/2016".
    ado::clock::set(QDateTime(QDate(2016, 12, 12), QTime(10, 0, 0)));
    ui::ScriptedPromptScope prompt;
    uisupport::OpenedFiles opened;
    QVERIFY(app_shell::Main());
    quietMain();
    const QString path = folder.file(QStringLiteral("Velkora.txt"));
    {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write(QByteArray(5000, 'x'));
    }
    ui::Registry::show(QStringLiteral("Form20"));
    auto &tool = ui::form<Form20>();
    typeCode(tool, testsupport::kTestPassword.toLower());

    bool writtenWhenTold = false;
    QStringList openedWhenTold;
    // Records, at the moment the message box is up, whether the file is already written and which
    // files have been opened.
    prompt->setWhileOpen([&](const ui::ShownMessage &) {
        writtenWhenTold = fileBytes(path).startsWith("DATA ");
        openedWhenTold = opened.paths();
    });
    QTest::mouseClick(tool.Cmd_Procedura, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().code, 64);
    QCOMPARE(prompt->last().title, QStringLiteral("PROCEDURA TRASFERIMENTO DATI"));
    QVERIFY(prompt->last().text.contains(QStringLiteral("Velkora.txt")));
    QVERIFY(prompt->last().text.contains(QDir::toNativeSeparators(folder.path())));
    QVERIFY(writtenWhenTold);
    // The file is written before the message and opened only after it, and only this one path is
    // opened.
    QCOMPARE(openedWhenTold, QStringList());
    QCOMPARE(opened.paths(), QStringList({path}));

    const QByteArray bytes = fileBytes(path);
    QVERIFY(bytes.endsWith("\r\n"));
    // Equal counts mean every line feed comes in a CRLF pair.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    // The final CRLF leaves an empty piece after the split.
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.size(), 35);
    for (QByteArray &line : lines) {
        QVERIFY(line.endsWith('\r'));
        line.chop(1);
    }
    const QByteArray degrees(31, '\xb0');
    // Keys are 1-based line numbers whose whole text is fixed; lines not listed are checked by
    // pattern below.
    const QMap<int, QByteArray> fixed = {
        {1, "DATA 12/12/2016"},
        {2, ""},
        {3, "INIZIO PROCEDURA TRASFERIMENTO DATI DA \x93\x94 A \x93\x94"},
        {4, degrees},
        {5, ""},
        {6, "-Fare una Copia del Database \x93\x94"},
        {7, ""},
        {8,
            "-Verificare i dati presenti nelle tabelle per unificare i valori e non perdere "
            "informazioni."},
        {13, ""},
        {14, "Eliminare i record vuoti in Tutte le tabelle sottostanti"},
        {15, ""},
        {17, ""},
        {19, ""},
        {20, "-Rinominare le seguenti Tabelle:"},
        {21, "VECCHIO\t\t\t\tNUOVO"},
        {28, ""},
        {30, ""},
        {32, ""},
        {33, degrees},
        {34, "FINE PROCEDURA TRASFERIMENTO DATI DA \x93v1\x94 A \x93v2\x94"},
        {35, ""},
    };
    for (auto it = fixed.cbegin(); it != fixed.cend(); ++it)
        QVERIFY2(lines.at(it.key() - 1) == it.value(), qPrintable(QString::number(it.key())));
    // The lines that name the other application's tables keep their tabs.
    QVERIFY(QRegularExpression(QStringLiteral("^Tipo:\\t[^\\t]+\\.[^\\t]+$"))
                .match(QString::fromLatin1(lines.at(8)))
                .hasMatch());
    for (int line : {10, 11})
        QVERIFY(QRegularExpression(QStringLiteral("^\\t[^\\t]+\\.[^\\t]+$"))
                    .match(QString::fromLatin1(lines.at(line - 1)))
                    .hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("^[^\\t]+\\t\\tTbl_1$"))
                .match(QString::fromLatin1(lines.at(21)))
                .hasMatch());
    for (int n = 2; n <= 6; ++n)
        QVERIFY2(QRegularExpression(QStringLiteral("^[^\\t]+\\t\\t\\tTbl_%1$").arg(n))
                     .match(QString::fromLatin1(lines.at(20 + n)))
                     .hasMatch(),
            lines.at(20 + n).constData());
    // These lines must have text but no tab.
    for (int line : {12, 16, 18, 29, 31})
        QVERIFY(!lines.at(line - 1).isEmpty() && !lines.at(line - 1).contains('\t'));
}

void TestAbout::closePicture()
{
    ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    QVERIFY(app_shell::Main());
    quietMain();
    ui::Registry::show(QStringLiteral("Form20"));
    auto *tool = &ui::form<Form20>();
    typeCode(*tool, testsupport::kTestPassword);
    // Image6, the close picture, is hidden until the mouse is over Image5, which then hides.
    QVERIFY(!tool->Image6->isVisible());
    emit tool->Image5->MouseMove();
    QVERIFY(tool->Image6->isVisible());
    QVERIFY(!tool->Image5->isVisible());
    // Moving over Image1 brings Image5 back.
    emit tool->Image1->MouseMove();
    QVERIFY(tool->Image5->isVisible());
    emit tool->Image5->MouseMove();
    QTest::mouseClick(tool->Image6, Qt::LeftButton);
    // Clicking Image6 unloads the tool.
    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form20")));

    // The next opening starts locked.
    uisupport::flushDeletes();
    // After the old window is deleted, a fresh tool comes up locked with an empty code field.
    ui::Registry::show(QStringLiteral("Form20"));
    tool = &ui::form<Form20>();
    QVERIFY(tool->Txt_Pass->isVisible());
    QVERIFY(tool->Txt_Pass->text().isEmpty());
    QVERIFY(!tool->Cmd_Procedura->isEnabled());
}

int main(int argc, char **argv)
{
    // Widgets need a QApplication, and the font substitutions are installed before any window is
    // created.
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestAbout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about.moc"
