// Figures of a plant at full size: 100,000 schedule rows over 20,000 units of 2,000 models
// in 2,000 departments, each model with four assigned servicing types. Opens and walks the
// whole schedule, in table order and ordered by machine and model, clicks departments in the
// departments window, opens the schedule window on the whole schedule and chooses rows in its
// list, lists the units lacking servicing there, offscreen and on an X server, and rewrites
// dates by key in one transaction, marks the weekly plan of the schedule rows of a fifth of
// the units in one transaction and strips and marks one unit's plan as a change does; then
// prints each figure beside its target. Each figure starts on a fresh copy of the plant.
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
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kDepartments = 2000;
constexpr int kModels = 2000;
constexpr int kUnitsPerModel = 10;
constexpr int kRowsPerUnit = 5;
constexpr int kAssignmentsPerModel = 4;
constexpr int kUnits = kModels * kUnitsPerModel;
constexpr int kScheduleRows = kUnits * kRowsPerUnit;
constexpr int kUpdates = 1000;
// Medians of a few repetitions, so a busy machine shows less in the figures. Each repetition
// has a set number of rounds, enough for a steady figure: the library would otherwise run a
// figure again and again to find how many rounds fill its minimum time, each run opening the
// plant and its windows anew.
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

void fillPlant()
{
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
        // Four of those types are assigned to the model: a unit lacks each of them that none
        // of its own rows plans.
        for (int a = 0; a < kAssignmentsPerModel; ++a) {
            const int type = (m + a * 2) % 9;
            c.execute(QStringLiteral("INSERT INTO Tbl_Assegna_M (ID_MODELLO, ID_VELK_TIPO, "
                                     "Macchina, Modello, Manutenzione_Tipo, Tempo_Minuti) "
                                     "VALUES (?, ?, ?, ?, ?, 30)"),
                {m, type + 1, machine, model, kTypes.at(type)});
        }
    }
    for (int s = 1; s <= 50; ++s)
        c.execute(QStringLiteral("INSERT INTO Tbl_Operatore (Operatore, Qualifica) VALUES (?, ?)"),
            {QStringLiteral("Operatore %1").arg(s), QStringLiteral("Manutentore")});
}

// Several figures write (dates rewritten, the work table made anew, the plan marked), and
// what one leaves would change the work of those after it: each figure starts on a fresh
// copy of the plant as seeded.
void seed()
{
    benchsupport::createDatabase();
    fillPlant();
    benchsupport::seededPlant().keep();
}

using benchsupport::startOnFreshPlant;

