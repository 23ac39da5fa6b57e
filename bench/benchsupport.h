// What the bench programs share: the program folder a plant is seeded in, the data layer
// opened on it, and the reporter that prints each figure's median beside its target.
#pragma once

#include <ado/layer.h>
#include <database/database.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

// One figure of the final table: the benchmark's name (with "/argument" for a benchmark run
// over a range), its label, and its target in milliseconds (0 for a figure shown without one).
struct Target
{
    const char *name;
    const char *label;
    double ms;
};

// The usual table, then the heading and each figure's median beside its target.
class TargetReporter : public benchmark::ConsoleReporter
{
public:
    TargetReporter(std::string heading, std::vector<Target> targets)
        : m_heading(std::move(heading))
        , m_targets(std::move(targets))
    { }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const std::string name = run.run_name.args.empty()
                ? run.run_name.function_name
                : run.run_name.function_name + "/" + run.run_name.args;
            m_ms[name]
                = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%s\n", m_heading.c_str());
        std::printf("%-46s %10s %10s\n", "figure", "median", "target");
        for (const Target &t : m_targets) {
            const auto it = m_ms.find(t.name);
            if (it == m_ms.end())
                continue;
            if (t.ms > 0)
                std::printf("%-46s %7.1f ms %7.0f ms  %s\n", t.label, it->second, t.ms,
                    it->second < t.ms ? "under" : "OVER");
            else
                std::printf("%-46s %7.1f ms %10s\n", t.label, it->second, "-");
        }
    }

private:
    std::string m_heading;
    std::vector<Target> m_targets;
    std::map<std::string, double> m_ms;
};

// Seeds the plant in a new program folder, telling how long that took, then runs the
// benchmarks the command line chooses and prints their table. The caller makes the
// application object its benchmarks need.
inline int runOnPlant(int argc, char **argv, void (*seed)(), benchmark::BenchmarkReporter &reporter)
{
    QTemporaryDir folder;
    g_folder = &folder;
    QElapsedTimer seeding;
    seeding.start();
    seed();
    std::printf("Seeded in %.1f s\n", seeding.elapsed() / 1000.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ado::stopLayer();
    g_folder = nullptr;
    return 0;
}

} // namespace benchsupport
