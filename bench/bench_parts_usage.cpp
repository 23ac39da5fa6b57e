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
#include <QSet>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kModels = 2000;
constexpr int kUnitsPerModel = 10;
constexpr int kUnits = kModels * kUnitsPerModel;
constexpr int kRecordsPerUnit = 3;
constexpr int kFamilies = 50;
constexpr int kItems = 2000;
// Medians of a few repetitions of a set number of rounds: the library would otherwise run a
// figure again and again to find how many rounds fill its minimum time, each run opening the
// window anew.
constexpr int kRepetitions = 5;
constexpr int kSearchRepetitions = 3;

const QStringList kMachines = {QStringLiteral("Pressa"), QStringLiteral("Tornio parallelo"),
    QStringLiteral("Fresatrice"), QStringLiteral("Saldatrice"), QStringLiteral("Levigatrice"),
    QStringLiteral("Compressore"), QStringLiteral("Piegatrice"), QStringLiteral("Cesoia"),
    QStringLiteral("Trapano a colonna"), QStringLiteral("Macchina caffè")};
const QStringList kDestinations = {QStringLiteral("Motore"), QStringLiteral("Pompa"),
    QStringLiteral("Quadro elettrico"), QStringLiteral("Telaio"), QStringLiteral("Mandrino")};

// The plant's interventions follow from a unit's number and the intervention's place
// among the unit's three, so that a search's expected units can be counted apart from the
// program.
QString familyName(int family)
{
    return QStringLiteral("Famiglia %1").arg(family, 2, 10, QLatin1Char('0'));
}

int familyOf(int item)
{
    return item % kFamilies + 1;
}

QString descriptionOf(int item)
{
    return QStringLiteral("Ricambio %1 tipo %2").arg(item).arg(item % 7);
}

int itemOf(int unit, int record)
{
    return (unit * 7 + record * 13) % kItems + 1;
}

QString destinationOf(int unit, int record)
{
    return kDestinations.at((unit + record) % kDestinations.size());
}

QString machineOf(int model)
{
    return kMachines.at(model % kMachines.size());
}

QString modelName(int model)
{
    return machineOf(model).left(3).toUpper() + QStringLiteral("-%1").arg(model);
}

void seed()
{
    benchsupport::createDatabase();
    ado::Connection c;
    ado::Transaction tx;
    for (int f = 1; f <= kFamilies; ++f)
        c.execute(QStringLiteral("INSERT INTO Tbl_Ricambi (ID_Ricambi, Ricambi, Unita_Misura) "
                                 "VALUES (?, ?, 'pz')"),
            {f, familyName(f)});
    for (int i = 1; i <= kItems; ++i) {
        const int f = familyOf(i);
        c.execute(QStringLiteral("INSERT INTO Tbl_Descrizione_Ricambi (ID_DESCRIZIONE_RICAMBI, "
                                 "ID_Ricambi, Ricambi, Descrizione, Codice, Costo, Giacenza, "
                                 "Scorta) VALUES (?, ?, ?, ?, ?, 10.5, ?, ?)"),
            {i, f, familyName(f), descriptionOf(i), QStringLiteral("C-%1").arg(i), 20 + i % 30,
                i % 10});
    }
    for (int k = 1; k <= 20; ++k)
        c.execute(QStringLiteral("INSERT INTO Tbl_Causa_Intervento (Causa_Interv) VALUES (?)"),
            {QStringLiteral("Causa %1").arg(k)});
    int unit = 0;
    for (int m = 1; m <= kModels; ++m) {
        const QString machine = machineOf(m);
        const QString model = modelName(m);
        c.execute(QStringLiteral("INSERT INTO Tbl_Macchina (ID_MODELLO, Macchina, Modello, Stato) "
                                 "VALUES (?, ?, ?, 'Attuale')"),
            {m, machine, model});
        for (int u = 1; u <= kUnitsPerModel; ++u) {
            ++unit;
            c.execute(QStringLiteral("INSERT INTO Tbl_Numerazione (ID_NUM, Numerazione, "
                                     "ID_MODELLO) VALUES (?, ?, ?)"),
                {unit, QString::number(u), m});
            for (int r = 0; r < kRecordsPerUnit; ++r) {
                const int item = itemOf(unit, r);
                const int f = familyOf(item);
                c.execute(
                    QStringLiteral("INSERT INTO Tbl_Ricerca (Data, ID_MODELLO, Macchina, Modello, "
                                   "ID_NUM, Numerazione, ID_DESCRIZIONE_RICAMBI, Descrizione, "
                                   "ID_RICAMBI, Ricambi, Quantita, Destinazione, ID_CAUSA) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {QDate(2025, 1, 1).addDays((unit + r * 40) % 365), m, machine, model, unit,
                        QString::number(u), item, descriptionOf(item), f, familyName(f), 1 + r,
                        destinationOf(unit, r), r % 20 + 1});
            }
        }
    }
}

const QString kName = QString::fromLatin1(parts_usage::Form14::Name);

