// Figures of a plant's daily paths on a plant at full size (see plantbuilder.h): the
// start-up to the main window painted and to the first tick of every timer, the pause
// the timers make after each menu entry, the schedule window opened, a servicing marked
// done and a schedule row changed, the notes window opened and a note chosen in it, a note
// or a unit chosen anywhere down the notes window's long lists, and a change of an
// intervention saved.
// Each run works on its own copy of the kept plant, the program's clock set to the day
// the plant's dates are spread around, and the start-up question answered No.
#include "benchsupport.h"
#include "plantbuilder.h"

#include <ado/connection.h>
#include <ado/layer.h>
#include <ado/recordset.h>
#include <ado/values.h>
#include <allwindows.h>
#include <app_shell/frmmain.h>
#include <app_shell/startup.h>
#include <app_shell/workarea.h>
#include <machine_notes/form3.h>
#include <parts_usage/form14.h>
#include <report/report.h>
#include <servicing_schedule/form7.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>
#include <ui/window.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kRepetitions = 3;

// The least of the repetitions: on a shared machine the closest to the path's own cost.
double minimum(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// What every figure of the table is measured with: milliseconds, a few repetitions, and
// their least beside the usual aggregates. Each figure sets its rounds a repetition: a run
// that only finds how many rounds fill the library's minimum time would start the program
// again, a second of waiting for its timers each time.
void measuredDaily(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ComputeStatistics("min", minimum);
}

const benchplant::Shape kPlant;

// The notes window's opening is measured on a plant of six times the notes too, when
// VELKORA_BENCH_BIG_NOTES is set: building that plant the first time takes a while.
benchplant::Shape bigNotesPlant()
{
    benchplant::Shape shape;
    shape.notes = 300000;
    return shape;
}

bool bigNotesAsked()
{
    return qEnvironmentVariableIntValue("VELKORA_BENCH_BIG_NOTES") > 0;
}

QTemporaryDir *g_folder = nullptr;
std::unique_ptr<ui::ScriptedPromptScope> g_prompt;
ui::ScriptedPrompt *g_script = nullptr;

double processCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

using benchsupport::runEventsUntil;
using benchsupport::threadCpuSeconds;

// The program ended as "Exit" ends it: no window's unload step runs.
void endRun()
{
    report::unloadAll();
    ui::Registry::reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ado::stopLayer();
}

// A fresh copy of the plant, as the program finds it in the morning.
void freshPlant(const benchplant::Shape &shape = kPlant)
{
    endRun();
    benchplant::copyPlantTo(g_folder->path(), shape);
}

// Sees the main window's first paint.
class PaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("frmMain"))
            painted = true;
        return false;
    }
};

// The program's start as main() makes it: the data layer, the windows, the main window
// with its start-up steps; answered No to the start-up question.
app_shell::frmMain &startProgram()
{
    g_script->clear();
    g_script->answer(ui::vbNo);
    if (!app_shell::startDatabase(g_folder->path()))
        qFatal("The plant's database did not start");
    registerAllWindows();
    if (!app_shell::Main())
        qFatal("The main window did not start");
    return ui::form<app_shell::frmMain>();
}

QList<ui::Timer *> timersOf(app_shell::frmMain &main)
{
    return {main.Timer1, main.Timer2, main.Timer3, main.Timer4};
}

// The program started on a fresh plant, its timers ticked once each, then stopped, so
// that a path measured afterwards is only that path.
app_shell::frmMain &startQuietProgram(const benchplant::Shape &shape = kPlant)
{
    freshPlant(shape);
    app_shell::frmMain &main = startProgram();
    int ticked = 0;
    for (ui::Timer *t : timersOf(main))
        QObject::connect(t, &ui::Timer::Tick, t, [&ticked, t] {
            if (!t->property("benchTicked").toBool()) {
                t->setProperty("benchTicked", true);
                ++ticked;
            }
        });
    runEventsUntil([&] { return ticked == 4; });
    for (ui::Timer *t : timersOf(main))
        t->setEnabled(false);
    return main;
}

// Whether a window of the work area is shown, as each menu entry shows one.
bool workAreaWindowShown()
{
    for (const QString &name : app_shell::childWindows())
        if (QWidget *window = ui::Registry::loaded(name); window && window->isVisible())
            return true;
    return false;
}

