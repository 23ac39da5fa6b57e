// The run: the program started on a fresh folder, the plant set up, then one day after
// another, each step followed by one tick of every main-window timer and its cheap checks.
#include "simulation.h"

#include <ado/layer.h>
#include <ado/values.h>
#include <allwindows.h>
#include <app_shell/frmmain.h>
#include <app_shell/startup.h>
#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/geometry.h>
#include <ui/window.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <unistd.h>

namespace simulation {

namespace {

// The process's resident memory now, in MiB, as the kernel counts it (0 where it says
// nothing).
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    return fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A Monday, so that the first week starts with a working day.
const QDate kFirstDay(2024, 1, 8);
constexpr int kStepsPerDay = 8;

} // namespace

// Every kind of day step with its weight; a new kind is one line here and one member.
const QList<Simulation::StepKind> &Simulation::stepKinds()
{
    static const QList<StepKind> kinds = {
        {"stop-or-restart", 6, &Simulation::stepStopOrRestart},
        {"note", 10, &Simulation::stepNote},
        {"change-note", 2, &Simulation::stepChangeNote},
        {"stock-correction", 8, &Simulation::stepStockCorrection},
        {"rename-department", 1, &Simulation::stepRenameDepartment},
        {"rename-model", 2, &Simulation::stepRenameModel},
        {"rename-category", 1, &Simulation::stepRenameCategory},
        {"rename-description", 2, &Simulation::stepRenameDescription},
        {"rename-supplier", 1, &Simulation::stepRenameSupplier},
        {"renumber-unit", 1, &Simulation::stepRenumberUnit},
        {"delete-unit", 1, &Simulation::stepDeleteUnit},
        {"change-schedule-row", 3, &Simulation::stepChangeScheduleRow},
        {"delete-schedule-row", 1, &Simulation::stepDeleteScheduleRow},
        {"assign-and-schedule", 1, &Simulation::stepAssignAndSchedule},
        {"new-model", 1, &Simulation::stepNewModel},
        {"delete-model", 1, &Simulation::stepDeleteModel},
        {"order-item", 6, &Simulation::stepOrderItem},
        {"fulfil-order", 2, &Simulation::stepFulfilOrder},
        {"receive-goods", 4, &Simulation::stepReceiveGoods},
        {"record-intervention", 8, &Simulation::stepRecordIntervention},
        {"change-intervention", 3, &Simulation::stepChangeIntervention},
        {"delete-intervention", 1, &Simulation::stepDeleteIntervention},
    };
    return kinds;
}

Simulation::Simulation(quint64 seed, int days)
    : m_seed(seed)
    , m_state(seed)
    , m_days(days)
    , m_day(kFirstDay)
{ }

Simulation::~Simulation()
{
    ui::Registry::reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::setPrompt(nullptr);
    app_shell::setProgramEnd(nullptr);
    ado::clock::reset();
    ado::stopLayer();
}

// splitmix64: the same seed gives the same run on every machine and library.
quint64 Simulation::next()
{
    quint64 z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Fixed-width numbered names: no name contains another, so no window finds them similar.
QString Simulation::nextName(const QString &prefix, int width)
{
    const int n = ++m_nameCounters[prefix];
    return prefix + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

bool Simulation::run()
{
    m_folder = std::make_unique<QTemporaryDir>();
    {
        QFile ini(QDir(m_folder->path()).filePath(QStringLiteral("Velkora.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.write("[database]\npassword=simulazione\n");
    }
    ado::clock::set(QDateTime(m_day.addDays(-1), QTime(8, 0)));
    if (!app_shell::startDatabase(m_folder->path()))
        return false;

    ui::screen::setSize(15360, 11520);
    app_shell::setProgramEnd([] {});
    registerAllWindows();
    m_prompt = std::make_shared<ui::ScriptedPrompt>();
    ui::setPrompt(m_prompt);
    if (!app_shell::Main())
        return false;
    settle();

    QElapsedTimer setup;
    setup.start();
    setUpPlant();
    m_figures.setupMs = double(setup.elapsed());
    m_figures.setupMiB = residentMiB();

    QElapsedTimer days;
    days.start();
    for (int d = 0; d < m_days; ++d, m_day = m_day.addDays(1)) {
        runDay(m_day);
        ++m_figures.days;
    }
    m_figures.msPerDay = m_figures.days ? double(days.elapsed()) / m_figures.days : 0;
    m_figures.endMiB = residentMiB();
    return m_figures.violations == 0;
}

void Simulation::runDay(const QDate &day)
{
    ado::clock::set(QDateTime(day, QTime(8, 0)));
    // Saturday and Sunday nobody works; the clock only moves on.
    if (day.dayOfWeek() <= 5) {
        markDueServicingDone();
        int total = 0;
        for (const StepKind &kind : stepKinds())
            total += kind.weight;
        for (int i = 0; i < kStepsPerDay; ++i) {
            int draw = below(total);
            for (const StepKind &kind : stepKinds()) {
                if (draw < kind.weight) {
                    // A step ends with afterStep() itself, when it acted.
                    m_stepKind = m_drawnKind = QString::fromLatin1(kind.name);
                    (this->*kind.act)();
                    break;
                }
                draw -= kind.weight;
            }
        }
    }
    m_stepKind = m_drawnKind = QStringLiteral("end-of-day");
    checkStock();
    checkPlan();
    checkOrders();
    checkInterventions();
    checkNotes();
    checkDatabase();
}

// ---------------------------------------------------------------------------------------------
// Driving the windows

app_shell::frmMain &Simulation::mainWindow() const
{
    return ui::form<app_shell::frmMain>();
}

// After a step: what was shown and left unanswered, one tick of each timer, and the
// step's cheap checks.
void Simulation::afterStep(const char *kind)
{
    ++m_stepNumber;
    ++m_figures.steps;
    m_stepKind = QString::fromLatin1(kind);
    ++m_figures.stepsByKind[m_stepKind];
    checkMessages();
    checkKeyBoxes();
    tickTimers();
    ado::clock::advance(60);
}

void Simulation::tickTimers()
{
    app_shell::frmMain &main = mainWindow();
    for (ui::Timer *timer : {main.Timer1, main.Timer2, main.Timer3, main.Timer4}) {
        emit timer->Tick();
        settle();
    }
    checkMessages();
}

// Windows unloaded by a step go at once, and the events the step posted (layout, paint,
// queued calls) are delivered, as at the next pass of the event loop; the timers only tick
// when the simulation says so. What the window system queues (a window shown, moved,
// exposed) is never delivered, so nothing is painted; those events stay queued for the
// whole run: some 480 a simulated day, 1.7 MB a month, nearly all that the resident memory
// grows by over a year.
void Simulation::settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Simulation::expectAnswers(std::initializer_list<ui::MsgBoxResult> answers)
{
    for (ui::MsgBoxResult a : answers)
        m_prompt->answer(a);
    m_expectedAnswers += qsizetype(answers.size());
}

bool Simulation::chooseByKey(ui::ListBox *list, const QVariant &key)
{
    for (int i = 0; i < list->listCount(); ++i) {
        if (list->itemData(i).toString() == key.toString()) {
            list->setListIndex(i);
            return true;
        }
    }
    return false;
}

bool Simulation::chooseGridRow(ui::DataGrid *grid, const QString &field, int key, int column)
{
    const ado::Recordset rs = grid->recordset();
    const int ordinal = rs.fieldIndex(field);
    if (ordinal < 0)
        return false;
    for (int r = 0; r < rs.recordCount(); ++r) {
        if (rs.valueAt(r, ordinal).toInt() == key) {
            grid->clickCell(r, column);
            return true;
        }
    }
    return false;
}

void Simulation::violation(const QString &check, const QString &detail)
{
    ++m_figures.violations;
    // The last step done, and the drawn step it was, or is part of.
    std::fprintf(stderr, "VIOLATION check=%s step=%lld (%s) in=%s day=%s seed=%llu: %s\n",
        qPrintable(check), static_cast<long long>(m_stepNumber), qPrintable(m_stepKind),
        qPrintable(m_drawnKind), qPrintable(m_day.toString(Qt::ISODate)),
        static_cast<unsigned long long>(m_seed), qPrintable(detail));
}

} // namespace simulation
