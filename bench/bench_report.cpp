// Figures of the report engine on a grouped report of about 1,000 pages: 40,000 machine
// models in 100 departments, one detail line each. Building the grouped source, the
// layout pass and writing the PDF are timed apart; the page count is shown beside them.
// Then the two long prints, each figure beside its goal: the plan print of 20,000 units
// written to PDF by the report program (time per page and the program's peak memory), and
// the staff list at 100,000 and 300,000 jobs written to PDF (time per page, and how far
// the memory rises while it is written).
#include "benchsupport.h"

#include <ado/connection.h>
#include <ado/layer.h>
#include <ado/recordset.h>
#include <plant_registry/datareport2.h>
#include <report/layout.h>
#include <report/layoutpass.h>
#include <report/report.h>

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

constexpr int kModels = 40000;
constexpr int kDepartments = 100;
// The machine list by department, as the report layouts of the program are written.
const char kLayout[] = R"(
report   BenchMachineList
caption  "LISTA MACCHINE"
width    9200
margins  left 1100 right 1100 top 1440 bottom 1440
font     Verdana 8.25

section  report-header  Section4  1100
label    Label5     "LISTA MACCHINE"            1134, 0, 5102, 567     font Verdana 15.75 bold align center
label    Label2     "05/03/2026 10:00:00"       6803, 0, 2397, 567     font Arial 8.25 align right

section  page-header  Section2  360

section  group-header  Section6  1000
label    Label1     "REPARTO:"                  10, 0, 2034, 390       bold align right
textbox  TextBox1   Reparto                     2268, 0, 3276, 255     bold italic
line     Line1                                  0, 420, 9200, 0
label    Label15    "MACCHINA"                  0, 480, 2841, 400      bold
label    Label16    "Modello"                   2834, 480, 2034, 390   bold
label    Label17    "Costruttore"               4866, 480, 1867, 400   bold
label    Label18    "Stato"                     6733, 480, 1467, 400   bold
label    Label19    "Anno"                      8200, 480, 1000, 400   bold align right
line     Line2                                  0, 900, 9200, 0

section  detail  Section1  306
textbox  TextBox2   Dati.Macchina               0, 0, 2741, 300        grow
textbox  TextBox3   Dati.Modello                2835, 0, 1934, 255
textbox  TextBox4   Dati.Costruttore            4866, 0, 1767, 255     grow
textbox  TextBox5   Dati.Stato                  6733, 0, 1467, 255
textbox  TextBox6   Dati.Anno                   8200, 0, 1000, 255     align right

section  group-footer  Section7  700
line     Line3                                  0, 30, 9200, 0
line     Line4                                  0, 60, 9200, 0
label    Label26    "TOTALE MACCHINE"           100, 140, 1872, 255    bold italic
textbox  TextBox7   Reparto                     2268, 140, 2703, 255   bold italic
textbox  TextBox8   ConteggioDiMacchina         5365, 140, 1567, 255   bold italic format "0"
function Function2  count Dati.Modello          7700, 140, 1500, 255   italic align right
line     Line5                                  0, 450, 9200, 0
line     Line6                                  0, 480, 9200, 0

section  page-footer  Section3  1200
label    Label20    "Velkora"                   0, 567, 3401, 240
label    Label21    "Pagina %p di %P"           6803, 567, 2397, 240   align right

section  report-footer  Section5  810
label    Label3     "TOTALE MACCHINE IN TUTTI I REPARTI:"  0, 100, 4128, 300  bold italic
function Function1  sum ConteggioDiMacchina     3969, 60, 3402, 300    font Verdana 9.75 bold format "#.##0"
)";

const char *const kMachines[] = {"Pressa", "Tornio CNC", "Fresatrice", "Saldatrice",
    "Nastro trasportatore", "Compressore", "Robot di pallettizzazione", "Forno di essiccazione",
    "Centro di lavoro verticale a cinque assi con cambio utensile automatico"};
