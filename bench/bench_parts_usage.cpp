// Figures of the interventions window on a plant at full size: 20,000 units of 2,000
// models, each with three parts fitted (60,000 interventions), a catalogue of 2,000 stock
// items in 50 families. Opens the window on the whole unit list, chooses units in it and
// interventions of a unit; then prints each figure beside its target.
#include "benchsupport.h"

#include <ado/connection.h>
#include <ado/layer.h>
#include <parts_usage/form14.h>
#include <parts_usage/windows.h>
#include <ui/controls.h>
#include <ui/window.h>

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QKeySequence>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kModels = 2000;
constexpr int kUnitsPerModel = 10;
constexpr int kUnits = kModels * kUnitsPerModel;
constexpr int kRecordsPerUnit = 3;
constexpr int kFamilies = 50;
constexpr int kItems = 2000;
constexpr int kRepetitions = 5;

const QStringList kMachines = {QStringLiteral("Pressa"), QStringLiteral("Tornio parallelo"),
    QStringLiteral("Fresatrice"), QStringLiteral("Saldatrice"), QStringLiteral("Levigatrice"),
    QStringLiteral("Compressore"), QStringLiteral("Piegatrice"), QStringLiteral("Cesoia"),
    QStringLiteral("Trapano a colonna"), QStringLiteral("Macchina caffè")};
const QStringList kDestinations = {QStringLiteral("Motore"), QStringLiteral("Pompa"),
    QStringLiteral("Quadro elettrico"), QStringLiteral("Telaio"), QStringLiteral("Mandrino")};

void seed()
{
    benchsupport::createDatabase();
    ado::Connection c;
    ado::Transaction tx;
    for (int f = 1; f <= kFamilies; ++f)
        c.execute(QStringLiteral("INSERT INTO Tbl_Ricambi (ID_Ricambi, Ricambi, Unita_Misura) "
                                 "VALUES (?, ?, 'pz')"),
            {f, QStringLiteral("Famiglia %1").arg(f, 2, 10, QLatin1Char('0'))});
    for (int i = 1; i <= kItems; ++i) {
        const int f = i % kFamilies + 1;
        c.execute(QStringLiteral("INSERT INTO Tbl_Descrizione_Ricambi (ID_DESCRIZIONE_RICAMBI, "
                                 "ID_Ricambi, Ricambi, Descrizione, Codice, Costo, Giacenza, "
                                 "Scorta) VALUES (?, ?, ?, ?, ?, 10.5, ?, ?)"),
            {i, f, QStringLiteral("Famiglia %1").arg(f, 2, 10, QLatin1Char('0')),
                QStringLiteral("Ricambio %1 tipo %2").arg(i).arg(i % 7),
                QStringLiteral("C-%1").arg(i), 20 + i % 30, i % 10});
    }
    for (int k = 1; k <= 20; ++k)
        c.execute(QStringLiteral("INSERT INTO Tbl_Causa_Intervento (Causa_Interv) VALUES (?)"),
            {QStringLiteral("Causa %1").arg(k)});
    int unit = 0;
    for (int m = 1; m <= kModels; ++m) {
        const QString machine = kMachines.at(m % kMachines.size());
        const QString model = machine.left(3).toUpper() + QStringLiteral("-%1").arg(m);
        c.execute(QStringLiteral("INSERT INTO Tbl_Macchina (ID_MODELLO, Macchina, Modello, Stato) "
                                 "VALUES (?, ?, ?, 'Attuale')"),
            {m, machine, model});
        for (int u = 1; u <= kUnitsPerModel; ++u) {
            ++unit;
            c.execute(QStringLiteral("INSERT INTO Tbl_Numerazione (ID_NUM, Numerazione, "
                                     "ID_MODELLO) VALUES (?, ?, ?)"),
                {unit, QString::number(u), m});
            for (int r = 0; r < kRecordsPerUnit; ++r) {
                const int item = (unit * 7 + r * 13) % kItems + 1;
                const int f = item % kFamilies + 1;
                c.execute(
                    QStringLiteral("INSERT INTO Tbl_Ricerca (Data, ID_MODELLO, Macchina, Modello, "
                                   "ID_NUM, Numerazione, ID_DESCRIZIONE_RICAMBI, Descrizione, "
                                   "ID_RICAMBI, Ricambi, Quantita, Destinazione, ID_CAUSA) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {QDate(2025, 1, 1).addDays((unit + r * 40) % 365), m, machine, model, unit,
                        QString::number(u), item,
                        QStringLiteral("Ricambio %1 tipo %2").arg(item).arg(item % 7), f,
                        QStringLiteral("Famiglia %1").arg(f, 2, 10, QLatin1Char('0')), 1 + r,
                        kDestinations.at((unit + r) % kDestinations.size()), r % 20 + 1});
            }
        }
    }
}

const QString kName = QString::fromLatin1(parts_usage::Form14::Name);

void startWindows()
{
    benchsupport::startOnFolder();
    ui::Registry::reset();
    parts_usage::registerWindows();
}

