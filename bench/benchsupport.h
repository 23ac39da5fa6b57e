// What the bench programs share: the program folder a plant is seeded in, the data layer
// opened on it (on a fresh copy of the plant for each figure where figures write), the
// registration of figures, the run of events until a step is painted, the bench started again
// on an X server of its own, and the reporter that prints each figure's median beside its
// target, or ERROR where the figure was not measured.
#pragma once

#include <ado/layer.h>
#include <ado/recordset.h>
#include <database/database.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#ifdef VELKORA_BENCH_X
#include <xdisplay.h>
#endif

namespace benchsupport {

inline const QString kPassword = QStringLiteral("bench-password");

// The program folder of the plant, alive for the whole run; made by the program's main.
inline QTemporaryDir *g_folder = nullptr;

// Writes the folder's settings with the bench password and makes the empty database there,
// ready for a seed to fill.
inline void createDatabase()
{
    QFile ini(g_folder->filePath(QStringLiteral("Velkora.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[database]\npassword=" + kPassword.toUtf8() + "\n");
    ini.close();
    database::start(g_folder->path());
}

inline void startOnFolder()
{
    ado::startLayer(g_folder->path(), kPassword);
}

// Starts the data layer on the program folder and opens its handle, so that a figure times
// none of the key's derivation (tens of milliseconds), which the program does once at its
// start: with it, a figure's first round would weigh more the fewer rounds it has.
inline void startWithHandleOpen()
{
    startOnFolder();
    ado::Recordset::query(QStringLiteral("SELECT 1"));
}

// A plant kept aside, from which figures start on fresh copies.
class KeptPlant
{
public:
    // Keeps the files of the program folder as they are now. The data layer is stopped
    // first, so that the database file is whole and nothing writes to it meanwhile.
    void keep()
    {
        ado::stopLayer();
        copyFiles(g_folder->path(), m_folder.path());
        m_kept = true;
    }

    bool isKept() const { return m_kept; }

    // Puts a copy of the kept files into `folder`, in place of those there.
    void copyTo(const QString &folder) const
    {
        if (!m_kept)
            throw std::runtime_error("no plant was kept to start from");
        copyFiles(m_folder.path(), folder);
    }

private:
    static void copyFiles(const QString &from, const QString &to)
    {
        const QDir source(from);
        const QDir target(to);
        for (const QString &file : source.entryList(QDir::Files)) {
            QFile::remove(target.filePath(file));
            if (!QFile::copy(source.filePath(file), target.filePath(file)))
                throw std::runtime_error(
                    "the plant's file " + file.toStdString() + " could not be copied");
        }
    }

    QTemporaryDir m_folder;
    bool m_kept = false;
};

// The plant as its seed made it, kept by the seed of a bench whose figures each start on a
// fresh copy of it.
inline KeptPlant &seededPlant()
{
    static KeptPlant plant;
    return plant;
}

namespace detail {

// Whether the figure being measured has started on its own copy of the plant; cleared when
// the reporter has been given the figure's runs.
inline bool g_figureOnItsPlant = false;

} // namespace detail

// Starts the data layer on the program folder with its handle open. The first start of each
// figure first puts a fresh copy of the seeded plant there, so that no figure meets what the
// figures before it left: rewritten rows, work tables, a marked plan. The later runs of a
// figure go on from what its earlier runs left, as a figure's repetitions always have.
inline void startOnFreshPlant()
{
    if (!detail::g_figureOnItsPlant) {
        ado::stopLayer();
        seededPlant().copyTo(g_folder->path());
        detail::g_figureOnItsPlant = true;
    }
    startWithHandleOpen();
}

// The processor time of the calling thread, in seconds.
inline double threadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs events until `done` holds, at most `ms` milliseconds. Waits for each event without
// spinning, so that the time spent waiting for a timer costs no processor time.
inline bool runEventsUntil(const std::function<bool()> &done, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    QTimer deadline;
    deadline.start(ms);
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

namespace detail {

// The benchmarks registered as figures, by name.
inline std::set<std::string> &figureNames()
{
    static std::set<std::string> names;
    return names;
}

// Whether a run of the figure being measured has failed; cleared when the reporter has
// been given the figure's runs.
inline bool g_runFailed = false;

// One run of a figure, as `figureRun` describes it.
inline void guardedRun(benchmark::State &state, const std::function<void(benchmark::State &)> &run)
{
    if (g_runFailed) {
        state.SkipWithError("an earlier run of this figure failed");
    } else {
        try {
            run(state);
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
        } catch (...) {
            state.SkipWithError("an exception left the benchmark");
        }
    }
    // A run that failed before its loop still goes through it (which runs nothing once
    // failed), so that it counts the iterations the library's statistics check.
    if (state.error_occurred() && state.iterations() == 0) {
        for (auto _ : state) { }
    }
    if (state.error_occurred())
        g_runFailed = true;
}

} // namespace detail

// One run of a figure. Once a run of the figure has failed, its later runs fail at once:
// a figure is measured whole or not at all (and the benchmark library stops the program
// when it takes the statistics of repetitions whose first one failed). An exception that
// leaves the benchmark fails the run with its text instead of ending the program. A
// benchmark that fails a run calls SkipWithError and leaves its loop at once: the timing
// calls are forbidden after it.
template<void (*run)(benchmark::State &)>
void figureRun(benchmark::State &state)
{
    detail::guardedRun(state, run);
}

inline benchmark::internal::Benchmark *registerFigure(
    const char *name, void (*run)(benchmark::State &))
{
    detail::figureNames().insert(name);
    return benchmark::RegisterBenchmark(name, run);
}

// A figure whose run is made up at start, one of several alike.
inline benchmark::internal::Benchmark *registerFigure(
    const std::string &name, std::function<void(benchmark::State &)> run)
{
    detail::figureNames().insert(name);
    return benchmark::RegisterBenchmark(name.c_str(),
        [run = std::move(run)](benchmark::State &state) { detail::guardedRun(state, run); });
}

// Registers a benchmark as a figure of the table; used as BENCHMARK is.
#define FIGURE(fn)                                                                                 \
    [[maybe_unused]] static ::benchmark::internal::Benchmark *const fn##_figure                    \
        = ::benchsupport::registerFigure(#fn, ::benchsupport::figureRun<fn>)

// Figures measured as a user meets them, in a process of its own that has done nothing
// before: what a step raises the peak memory by, for one, depends on how much the process
// freed before it, and a bench that measured other figures first has freed far more than a
// user's program. Each run of such a figure starts this bench program again with only that
// figure chosen and its name in this variable; that process runs the benchmark's own code
// once, and its run comes back through the library's JSON output: its time as the run's
// time (the figure uses manual time), its processor time as the counter "cpu_ms", the
// counters asked for, or its failure, which fails the figure here.
inline constexpr char kFreshProcessVariable[] = "VELKORA_BENCH_FRESH_FIGURE";

// The longest a process of its own may take, its start-up included.
inline constexpr int kFreshProcessTimeoutMs = 300000;

// Whether this process is the one started to measure a figure afresh.
inline bool inFreshProcess()
{
    return !qEnvironmentVariableIsEmpty(kFreshProcessVariable);
}

// What a process of its own measured: the run's seconds and processor milliseconds and the
// counters asked for, or why there is no figure.
struct FreshRun
{
    std::string error;
    double seconds = 0;
    double cpuMs = 0;
    std::map<std::string, double> counters;
};

namespace detail {

inline std::string lastLine(const QByteArray &text)
{
    const QList<QByteArray> lines = text.trimmed().split('\n');
    return lines.isEmpty() ? std::string() : lines.last().trimmed().toStdString();
}

// The run a figure's JSON output holds, or nothing when there is none. A run's name is
// the figure's with the settings it ran with ("/iterations:1/manual_time").
inline std::optional<QJsonObject> runOf(const QByteArray &json, const std::string &figure)
{
    const QJsonArray runs = QJsonDocument::fromJson(json).object().value("benchmarks").toArray();
    const QString name = QString::fromStdString(figure);
    for (const QJsonValue &run : runs) {
        const QJsonObject o = run.toObject();
        const QString runName = o.value("name").toString();
        if (o.value("run_type").toString() == QLatin1String("iteration")
            && (runName == name || runName.startsWith(name + QLatin1Char('/'))))
            return o;
    }
    return std::nullopt;
}

inline double secondsIn(const QString &unit)
{
    if (unit == QLatin1String("ns"))
        return 1e-9;
    if (unit == QLatin1String("us"))
        return 1e-6;
    if (unit == QLatin1String("ms"))
        return 1e-3;
    return 1;
}

// The fresh processes' figures, whose settings such a process overrides.
inline std::map<std::string, benchmark::internal::Benchmark *> &freshFigures()
{
    static std::map<std::string, benchmark::internal::Benchmark *> figures;
    return figures;
}

} // namespace detail

// Starts this bench program again as a process of its own, its environment with `added`,
// and waits for it to end: false, with why, when it did not start or did not end in time
// (it is then ended).
inline bool runBenchAgain(QProcess &process, const QStringList &arguments,
    const std::map<QString, QString> &added, int timeoutMs, std::string *why)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : added)
        env.insert(name, value);
    process.setProcessEnvironment(env);
    process.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), arguments);
    if (!process.waitForStarted()) {
        *why = "the process of its own did not start";
        return false;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        *why = "the process of its own did not end in " + std::to_string(timeoutMs / 1000) + " s";
        return false;
    }
    return true;
}

// Starts this bench program again as a process of its own measuring `figure` once, and
// reads back its run.
inline FreshRun runInFreshProcess(
    const std::string &figure, const std::vector<std::string> &counters)
{
    FreshRun result;
    QTemporaryDir folder;
    const QString json = folder.filePath(QStringLiteral("run.json"));
    QProcess process;
    if (!runBenchAgain(process,
            {QStringLiteral("--benchmark_filter=^%1(/|$)").arg(QString::fromStdString(figure)),
                QStringLiteral("--benchmark_out=") + json,
                QStringLiteral("--benchmark_out_format=json")},
            {{QLatin1String(kFreshProcessVariable), QString::fromStdString(figure)}},
            kFreshProcessTimeoutMs, &result.error))
        return result;
    QFile file(json);
    const std::optional<QJsonObject> run
        = file.open(QIODevice::ReadOnly) ? detail::runOf(file.readAll(), figure) : std::nullopt;
    if (run && run->value("error_occurred").toBool()) {
        result.error
            = "in a process of its own: " + run->value("error_message").toString().toStdString();
        return result;
    }
    if (process.exitStatus() == QProcess::CrashExit) {
        result.error
            = "the process of its own crashed: " + detail::lastLine(process.readAllStandardError());
        return result;
    }
    if (run) {
        const double unit = detail::secondsIn(run->value("time_unit").toString());
        result.seconds = run->value("real_time").toDouble() * unit;
        result.cpuMs = run->value("cpu_time").toDouble() * unit * 1e3;
        for (const std::string &name : counters) {
            const QJsonValue value = run->value(QString::fromStdString(name));
            if (!value.isDouble()) {
                result.error = "the process of its own gave no counter " + name;
                return result;
            }
            result.counters[name] = value.toDouble();
        }
    }
    if (process.exitCode() != 0) {
        // Its table's row says why, where it printed ERROR.
        const QByteArray table = process.readAllStandardOutput();
        const QByteArray mark("  ERROR  ");
        const qsizetype error = table.indexOf(mark);
        const QByteArray why = error < 0
            ? process.readAllStandardError()
            : table.mid(error + mark.size(), table.indexOf('\n', error) - error - mark.size());
        result.error = "the process of its own ended with status "
            + std::to_string(process.exitCode()) + ": " + detail::lastLine(why);
    } else if (!run) {
        result.error = "the process of its own gave no run";
    }
    return result;
}

// The run of a figure measured afresh, in the program that prints the table: each
// iteration is a process of its own, and the counters are the last one's.
inline void freshRun(
    benchmark::State &state, const std::string &figure, const std::vector<std::string> &counters)
{
    FreshRun last;
    for (auto _ : state) {
        last = runInFreshProcess(figure, counters);
        if (!last.error.empty()) {
            state.SkipWithError(last.error.c_str());
            break;
        }
        state.SetIterationTime(last.seconds);
    }
    if (state.error_occurred())
        return;
    state.counters["cpu_ms"] = last.cpuMs;
    for (const auto &[name, value] : last.counters)
        state.counters[name] = value;
}

inline benchmark::internal::Benchmark *registerFreshFigure(
    const char *name, void (*run)(benchmark::State &), std::vector<std::string> counters)
{
    detail::figureNames().insert(name);
    benchmark::internal::Benchmark *b = nullptr;
    if (inFreshProcess()) {
        b = benchmark::RegisterBenchmark(
            name, [run](benchmark::State &state) { detail::guardedRun(state, run); });
    } else {
        b = benchmark::RegisterBenchmark(
            name, [figure = std::string(name), counters](benchmark::State &state) {
                detail::guardedRun(
                    state, [&](benchmark::State &s) { freshRun(s, figure, counters); });
            });
    }
    detail::freshFigures()[name] = b;
    return b;
}

// Registers a benchmark as a figure measured in a process of its own, with the counters its
// run gives; used as BENCHMARK is, with UseManualTime.
#define FRESH_FIGURE(fn, ...)                                                                      \
    [[maybe_unused]] static ::benchmark::internal::Benchmark *const fn##_figure                    \
        = ::benchsupport::registerFreshFigure(#fn, fn, {__VA_ARGS__})

// Work measured on an X server with the window manager users run, as on a desktop: this
// bench program started again as a process of its own on the bench's display, with the name
// of the work in this variable and the settings the work needs beside it. That process says
// each measurement on its standard output as a line "measured" followed by its numbers,
// which come back to the bench that started it. It does the whole work at once (measureOnX),
// or a measurement each time the bench asks for one (WorkOnX).
inline constexpr char kOnXVariable[] = "VELKORA_BENCH_ON_X";

// The work this process was started to do on X; empty in the bench the user starts.
inline QByteArray workOnX()
{
    return qgetenv(kOnXVariable);
}

// Says one measurement of the work done on X.
inline void sayMeasured(const std::vector<double> &numbers)
{
    std::printf("measured");
    for (double n : numbers)
        std::printf(" %.3f", n);
    std::printf("\n");
    std::fflush(stdout);
}

// Says that the work asked for a measurement at a time is ready to measure.
inline void sayReady()
{
    std::printf("ready\n");
    std::fflush(stdout);
}

// Whether the bench that started this process asks for one more measurement: it writes a
// line for each and ends its output to this process when it wants no more.
inline bool measurementAsked()
{
    char line[64];
    return std::fgets(line, sizeof line, stdin) != nullptr;
}

namespace detail {

// The numbers of a line "measured ...", nothing for another line.
inline std::optional<std::vector<double>> measuredIn(const QByteArray &line)
{
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.size() < 2 || words.at(0) != "measured")
        return std::nullopt;
    std::vector<double> numbers;
    for (qsizetype i = 1; i < words.size(); ++i)
        numbers.push_back(words.at(i).toDouble());
    return numbers;
}

} // namespace detail

#ifdef VELKORA_BENCH_X
// The X server every figure on X of a bench program shares, 1920 x 1080 with the window
// manager, started when first asked for.
inline xdisplay::OwnDisplay &benchDisplay()
{
    static xdisplay::OwnDisplay display(1920, 1080, true);
    return display;
}

namespace detail {

// What the process on the bench's display adds to its environment.
inline std::map<QString, QString> onXSettings(const xdisplay::OwnDisplay &display,
    const std::string &work, std::map<QString, QString> settings)
{
    settings[QStringLiteral("QT_QPA_PLATFORM")] = QStringLiteral("xcb");
    settings[QStringLiteral("DISPLAY")] = QString::fromLatin1(display.name());
    settings[QLatin1String(kOnXVariable)] = QString::fromStdString(work);
    return settings;
}

} // namespace detail

// Starts this bench program again on the bench's display to do `work` with `settings` in its
// environment, and gives its measurements, one list of numbers each; none, with why, when the
// display did not start or the process did not end well in `timeoutMs`.
inline std::vector<std::vector<double>> measureOnX(const std::string &work,
    const std::map<QString, QString> &settings, int timeoutMs, QString *why)
{
    xdisplay::OwnDisplay &display = benchDisplay();
    if (!display.ok()) {
        *why = display.whyNot();
        return {};
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    std::string notRun;
    if (!runBenchAgain(
            child, {}, detail::onXSettings(display, work, settings), timeoutMs, &notRun)) {
        *why = QString::fromStdString(notRun);
        return {};
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        *why = QStringLiteral("the bench on X did not do its work");
        return {};
    }
    std::vector<std::vector<double>> measured;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
        if (const std::optional<std::vector<double>> numbers = detail::measuredIn(line))
            measured.push_back(*numbers);
    return measured;
}

// This bench program started again on the bench's display to do `work` a measurement at a
// time, when asked: measurements there and in the bench then alternate, and both meet the
// same load of a shared machine. The process says when it is ready to measure (sayReady),
// makes a measurement for each line it reads (measurementAsked) and ends when this goes.
class WorkOnX
{
public:
    WorkOnX(const std::string &work, const std::map<QString, QString> &settings, int timeoutMs)
    {
        xdisplay::OwnDisplay &display = benchDisplay();
        if (!display.ok()) {
            m_why = display.whyNot();
            return;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto &[name, value] : detail::onXSettings(display, work, settings))
            env.insert(name, value);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), {});
        if (!m_process.waitForStarted()) {
            m_why = QStringLiteral("the bench on X did not start");
            return;
        }
        if (!nextLine(timeoutMs, [](const QByteArray &line) { return line.trimmed() == "ready"; }))
            m_why = QStringLiteral("the bench on X did not get ready");
    }
    ~WorkOnX()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(kFreshProcessTimeoutMs)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    WorkOnX(const WorkOnX &) = delete;
    WorkOnX &operator=(const WorkOnX &) = delete;