const char *const kMakers[] = {"Rossi Spa", "Bianchi Meccanica", "Officine Verdi", "Tecnopress"};

void seed()
{
    benchsupport::createDatabase();
    ado::Connection c;
    ado::Transaction tx;
    for (int i = 0; i < kModels; ++i) {
        c.execute(QStringLiteral("INSERT INTO Tbl_Macchina (REPARTO, Macchina, Modello, Stato, "
                                 "Costruttore, Anno) VALUES (?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("Reparto %1").arg(i % kDepartments, 3, 10, QLatin1Char('0')),
                QString::fromUtf8(kMachines[i % 9]),
                QStringLiteral("M-%1").arg(i, 5, 10, QLatin1Char('0')),
                i % 7 ? QStringLiteral("In uso") : QStringLiteral("Ferma"),
                QString::fromUtf8(kMakers[i % 4]), QString::number(1990 + i % 35)});
    }
}

ado::Recordset machinesByDepartment()
{
    return ado::shape(QStringLiteral("SELECT REPARTO, Count(Macchina) AS ConteggioDiMacchina "
                                     "FROM Tbl_Macchina GROUP BY REPARTO"),
        QStringLiteral("SELECT REPARTO, Macchina, Modello, Stato, Costruttore, Anno FROM "
                       "Tbl_Macchina GROUP BY REPARTO, Macchina, Modello, Stato, Costruttore, "
                       "Anno ORDER BY REPARTO"),
        {{QStringLiteral("Reparto"), QStringLiteral("Reparto")}});
}

// The pages of a PDF file, from the count of its page tree.
int pdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression count(
        QStringLiteral("/Type\\s*/Pages\\b[^>]*/Count\\s+(\\d+)"));
    int pages = 0;
    for (auto it = count.globalMatch(QString::fromLatin1(file.readAll())); it.hasNext();)
        pages = std::max(pages, it.next().captured(1).toInt());
    return pages;
}