// A figure of the kernel's account of this process, in kB: VmRSS (resident now) or VmHWM
// (the most resident since the start or the last reset); -1 where it cannot be read.
qint64 memoryKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Measures how far the process's peak memory grows across a step: the kernel's peak is
// brought down to what is resident before it.
class PeakGrowth
{
public:
    PeakGrowth()
    {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        m_ok = reset.open(QIODevice::WriteOnly) && reset.write("5") == 1;
        reset.close();
        m_before = memoryKb("VmRSS");
    }
    // Megabytes over what was resident before; nothing where the peak could not be reset.
    std::optional<double> megabytes() const
    {
        const qint64 peak = memoryKb("VmHWM");
        if (!m_ok || m_before < 0 || peak < 0)
            return std::nullopt;
        return (peak - m_before) / 1024.0;
    }

private:
    bool m_ok = false;
    qint64 m_before = -1;
};

void stopTimer4()
{
    // The schedule window's load step arms the shell's one-shot timer again.
    if (auto *main
        = qobject_cast<app_shell::frmMain *>(ui::Registry::loaded(QStringLiteral("frmMain"))))
        main->Timer4->setEnabled(false);
}

void BM_StartUpToMainWindowPainted(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        freshPlant();
        PaintWatch watch;
        qApp->installEventFilter(&watch);
        state.ResumeTiming();
        QElapsedTimer wall;
        wall.start();
        startProgram();
        const bool painted = runEventsUntil([&] { return watch.painted; });
        state.SetIterationTime(wall.nsecsElapsed() * 1e-9);
        state.PauseTiming();
        qApp->removeEventFilter(&watch);
        if (!painted) {
            state.SkipWithError("the main window was not painted");
            break;
        }
        if (g_script->shown().size() != 1) {
            state.SkipWithError("the start-up question was not asked once");
            break;
        }
        state.ResumeTiming();
    }
    endRun();
}
FIGURE(BM_StartUpToMainWindowPainted)->UseManualTime()->Iterations(1)->Apply(measuredDaily);

// The processor time the program spends from its start until each of the four timers has
// ticked once: the hidden loads of the windows the timers read included.
void BM_StartUpToFirstTicksCpu(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        freshPlant();
        state.ResumeTiming();
        const double cpu = processCpuSeconds();
        app_shell::frmMain &main = startProgram();
        int ticked = 0;
        for (ui::Timer *t : timersOf(main))
            QObject::connect(t, &ui::Timer::Tick, t, [&ticked, t] {
                if (!t->property("benchTicked").toBool()) {
                    t->setProperty("benchTicked", true);
                    ++ticked;
                }
            });
        const bool all = runEventsUntil([&] { return ticked == 4; });
        state.SetIterationTime(processCpuSeconds() - cpu);
        if (!all) {
            state.SkipWithError("a timer did not tick");
            break;
        }
    }
    endRun();
}
FIGURE(BM_StartUpToFirstTicksCpu)->UseManualTime()->Iterations(1)->Apply(measuredDaily);

// Each menu entry but "Exit" opened as a click does, its window painted; then the ticks
// of the three one-second timers that follow, which read the schedule, interventions and
// assignment windows, timed together as the one pause they make. The figure is the
// longest pause of a round through the menu.
void BM_PauseAfterMenuEntry(benchmark::State &state)
{
    app_shell::frmMain &main = startQuietProgram();
    QList<ui::Label *> entries = main.menuEntries();
    entries.removeOne(main.lblExit);
    if (entries.isEmpty())
        state.SkipWithError("the main window has no menu entry"); // the loop then runs no round
    QString worstEntry;
    double worstCpu = 0;
    for (auto _ : state) {
        double worst = 0;
        for (ui::Label *entry : entries) {
            g_script->clear();
            emit entry->Click();
            QCoreApplication::processEvents();
            stopTimer4();
            if (!workAreaWindowShown()) {
                const std::string why
                    = "\"" + entry->caption().toStdString() + "\" showed no window";
                state.SkipWithError(why.c_str());
                break;
            }
            QElapsedTimer pause;
            pause.start();
            const double cpu = threadCpuSeconds();
            main.Timer1_Timer();
            main.Timer2_Timer();
            main.Timer3_Timer();
            QCoreApplication::processEvents();
            const double seconds = pause.nsecsElapsed() * 1e-9;
            if (seconds > worst) {
                worst = seconds;
                worstEntry = entry->caption();
                worstCpu = threadCpuSeconds() - cpu;
            }
        }
        if (state.error_occurred())
            break;
        state.SetIterationTime(worst);
    }
    state.counters["cpu_ms"] = worstCpu * 1e3;
    state.SetLabel(("worst after " + worstEntry).toStdString());
    endRun();
}
FIGURE(BM_PauseAfterMenuEntry)->UseManualTime()->Iterations(1)->Apply(measuredDaily);