    // Why there is no measurement; empty while all went well.
    QString whyNot() const { return m_why; }

    // One measurement made there; nothing, with why, when none came in `timeoutMs`.
    std::optional<std::vector<double>> measure(int timeoutMs)
    {
        if (!m_why.isEmpty())
            return std::nullopt;
        m_process.write("measure\n");
        m_process.waitForBytesWritten(timeoutMs);
        std::optional<std::vector<double>> numbers;
        if (!nextLine(timeoutMs, [&](const QByteArray &line) {
                numbers = detail::measuredIn(line);
                return numbers.has_value();
            }))
            m_why = QStringLiteral("the bench on X gave no measurement");
        return numbers;
    }

private:
    // Reads lines until one that `wanted` takes; false when the process ends or the time
    // runs out first.
    bool nextLine(int timeoutMs, const std::function<bool(const QByteArray &)> &wanted)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            while (m_process.canReadLine())
                if (wanted(m_process.readLine()))
                    return true;
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0 || m_process.state() != QProcess::Running)
                return false;
            m_process.waitForReadyRead(int(left));
        }
    }

    QProcess m_process;
    QString m_why;
};
#endif

// One figure of the final table: the benchmark's name (with "/argument" for a benchmark run
// over a range), its label, and the most it may be (0 for a figure shown without a goal):
// milliseconds for a time, or, for a figure read from one of the run's counters, that
// counter's value in the unit given.
struct Target
{
    const char *name;
    const char *label;
    double goal;
    const char *counter = nullptr;
    const char *unit = nullptr;
};