void BM_ShapeSource(benchmark::State &state)
{
    for (auto _ : state) {
        ado::Recordset source = machinesByDepartment();
        if (source.recordCount() != kDepartments) {
            state.SkipWithError("wrong department count");
            break;
        }
    }
}
FIGURE(BM_ShapeSource)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LayOut(benchmark::State &state)
{
    const report::Layout layout = report::Layout::parse(QString::fromUtf8(kLayout));
    const ado::Recordset source = machinesByDepartment();
    int pages = 0;
    for (auto _ : state) {
        const report::Document doc = report::layOut(layout, source);
        pages = doc.pageCount();
        if (pages == 0) {
            state.SkipWithError("the report has no pages");
            break;
        }
    }
    state.counters["pages"] = pages;
    state.counters["rows"] = kModels;
}
FIGURE(BM_LayOut)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WritePdf(benchmark::State &state)
{
    const report::Layout layout = report::Layout::parse(QString::fromUtf8(kLayout));
    const report::Document doc = report::layOut(layout, machinesByDepartment());
    const QString path = benchsupport::g_folder->filePath(QStringLiteral("lista.pdf"));
    for (auto _ : state)
        doc.writePdf(path);
    if (doc.pageCount() == 0 || pdfPages(path) != doc.pageCount())
        state.SkipWithError("the PDF does not hold the report's pages");
    state.counters["pages"] = doc.pageCount();
    state.counters["MB"] = QFile(path).size() / 1e6;
}
FIGURE(BM_WritePdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---------------------------------------------------------------------------------------------
// The long prints

constexpr int kPlanUnits = 20000;
constexpr int kStaff = 60;

// A line of /proc/self/status in megabytes ("VmHWM", the peak resident memory since the
// last reset; "VmRSS", now).
double statusMegabytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Starts the peak resident memory afresh from what the process holds now.
void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The weekly plan of a busy plant in the report file, its codes written as the plan writes
// them: five cells in six hold one to five codes, one in six is empty, and every row of a
// unit's weeks holds a cell of five codes, so that every row grows to five lines.
void seedPlan(int units)
{
    QStringList columns, cells;
    for (int w = 0; w <= 145; ++w) {
        columns << QStringLiteral("\"%1\"").arg(w);
        cells << QStringLiteral("CASE (n + %1) % 6 WHEN 1 THEN 'Qui' WHEN 2 THEN 'Qui/Men' "
                                "WHEN 3 THEN 'Men/Bim/Qua' WHEN 4 THEN 'Qui/Men/Bim/Sem' "
                                "WHEN 5 THEN 'Qui/Men/Bim/Qua/Sem' END")
                     .arg(w);
    }
    ado::Connection c(ado::Db::Report);
    ado::Transaction tx(ado::Db::Report);
    c.execute(QStringLiteral("DELETE FROM Tbl_Planned"));
    c.execute(QStringLiteral("WITH RECURSIVE u(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM u "
                             "WHERE n + 1 < ?) "
                             "INSERT INTO Tbl_Planned (ID_MODELLO, Macchina, Modello, ID_NUM, "
                             "Numerazione, %1) "
                             "SELECT n / 10 + 1, 'Macchina ' || (n / 10 % 25), "
                             "'MOD-' || substr('0000' || (n / 10), -4), n + 1, (n % 10) + 1, %2 "
                             "FROM u")
                  .arg(columns.join(QStringLiteral(", ")), cells.join(QStringLiteral(", "))),
        {units});
}

// Runs a program to its end; its wall time in milliseconds and its peak resident memory
// in megabytes, or false when it could not run or failed.
bool runProgram(const QStringList &arguments, double *ms, double *peakMb)
{
    std::vector<QByteArray> args;
    for (const QString &a : arguments)
        args.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    *ms = timer.nsecsElapsed() / 1e6;
    *peakMb = usage.ru_maxrss / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// velkora-report <RPT_Velkora.mdb> Rpt_Planned --pdf <file>, as a separate program, so its
// peak memory is its own.
void BM_PlanPrintPdf(benchmark::State &state)
{
    static bool seeded = false;
    if (!seeded) {
        seedPlan(kPlanUnits);
        seeded = true;
    }
    const QString file = benchsupport::g_folder->filePath(QStringLiteral("RPT_Velkora.mdb"));
    const QString pdf = benchsupport::g_folder->filePath(QStringLiteral("piano.pdf"));
    double ms = 0, peak = 0;
    for (auto _ : state) {
        if (!runProgram({QStringLiteral(VELKORA_REPORT_PROGRAM), file,
                            QStringLiteral("Rpt_Planned"), QStringLiteral("--pdf"), pdf},
                &ms, &peak)) {
            state.SkipWithError("the report program failed");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
    const int pages = pdfPages(pdf);
    if (pages == 0) {
        state.SkipWithError("the plan's PDF has no pages");
        return;
    }
    state.counters["pages"] = pages;
    state.counters["ms/page"] = ms / pages;
    state.counters["peakMB"] = peak;
}
FIGURE(BM_PlanPrintPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// Jobs of the schedule done by the staff, up to the given number, all different, so each
// is one line of the staff list.
void seedJobs(int jobs)
{
    ado::Connection c;
    ado::Transaction tx;
    if (ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Operatore")).recordCount() == 0) {
        for (int s = 1; s <= kStaff; ++s)
            c.execute(QStringLiteral("INSERT INTO Tbl_Operatore (ID_OPERATORE, Operatore, "
                                     "Qualifica, Data_Nascita, Tipo, Inizio_Rapp, Fine_Rapp) "
                                     "VALUES (?, ?, ?, ?, 'Interno', ?, 0)"),
                {s, QStringLiteral("Operatore %1").arg(s, 2, 10, QLatin1Char('0')),
                    QStringLiteral("Qualifica %1").arg(s % 7), QDate(1970 + s % 30, 1 + s % 12, 3),
                    QDate(2000 + s % 20, 2, 1)});
    }
    const int have = ado::Recordset::query(QStringLiteral("SELECT count(*) FROM Tbl_Velkora"))
                         .field(0)
                         .value()
                         .toInt();
    if (have >= jobs)
        return;
    c.execute(
        QStringLiteral("WITH RECURSIVE u(n) AS (SELECT ? UNION ALL SELECT n + 1 FROM u "
                       "WHERE n + 1 < ?) "
                       "INSERT INTO Tbl_Velkora (ID_MODELLO, Macchina, Modello, ID_NUM, "
                       "Numerazione, ID_VELK_TIPO, Manutenzione_Tipo, Ultima, Operatore, "
                       "ID_OPERATORE) "
                       "SELECT n / 50 + 1, 'Macchina', 'MOD-' || (n / 50), n / 5 + 1, "
                       "(n / 5) % 10 + 1, n % 5 + 1, "
                       "CASE n % 5 WHEN 0 THEN 'Settimanale' WHEN 1 THEN 'Quindicinale' "
                       "WHEN 2 THEN 'Mensile' WHEN 3 THEN 'Bimestrale' ELSE 'Semestrale' END, "
                       "date('2025-06-01', '-' || (n % 900) || ' days'), 'Operatore', "
                       "n % ? + 1 FROM u"),
        {have, jobs, kStaff});
}

// The staff list written to PDF as the preview's printer would write it.
void BM_StaffListPdf(benchmark::State &state)
{
    const int jobs = int(state.range(0));
    seedJobs(jobs);
    QElapsedTimer sourceTimer;
    sourceTimer.start();
    report::Report &r = report::get(QStringLiteral("DataReport2"));
    r.setDataSource(plant_registry::staffListSource());
    const double sourceMs = sourceTimer.nsecsElapsed() / 1e6;
    const QString pdf = benchsupport::g_folder->filePath(QStringLiteral("operatori.pdf"));
    double ms = 0;
    const double before = statusMegabytes("VmRSS");
    resetPeakMemory();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        r.writePdf(pdf);
        ms = timer.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1000);
    }
    const double rise = statusMegabytes("VmHWM") - before;
    r.unload();
    const int pages = pdfPages(pdf);
    if (pages == 0) {
        state.SkipWithError("the staff list's PDF has no pages");
        return;
    }
    state.counters["pages"] = pages;
    state.counters["ms/page"] = ms / pages;
    state.counters["sourceMs"] = sourceMs;
    state.counters["riseMB"] = rise;
}
FIGURE(BM_StaffListPdf)
    ->Arg(100000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    // Text is measured with the fonts, which need the GUI layer but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchsupport::TargetReporter reporter(
        "A grouped report of 40,000 models in 100 departments, and the long prints",
        {
            {"BM_ShapeSource", "grouped source of 40,000 models", 0},
            {"BM_LayOut", "layout of the grouped report", 0},
            {"BM_WritePdf", "the laid-out report written to PDF", 0},
            {"BM_PlanPrintPdf", "plan print, 20,000 units: ms per page", 3, "ms/page", "ms"},
            {"BM_PlanPrintPdf", "plan print, 20,000 units: peak memory", 200, "peakMB", "MB"},
            {"BM_StaffListPdf/100000", "staff list, 100,000 jobs to PDF: ms per page", 2.5,
                "ms/page", "ms"},
            {"BM_StaffListPdf/100000", "staff list, 100,000 jobs to PDF: memory rise", 0, "riseMB",
                "MB"},
            {"BM_StaffListPdf/300000", "staff list, 300,000 jobs to PDF: ms per page", 2.5,
                "ms/page", "ms"},
            {"BM_StaffListPdf/300000", "staff list, 300,000 jobs to PDF: memory rise", 0, "riseMB",
                "MB"},
        });
    return benchsupport::runOnPlant(argc, argv, seed, reporter);
}
