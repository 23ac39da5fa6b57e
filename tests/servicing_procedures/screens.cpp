// Shows the general-procedures window over a small plant and saves a picture of it, for a
// look under Xvfb: servicing_procedures_screens <output folder>. Not a test.
#include "proceduressupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <servicing_procedures/form9.h>
#include <servicing_procedures/windows.h>

#include <QApplication>
#include <QDir>

using namespace proceduressupport;

namespace {

void seed()
{
    struct Row
    {
        const char *machine;
        const char *model;
    };
    const Row rows[] = {{"TORNIO", "T 200 PARALLELO"}, {"FRESA", "F'100 VERTICALE"},
        {"PRESSA", "PI 250 IDRAULICA"}, {"TRAPANO A COLONNA", "TC 32"},
        {"MULETTO", "ML 3 ELETTRICO"}};
    QList<int> models;
    for (const Row &r : rows) {
        const int model = addModel(QString::fromUtf8(r.machine), QString::fromUtf8(r.model));
        registerModel(model, QString::fromUtf8(r.machine), QString::fromUtf8(r.model));
        models << model;
    }
    const int lathe = models.first();
    addProcedure(lathe, 1, QStringLiteral("Pulizia generale"),
        QStringLiteral("Rimuovere trucioli e residui dal bancale e dalle guide.\n"
                       "Pulire il carro e la contropunta."));
    addProcedure(lathe, 2, QStringLiteral("Lubrificazione guide"),
        QStringLiteral("Controllare il livello dell'olio e lubrificare le guide."));
    addProcedure(lathe, 3, QStringLiteral("Controllo mandrino"),
        QStringLiteral("Verificare il serraggio delle griffe e il gioco del mandrino."));
    addProcedure(lathe, 4, QStringLiteral("Cinghie"),
        QStringLiteral("Verificare tensione e usura delle cinghie di trasmissione."));
    addProcedure(models.at(2), 1, QStringLiteral("Circuito idraulico"),
        QStringLiteral("Controllare perdite e pressione."));
    addWeeklyMinutes(1250.0);
    addWeeklyMinutes(1450.5);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    qputenv("VELKORA_DB_PASSWORD", "");
    testsupport::ProgramFolder folder;
    seed();
    registerStandIns();
    servicing_procedures::registerWindows();
    ui::Registry::show(QStringLiteral("frmMain"));

    app_shell::ShowInWorkArea(QStringLiteral("Form9"));
    auto &f = ui::form<servicing_procedures::Form9>();
    f.DataGrid2->clickCell(3, 1);
    f.DataGrid1->clickCell(1, 4);
    f.DataGrid1->setFocus();
    QApplication::processEvents();
    f.grab().save(QDir(out).filePath(QStringLiteral("form9.png")));
    app_shell::UnloadChildWindows();
    return 0;
}