void walkSchedule(benchmark::State &state, const QString &sql)
{
    startOnFreshPlant();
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
FIGURE(BM_OpenAndWalkSchedule)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(kRepetitions);

void BM_OpenAndWalkScheduleByMachineModel(benchmark::State &state)
{
    walkSchedule(state, QStringLiteral("SELECT * FROM Tbl_Velkora ORDER BY Macchina, Modello"));
}
FIGURE(BM_OpenAndWalkScheduleByMachineModel)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(kRepetitions);

// The engine sorting the schedule by machine and model with nothing fetched: the share of
// the text comparison in the ordered open.
void BM_GroupScheduleByMachineModel(benchmark::State &state)
{
    startOnFreshPlant();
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
FIGURE(BM_GroupScheduleByMachineModel)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(kRepetitions);

// A department chosen in the list of the departments window, with its grids and counts
// filled and painted; each round chooses another department.
void BM_Form4DepartmentClick(benchmark::State &state)
{
    startOnFreshPlant();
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
FIGURE(BM_Form4DepartmentClick)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(kRepetitions);

// The schedule window loaded on the whole schedule: its pickers' lists, the list by next
// date with its count, and the window shown and painted.
void BM_Form7Open(benchmark::State &state)
{
    startOnFreshPlant();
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
FIGURE(BM_Form7Open)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRepetitions);

// A row of the schedule list chosen with the mouse, the grid scrolled to it and painted;
// each round chooses another row.
void BM_Form7RowChoice(benchmark::State &state)
{
    startOnFreshPlant();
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
FIGURE(BM_Form7RowChoice)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(kRepetitions);

// "Macchine Senza Manutenzione" clicked in the schedule window: the work table of the units
// and their assigned types made anew, the walk over the schedule that marks each pair with a
// schedule row while the progress display runs, LoadMissingServicing binding the list of the
// pairs left, and the list's grid filled and painted. The clicks are made in the window shown
// on the whole schedule, offscreen or on an X server with the window manager.

// The pairs the list must show, counted apart from the program's own statements.
int missingPairs()
{
    return ado::Recordset::query(
        QStringLiteral("SELECT count(*) FROM Tbl_Numerazione n JOIN Tbl_Assegna_M a ON "
                       "a.ID_MODELLO = n.ID_MODELLO WHERE NOT EXISTS (SELECT 1 FROM Tbl_Velkora "
                       "v WHERE v.ID_NUM = n.ID_NUM AND v.ID_MODELLO = n.ID_MODELLO AND "
                       "v.ID_VELK_TIPO = a.ID_VELK_TIPO)"))[0]
        .value()
        .toInt();
}

// The moments of a click, each seen by what the window shows then: the progress display at
// the walk's first step, the list panel as LoadMissingServicing starts, and the list's grid
// painted once the click was handled. At the walk's two ends the processor time of the
// program's thread is taken too: the walk's elapsed time counts the waits for a processor on
// a busy machine, and on X the waits for the server, which its processor time leaves out.
class ClickMoments : public QObject
{
public:
    explicit ClickMoments(servicing_schedule::Form7 &f)
        : m_progress(f.Lbl_ProgressBar)
        , m_panel(f.Frame3)
        , m_grid(f.DataGrid3->viewport())
    {
        for (QObject *watched : {m_progress, m_panel, m_grid})
            watched->installEventFilter(this);
        clock.start();
    }
    double now() const { return clock.nsecsElapsed() / 1e6; }

    QElapsedTimer clock;
    double walkStarted = -1;
    double walkStartedCpu = 0; // in seconds, as threadCpuSeconds gives it
    double listLoading = -1;
    double listLoadingCpu = 0;
    double handled = -1;
    double painted = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_progress && event->type() == QEvent::Show && walkStarted < 0) {
            walkStarted = now();
            walkStartedCpu = benchsupport::threadCpuSeconds();
        } else if (watched == m_panel && event->type() == QEvent::Show && listLoading < 0) {
            listLoading = now();
            listLoadingCpu = benchsupport::threadCpuSeconds();
        } else if (watched == m_grid && event->type() == QEvent::Paint && handled >= 0
            && painted < 0) {
            painted = now();
        }
        return false;
    }

private:
    QObject *m_progress;
    QObject *m_panel;
    QObject *m_grid;
};

// One click's milliseconds: in all, to the walk's first step (the work table made anew and
// the schedule read), the walk, LoadMissingServicing, and the grid's fill to its paint; the
// processor time of the program's thread in the whole click and in the walk; the pairs
// listed. A click that did not list every missing pair has a negative total.
struct MissingServicingClick
{
    double totalMs = -1;
    double rebuildMs = 0;
    double walkMs = 0;
    double loadMs = 0;
    double fillMs = 0;
    double cpuMs = 0;
    double listed = 0;
    double walkCpuMs = 0;
};

// The list's record source, kept from the clicks for the figure of its statement alone.
QString g_listSource;

constexpr int kClicks = 3;

// The schedule window shown on the whole schedule, where the clicks are made one after
// another, the list closed with "<< CHIUDI" before each of the later ones, as a user looks at
// it again.
class MissingServicingClicker
{
public:
    explicit MissingServicingClicker(int expected)
        : m_expected(expected)
        , m_f(shown())
    {
        benchsupport::runEventsUntil(
            [&] { return m_f.windowHandle() && m_f.windowHandle()->isExposed(); });
    }
    ~MissingServicingClicker()
    {
        g_listSource = m_f.Adodc8->recordSource();
        ui::Registry::unload(kName);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MissingServicingClick click()
    {
        if (m_f.Frame3->isVisible())
            emit m_f.Lbl_CHIUDI->Click();
        QCoreApplication::processEvents();
        MissingServicingClick c;
        ClickMoments moments(m_f);
        const double cpu = benchsupport::threadCpuSeconds();
        moments.clock.restart();
        m_f.Cmd_Senza_Manutenzione->click();
        moments.handled = moments.now();
        const bool shown = benchsupport::runEventsUntil([&] { return moments.painted >= 0; });
        c.cpuMs = (benchsupport::threadCpuSeconds() - cpu) * 1e3;
        const QString caption = QStringLiteral("Sono %1 le Manutenzioni Mancanti").arg(m_expected);
        if (shown && moments.walkStarted >= 0 && moments.listLoading >= moments.walkStarted
            && m_f.Frame3->isVisible() && m_f.Frame3->caption() == caption
            && m_f.DataGrid3->recordset().recordCount() == m_expected) {
            c.totalMs = moments.painted;
            c.rebuildMs = moments.walkStarted;
            c.walkMs = moments.listLoading - moments.walkStarted;
            c.loadMs = moments.handled - moments.listLoading;
            c.fillMs = moments.painted - moments.handled;
            c.listed = m_expected;
            c.walkCpuMs = (moments.listLoadingCpu - moments.walkStartedCpu) * 1e3;
        }
        return c;
    }

private:
    static inline const QString kName = QString::fromLatin1(servicing_schedule::Form7::Name);
    static servicing_schedule::Form7 &shown()
    {
        ui::Registry::show(kName);
        return ui::form<servicing_schedule::Form7>();
    }
    int m_expected;
    servicing_schedule::Form7 &m_f;
};

std::vector<double> numbersOf(const MissingServicingClick &c)
{
    return {c.totalMs, c.rebuildMs, c.walkMs, c.loadMs, c.fillMs, c.cpuMs, c.listed, c.walkCpuMs};
}

// The click said by numbersOf, or nothing when the numbers are not a click's.
std::optional<MissingServicingClick> clickOf(const std::vector<double> &n)
{
    if (n.size() != 8)
        return std::nullopt;
    return MissingServicingClick {n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]};
}

// The clicks of a figure, made at its first repetition and handed on one a repetition.
struct Clicks
{
    std::vector<MissingServicingClick> made;
    QString why;
    int handedOut = 0;
};

// Whether every click of the list listed every missing pair; says why not.
bool allListed(Clicks &clicks)
{
    if (!clicks.why.isEmpty())
        return false;
    if (clicks.made.size() != size_t(kClicks)) {
        clicks.why = QStringLiteral("not every click was made");
        return false;
    }
    for (const MissingServicingClick &c : clicks.made)
        if (c.totalMs < 0) {
            clicks.why = QStringLiteral("a click did not list every missing pair");
            return false;
        }
    return true;
}

constexpr char kClicksOnX[] = "BM_Form7MissingServicingX";
constexpr char kPlantVariable[] = "VELKORA_BENCH_PLANT_FOLDER";
constexpr int kOnXTimeoutMs = 120000;

// The clicks offscreen and on X, made in turns, one here then one there, so that both meet
// the same load of a shared machine.
struct ClickRounds
{
    Clicks offscreen;
    Clicks onX;

    // How far the walks on X and offscreen lie apart in one of their times (the processor
    // time or the elapsed time), the larger over the smaller: the median of the rounds'
    // ratios, as the load of a shared machine moves either walk of a round.
    double walksApart(double MissingServicingClick::*time) const
    {
        std::vector<double> ratios;
        for (size_t i = 0; i < onX.made.size() && i < offscreen.made.size(); ++i)
            ratios.push_back(onX.made[i].*time / std::max(1e-3, offscreen.made[i].*time));
        if (ratios.empty())
            return 0;
        std::sort(ratios.begin(), ratios.end());
        const double median = ratios[ratios.size() / 2];
        return std::max(median, 1 / std::max(1e-6, median));
    }
};

// The pairs the plant lacks, counted once.
int expectedPairs()
{
    static const int pairs = missingPairs();
    return pairs;
}

ClickRounds &clickRounds()
{
    static ClickRounds rounds = [] {
        ClickRounds r;
        startOnFreshPlant();
        ui::Registry::reset();
        servicing_schedule::registerWindows();
        const int expected = expectedPairs();
#ifdef VELKORA_BENCH_X
        // The process on X works on a copy of the plant of its own: each side rebuilds its own
        // work table.
        QTemporaryDir copy;
        benchsupport::seededPlant().copyTo(copy.path());
        benchsupport::WorkOnX onX(
            kClicksOnX, {{QLatin1String(kPlantVariable), copy.path()}}, kOnXTimeoutMs);
#else
        r.onX.why = QStringLiteral("this bench was built without an X server for its tests");
#endif
        {
            MissingServicingClicker clicker(expected);
            for (int i = 0; i < kClicks; ++i) {
                r.offscreen.made.push_back(clicker.click());
#ifdef VELKORA_BENCH_X
                const std::optional<std::vector<double>> n = onX.measure(kOnXTimeoutMs);
                const std::optional<MissingServicingClick> c = n ? clickOf(*n) : std::nullopt;
                if (c)
                    r.onX.made.push_back(*c);
                else if (r.onX.why.isEmpty())
                    r.onX.why = n ? QStringLiteral("the bench on X did not say a click's numbers")
                                  : onX.whyNot();
#endif
            }
        }
        ui::Registry::reset();
        allListed(r.offscreen);
        allListed(r.onX);
        return r;
    }();
    return rounds;
}

// The bench started again on X by clickRounds: a click each time it is asked, on the copy of
// the plant of the bench that started it, said on the standard output; a non-zero status
// when one did not list every missing pair.
int clickOnXAlone()
{
    ado::startLayer(qEnvironmentVariable(kPlantVariable), benchsupport::kPassword);
    servicing_schedule::registerWindows();
    int status = 0;
    {
        MissingServicingClicker clicker(missingPairs());
        benchsupport::sayReady();
        while (benchsupport::measurementAsked()) {
            const MissingServicingClick c = clicker.click();
            if (c.totalMs < 0)
                status = 1;
            benchsupport::sayMeasured(numbersOf(c));
        }
    }
    ui::Registry::reset();
    ado::stopLayer();
    return status;
}

void handOutClick(benchmark::State &state, Clicks &clicks)
{
    if (!allListed(clicks)) {
        static std::string why;
        why = clicks.why.toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    const MissingServicingClick &c = clicks.made.at(size_t(clicks.handedOut++) % kClicks);
    for (auto _ : state)
        state.SetIterationTime(c.totalMs / 1e3);
    state.counters["rebuild_ms"] = c.rebuildMs;
    state.counters["walk_ms"] = c.walkMs;
    state.counters["load_ms"] = c.loadMs;
    state.counters["fill_ms"] = c.fillMs;
    state.counters["cpu_ms"] = c.cpuMs;
    state.counters["walk_cpu_ms"] = c.walkCpuMs;
    state.SetLabel(std::to_string(int(c.listed)) + " pairs listed");
}

void BM_Form7MissingServicing(benchmark::State &state)
{
    handOutClick(state, clickRounds().offscreen);
}
FIGURE(BM_Form7MissingServicing)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kClicks)
    ->Unit(benchmark::kMillisecond);

// On X, beside the parts: how far the walk there and the walk offscreen lie apart, in
// processor time and in elapsed time.
void BM_Form7MissingServicingX(benchmark::State &state)
{
    ClickRounds &rounds = clickRounds();
    handOutClick(state, rounds.onX);
    if (state.error_occurred())
        return;
    if (!allListed(rounds.offscreen)) {
        state.SkipWithError("the clicks offscreen did not list every missing pair");
        return;
    }
    state.counters["walk_cpu_apart"] = rounds.walksApart(&MissingServicingClick::walkCpuMs);
    state.counters["walk_apart"] = rounds.walksApart(&MissingServicingClick::walkMs);
}
FIGURE(BM_Form7MissingServicingX)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kClicks)
    ->Unit(benchmark::kMillisecond);

// The list's statement alone, every row read, on the work table that a click made on the
// figure's own plant, untimed, at its first repetition.
void BM_MissingServicingList(benchmark::State &state)
{
    startOnFreshPlant();
    if (ado::Recordset::query(QStringLiteral("SELECT count(*) FROM Tbl_Not_Velkora"))[0]
            .value()
            .toInt()
        == 0) {
        ui::Registry::reset();
        servicing_schedule::registerWindows();
        bool listed = false;
        {
            MissingServicingClicker clicker(expectedPairs());
            listed = clicker.click().totalMs >= 0;
        }
        ui::Registry::reset();
        if (!listed) {
            state.SkipWithError("the click did not list every missing pair");
            return;
        }
    }
    for (auto _ : state) {
        const ado::Recordset rs = ado::Recordset::query(g_listSource);
        if (rs.recordCount() != expectedPairs()) {
            state.SkipWithError("wrong row count");
            break;
        }
    }
}
// One reading a repetition: the figure is one of the click's parts, not a goal of its own.
FIGURE(BM_MissingServicingList)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions);