// The usual table, then the heading and each figure beside its goal. A figure comes only
// from runs that all did their work: one with an errored run, without a median (or a least
// time, where the least is judged), or with no time measured prints ERROR and the reason,
// and the program then ends with a non-zero status (see `runBenchmarks`). Figures judged by
// their median show it; those judged by their least (repetitions with a "min" statistic,
// on a shared machine the closest to the path's own cost) show the least, the median and
// the least repetition's processor time.
class TargetReporter : public benchmark::ConsoleReporter
{
public:
    enum class Judged { ByMedian, ByLeast };

    TargetReporter(
        std::string heading, std::vector<Target> targets, Judged judged = Judged::ByMedian)
        : m_heading(std::move(heading))
        , m_targets(std::move(targets))
        , m_judged(judged)
    { }

    // Whether a figure printed ERROR, or nothing was measured at all.
    bool failed() const { return m_failed || m_measured.empty(); }

    // A figure's median time in milliseconds, when it was measured.
    std::optional<double> milliseconds(const std::string &name) const
    {
        const auto it = m_measured.find(name);
        if (it == m_measured.end() || !why(it->second, nullptr).empty())
            return std::nullopt;
        const Run &run = *it->second.median;
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
    }

    // Set by `runBenchmarks`: the benchmarks the command line chooses, so that a figure
    // left out by the user's choice is not reported as missing.
    void setChoice(const std::string &filter) { m_filter = filter; }

