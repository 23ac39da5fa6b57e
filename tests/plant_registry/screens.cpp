// Shows the departments, machine models, unit numbering and servicing staff windows over a
// small plant and saves a picture of each, for a look under Xvfb:
// plant_registry_screens <output folder>. Not a test.
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <app_shell/workarea.h>
#include <plant_registry/form10.h>
#include <plant_registry/form18.h>
#include <plant_registry/form4.h>
#include <plant_registry/form5.h>
#include <plant_registry/windows.h>

#include <QApplication>
#include <QDir>

using testsupport::exec;
using testsupport::scalar;

namespace {

// Returns the new department's ID, read back as the largest ID_Reparto in the table.
int addDepartment(const QString &name)
{
    exec(QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES (?)"), {name});
    return scalar(QStringLiteral("SELECT max(ID_Reparto) FROM Tbl_Reparto")).toInt();
}

// `v` holds machine, model, state, department name, year and builder, and needs all six entries;
// the department ID is bound between the state and the name, following the column list. Returns
// the new ID_MODELLO, read back as the largest in the table.
int addModel(const QStringList &v, int department)
{
    exec(QStringLiteral("INSERT INTO Tbl_Macchina (Macchina, Modello, Stato, ID_REPARTO, REPARTO, "
                        "Anno, Costruttore) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {v[0], v[1], v[2], department, v[3], v[4], v[5]});
    return scalar(QStringLiteral("SELECT max(ID_MODELLO) FROM Tbl_Macchina")).toInt();
}

// Numbers the units of a model as text "1" up to `count`; nothing is added when `count` is zero or
// less.
void addUnits(int model, int count)
{
    for (int i = 1; i <= count; ++i)
        exec(QStringLiteral("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) VALUES (?, ?)"),
            {QString::number(i), model});
}

// Four departments, the last with an apostrophe in its name and no models, and five models with 3,
// 2, 1, 4 and 2 units.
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
    // Only FRESA gets a row in Tbl_Proc_General, numbered 1.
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

// Five staff members; the one shown has jobs on the schedule, the last one in the frame.
void seedStaff()
{
    // Dates are written day/month/year and are converted by ado::asDate when bound.
    const struct
    {
        const char *name, *qualification, *birth, *start;
    } staff[] = {{"BIANCHI ANNA", "Meccanico", "04/07/1985", "01/09/2012"},
        {"D'AMICO PAOLO", "Saldatore", "22/10/1990", "03/05/2015"},
        {"NERI GIULIA", "Elettricista", "09/09/1988", "10/01/2011"},
        {"ROSSI MARIO", "Elettricista", "31/12/1980", "15/06/2010"},
        {"VERDI LUCA", "Manutentore meccanico", "12/03/1975", "01/02/1999"}};
    // Every member is of type 'Interno', with Fine_Rapp set to 0.
    for (const auto &m : staff)
        exec(QStringLiteral("INSERT INTO Tbl_Operatore (Operatore, Qualifica, Data_Nascita, Tipo, "
                            "Inizio_Rapp, Fine_Rapp) VALUES (?, ?, ?, 'Interno', ?, 0)"),
            {QString::fromUtf8(m.name), QString::fromUtf8(m.qualification),
                ado::asDate(QString::fromLatin1(m.birth)),
                ado::asDate(QString::fromLatin1(m.start))});
    // ROSSI MARIO's ID is read back after the inserts and bound unchanged into each of his jobs.
    const QVariant rossi = scalar(
        QStringLiteral("SELECT ID_OPERATORE FROM Tbl_Operatore WHERE Operatore = 'ROSSI MARIO'"));
    // Jobs name their model and unit by text, not by ID: these match the T 200 PARALLELO unit 1
    // and the PI 250 IDRAULICA unit 2 made by seed().
    const char *const jobs[][4] = {{"T 200 PARALLELO", "1", "Settimanale", "03/02/2016"},
        {"PI 250 IDRAULICA", "2", "Mensile", "20/11/2016"}};
    for (const auto &j : jobs)
        exec(QStringLiteral("INSERT INTO Tbl_Velkora (Modello, Numerazione, Manutenzione_Tipo, "
                            "Ultima, Operatore, ID_OPERATORE) VALUES (?, ?, ?, ?, "
                            "'ROSSI MARIO', ?)"),
            {QString::fromLatin1(j[0]), QString::fromLatin1(j[1]), QString::fromLatin1(j[2]),
                ado::asDate(QString::fromLatin1(j[3])), rossi});
}

} // namespace

// Saves form4.png, form5.png, form10.png and form18.png into the folder given, or into the current
// folder, one window at a time.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    qputenv("VELKORA_DB_PASSWORD", "");
    testsupport::ProgramFolder folder;
    // The clock is fixed, so that contents which depend on the day come out the same on every run.
    ado::clock::set(QDateTime(QDate(2016, 12, 5), QTime(9, 0)));
    // The plant is seeded before the windows are registered and shown.
    seed();
    uisupport::registerStandInMain();
    plant_registry::registerWindows();
    ui::Registry::show(QStringLiteral("frmMain"));

    app_shell::ShowInWorkArea(QStringLiteral("Form4"));
    auto &f4 = ui::form<plant_registry::Form4>();
    // Events are processed after each selection or click, so that the window reacts and repaints
    // before it is grabbed.
    f4.List1->setCurrentRow(2);
    QApplication::processEvents();
    f4.grab().save(QDir(out).filePath(QStringLiteral("form4.png")));
    // Each window is unloaded before the next one is shown, so every picture holds a single
    // window.
    app_shell::UnloadChildWindows();

    app_shell::ShowInWorkArea(QStringLiteral("Form5"));
    auto &f5 = ui::form<plant_registry::Form5>();
    // Clicks the cell in the first row and second column, then gives the grid focus so that it is
    // painted as focused.
    f5.DataGrid1->clickCell(0, 1);
    f5.DataGrid1->setFocus();
    QApplication::processEvents();
    f5.grab().save(QDir(out).filePath(QStringLiteral("form5.png")));
    app_shell::UnloadChildWindows();

    app_shell::ShowInWorkArea(QStringLiteral("Form10"));
    auto &f10 = ui::form<plant_registry::Form10>();
    // Events run between the two selections, so that the choice in List1 is handled before the
    // first row of List2 is picked.
    f10.List1->setCurrentRow(4);
    QApplication::processEvents();
    f10.List2->setCurrentRow(0);
    QApplication::processEvents();
    f10.grab().save(QDir(out).filePath(QStringLiteral("form10.png")));
    app_shell::UnloadChildWindows();

    // Staff are added only now, so the three earlier windows are shown without them.
    seedStaff();
    app_shell::ShowInWorkArea(QStringLiteral("Form18"));
    auto &f18 = ui::form<plant_registry::Form18>();
    // Clicks the second column of the fourth row.
    f18.DataGrid1->clickCell(3, 1);
    f18.DataGrid1->setFocus();
    QApplication::processEvents();
    f18.grab().save(QDir(out).filePath(QStringLiteral("form18.png")));
    app_shell::UnloadChildWindows();
    // Ends without entering the event loop; the processEvents() calls above are the only event
    // handling.
    return 0;
}
