// Figures of the statistics window over a plant's years of interventions: 100,000
// interventions on 20,000 units of 2,000 models, with 20 causes and one intervention in ten
// without a cause. Opens the window (its counts per unit and cause), ranks the units and
// filters by a cause; then prints each figure beside its target.
#include "benchsupport.h"

#include <ado/connection.h>
#include <ado/layer.h>
#include <parts_usage/form11.h>
#include <parts_usage/windows.h>
#include <ui/window.h>

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kModels = 2000;
constexpr int kUnitsPerModel = 10;
constexpr int kUnits = kModels * kUnitsPerModel;
constexpr int kPerUnit = 5;
constexpr int kInterventions = kUnits * kPerUnit;
constexpr int kCauses = 20;
// Medians of a few repetitions of a set number of rounds: the library would otherwise run a
// figure again and again to find how many rounds fill its minimum time, each run opening the
// window anew.
constexpr int kRepetitions = 5;

const QStringList kMachines = {QStringLiteral("Pressa"), QStringLiteral("Tornio parallelo"),
    QStringLiteral("Fresatrice"), QStringLiteral("Saldatrice"), QStringLiteral("Macchina caffè"),
    QStringLiteral("Unità idraulica"), QStringLiteral("Compressore")};
const QStringList kFamilies = {QStringLiteral("Cuscinetti"), QStringLiteral("Cinghie"),
    QStringLiteral("Filtri"), QStringLiteral("Guarnizioni"), QStringLiteral("Elettrovalvole")};

void seed()
{
    benchsupport::createDatabase();
    ado::Connection c;
    ado::Transaction tx;
    for (int k = 1; k <= kCauses; ++k)
        c.execute(QStringLiteral("INSERT INTO Tbl_Causa_Intervento (ID_CAUSA, Causa_Interv) "
                                 "VALUES (?, ?)"),
            {k, QStringLiteral("Causa %1").arg(k, 2, 10, QLatin1Char('0'))});
    const QDate base(2016, 1, 4);
    int n = 0;
    for (int u = 1; u <= kUnits; ++u) {
        const int model = (u - 1) / kUnitsPerModel + 1;
        const QString machine = kMachines.at(model % kMachines.size());
        const QString modelName = machine.left(3).toUpper()
            + QStringLiteral("-%1").arg(model * 7919 % 10000, 4, 10, QLatin1Char('0'));
        const QString number = QString::number((u - 1) % kUnitsPerModel + 1);
        for (int r = 0; r < kPerUnit; ++r, ++n) {
            const int item = n * 31 % 500 + 1;
            const QVariant cause
                = n % 10 == 0 ? QVariant() : QVariant((n * 7 + n / 10) % kCauses + 1);
            c.execute(QStringLiteral(
                          "INSERT INTO Tbl_Ricerca (Data, ID_MODELLO, Macchina, Modello, ID_NUM, "
                          "Numerazione, ID_DESCRIZIONE_RICAMBI, Descrizione, ID_RICAMBI, "
                          "Ricambi, Quantita, Destinazione, ID_CAUSA) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {base.addDays(n * 37 % 3000).toString(Qt::ISODate), model, machine, modelName, u,
                    number, item, QStringLiteral("Articolo %1").arg(item), item % 5 + 1,
                    kFamilies.at(item % 5), 1 + n % 4, QStringLiteral("Posizione %1").arg(n % 40),
                    cause});
        }
    }
}

parts_usage::Form11 &open()
{
    parts_usage::showStatistics();
    QCoreApplication::processEvents();
    return ui::form<parts_usage::Form11>();
}

// The window loaded and shown: the cause list and the counts per unit and cause.
void BM_Form11Open(benchmark::State &state)
{
    benchsupport::startWithHandleOpen();
    ui::Registry::reset();
    parts_usage::registerWindows();
    for (auto _ : state) {
        auto &f = open();
        if (f.DataGrid1->rowCount() == 0) {
            state.SkipWithError("no counts");
            break;
        }
        ui::Registry::unload(QString::fromLatin1(parts_usage::Form11::Name));
        QCoreApplication::processEvents();
    }
    ui::Registry::reset();
}
FIGURE(BM_Form11Open)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(kRepetitions);

// "Macchine con più Interventi" on the open window.
void BM_Form11Ranking(benchmark::State &state)
{
    benchsupport::startWithHandleOpen();
    ui::Registry::reset();
    parts_usage::registerWindows();
    auto &f = open();
    for (auto _ : state) {
        f.Cmd_Interventi_Macch->click();
        if (f.DataGrid1->rowCount() != kUnits) {
            state.SkipWithError("wrong unit count");
            break;
        }
    }
    ui::Registry::unload(QString::fromLatin1(parts_usage::Form11::Name));
    ui::Registry::reset();
}
FIGURE(BM_Form11Ranking)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRepetitions);

// A cause chosen in the cause combo: its counts and the parts ranked for it.
void BM_Form11CauseFilter(benchmark::State &state)
{
    benchsupport::startWithHandleOpen();
    ui::Registry::reset();
    parts_usage::registerWindows();
    auto &f = open();
    int k = 0;
    for (auto _ : state) {
        k = k % kCauses + 1;
        f.DataCombo7->setText(QStringLiteral("Causa %1").arg(k, 2, 10, QLatin1Char('0')));
        if (f.DataGrid1->rowCount() == 0) {
            state.SkipWithError("no counts");
            break;
        }
    }
    ui::Registry::unload(QString::fromLatin1(parts_usage::Form11::Name));
    ui::Registry::reset();
}
FIGURE(BM_Form11CauseFilter)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(kRepetitions);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    char heading[120];
    std::snprintf(heading, sizeof heading, "%d interventions, %d units, %d models, %d causes",
        kInterventions, kUnits, kModels, kCauses);
    benchsupport::TargetReporter reporter(heading,
        {
            {"BM_Form11Open", "Form11 opening (counts per unit and cause)", 1000},
            {"BM_Form11Ranking", "Form11 ranking of the units", 1000},
            {"BM_Form11CauseFilter", "Form11 one cause chosen", 500},
        });
    return benchsupport::runOnPlant(argc, argv, seed, reporter);
}