    // Called with a benchmark's runs, then with their statistics when it has repetitions.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The runs of one benchmark are all done: the next one starts afresh.
        detail::g_runFailed = false;
        detail::g_figureOnItsPlant = false;
        std::vector<Run> shown;
        for (const Run &run : runs) {
            Measured &m = m_measured[nameOf(run)];
            if (!detail::figureNames().count(run.run_name.function_name))
                fail(m, "not registered with FIGURE, so a failed run could hide");
            if (run.error_occurred)
                fail(m, run.error_message.empty() ? "a run failed" : run.error_message);
            if (run.run_type == Run::RT_Iteration) {
                m.runsSeen = true;
                if (run.repetitions <= 1) {
                    m.median = run;
                    m.least = run;
                }
            } else {
                if (!m.runsSeen)
                    fail(m, "its runs were left out of the report, so their errors could not show");
                if (run.aggregate_name == "median")
                    m.median = run;
                else if (run.aggregate_name == "min")
                    m.least = run;
            }
            // The table shows a repeated benchmark's statistics and only its failed runs.
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1 || run.error_occurred)
                shown.push_back(run);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%s\n", m_heading.c_str());
        if (m_judged == Judged::ByLeast)
            std::printf(
                "%-46s %10s %10s %10s %10s\n", "figure", "min", "median", "min CPU", "goal");
        else
            std::printf("%-46s %10s %10s\n", "figure", "median", "target");
        std::set<std::string> listed;
        for (const Target &t : m_targets) {
            listed.insert(t.name);
            const auto it = m_measured.find(t.name);
            if (it != m_measured.end())
                printRow(t, it->second);
            else if (chosen(t.name))
                printError(t.label, "not run");
        }
        // A benchmark the table does not list still shows, so that its failure cannot hide.
        for (const auto &[name, m] : m_measured)
            if (!listed.count(name))
                printRow({name.c_str(), name.c_str(), 0}, m);
    }