// The program as a user starts it: a process of its own, whose toolkit, fonts and platform
// plugin load afresh, on a copy of the plant beside a copy of the program (the program
// folder is the program's own), timed from the start of the process until it says its
// main window was painted. The copy's schedule is moved on so that no row falls due by
// tomorrow, as the real clock runs: the start then asks nothing. The stop dates stay, so
// that a stopped unit's rows, which the schedule window counts from its last date and the
// days it has stood, stay later still. The first start, untimed, brings the files into the
// page cache as any earlier start of the day has.
struct ProgramRun
{
    QByteArray platform; // the value of QT_QPA_PLATFORM the program is started with
    QByteArray display; // DISPLAY, for the X platform
};

QTemporaryDir *g_programFolder = nullptr;

QString preparedProgram()
{
    static QString program;
    if (!program.isEmpty())
        return program;
    endRun();
    const QString folder = g_programFolder->path();
    benchplant::copyPlantTo(folder, kPlant);
    ado::startLayer(folder, benchplant::password());
    {
        ado::Connection c;
        const QDate first
            = ado::Recordset::query(QStringLiteral("SELECT min(Prossima) FROM Tbl_Velkora"))
                  .field(0)
                  .value()
                  .toDate();
        const qint64 days = std::max<qint64>(0, first.daysTo(QDate::currentDate()) + 2);
        const QString shift = QStringLiteral("+%1 days").arg(days);
        ado::Transaction tx;
        c.execute(QStringLiteral("UPDATE Tbl_Velkora SET Ultima = date(Ultima, ?), "
                                 "Prossima = date(Prossima, ?)"),
            {shift, shift});
    }
    ado::stopLayer();
    program = QDir(folder).filePath(QStringLiteral("velkora"));
    if (!QFile::copy(QStringLiteral(VELKORA_PROGRAM), program))
        qFatal("Cannot copy the program beside the plant");
    QFile(program).setPermissions(
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return program;
}

// Starts the program and waits for its word that the main window was painted, at most 30
// seconds; the milliseconds from its start, or a negative number when it did not come.
// The program then ends by itself; `cpuMs` is the processor time it used up to its end.
double startProgramProcess(const QString &program, const ProgramRun &run, double *cpuMs)
{
    std::vector<QByteArray> env;
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (!entry.startsWith("QT_QPA_PLATFORM=") && !entry.startsWith("DISPLAY=")
            && !entry.startsWith("VELKORA_DB_PASSWORD="))
            env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=" + run.platform);
    if (!run.display.isEmpty())
        env.push_back("DISPLAY=" + run.display);
    std::vector<char *> envp;
    for (QByteArray &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray path = QFile::encodeName(program);
    QByteArray option("--end-when-painted");
    char *argv[] = {path.data(), option.data(), nullptr};

    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    QByteArray said;
    double ms = -1;
    pollfd p {out[0], POLLIN, 0};
    while (timer.elapsed() < 30000) {
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        said.append(buffer, n);
        if (said.contains("painted\n")) {
            ms = timer.nsecsElapsed() / 1e6;
            break;
        }
    }
    close(out[0]);
    if (ms < 0)
        kill(pid, SIGKILL);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    *cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return ms;
}

void programStartUp(benchmark::State &state, const ProgramRun &run)
{
    const QString program = preparedProgram();
    double cpuMs = 0;
    if (startProgramProcess(program, run, &cpuMs) < 0) {
        state.SkipWithError("the program did not say its main window was painted");
        return;
    }
    for (auto _ : state) {
        const double ms = startProgramProcess(program, run, &cpuMs);
        if (ms < 0) {
            state.SkipWithError("the program did not say its main window was painted");
            return;
        }
        state.SetIterationTime(ms / 1e3);
    }
    // The processor time of the whole process, its end included.
    state.counters["cpu_ms"] = cpuMs;
}

void BM_ProgramStartUpOffscreen(benchmark::State &state)
{
    programStartUp(state, {"offscreen", {}});
}
FIGURE(BM_ProgramStartUpOffscreen)->UseManualTime()->Iterations(1)->Apply(measuredDaily);

#ifdef VELKORA_BENCH_X
// On an X server with the window manager users run, as on a desktop.
void BM_ProgramStartUpX(benchmark::State &state)
{
    const xdisplay::OwnDisplay &display = benchsupport::benchDisplay();
    if (!display.ok()) {
        static const std::string why = display.whyNot().toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    programStartUp(state, {"xcb", display.name()});
}
FIGURE(BM_ProgramStartUpX)->UseManualTime()->Iterations(1)->Apply(measuredDaily);
#endif

const QString kForm7 = QStringLiteral("Form7");
const QString kForm3 = QStringLiteral("Form3");

servicing_schedule::Form7 &form7()
{
    return ui::form<servicing_schedule::Form7>();
}

// The schedule window opened in the work area on the whole schedule of a plant with its
// stop records: its pickers' lists, the stop shift, the list by next date with its count,
// the window shown and painted.
void BM_Form7Open(benchmark::State &state)
{
    startQuietProgram();
    app_shell::UnloadChildWindows();
    for (auto _ : state) {
        app_shell::ShowInWorkArea(kForm7);
        QCoreApplication::processEvents();
        if (form7().Adodc3->recordset().recordCount() != kPlant.scheduleRows) {
            state.SkipWithError("the window did not list the schedule");
            break;
        }
        state.PauseTiming();
        stopTimer4();
        ui::Registry::unload(kForm7);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    endRun();
}
FIGURE(BM_Form7Open)->Iterations(3)->Apply(measuredDaily);

// A schedule row chosen with the mouse in the shown schedule window; each call chooses
// another row, spread over the list.
void chooseScheduleRow(int round)
{
    app_shell::ShowInWorkArea(kForm7);
    QCoreApplication::processEvents();
    stopTimer4();
    auto &f = form7();
    const int row = int((qint64(round) * 7919 + 1234) % f.DataGrid1->rowCount());
    f.DataGrid1->clickCell(row, 2);
    QCoreApplication::processEvents();
}

// "Man Eseguita" on the chosen row, confirmed, no note: the row's dates move on, its stop
// record goes, and the window reloads itself and is painted.
void BM_Form7ServicingDone(benchmark::State &state)
{
    startQuietProgram();
    app_shell::UnloadChildWindows();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chooseScheduleRow(++round);
        g_script->clear();
        g_script->answer(ui::vbYes);
        g_script->answer(ui::vbNo);
        QPointer<servicing_schedule::Form7> before = &form7();
        state.ResumeTiming();
        before->Cmd_Eseguita->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        stopTimer4();
        if (g_script->shown().size() != 2 || ui::Registry::loaded(kForm7) == before.data()) {
            state.SkipWithError("the servicing was not marked done with its reload");
            break;
        }
        state.ResumeTiming();
    }
    endRun();
}
FIGURE(BM_Form7ServicingDone)->Iterations(5)->Apply(measuredDaily);

// "Modifica" on the chosen row with its next date a week later, confirmed: the row is
// written, the unit's plan stripped and marked again, and the window reloads itself and
// is painted.
void BM_Form7Change(benchmark::State &state)
{
    startQuietProgram();
    app_shell::UnloadChildWindows();
    int round = 100;
    for (auto _ : state) {
        state.PauseTiming();
        chooseScheduleRow(++round);
        auto &f = form7();
        f.DTPicker2->setValue(f.DTPicker2->value().addDays(7));
        g_script->clear();
        g_script->answer(ui::vbYes);
        QPointer<servicing_schedule::Form7> before = &f;
        state.ResumeTiming();
        before->Cmd_Edit->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        stopTimer4();
        if (g_script->shown().size() != 1 || ui::Registry::loaded(kForm7) == before.data()) {
            state.SkipWithError("the row was not changed with its reload");
            break;
        }
        state.ResumeTiming();
    }
    endRun();
}
FIGURE(BM_Form7Change)->Iterations(5)->Apply(measuredDaily);

machine_notes::Form3 &form3()
{
    return ui::form<machine_notes::Form3>();
}

benchsupport::TargetReporter *g_reporter = nullptr;

// The notes window opened from the menu, as "Note Books" does after closing the task
// windows: its lists of every note, the schedule window it reads loaded hidden, the
// window shown and painted. On a plant of more notes than the usual, beside the time: how
// many times the usual plant's median the openings take.
void form3Open(benchmark::State &state, const benchplant::Shape &shape)
{
    startQuietProgram(shape);
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app_shell::UnloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QElapsedTimer opening;
        opening.start();
        state.ResumeTiming();
        app_shell::ShowInWorkArea(kForm3);
        QCoreApplication::processEvents();
        state.PauseTiming();
        totalMs += opening.nsecsElapsed() / 1e6;
        stopTimer4();
        if (form3().Adodc3->recordset().recordCount() != shape.notes
            || form3().Adodc1->recordset().recordCount() != shape.notes) {
            state.SkipWithError("the window did not list every note");
            break;
        }
        state.ResumeTiming();
    }
    const std::optional<double> usual = g_reporter->milliseconds("BM_Form3Open");
    if (shape.notes != kPlant.notes && usual && state.iterations() > 0)
        state.counters["times_usual"] = totalMs / double(state.iterations()) / *usual;
    endRun();
}

void BM_Form3Open(benchmark::State &state)
{
    form3Open(state, kPlant);
}
FIGURE(BM_Form3Open)->Iterations(3)->Apply(measuredDaily);

void BM_Form3OpenBigNotes(benchmark::State &state)
{
    form3Open(state, bigNotesPlant());
}

// The notes window's first opening as a user meets it, in a process of its own (see
// FRESH_FIGURE): the program started on the plant, its timers ticked, then "Note Books"
// clicked once, the task windows the timers loaded closed as the click closes them, the
// window shown and painted. Beside the time: how far that opening raises the process's peak
// memory over what was resident before it. A process that has already opened and closed
// windows keeps the memory they freed and opens this one in it, so the figure is only
// true of a process that did nothing else before.
void form3FirstOpen(benchmark::State &state, const benchplant::Shape &shape)
{
    app_shell::frmMain &main = startQuietProgram(shape);
    std::optional<double> growthMb;
    for (auto _ : state) {
        state.PauseTiming();
        PeakGrowth peak;
        QElapsedTimer opening;
        opening.start();
        state.ResumeTiming();
        emit main.lblNoteBooks->Click();
        // The event loop discards the closed windows before it paints the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.SetIterationTime(opening.nsecsElapsed() * 1e-9);
        growthMb = peak.megabytes();
        stopTimer4();
        auto *f = qobject_cast<machine_notes::Form3 *>(ui::Registry::loaded(kForm3));
        if (!f || !f->isVisible() || f->Adodc3->recordset().recordCount() != shape.notes
            || f->Adodc1->recordset().recordCount() != shape.notes) {
            state.SkipWithError("the window did not list every note");
            break;
        }
        if (!growthMb) {
            state.SkipWithError("the peak memory could not be read");
            break;
        }
        state.ResumeTiming();
    }
    if (growthMb)
        state.counters["peak_growth_MB"] = *growthMb;
    endRun();
}

void BM_Form3FirstOpen(benchmark::State &state)
{
    form3FirstOpen(state, kPlant);
}
FRESH_FIGURE(BM_Form3FirstOpen, "peak_growth_MB")
    ->UseManualTime()
    ->Iterations(1)
    ->Apply(measuredDaily);

void BM_Form3FirstOpenBigNotes(benchmark::State &state)
{
    form3FirstOpen(state, bigNotesPlant());
}

// A note of the notes grid chosen with the mouse in the shown notes window: the editor
// filled with the note, its classifications set; each round chooses another note.
void BM_Form3RowChoice(benchmark::State &state)
{
    startQuietProgram();
    app_shell::UnloadChildWindows();
    app_shell::ShowInWorkArea(kForm3);
    QCoreApplication::processEvents();
    stopTimer4();
    auto &f = form3();
    const int rows = f.DataGrid1->rowCount();
    int round = 0;
    for (auto _ : state) {
        const int row = int((qint64(++round) * 7919) % rows);
        f.DataGrid1->clickCell(row, 7);
        QCoreApplication::processEvents();
        if (f.Txt_ID->text().isEmpty()) {
            state.SkipWithError("the note was not chosen");
            break;
        }
    }
    endRun();
}
FIGURE(BM_Form3RowChoice)->Iterations(10)->Apply(measuredDaily);

// A row chosen with the mouse in the list of every note (DataGrid3) or in the list of units
// with notes (DataGrid2), in a freshly shown notes window, after the list was scrolled to
// it: `where` is the row's place in the list, 0 the first and 1 the last. The milliseconds
// from the click to the window handled and painted with the note or unit chosen, or a
// negative number when the choice did not take.
// A choice's elapsed time and the processor time of the program's thread meanwhile; a
// choice that did not take has a negative time.
struct ChoiceTime
{
    double ms = -1;
    double cpuMs = 0;
};

ChoiceTime chooseInNotesWindow(bool unit, double where)
{
    app_shell::UnloadChildWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app_shell::ShowInWorkArea(kForm3);
    QCoreApplication::processEvents();
    stopTimer4();
    auto &f = form3();
    ui::DataGrid *grid = unit ? f.DataGrid2 : f.DataGrid3;
    const ado::Recordset rows = grid->recordset();
    const int row = qRound((rows.recordCount() - 1) * where);
    const QString keyField = unit ? QStringLiteral("ID_NUM") : QStringLiteral("ID");
    const QString key = rows.valueAt(row, rows.fieldIndex(keyField)).toString();
    const int column = unit ? 0 : rows.fieldIndex(QStringLiteral("NOTE"));
    grid->scrollTo(grid->model()->index(row, column));
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    const double cpu = threadCpuSeconds();
    timer.start();
    grid->clickCell(row, column);
    QCoreApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    const double cpuMs = (threadCpuSeconds() - cpu) * 1e3;
    const bool chosen = grid->recordset().currentIndex() == row
        && (unit ? f.ID_NUM->text() : f.Txt_ID->text()) == key;
    return {chosen ? ms : -1, cpuMs};
}

double minimum(const std::vector<ChoiceTime> &choices)
{
    double least = choices.empty() ? -1 : choices.front().ms;
    for (const ChoiceTime &c : choices)
        least = std::min(least, c.ms);
    return least;
}

struct NoteChoice
{
    bool unit;
    double where;
};

// The choice of each figure, by the figure's name.
const std::map<std::string, NoteChoice> kNoteChoices = {
    {"BM_Form3ChoiceFirstNote", {false, 0.0}},
    {"BM_Form3ChoiceMiddleNote", {false, 0.5}},
    {"BM_Form3ChoiceLastNote", {false, 1.0}},
    {"BM_Form3ChoiceLastUnit", {true, 1.0}},
};

constexpr int kChoicesARepetition = 3;
constexpr int kChoicesInAll = kChoicesARepetition * kRepetitions;

// The choices are made before the figure's loops, which hand their times on.
void measuredChoices(benchmark::internal::Benchmark *b)
{
    b->UseManualTime()->Iterations(kChoicesARepetition);
    measuredDaily(b);
}

// On an X server with the window manager users run: the bench started again as a process
// of its own on that display, which makes the choices and says their times.
#ifdef VELKORA_BENCH_X
std::vector<ChoiceTime> choicesOnX(
    const std::string &figure, const benchplant::Shape &shape, QString *why)
{
    QString notMade;
    const std::vector<std::vector<double>> measured = benchsupport::measureOnX(figure,
        {{QStringLiteral("VELKORA_BENCH_CHOICE_NOTES"), QString::number(shape.notes)}}, 600000,
        &notMade);
    if (!notMade.isEmpty()) {
        *why = notMade;
        return {};
    }
    std::vector<ChoiceTime> times;
    for (const std::vector<double> &m : measured)
        if (m.size() == 2)
            times.push_back({m.at(0), m.at(1)});
    if (times.size() != size_t(kChoicesInAll) || minimum(times) < 0) {
        *why = QStringLiteral("a choice on X did not take");
        return {};
    }
    return times;
}
#endif

// The choice made a few times, each in a freshly shown window, offscreen or on X; on a
// plant of more notes than the usual, how many times the usual plant's median it takes.
void noteChoice(benchmark::State &state, const std::string &figure, bool onX,
    const benchplant::Shape &shape = kPlant)
{
    // Every repetition's choices are made at the first, after one start of the program.
    struct Made
    {
        std::vector<ChoiceTime> times;
        QString why = QStringLiteral("the note or unit was not chosen");
        int repetitions = 0;
    };
    static std::map<std::string, Made> made;
    const std::string key = figure + (onX ? "X/" : "/") + std::to_string(shape.notes);
    auto found = made.find(key);
    if (found == made.end()) {
        Made m;
        const NoteChoice choice = kNoteChoices.at(figure);
        if (onX) {
#ifdef VELKORA_BENCH_X
            m.times = choicesOnX(figure, shape, &m.why);
#endif
        } else {
            startQuietProgram(shape);
            for (int i = 0; i < kChoicesInAll; ++i)
                m.times.push_back(chooseInNotesWindow(choice.unit, choice.where));
            endRun();
        }
        found = made.emplace(key, m).first;
    }
    Made &m = found->second;
    if (m.times.size() != size_t(kChoicesInAll) || minimum(m.times) < 0) {
        static std::string reason;
        reason = m.why.toStdString();
        state.SkipWithError(reason.c_str());
        return;
    }
    const size_t first = size_t(m.repetitions++ % kRepetitions) * kChoicesARepetition;
    double total = 0;
    size_t next = first;
    for (auto _ : state) {
        const double ms = m.times.at(next).ms;
        next = next + 1 < first + kChoicesARepetition ? next + 1 : first;
        state.SetIterationTime(ms / 1e3);
        total += ms;
    }
    // The loop only hands on times taken before it: the processor time shown is the
    // choices' own, the least of this repetition's.
    double cpuMs = m.times.at(first).cpuMs;
    for (size_t i = first; i < first + kChoicesARepetition; ++i)
        cpuMs = std::min(cpuMs, m.times.at(i).cpuMs);
    state.counters["cpu_ms"] = cpuMs;
    const std::string usualName = figure + (onX ? "X" : "");
    const std::optional<double> usual = g_reporter->milliseconds(usualName);
    if (shape.notes != kPlant.notes && usual && state.iterations() > 0)
        state.counters["times_usual"] = total / double(state.iterations()) / *usual;
}

// A choice as a figure of its own: offscreen or on X, on the usual plant or another.
benchmark::internal::Benchmark *registerChoice(const std::string &choice, bool onX,
    const benchplant::Shape &shape = kPlant, const std::string &plantName = {})
{
    return benchsupport::registerFigure(choice + (onX ? "X" : "") + plantName,
        [=](benchmark::State &state) { noteChoice(state, choice, onX, shape); })
        ->Apply(measuredChoices);
}

const std::vector<std::string> kChoiceFigures = {"BM_Form3ChoiceFirstNote",
    "BM_Form3ChoiceMiddleNote", "BM_Form3ChoiceLastNote", "BM_Form3ChoiceLastUnit"};

[[maybe_unused]] const bool g_choicesRegistered = [] {
    for (const std::string &choice : kChoiceFigures)
        registerChoice(choice, false);
#ifdef VELKORA_BENCH_X
    for (const std::string &choice : kChoiceFigures)
        registerChoice(choice, true);
#endif
    return true;
}();

// The bench started again on an X server by choicesOnX: the choices alone, their times
// said on the standard output.
int makeChoicesAlone(const std::string &figure, int notes)
{
    benchplant::Shape shape = notes == bigNotesPlant().notes ? bigNotesPlant() : kPlant;
    const NoteChoice choice = kNoteChoices.at(figure);
    startQuietProgram(shape);
    for (int i = 0; i < kChoicesInAll; ++i) {
        const ChoiceTime c = chooseInNotesWindow(choice.unit, choice.where);
        benchsupport::sayMeasured({c.ms, c.cpuMs});
    }
    endRun();
    return 0;
}

const QString kForm14 = QString::fromLatin1(parts_usage::Form14::Name);

parts_usage::Form14 &form14()
{
    return ui::form<parts_usage::Form14>();
}

// "MODIFICA" on an intervention of the unit chosen in the interventions window, its
// quantity one more, confirmed: the record and the stock written, the message answered, the
// window reloaded on the unit with its interventions listed, and painted; each round
// chooses another unit first, untimed.
void BM_Form14ChangeSaved(benchmark::State &state)
{
    startQuietProgram();
    app_shell::UnloadChildWindows();
    app_shell::ShowInWorkArea(kForm14);
    QCoreApplication::processEvents();
    stopTimer4();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto &f = form14();
        const int row = int((qint64(++round) * 7919) % f.DataGrid1->rowCount());
        f.DataGrid1->clickCell(row, 1);
        f.DataGrid2->clickCell(0, 8);
        QCoreApplication::processEvents();
        const QString unit = f.Txt_ID_NUM->text();
        f.Txt_prelievo->setText(QString::number(f.Txt_prelievo->text().toInt() + 1));
        g_script->clear();
        g_script->answer(ui::vbYes);
        QPointer<parts_usage::Form14> before = &f;
        state.ResumeTiming();
        before->Cmd_Edit->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        stopTimer4();
        auto *after = qobject_cast<parts_usage::Form14 *>(ui::Registry::loaded(kForm14));
        if (g_script->shown().size() != 2 || !after || after == before.data()
            || after->Txt_ID_NUM->text() != unit || after->DataGrid2->rowCount() == 0) {
            state.SkipWithError("the change was not saved with its reload on the unit");
            break;
        }
        state.ResumeTiming();
    }
    endRun();
}
FIGURE(BM_Form14ChangeSaved)->Iterations(3)->Apply(measuredDaily);

} // namespace

