// Figures of a plant at full size: 100,000 schedule rows over 20,000 units of 2,000 models
// in 2,000 departments. Opens and walks the whole schedule, in table order and ordered by
// machine and model, clicks departments in the departments window, opens the schedule
// window on the whole schedule and chooses rows in its list, and rewrites dates by key in
// one transaction, marks the weekly plan of every schedule row in one transaction and
// strips and marks one unit's plan as a change does; then prints each figure beside its
// target.
#include "benchsupport.h"
#include "plantnames.h"

#include <ado/connection.h>
#include <ado/layer.h>
#include <plant_registry/form4.h>
#include <plant_registry/windows.h>
#include <servicing_schedule/form7.h>
#include <servicing_schedule/weeklyplan.h>
#include <servicing_schedule/windows.h>
#include <ui/window.h>

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kDepartments = 2000;
constexpr int kModels = 2000;
constexpr int kUnitsPerModel = 10;
constexpr int kRowsPerUnit = 5;
constexpr int kUnits = kModels * kUnitsPerModel;
constexpr int kScheduleRows = kUnits * kRowsPerUnit;
constexpr int kUpdates = 1000;
// Medians of a few repetitions, so a busy machine shows less in the figures.
constexpr int kRepetitions = 5;

using benchnames::kDepartmentStems;
using benchnames::kMachines;
using benchnames::kTypes;
using benchnames::kWeeks;

QString departmentName(int d)
{
    return kDepartmentStems.at(d % kDepartmentStems.size())
        + QStringLiteral(" %1").arg(d, 4, 10, QLatin1Char('0'));
}

void seed()
{
    benchsupport::createDatabase();
    ado::Connection c;
    ado::Transaction tx;
    for (int d = 1; d <= kDepartments; ++d)
        c.execute(QStringLiteral("INSERT INTO Tbl_Reparto (ID_Reparto, Reparto) VALUES (?, ?)"),
            {d, departmentName(d)});
    const QDate base(2026, 1, 5);
    int unit = 0;
    for (int m = 1; m <= kModels; ++m) {
        const QString machine = kMachines.at(m % kMachines.size());
        const QString model = machine.left(3).toUpper()
            + QStringLiteral("-%1").arg(m * 7919 % 10000, 4, 10, QLatin1Char('0'));
        const int department = (m * 7) % kDepartments + 1;
        c.execute(QStringLiteral("INSERT INTO Tbl_Macchina (ID_MODELLO, Macchina, Modello, Stato, "
                                 "ID_REPARTO, REPARTO, Anno, Costruttore) "
                                 "VALUES (?, ?, ?, 'Attuale', ?, ?, '2001', 'Rossi')"),
            {m, machine, model, department, departmentName(department)});
        for (int u = 1; u <= kUnitsPerModel; ++u) {
            ++unit;
            const QString number = QString::number(u);
            c.execute(QStringLiteral("INSERT INTO Tbl_Numerazione (ID_NUM, Numerazione, "
                                     "ID_MODELLO) VALUES (?, ?, ?)"),
                {unit, number, m});
            for (int r = 0; r < kRowsPerUnit; ++r) {
                const int type = (unit + r * 2) % 9;
                const QDate last = base.addDays((unit * 13 + r * 29) % 365);
                c.execute(QStringLiteral(
                              "INSERT INTO Tbl_Velkora (ID_MODELLO, Macchina, Modello, ID_NUM, "
                              "Numerazione, ID_VELK_TIPO, Manutenzione_Tipo, Frequenza_Sett, "
                              "Ultima, Prossima, Tempo_Minuti, Operatore, ID_OPERATORE) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {m, machine, model, unit, number, type + 1, kTypes.at(type),
                        double(kWeeks[type]), last, last.addDays(7 * kWeeks[type]), 30 + r * 15,
                        QStringLiteral("Operatore %1").arg(r + 1), r + 1});
            }
        }
        // Every model has procedures for the servicing types of its rows, so the schedule
        // window's pickers list every machine and type.
        for (int r = 0; r < kRowsPerUnit; ++r)
            c.execute(QStringLiteral("INSERT INTO Tbl_ProcedureM (ID_MODELLO, ID_VELK_TIPO, Num, "
                                     "Titolo, Minuti) VALUES (?, ?, 1, 'Controllo', 30)"),
                {m, (m + r * 2) % 9 + 1});
    }
    for (int s = 1; s <= 50; ++s)
        c.execute(QStringLiteral("INSERT INTO Tbl_Operatore (Operatore, Qualifica) VALUES (?, ?)"),
            {QStringLiteral("Operatore %1").arg(s), QStringLiteral("Manutentore")});
}

using benchsupport::startOnFolder;

void walkSchedule(benchmark::State &state, const QString &sql)
{
    startOnFolder();
    for (auto _ : state) {
        ado::Recordset rs = ado::Recordset::query(sql);
        int count = 0;
        for (; !rs.eof(); rs.moveNext()) {
            benchmark::DoNotOptimize(rs.field(QStringLiteral("Modello")).value());
            ++count;
        }
        if (count != kScheduleRows || rs.recordCount() != kScheduleRows) {
            state.SkipWithError("wrong row count");
            break;
        }
    }
}