private:
    struct Measured
    {
        std::string error; // the first failure of its runs
        bool runsSeen = false;
        std::optional<Run> median; // the median statistic, or the run when there is one
        std::optional<Run> least; // the "min" statistic, or the run when there is one
    };

    static std::string nameOf(const Run &run)
    {
        return run.run_name.args.empty() ? run.run_name.function_name
                                         : run.run_name.function_name + "/" + run.run_name.args;
    }

    static void fail(Measured &m, const std::string &why)
    {
        if (m.error.empty())
            m.error = why;
    }

    // Why a figure was not measured, or nothing when it was.
    std::string why(const Measured &m, const Target *t) const
    {
        if (!m.error.empty())
            return m.error;
        if (!m.median)
            return "no median";
        if (m_judged == Judged::ByLeast && !m.least)
            return "no least time";
        for (const Run *run : {&*m.median, m.least ? &*m.least : nullptr}) {
            if (!run)
                continue;
            if (t && t->counter) {
                if (!run->counters.count(t->counter))
                    return std::string("no counter ") + t->counter;
            } else if (!(run->real_accumulated_time > 0)) {
                return "no time was measured";
            }
        }
        return {};
    }

    // Whether the command line chose the benchmark of this name.
    bool chosen(const std::string &name) const
    {
        if (m_filter.empty() || m_filter == "." || m_filter == "all")
            return true;
        const bool negative = m_filter.front() == '-';
        const bool found = std::regex_search(
            name, std::regex(negative ? m_filter.substr(1) : m_filter, std::regex::extended));
        return found != negative;
    }

    void printError(const char *label, const std::string &why)
    {
        std::printf("%-46s %10s  %s\n", label, "ERROR", why.c_str());
        m_failed = true;
    }

    void printRow(const Target &t, const Measured &m)
    {
        const std::string reason = why(m, &t);
        if (!reason.empty()) {
            printError(t.label, reason);
            return;
        }
        // A time is shown in its benchmark's own unit, so that a figure of microseconds does
        // not read as nothing; its goal is given in milliseconds.
        const Run &median = *m.median;
        double value = median.GetAdjustedRealTime();
        double goal = t.goal * benchmark::GetTimeUnitMultiplier(median.time_unit) / 1e3;
        std::string unit = benchmark::GetTimeUnitString(median.time_unit);
        // A counter (a time per page, megabytes) is a smaller number than a time.
        const int decimals = t.counter ? 2 : 1;
        if (t.counter) {
            value = double(median.counters.at(t.counter));
            goal = t.goal;
            unit = t.unit ? t.unit : "";
        }
        if (m_judged == Judged::ByLeast) {
            const Run &least = *m.least;
            const double leastValue
                = t.counter ? double(least.counters.at(t.counter)) : least.GetAdjustedRealTime();
            std::printf("%-46s %7.*f %-2s %7.*f %-2s", t.label, decimals, leastValue, unit.c_str(),
                decimals, value, unit.c_str());
            // A figure read from a counter (megabytes, a ratio, a time kept aside) has no
            // processor time of its own: the run's would read as the figure's.
            if (t.counter) {
                std::printf(" %10s", "-");
            } else {
                // A figure that is only a part of its round gives that part's processor time.
                const auto cpu = least.counters.find("cpu_ms");
                const double cpuMs = cpu != least.counters.end() ? double(cpu->second)
                                                                 : least.GetAdjustedCPUTime()
                        / benchmark::GetTimeUnitMultiplier(least.time_unit) * 1e3;
                std::printf(" %7.1f ms", cpuMs);
            }
            printGoal(leastValue, goal, unit, decimals);
            return;
        }
        std::printf("%-46s %7.*f %-2s", t.label, decimals, value, unit.c_str());
        printGoal(value, goal, unit, decimals);
    }

    static void printGoal(double value, double goal, const std::string &unit, int decimals)
    {
        if (goal > 0)
            std::printf(" %7.*f %-2s  %s\n", decimals, goal, unit.c_str(),
                value <= goal ? "under" : "OVER");
        else
            std::printf(" %10s\n", "-");
    }

    std::string m_heading;
    std::vector<Target> m_targets;
    Judged m_judged;
    std::string m_filter;
    std::map<std::string, Measured> m_measured;
    bool m_failed = false;
};

