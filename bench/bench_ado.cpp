// Figures of the data layer on a database of 30,000 schedule rows: the logical open of
// a one-row recordset on the pooled handle against a fresh keyed handle, a full open and
// walk, and one AddNew + UpdateBatch.
#include "benchsupport.h"

#include <ado/connection.h>
#include <ado/layer.h>
#include <ado/values.h>

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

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

// Whether the one row opened holds its next date.
bool rowRead(const ado::Recordset &rs)
{
    return !rs.eof() && rs.field(QStringLiteral("Prossima")).value().toDate().isValid();
}

void BM_PooledOpenOneRow(benchmark::State &state)
{
    startOnFolder();
    int id = 1;
    for (auto _ : state) {
        ado::Connection connection;
        ado::Recordset rs
            = connection.open(QStringLiteral("SELECT * FROM Tbl_Velkora WHERE ID = ?"), {id});
        if (!rowRead(rs)) {
            state.SkipWithError("the row was not read");
            break;
        }
        rs.close();
        id = id % kScheduleRows + 1;
    }
}
FIGURE(BM_PooledOpenOneRow)->Unit(benchmark::kMicrosecond);

void BM_FreshKeyedHandleOneRow(benchmark::State &state)
{
    int id = 1;
    for (auto _ : state) {
        startOnFolder(); // closes the pooled handle, so the next open keys a new one
        ado::Connection connection;
        ado::Recordset rs
            = connection.open(QStringLiteral("SELECT * FROM Tbl_Velkora WHERE ID = ?"), {id});
        if (!rowRead(rs)) {
            state.SkipWithError("the row was not read");
            break;
        }
        rs.close();
        id = id % kScheduleRows + 1;
    }
    startOnFolder();
}
FIGURE(BM_FreshKeyedHandleOneRow)->Unit(benchmark::kMillisecond)->Iterations(20);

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
        if (count != kScheduleRows || rs.recordCount() != kScheduleRows) {
            state.SkipWithError("wrong row count");
            break;
        }
    }
}
FIGURE(BM_OpenAndWalk30000)->Unit(benchmark::kMillisecond);

int stopRecords()
{
    return ado::Recordset::query(QStringLiteral("SELECT count(*) FROM Tbl_Fermi_Macchina"))
        .field(0)
        .value()
        .toInt();
}

void BM_AddNewUpdateBatch(benchmark::State &state)
{
    startOnFolder();
    const int before = stopRecords();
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
    if (stopRecords() - before != state.iterations())
        state.SkipWithError("not every row was saved");
}
// Each save waits for the disk, which costs the process almost no processor time: the rounds
// are counted until the elapsed time, not the processor time, fills the minimum (hundreds of
// saves otherwise, a quarter of a minute).
FIGURE(BM_AddNewUpdateBatch)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchsupport::TargetReporter reporter("30,000 schedule rows",
        {
            {"BM_PooledOpenOneRow", "one row opened on the pooled handle", 0},
            {"BM_FreshKeyedHandleOneRow", "one row opened on a fresh keyed handle", 0},
            {"BM_OpenAndWalk30000", "open and walk 30,000 rows", 0},
            {"BM_AddNewUpdateBatch", "AddNew and UpdateBatch of one row", 0},
        });
    const int status = benchsupport::runOnPlant(argc, argv, seed, reporter);
    // The pool's gain as a ratio, when both figures were measured.
    const auto pooled = reporter.milliseconds("BM_PooledOpenOneRow");
    const auto fresh = reporter.milliseconds("BM_FreshKeyedHandleOneRow");
    if (pooled && fresh)
        std::printf("\nPooled logical open is %.0f times faster than a fresh keyed handle "
                    "(%.1f us against %.1f ms).\n",
            *fresh / *pooled, *pooled * 1e3, *fresh);
    return status;
}