parts_usage::Form14 &shown()
{
    ui::Registry::show(kName);
    QCoreApplication::processEvents();
    return ui::form<parts_usage::Form14>();
}

// The window loaded on the whole unit list: its pickers' lists, the unit grid with its
// count, and the window shown and painted.
void BM_Form14Open(benchmark::State &state)
{
    startWindows();
    for (auto _ : state) {
        auto &f = shown();
        if (f.DataGrid1->rowCount() != kUnits || f.DataCombo1->count() != kFamilies)
            state.SkipWithError("the window did not list the units");
        state.PauseTiming();
        ui::Registry::unload(kName);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    ui::Registry::reset();
}
BENCHMARK(BM_Form14Open)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();

// A unit chosen with the mouse after an intervention was loaded: the entry emptied, the
// unit's interventions listed and painted; each round chooses another unit.
void BM_Form14UnitChoice(benchmark::State &state)
{
    startWindows();
    auto &f = shown();
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.DataGrid2->clickCell(0, 8);
        row = (row + 7919) % kUnits;
        state.ResumeTiming();
        f.DataGrid1->clickCell(row, 1);
        QCoreApplication::processEvents();
        if (f.DataGrid2->rowCount() != kRecordsPerUnit)
            state.SkipWithError("the unit's interventions were not listed");
    }
    ui::Registry::unload(kName);
    ui::Registry::reset();
}
BENCHMARK(BM_Form14UnitChoice)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();

// An intervention of the chosen unit loaded into the entry with every picker's look-ups;
// each round chooses another unit first, untimed.
void BM_Form14RecordChoice(benchmark::State &state)
{
    startWindows();
    auto &f = shown();
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        row = (row + 7919) % kUnits;
        f.DataGrid1->clickCell(row, 1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        f.DataGrid2->clickCell(row % kRecordsPerUnit, 8);
        QCoreApplication::processEvents();
        if (f.txtID->text().isEmpty() || f.Txt_ID_NUM->text().isEmpty())
            state.SkipWithError("the intervention was not loaded");
    }
    ui::Registry::unload(kName);
    ui::Registry::reset();
}
BENCHMARK(BM_Form14RecordChoice)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();

// One key release in a search box: the entry emptied, the matching units found (through
// the work table for a family or a description) and listed with their count. The box
// holds all but the last letter, typed untimed.
struct Search
{
    const char *box;
    const char *typed;
    Qt::Key last;
};
const Search kSearches[] = {
    {"Txt_Search_Ric", "Famiglia 0", Qt::Key_7}, // 1,200 units through the work table
    {"Txt_Search_Desc", "Ricambio 12", Qt::Key_3}, // a few items anywhere in 60,000 rows
    {"Txt_Search_Destin", "Pomp", Qt::Key_A}, // 12,000 units
    {"Txt_Search_Mod_Macc", "PRE-", Qt::Key_1}, // 111 models from their start
};

void BM_Form14Search(benchmark::State &state)
{
    const Search &search = kSearches[state.range(0)];
    startWindows();
    auto &f = shown();
    auto *box = f.findChild<ui::TextBox *>(QString::fromLatin1(search.box));
    for (auto _ : state) {
        state.PauseTiming();
        f.DataGrid1->clickCell(0, 1);
        f.DataGrid2->clickCell(0, 8);
        box->setText(QString::fromLatin1(search.typed));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const QString letter = QKeySequence(search.last).toString().toLower();
        QKeyEvent press(QEvent::KeyPress, search.last, Qt::NoModifier, letter);
        QKeyEvent release(QEvent::KeyRelease, search.last, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(box, &press);
        QCoreApplication::sendEvent(box, &release);
        QCoreApplication::processEvents();
        if (f.DataGrid1->rowCount() == 0 || !f.txtID->text().isEmpty())
            state.SkipWithError("the search found no unit or left the entry");
    }
    state.SetLabel(search.box);
    ui::Registry::unload(kName);
    ui::Registry::reset();
}
BENCHMARK(BM_Form14Search)
    ->DenseRange(0, int(std::size(kSearches)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    char heading[120];
    std::snprintf(heading, sizeof heading,
        "%d units with %d interventions, %d models, %d stock items", kUnits,
        kUnits * kRecordsPerUnit, kModels, kItems);
    benchsupport::TargetReporter reporter(heading,
        {
            {"BM_Form14Open", "Form14 opening on every unit", 200},
            {"BM_Form14UnitChoice", "Form14 unit choice after a loaded record", 10},
            {"BM_Form14RecordChoice", "Form14 intervention loaded into the entry", 10},
            {"BM_Form14Search/0", "Form14 family search, one key", 100},
            {"BM_Form14Search/1", "Form14 description search, one key", 100},
            {"BM_Form14Search/2", "Form14 destination search, one key", 100},
            {"BM_Form14Search/3", "Form14 model search, one key", 100},
        });
    return benchsupport::runOnPlant(argc, argv, seed, reporter);
}