// Runs the benchmarks the command line chooses and prints their table; the program's exit
// status: 0 when every figure was measured, 1 when one printed ERROR or none ran.
inline int runBenchmarks(int argc, char **argv, TargetReporter &reporter)
{
    benchmark::Initialize(&argc, argv);
    // A process of its own measures its figure once: a later run would no longer be the
    // first of the process.
    if (inFreshProcess())
        for (const auto &[name, b] : detail::freshFigures())
            b->Iterations(1)->Repetitions(1);
    reporter.setChoice(benchmark::GetBenchmarkFilter());
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return ran == 0 || reporter.failed() ? 1 : 0;
}

// Seeds the plant in a new program folder, telling how long that took, then runs the
// benchmarks the command line chooses and prints their table; the program's exit status as
// `runBenchmarks` gives it. The caller makes the application object its benchmarks need.
inline int runOnPlant(int argc, char **argv, void (*seed)(), TargetReporter &reporter)
{
    QTemporaryDir folder;
    g_folder = &folder;
    QElapsedTimer seeding;
    seeding.start();
    seed();
    std::printf("Seeded in %.1f s\n", seeding.elapsed() / 1000.0);
    const int status = runBenchmarks(argc, argv, reporter);
    ado::stopLayer();
    g_folder = nullptr;
    return status;
}

} // namespace benchsupport
