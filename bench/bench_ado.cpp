// Figures of the data layer on a database of 30,000 schedule rows: the logical open of
// a one-row recordset on the pooled handle against a fresh keyed handle, a full open and
// walk, and one AddNew + UpdateBatch.
#include "benchsupport.h"

#include <ado/connection.h>
#include <ado/layer.h>
#include <ado/values.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

constexpr int kScheduleRows = 30000;
using benchsupport::startOnFolder;

void seed()
{
    benchsupport::createDatabase();
    ado::Connection c;
    ado::Transaction tx;
    const QDate base(2026, 1, 5);
    for (int i = 0; i < kScheduleRows; ++i) {
        c.execute(
            QStringLiteral("INSERT INTO Tbl_Velkora (ID_MODELLO, Macchina, Modello, ID_NUM, "
                           "Numerazione, ID_VELK_TIPO, Manutenzione_Tipo, Frequenza_Sett, Ultima, "
                           "Prossima, Tempo_Minuti, Operatore, ID_OPERATORE) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {i % 500, QStringLiteral("Pressa %1").arg(i % 50), QStringLiteral("P%1").arg(i % 500),
                i, QString::number(i % 40 + 1), i % 9 + 1, QStringLiteral("Mensile"), 4.0,
                base.addDays(i % 365), base.addDays(i % 365 + 28), 30, QStringLiteral("Rossi"), 1});
    }
}

void BM_PooledOpenOneRow(benchmark::State &state)
{
    startOnFolder();
    int id = 1;
    for (auto _ : state) {
        ado::Connection connection;
        ado::Recordset rs
            = connection.open(QStringLiteral("SELECT * FROM Tbl_Velkora WHERE ID = ?"), {id});
        benchmark::DoNotOptimize(rs.field(QStringLiteral("Prossima")).value());
        rs.close();
        id = id % kScheduleRows + 1;
    }
}
BENCHMARK(BM_PooledOpenOneRow)->Unit(benchmark::kMicrosecond);

void BM_FreshKeyedHandleOneRow(benchmark::State &state)
{
    int id = 1;
    for (auto _ : state) {
        startOnFolder(); // closes the pooled handle, so the next open keys a new one
        ado::Connection connection;
        ado::Recordset rs
            = connection.open(QStringLiteral("SELECT * FROM Tbl_Velkora WHERE ID = ?"), {id});
        benchmark::DoNotOptimize(rs.field(QStringLiteral("Prossima")).value());
        rs.close();
        id = id % kScheduleRows + 1;
    }
    startOnFolder();
}
BENCHMARK(BM_FreshKeyedHandleOneRow)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenAndWalk30000(benchmark::State &state)
{
    startOnFolder();
    for (auto _ : state) {
        ado::Recordset rs
            = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Velkora ORDER BY Prossima"));
        int count = 0;
        while (!rs.eof()) {
            benchmark::DoNotOptimize(rs.field(QStringLiteral("Macchina")).value());
            rs.moveNext();
            ++count;
        }
        if (count != kScheduleRows || rs.recordCount() != kScheduleRows)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_OpenAndWalk30000)->Unit(benchmark::kMillisecond);

void BM_AddNewUpdateBatch(benchmark::State &state)
{
    startOnFolder();
    for (auto _ : state) {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Fermi_Macchina WHERE ID_NUM = -1"));
        rs.addNew();
        rs.field(QStringLiteral("ID_NUM")) = 1;
        rs.field(QStringLiteral("ID_VELK_TIPO")) = 3;
        rs.field(QStringLiteral("Ferma_Dal")) = QDate(2026, 3, 1);
        rs.updateBatch();
        rs.close();
    }
}
BENCHMARK(BM_AddNewUpdateBatch)->Unit(benchmark::kMicrosecond);

// Prints the pool's gain as a ratio after the usual table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            m_seconds[run.benchmark_name()]
                = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        double pooled = 0, fresh = 0;
        for (const auto &[name, seconds] : m_seconds) {
            if (name.rfind("BM_PooledOpenOneRow", 0) == 0)
                pooled = seconds;
            if (name.rfind("BM_FreshKeyedHandleOneRow", 0) == 0)
                fresh = seconds;
        }
        if (pooled > 0 && fresh > 0)
            std::printf("\nPooled logical open is %.0f times faster than a fresh keyed handle "
                        "(%.1f us against %.1f ms).\n",
                fresh / pooled, pooled * 1e6, fresh * 1e3);
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    benchsupport::g_folder = &folder;
    seed();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ado::stopLayer();
    return 0;
}
