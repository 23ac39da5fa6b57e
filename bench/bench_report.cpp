// Figures of the report engine on a grouped report of about 1,000 pages: 40,000 machine
// models in 100 departments, one detail line each. Building the grouped source, the
// layout pass and writing the PDF are timed apart; the page count is shown beside them.
#include "benchsupport.h"

#include <ado/connection.h>
#include <ado/layer.h>
#include <ado/recordset.h>
#include <report/layout.h>
#include <report/layoutpass.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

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

void BM_ShapeSource(benchmark::State &state)
{
    for (auto _ : state) {
        ado::Recordset source = machinesByDepartment();
        benchmark::DoNotOptimize(source.recordCount());
    }
}
BENCHMARK(BM_ShapeSource)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LayOut(benchmark::State &state)
{
    const report::Layout layout = report::Layout::parse(QString::fromUtf8(kLayout));
    const ado::Recordset source = machinesByDepartment();
    int pages = 0;
    for (auto _ : state) {
        const report::Document doc = report::layOut(layout, source);
        pages = doc.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["rows"] = kModels;
}
BENCHMARK(BM_LayOut)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WritePdf(benchmark::State &state)
{
    const report::Layout layout = report::Layout::parse(QString::fromUtf8(kLayout));
    const report::Document doc = report::layOut(layout, machinesByDepartment());
    const QString path = benchsupport::g_folder->filePath(QStringLiteral("lista.pdf"));
    for (auto _ : state)
        doc.writePdf(path);
    state.counters["pages"] = doc.pageCount();
    state.counters["MB"] = QFile(path).size() / 1e6;
}
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // Text is measured with the fonts, which need the GUI layer but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    benchsupport::g_folder = &folder;
    seed();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ado::stopLayer();
    return 0;
}