void BM_UpdatesByKeyInOneTransaction(benchmark::State &state)
{
    startOnFreshPlant();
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
FIGURE(BM_UpdatesByKeyInOneTransaction)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(kRepetitions);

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
    startOnFreshPlant();
    for (auto _ : state) {
        QElapsedTimer marking;
        marking.start();
        const int marked = markPlanOfUnits(kMarkedUnits);
        state.SetIterationTime(marking.nsecsElapsed() * 1e-9);
        if (marked != kMarkedUnits * kRowsPerUnit) {
            state.SkipWithError("wrong schedule row count");
            break;
        }
    }
    if (!state.error_occurred() && planRows() != kMarkedUnits)
        state.SkipWithError("wrong plan row count");
}
// Measured once (the bench programs together must run in a few minutes), in a process of
// its own that has done nothing before (see FRESH_FIGURE): its seconds of small allocations
// run slower in the heap that the windows' figures leave, tens of megabytes freed in
// thousands of pieces.
FRESH_FIGURE(BM_MarkPlanOfScheduleFifth)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// What a change does to a unit's plan among the plan rows of a fifth of the plant: the work
// copy of the unit's plan row made again, the unit's codes stripped and its row's code
// marked, in one transaction. Each round takes another unit with a plan row.
void BM_StripAndMarkOneUnit(benchmark::State &state)
{
    namespace plan = servicing_schedule::plan;
    startOnFreshPlant();
    // Marked at the figure's first repetition, untimed; the later ones go on with it.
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
FIGURE(BM_StripAndMarkOneUnit)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(kRepetitions);

} // namespace

