// Shows the departments and machine models windows over a small plant and saves a picture of
// each, for a look under Xvfb: plant_registry_screens <output folder>. Not a test.
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <plant_registry/form4.h>
#include <plant_registry/form5.h>
#include <plant_registry/windows.h>

#include <QApplication>
#include <QDir>

using testsupport::exec;
using testsupport::scalar;

namespace {

int addDepartment(const QString &name)
{
    exec(QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES (?)"), {name});
    return scalar(QStringLiteral("SELECT max(ID_Reparto) FROM Tbl_Reparto")).toInt();
}

int addModel(const QStringList &v, int department)
{
    exec(QStringLiteral("INSERT INTO Tbl_Macchina (Macchina, Modello, Stato, ID_REPARTO, REPARTO, "
                        "Anno, Costruttore) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {v[0], v[1], v[2], department, v[3], v[4], v[5]});
    return scalar(QStringLiteral("SELECT max(ID_MODELLO) FROM Tbl_Macchina")).toInt();
}

void addUnits(int model, int count)
{
    for (int i = 1; i <= count; ++i)
        exec(QStringLiteral("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) VALUES (?, ?)"),
            {QString::number(i), model});
}

void seed()
{
    const int officina = addDepartment(QStringLiteral("OFFICINA MECCANICA"));
    const int presse = addDepartment(QStringLiteral("PRESSE"));
    const int magazzino = addDepartment(QStringLiteral("MAGAZZINO"));
    addDepartment(QStringLiteral("L'ATTREZZERIA"));
    const QString o = QStringLiteral("OFFICINA MECCANICA");
    addUnits(addModel({QStringLiteral("TORNIO"), QStringLiteral("T 200 PARALLELO"),
                          QStringLiteral("Attuale"), o, QStringLiteral("1998"),
                          QStringLiteral("Rossi S.p.A.")},
                 officina),
        3);
    const int fresa = addModel(
        {QStringLiteral("FRESA"), QStringLiteral("F'100 VERTICALE"), QStringLiteral("Attuale"), o,
            QStringLiteral("2001"), QStringLiteral("Bianchi")},
        officina);
    addUnits(fresa, 2);
    exec(
        QStringLiteral("INSERT INTO Tbl_Proc_General (ID_MODELLO, Num, Titolo) VALUES (?, 1, 'x')"),
        {fresa});
    addUnits(addModel({QStringLiteral("TRAPANO A COLONNA"), QStringLiteral("TC 32"),
                          QStringLiteral("Superata"), o, QStringLiteral("1985"),
                          QStringLiteral("Verdi")},
                 officina),
        1);
    addUnits(addModel({QStringLiteral("PRESSA"), QStringLiteral("PI 250 IDRAULICA"),
                          QStringLiteral("Attuale"), QStringLiteral("PRESSE"),
                          QStringLiteral("2010"), QStringLiteral("Verdi")},
                 presse),
        4);
    addUnits(addModel({QStringLiteral("MULETTO"), QStringLiteral("ML 3 ELETTRICO"),
                          QStringLiteral("Attuale"), QStringLiteral("MAGAZZINO"),
                          QStringLiteral("2015"), QStringLiteral("Neri")},
                 magazzino),
        2);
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
    uisupport::registerStandInMain();
    plant_registry::registerWindows();
    ui::Registry::show(QStringLiteral("frmMain"));

    app_shell::ShowInWorkArea(QStringLiteral("Form4"));
    auto &f4 = ui::form<plant_registry::Form4>();
    f4.List1->setCurrentRow(2);
    QApplication::processEvents();
    f4.grab().save(QDir(out).filePath(QStringLiteral("form4.png")));
    app_shell::UnloadChildWindows();

    app_shell::ShowInWorkArea(QStringLiteral("Form5"));
    auto &f5 = ui::form<plant_registry::Form5>();
    f5.DataGrid1->clickCell(0, 1);
    f5.DataGrid1->setFocus();
    QApplication::processEvents();
    f5.grab().save(QDir(out).filePath(QStringLiteral("form5.png")));
    app_shell::UnloadChildWindows();
    return 0;
}
