// plant_simulation --days N --seed S: runs the plant for N simulated days from seed S and
// prints its figures; the exit code is 1 when a check failed.
#include "simulation.h"

#include <ui/procedures.h>

#include <QApplication>
#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption days(QStringLiteral("days"), QStringLiteral("Simulated days."),
        QStringLiteral("N"), QStringLiteral("30"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the run."),
        QStringLiteral("S"), QStringLiteral("1"));
    parser.addOption(days);
    parser.addOption(seed);
    parser.process(app);

    simulation::Figures figures;
    bool passed = false;
    {
        simulation::Simulation run(parser.value(seed).toULongLong(), parser.value(days).toInt());
        passed = run.run();
        figures = run.figures();
    }
    // The kernel's high-water mark lags behind the resident set until memory is given back.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMiB = std::max(double(usage.ru_maxrss) / 1024.0, figures.endMiB);
    std::printf("seed %s: %lld steps, %d simulated days, %lld checks, %lld violations, "
                "set-up %.0f ms, %.0f ms per simulated day, memory %.1f MiB after set-up, "
                "%.1f MiB at the end, peak %.1f MiB\n",
        qPrintable(parser.value(seed)), static_cast<long long>(figures.steps), figures.days,
        static_cast<long long>(figures.checks), static_cast<long long>(figures.violations),
        figures.setupMs, figures.msPerDay, figures.setupMiB, figures.endMiB, peakMiB);
    for (auto it = figures.stepsByKind.cbegin(); it != figures.stepsByKind.cend(); ++it)
        std::printf("  %s: %d\n", qPrintable(it.key()), it.value());
    return passed ? 0 : 1;
}