int main(int argc, char **argv)
{
    const bool onX = !benchsupport::workOnX().isEmpty();
    if (!onX)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (onX)
        return clickOnXAlone();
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
            {"BM_Form7MissingServicing", "Form7 \"Macchine Senza Manutenzione\" to the list", 3000},
            {"BM_Form7MissingServicing", "  work table and schedule read", 0, "rebuild_ms", "ms"},
            {"BM_Form7MissingServicing", "  the walk", 0, "walk_ms", "ms"},
            {"BM_Form7MissingServicing", "  the walk's CPU time", 0, "walk_cpu_ms", "ms"},
            {"BM_Form7MissingServicing", "  LoadMissingServicing", 0, "load_ms", "ms"},
            {"BM_Form7MissingServicing", "  the grid's fill and paint", 0, "fill_ms", "ms"},
            {"BM_Form7MissingServicingX", "the same on X with openbox", 3000},
            {"BM_Form7MissingServicingX", "  work table and schedule read", 0, "rebuild_ms", "ms"},
            {"BM_Form7MissingServicingX", "  the walk", 0, "walk_ms", "ms"},
            {"BM_Form7MissingServicingX", "  the walk's CPU time", 0, "walk_cpu_ms", "ms"},
            {"BM_Form7MissingServicingX", "  LoadMissingServicing", 0, "load_ms", "ms"},
            {"BM_Form7MissingServicingX", "  the grid's fill and paint", 0, "fill_ms", "ms"},
            {"BM_Form7MissingServicingX", "  the walk's CPU time, X and offscreen apart", 1.2,
                "walk_cpu_apart", "x"},
            {"BM_Form7MissingServicingX", "  the walk's wall time, X and offscreen apart", 0,
                "walk_apart", "x"},
            {"BM_MissingServicingList", "the list's statement alone", 1000},
            {"BM_UpdatesByKeyInOneTransaction", "1,000 updates by key in one transaction", 50},
            {"BM_MarkPlanOfScheduleFifth", "plan marked for 4,000 units (20,000 rows)", 0},
            {"BM_StripAndMarkOneUnit", "a change's plan work, 4,000 plan rows", 0},
        });
    return benchsupport::runOnPlant(argc, argv, seed, reporter);
}