void BM_OpenAndWalkSchedule(benchmark::State &state)
{
    walkSchedule(state, QStringLiteral("SELECT * FROM Tbl_Velkora"));
}
FIGURE(BM_OpenAndWalkSchedule)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

void BM_OpenAndWalkScheduleByMachineModel(benchmark::State &state)
{
    walkSchedule(state, QStringLiteral("SELECT * FROM Tbl_Velkora ORDER BY Macchina, Modello"));
}
FIGURE(BM_OpenAndWalkScheduleByMachineModel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions);

// The engine sorting the schedule by machine and model with nothing fetched: the share of
// the text comparison in the ordered open.
void BM_GroupScheduleByMachineModel(benchmark::State &state)
{
    startOnFolder();
    for (auto _ : state) {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT count(*) FROM (SELECT Macchina, Modello FROM Tbl_Velkora "
                           "GROUP BY Macchina, Modello)"));
        if (rs.field(0).value().toInt() != kModels) {
            state.SkipWithError("wrong group count");
            break;
        }
    }
}
FIGURE(BM_GroupScheduleByMachineModel)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

// A department chosen in the list of the departments window, with its grids and counts
// filled and painted; each round chooses another department.
void BM_Form4DepartmentClick(benchmark::State &state)
{
    startOnFolder();
    ui::Registry::reset();
    plant_registry::registerWindows();
    const QString name = QString::fromLatin1(plant_registry::Form4::Name);
    ui::Registry::show(name);
    auto &f = ui::form<plant_registry::Form4>();
    QCoreApplication::processEvents();
    if (f.List1->count() != kDepartments)
        state.SkipWithError("wrong department count"); // the loop then runs no round
    int row = 0;
    for (auto _ : state) {
        row = (row + 397) % kDepartments;
        f.List1->setCurrentRow(row);
        QCoreApplication::processEvents();
        if (f.TextREPARTO->text() != f.List1->item(row)->text()
            || f.Txt_Num_Mod->text() != QString::number(kUnitsPerModel)) {
            state.SkipWithError("the click did not show the department");
            break;
        }
    }
    ui::Registry::unload(name);
    ui::Registry::reset();
}
FIGURE(BM_Form4DepartmentClick)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