int main(int argc, char **argv)
{
    const QByteArray choicesAlone = benchsupport::workOnX();
    if (choicesAlone.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    benchplant::keptPlant(kPlant);
    if (bigNotesAsked()) {
        benchplant::keptPlant(bigNotesPlant());
        benchsupport::registerFigure(
            "BM_Form3OpenBigNotes", benchsupport::figureRun<BM_Form3OpenBigNotes>)
            ->Iterations(3)
            ->Apply(measuredDaily);
        benchsupport::registerFreshFigure(
            "BM_Form3FirstOpenBigNotes", BM_Form3FirstOpenBigNotes, {"peak_growth_MB"})
            ->UseManualTime()
            ->Iterations(1)
            ->Apply(measuredDaily);
        registerChoice("BM_Form3ChoiceLastNote", false, bigNotesPlant(), "BigNotes");
        registerChoice("BM_Form3ChoiceLastUnit", false, bigNotesPlant(), "BigNotes");
#ifdef VELKORA_BENCH_X
        registerChoice("BM_Form3ChoiceLastNote", true, bigNotesPlant(), "BigNotes");
#endif
    }
    QTemporaryDir folder;
    g_folder = &folder;
    QTemporaryDir programFolder;
    g_programFolder = &programFolder;
    g_prompt = std::make_unique<ui::ScriptedPromptScope>();
    g_script = &**g_prompt;
    ado::clock::set(QDateTime(benchplant::referenceDay(), QTime(8, 30)));
    if (!choicesAlone.isEmpty()) {
        const int status = makeChoicesAlone(
            choicesAlone.toStdString(), qEnvironmentVariableIntValue("VELKORA_BENCH_CHOICE_NOTES"));
        g_prompt.reset();
        g_folder = nullptr;
        g_programFolder = nullptr;
        return status;
    }
    char heading[160];
    std::snprintf(heading, sizeof heading,
        "daily paths: %d schedule rows, %d units, %d stop records, %d notes, %d interventions",
        kPlant.scheduleRows, kPlant.units(), kPlant.stops, kPlant.notes, kPlant.interventions);
    // Each figure's least time is judged: on a shared machine the closest to the path's own
    // cost; the processor time of the program's own thread in the least repetition shows
    // beside it, as on a busy machine the elapsed time counts the waits for a processor too.
    std::vector<benchsupport::Target> figures = {
        {"BM_StartUpToMainWindowPainted", "start-up, to the main window painted", 400},
        {"BM_ProgramStartUpOffscreen", "program started, to its window painted", 400},
#ifdef VELKORA_BENCH_X
        {"BM_ProgramStartUpX", "program started on X, to its window painted", 400},
#endif
        {"BM_StartUpToFirstTicksCpu", "start-up, to every timer's first tick (CPU)", 600},
        {"BM_PauseAfterMenuEntry", "the pause after a menu entry (the worst)", 50},
        {"BM_Form7Open", "Form7 open, 1,000 stop records", 150},
        {"BM_Form7ServicingDone", "Form7 servicing done, with its reload", 150},
        {"BM_Form7Change", "Form7 \"Modifica\", with its reload", 150},
        {"BM_Form3Open", "Form3 open, 50,000 notes", 100},
        {"BM_Form3FirstOpen", "Form3 first open after the start", 0},
        {"BM_Form3FirstOpen", "Form3 first open, peak memory growth", 0, "peak_growth_MB", "MB"},
        {"BM_Form3RowChoice", "Form3 row choice", 50},
        {"BM_Form14ChangeSaved", "Form14 change saved, with its reload", 100},
        {"BM_Form3ChoiceFirstNote", "Form3 first of every note chosen", 100},
        {"BM_Form3ChoiceMiddleNote", "Form3 middle of every note chosen", 100},
        {"BM_Form3ChoiceLastNote", "Form3 last of every note chosen", 100},
        {"BM_Form3ChoiceLastUnit", "Form3 last unit chosen", 100},
#ifdef VELKORA_BENCH_X
        {"BM_Form3ChoiceFirstNoteX", "Form3 first of every note chosen, on X", 100},
        {"BM_Form3ChoiceMiddleNoteX", "Form3 middle of every note chosen, on X", 100},
        {"BM_Form3ChoiceLastNoteX", "Form3 last of every note chosen, on X", 100},
        {"BM_Form3ChoiceLastUnitX", "Form3 last unit chosen, on X", 100},
#endif
    };
    if (bigNotesAsked())
        figures.insert(figures.end(),
            {
                {"BM_Form3OpenBigNotes", "Form3 open, 300,000 notes", 0},
                {"BM_Form3OpenBigNotes", "Form3 open, 300,000 notes, times 50,000", 6,
                    "times_usual", "x"},
                {"BM_Form3FirstOpenBigNotes", "Form3 first open, 300,000 notes", 0},
                {"BM_Form3FirstOpenBigNotes", "Form3 first open, 300,000, peak growth", 200,
                    "peak_growth_MB", "MB"},
                {"BM_Form3ChoiceLastNoteBigNotes", "Form3 last of 300,000 notes chosen", 0},
                {"BM_Form3ChoiceLastNoteBigNotes", "Form3 last of 300,000 chosen, times 50,000", 6,
                    "times_usual", "x"},
                {"BM_Form3ChoiceLastUnitBigNotes", "Form3 last unit, 300,000 notes, times", 6,
                    "times_usual", "x"},
#ifdef VELKORA_BENCH_X
                {"BM_Form3ChoiceLastNoteXBigNotes", "Form3 last of 300,000 on X, times 50,000", 6,
                    "times_usual", "x"},
#endif
            });
    benchsupport::TargetReporter reporter(
        heading, figures, benchsupport::TargetReporter::Judged::ByLeast);
    g_reporter = &reporter;
    const int status = benchsupport::runBenchmarks(argc, argv, reporter);
    endRun();
    g_prompt.reset();
    g_folder = nullptr;
    g_programFolder = nullptr;
    return status;
}