void startWindows()
{
    benchsupport::startWithHandleOpen();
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
        if (f.DataGrid1->rowCount() != kUnits || f.DataCombo1->count() != kFamilies) {
            state.SkipWithError("the window did not list the units");
            break;
        }
        state.PauseTiming();
        ui::Registry::unload(kName);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    ui::Registry::reset();
}
FIGURE(BM_Form14Open)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRepetitions);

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
        if (f.DataGrid2->rowCount() != kRecordsPerUnit) {
            state.SkipWithError("the unit's interventions were not listed");
            break;
        }
    }
    ui::Registry::unload(kName);
    ui::Registry::reset();
}
FIGURE(BM_Form14UnitChoice)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(kRepetitions);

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
        if (f.txtID->text().isEmpty() || f.Txt_ID_NUM->text().isEmpty()) {
            state.SkipWithError("the intervention was not loaded");
            break;
        }
    }
    ui::Registry::unload(kName);
    ui::Registry::reset();
}
FIGURE(BM_Form14RecordChoice)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(kRepetitions);

// The last key of a search typed as a user types it: the entry emptied, the matching units
// found (through the work table for a family or a description) and listed with their
// count. Each round, untimed, a click in another search box empties this one, a click
// enters it, and all but the last letter are typed, each key searching as it does for the
// user; the last key is timed.
enum class Field { Family, Description, Destination, Model };

struct Search
{
    const char *box;
    const char *other; // the box clicked first, which empties this one
    const char *typed; // the whole text; its last letter is the key timed
    Field field;
};
const Search kSearches[] = {
    {"Txt_Search_Ric", "Txt_Search_Desc", "Famiglia 07", Field::Family}, // through the work table
    {"Txt_Search_Desc", "Txt_Search_Ric", "Ricambio 123", Field::Description}, // a few items
    {"Txt_Search_Destin", "Txt_Search_Mod_Macc", "Pompa", Field::Destination},
    {"Txt_Search_Mod_Macc", "Txt_Search_Destin", "PRE-1", Field::Model}, // models from their start
};

// The rows the unit grid lists for a search, counted from the plant's making: a unit once
// for a family, a description or a model, and once for each of its matching destinations.
int rowsListed(const Search &search)
{
    const QString typed = QString::fromLatin1(search.typed);
    int rows = 0;
    for (int unit = 1; unit <= kUnits; ++unit) {
        const int model = (unit - 1) / kUnitsPerModel + 1;
        if (search.field == Field::Model) {
            rows += modelName(model).startsWith(typed, Qt::CaseInsensitive);
            continue;
        }
        QSet<QString> found;
        for (int r = 0; r < kRecordsPerUnit; ++r) {
            const int item = itemOf(unit, r);
            const QString value = search.field == Field::Family ? familyName(familyOf(item))
                : search.field == Field::Description            ? descriptionOf(item)
                                                                : destinationOf(unit, r);
            if (value.contains(typed, Qt::CaseInsensitive))
                found.insert(value);
        }
        rows += search.field == Field::Destination ? int(found.size()) : !found.isEmpty();
    }
    return rows;
}

void BM_Form14Search(benchmark::State &state)
{
    const Search &search = kSearches[state.range(0)];
    const QString typed = QString::fromLatin1(search.typed);
    const int rows = rowsListed(search);
    startWindows();
    auto &f = shown();
    auto *box = f.findChild<ui::TextBox *>(QString::fromLatin1(search.box));
    auto *other = f.findChild<ui::TextBox *>(QString::fromLatin1(search.other));
    if (!box || !other) {
        state.SkipWithError("the window lacks the search box");
        return;
    }
    f.activateWindow();
    if (!QTest::qWaitForWindowActive(&f)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTest::mouseClick(other, Qt::LeftButton);
        QTest::mouseClick(box, Qt::LeftButton);
        if (!box->hasFocus() || !box->text().isEmpty()) {
            state.SkipWithError("the click did not enter the emptied box");
            break;
        }
        QTest::keyClicks(box, typed.chopped(1));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(box, typed.back().toLatin1());
        QCoreApplication::processEvents();
        if (box->text() != typed) {
            const std::string why = "the box holds \"" + box->text().toStdString() + "\"";
            state.SkipWithError(why.c_str());
            break;
        }
        if (f.DataGrid1->rowCount() != rows) {
            const std::string why = "the search listed " + std::to_string(f.DataGrid1->rowCount())
                + " units, not " + std::to_string(rows);
            state.SkipWithError(why.c_str());
            break;
        }
        if (!f.txtID->text().isEmpty()) {
            state.SkipWithError("the search left the entry filled");
            break;
        }
    }
    state.SetLabel(search.box);
    ui::Registry::unload(kName);
    ui::Registry::reset();
}
// The untimed keys search too, most of them through every intervention, so a round costs
// seconds: one timed key a repetition, and fewer repetitions, keep the program within its
// minute.
FIGURE(BM_Form14Search)
    ->DenseRange(0, int(std::size(kSearches)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kSearchRepetitions);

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
