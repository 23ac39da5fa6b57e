// A bench program in small for the figures' test: one figure measured, and figures that
// fail in each way a bench can fail, some of them measured in a process of their own. The
// command line chooses them (--benchmark_filter); with FIGURE_CHECK_JUDGED=least the table
// judges the least of the repetitions, as the daily paths' table does.
#include "benchsupport.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include <unistd.h>

namespace {

void work()
{
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void BM_Measured(benchmark::State &state)
{
    for (auto _ : state)
        work();
}
FIGURE(BM_Measured)->Unit(benchmark::kMicrosecond)->Iterations(5)->Repetitions(3);

// As the searches failed when their last key landed in front of the text.
void BM_EveryRunFails(benchmark::State &state)
{
    for (auto _ : state) {
        state.SkipWithError("the search listed 0 units, not 1200");
        break;
    }
}
FIGURE(BM_EveryRunFails)->Unit(benchmark::kMicrosecond)->Iterations(5)->Repetitions(3);

// The repetition whose turn it is fails; the others pass.
template<int failing>
void failOnTurn(benchmark::State &state, const char *why)
{
    static int turn = 0;
    const bool fails = turn++ == failing;
    for (auto _ : state) {
        state.PauseTiming();
        if (fails) {
            state.SkipWithError(why);
            break;
        }
        state.ResumeTiming();
        work();
    }
}

void BM_FirstRepetitionFails(benchmark::State &state)
{
    failOnTurn<0>(state, "the first repetition failed");
}
FIGURE(BM_FirstRepetitionFails)->Unit(benchmark::kMicrosecond)->Iterations(5)->Repetitions(5);

void BM_ThirdRepetitionFails(benchmark::State &state)
{
    failOnTurn<2>(state, "the third repetition failed");
}
FIGURE(BM_ThirdRepetitionFails)->Unit(benchmark::kMicrosecond)->Iterations(5)->Repetitions(5);

void BM_FailsBeforeItsLoop(benchmark::State &state)
{
    static int turn = 0;
    if (turn++ == 1) {
        state.SkipWithError("the window did not become active");
        return;
    }
    for (auto _ : state)
        work();
}
FIGURE(BM_FailsBeforeItsLoop)->Unit(benchmark::kMicrosecond)->Iterations(5)->Repetitions(3);

void BM_Throws(benchmark::State &state)
{
    for (auto _ : state)
        throw std::runtime_error("the database is locked");
}
FIGURE(BM_Throws)->Unit(benchmark::kMicrosecond)->Iterations(5)->Repetitions(3);

void BM_NotAFigure(benchmark::State &state)
{
    for (auto _ : state)
        work();
}
BENCHMARK(BM_NotAFigure)->Unit(benchmark::kMicrosecond)->Iterations(5);

// Its runs left out of the report: the statistics of the three that passed would hide the
// failure.
void BM_AggregatesOnly(benchmark::State &state)
{
    failOnTurn<3>(state, "the fourth repetition failed");
}
FIGURE(BM_AggregatesOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_NothingTimed(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(0);
}
FIGURE(BM_NothingTimed)->Unit(benchmark::kMicrosecond)->Iterations(5)->UseManualTime();

void BM_NoCounter(benchmark::State &state)
{
    for (auto _ : state)
        work();
}
FIGURE(BM_NoCounter)->Unit(benchmark::kMicrosecond)->Iterations(5);

double minimum(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

// A figure read from a counter, beside its round's time.
void BM_Counted(benchmark::State &state)
{
    for (auto _ : state)
        work();
    state.counters["pages"] = 3;
}
FIGURE(BM_Counted)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ComputeStatistics("min", minimum);

// Measured in a process of its own, which tells its id and how many rounds of the loop it
// ran; its time is its own.
void BM_Fresh(benchmark::State &state)
{
    static int rounds = 0;
    for (auto _ : state) {
        work();
        ++rounds;
        state.SetIterationTime(0.0005);
    }
    state.counters["process"] = double(getpid());
    state.counters["rounds"] = rounds;
}
FRESH_FIGURE(BM_Fresh, "process", "rounds")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2)
    ->Repetitions(3)
    ->ComputeStatistics("min", minimum);

void BM_FreshFails(benchmark::State &state)
{
    for (auto _ : state) {
        state.SkipWithError("the window did not list every note");
        break;
    }
}
FRESH_FIGURE(BM_FreshFails)->UseManualTime()->Iterations(1)->Repetitions(3);

void BM_FreshCrashes(benchmark::State &state)
{
    for (auto _ : state) {
        std::fprintf(stderr, "The plant's database did not start\n");
        std::abort();
    }
}
FRESH_FIGURE(BM_FreshCrashes)->UseManualTime()->Iterations(1)->Repetitions(3);

void BM_FreshExits(benchmark::State &state)
{
    for (auto _ : state) {
        std::fprintf(stderr, "Cannot copy the kept plant\n");
        std::exit(3);
    }
}
FRESH_FIGURE(BM_FreshExits)->UseManualTime()->Iterations(1)->Repetitions(3);

void BM_FreshNoCounter(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(0.0005);
}
FRESH_FIGURE(BM_FreshNoCounter, "pages")->UseManualTime()->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qgetenv("FIGURE_CHECK_JUDGED") == "least") {
        benchsupport::TargetReporter reporter("figures",
            {
                {"BM_Counted", "counted", 1000},
                {"BM_Counted", "pages counted", 10, "pages", "pg"},
                {"BM_Fresh", "fresh", 1000},
                {"BM_Fresh", "fresh, rounds in its process", 0, "rounds", "x"},
            },
            benchsupport::TargetReporter::Judged::ByLeast);
        return benchsupport::runBenchmarks(argc, argv, reporter);
    }
    benchsupport::TargetReporter reporter("figures",
        {
            {"BM_Measured", "measured", 1000},
            {"BM_EveryRunFails", "every run fails", 1000},
            {"BM_FirstRepetitionFails", "first repetition fails", 1000},
            {"BM_ThirdRepetitionFails", "third repetition fails", 1000},
            {"BM_FailsBeforeItsLoop", "fails before its loop", 1000},
            {"BM_Throws", "throws", 1000},
            {"BM_NotAFigure", "not a figure", 1000},
            {"BM_AggregatesOnly", "aggregates only", 1000},
            {"BM_NothingTimed", "nothing timed", 1000},
            {"BM_NoCounter", "no counter", 10, "pages", "pg"},
            {"BM_NeverRegistered", "never registered", 1000},
            {"BM_Fresh", "fresh", 1000},
            {"BM_Fresh", "fresh, its process", 0, "process", "id"},
            {"BM_Fresh", "fresh, rounds in its process", 0, "rounds", "x"},
            {"BM_FreshFails", "fresh, fails", 1000},
            {"BM_FreshCrashes", "fresh, crashes", 1000},
            {"BM_FreshExits", "fresh, exits", 1000},
            {"BM_FreshNoCounter", "fresh, no counter", 0, "pages", "pg"},
        });
    return benchsupport::runBenchmarks(argc, argv, reporter);
}