// The schedule window loaded on the whole schedule: its pickers' lists, the list by next
// date with its count, and the window shown and painted.
void BM_Form7Open(benchmark::State &state)
{
    startOnFolder();
    ui::Registry::reset();
    servicing_schedule::registerWindows();
    const QString name = QString::fromLatin1(servicing_schedule::Form7::Name);
    for (auto _ : state) {
        ui::Registry::show(name);
        QCoreApplication::processEvents();
        auto &f = ui::form<servicing_schedule::Form7>();
        if (f.DataGrid1->recordset().recordCount() != kScheduleRows
            || f.DataCombo3->count() != kMachines.size()) {
            state.SkipWithError("the window did not list the schedule");
            break;
        }
        state.PauseTiming();
        ui::Registry::unload(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    ui::Registry::reset();
}
FIGURE(BM_Form7Open)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

// A row of the schedule list chosen with the mouse, the grid scrolled to it and painted;
// each round chooses another row.
void BM_Form7RowChoice(benchmark::State &state)
{
    startOnFolder();
    ui::Registry::reset();
    servicing_schedule::registerWindows();
    const QString name = QString::fromLatin1(servicing_schedule::Form7::Name);
    ui::Registry::show(name);
    auto &f = ui::form<servicing_schedule::Form7>();
    QCoreApplication::processEvents();
    const ado::Recordset rs = f.DataGrid1->recordset();
    int row = 0;
    for (auto _ : state) {
        row = (row + 7919) % kScheduleRows;
        f.DataGrid1->clickCell(row, 2);
        QCoreApplication::processEvents();
        if (rs.currentIndex() != row) {
            state.SkipWithError("the row was not chosen");
            break;
        }
    }
    ui::Registry::unload(name);
    ui::Registry::reset();
}
FIGURE(BM_Form7RowChoice)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

void BM_UpdatesByKeyInOneTransaction(benchmark::State &state)
{
    startOnFolder();
    ado::Connection c;
    int round = 0;
    for (auto _ : state) {
        const QDate next = QDate(2027, 1, 4).addDays(round++ % 300);
        ado::Transaction tx;
        int updated = 0;
        for (int i = 0; i < kUpdates; ++i) {
            const int id = (i * 97 + round) % kScheduleRows + 1;
            updated += c.execute(
                QStringLiteral("UPDATE Tbl_Velkora SET Ultima = ?, Prossima = ? WHERE ID = ?"),
                {next, next.addDays(28), id});
        }
        tx.commit();
        if (updated != kUpdates) {
            state.SkipWithError("not every row was updated");
            break;
        }
    }
}
FIGURE(BM_UpdatesByKeyInOneTransaction)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

// The weekly plan made anew from the schedule of a fifth of the plant's units: every row's
// unit gets its plan row and the row's code is marked from its last date on, all in one
// transaction, as a save marks one row. The whole plant would take minutes on its own, and
// the cost grows with the rows.
constexpr int kMarkedUnits = kUnits / 5;

// The weekly plan made anew for the schedule rows of the first units, in one transaction;
// the number of schedule rows marked.
int markPlanOfUnits(int units)
{
    namespace plan = servicing_schedule::plan;
    ado::Transaction tx;
    ado::Connection().execute(QStringLiteral("DELETE FROM Tbl_Planned"));
    const ado::Recordset rows = ado::Recordset::query(
        QStringLiteral("SELECT ID_MODELLO, Macchina, Modello, ID_NUM, Numerazione, "
                       "Manutenzione_Tipo, Frequenza_Sett, Ultima FROM Tbl_Velkora WHERE "
                       "ID_NUM <= ?"),
        {units});
    for (int i = 0; i < rows.recordCount(); ++i) {
        const plan::Unit unit {rows.valueAt(i, 0).toInt(), rows.valueAt(i, 1).toString(),
            rows.valueAt(i, 2).toString(), rows.valueAt(i, 3).toInt(),
            rows.valueAt(i, 4).toString()};
        plan::ensurePlanRow(unit);
        plan::markWeeks(unit.model, unit.unit, rows.valueAt(i, 7).toDate(),
            rows.valueAt(i, 5).toString(), ado::displayText(rows.valueAt(i, 6)));
    }
    tx.commit();
    return rows.recordCount();
}

int planRows()
{
    return ado::Recordset::query(QStringLiteral("SELECT count(*) FROM Tbl_Planned"))[0]
        .value()
        .toInt();
}

void BM_MarkPlanOfScheduleFifth(benchmark::State &state)
{
    startOnFolder();
    for (auto _ : state) {
        if (markPlanOfUnits(kMarkedUnits) != kMarkedUnits * kRowsPerUnit) {
            state.SkipWithError("wrong schedule row count");
            break;
        }
    }
    if (!state.error_occurred() && planRows() != kMarkedUnits)
        state.SkipWithError("wrong plan row count");
}
// Measured once: the bench programs together must run in a few minutes.
FIGURE(BM_MarkPlanOfScheduleFifth)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a change does to a unit's plan among the plan rows of a fifth of the plant: the work
// copy of the unit's plan row made again, the unit's codes stripped and its row's code
// marked, in one transaction. Each round takes another unit with a plan row.
void BM_StripAndMarkOneUnit(benchmark::State &state)
{
    namespace plan = servicing_schedule::plan;
    startOnFolder();
    if (planRows() != kMarkedUnits)
        markPlanOfUnits(kMarkedUnits);
    const QDate marked(2026, 3, 2);
    const QString week = QString::number(ado::weekOfYear(marked));
    int unit = 0;
    for (auto _ : state) {
        unit = (unit + 7919) % kMarkedUnits + 1;
        const int model = (unit - 1) / kUnitsPerModel + 1;
        ado::Transaction tx;
        plan::copyPlanToWorkTable(model, unit);
        plan::stripWeeks(model, unit, {QStringLiteral("Men"), QStringLiteral("Men")},
            QStringLiteral("Tbl_Planned_2"));
        plan::markWeeks(model, unit, marked, QStringLiteral("Mensile"), QStringLiteral("4"));
        tx.commit();
        state.PauseTiming();
        const ado::Recordset row = ado::Recordset::query(
            QStringLiteral("SELECT \"%1\" FROM Tbl_Planned WHERE ID_MODELLO = ? AND ID_NUM = ?")
                .arg(week),
            {model, unit});
        if (row.eof() || !row[0].value().toString().contains(QStringLiteral("Men"))) {
            state.SkipWithError("the unit's plan row was not marked");
            break;
        }
        state.ResumeTiming();
    }
}
FIGURE(BM_StripAndMarkOneUnit)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    char heading[120];
    std::snprintf(heading, sizeof heading, "%d schedule rows, %d units, %d models, %d departments",
        kScheduleRows, kUnits, kModels, kDepartments);
    benchsupport::TargetReporter reporter(heading,
        {
            {"BM_OpenAndWalkSchedule", "open and walk SELECT * FROM Tbl_Velkora", 150},
            {"BM_OpenAndWalkScheduleByMachineModel", "the same ORDER BY Macchina, Modello", 300},
            {"BM_GroupScheduleByMachineModel", "engine sort alone (GROUP BY Macchina, Modello)", 0},
            {"BM_Form4DepartmentClick", "Form4 department click (2,000 departments)", 20},
            {"BM_Form7Open", "Form7 opening on the whole schedule", 200},
            {"BM_Form7RowChoice", "Form7 row choice in the schedule list", 50},
            {"BM_UpdatesByKeyInOneTransaction", "1,000 updates by key in one transaction", 50},
            {"BM_MarkPlanOfScheduleFifth", "plan marked for 100,000 schedule rows", 0},
            {"BM_StripAndMarkOneUnit", "a change's plan work, 4,000 plan rows", 0},
        });
    return benchsupport::runOnPlant(argc, argv, seed, reporter);
}
