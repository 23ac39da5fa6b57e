#pragma once

// Rows, set-up and readings the tests of the parts-used windows share: the registry's
// models and units, the catalogue's families and items, the schedule, the causes and the
// interventions themselves, each seeded in a line.
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <app_shell/startup.h>
#include <app_shell/windows.h>
#include <app_shell/workarea.h>
#include <parts_usage/form14.h>
#include <parts_usage/windows.h>
#include <ui/datacontrols.h>
#include <ui/geometry.h>

#include <QtTest>

#include <memory>

namespace partsusagesupport {

inline const QDate kToday(2016, 3, 5);

// A fresh program folder with "today" set, the stand-in main window and the windows of
// the parts used on machines; everything is undone when it goes.
class PartsUsageFixture
{
public:
    explicit PartsUsageFixture(const QDate &today = kToday)
        : folder(std::make_unique<testsupport::ProgramFolder>())
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        ado::clock::set(QDateTime(today, QTime(9, 0)));
        uisupport::registerStandInMain();
        parts_usage::registerWindows();
    }
    ~PartsUsageFixture()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        ado::clock::reset();
        folder.reset();
    }
    std::unique_ptr<testsupport::ProgramFolder> folder;
};

// The same with the program's own main window on a 1024 x 768 screen, whose end of the
// program ends nothing: for what the menu and the main window's timers do.
class MainWindowFixture
{
public:
    explicit MainWindowFixture(const QDate &today = kToday)
        : folder(std::make_unique<testsupport::ProgramFolder>())
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        ado::clock::set(QDateTime(today, QTime(9, 0)));
        ui::screen::setSize(15360, 11520);
        app_shell::setProgramEnd([] {});
        app_shell::registerWindows();
        parts_usage::registerWindows();
    }
    ~MainWindowFixture()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        app_shell::setProgramEnd(nullptr);
        ui::screen::reset();
        ado::clock::reset();
        folder.reset();
    }
    std::unique_ptr<testsupport::ProgramFolder> folder;
};

inline int lastKey(const char *table, const char *key)
{
    return testsupport::scalar(QStringLiteral("SELECT max(%1) FROM %2")
                                   .arg(QString::fromLatin1(key), QString::fromLatin1(table)))
        .toInt();
}

inline int addModel(
    const QString &machine, const QString &model, const QString &state = QStringLiteral("Attuale"))
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Macchina (Macchina, Modello, Stato) VALUES (?, ?, ?)"),
        {machine, model, state});
    return lastKey("Tbl_Macchina", "ID_MODELLO");
}

inline int addUnit(int model, const QString &number)
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) VALUES (?, ?)"),
        {number, model});
    return lastKey("Tbl_Numerazione", "ID_NUM");
}

inline int addFamily(const QString &name)
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Ricambi (Ricambi, Unita_Misura) VALUES (?, 'pz')"), {name});
    return lastKey("Tbl_Ricambi", "ID_Ricambi");
}

// A stock item of the family, with its stock and minimum.
inline int addItem(int family, const QString &description, int stock = 10, int minimum = 2)
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Descrizione_Ricambi (ID_Ricambi, Ricambi, Descrizione, "
                       "Codice, Costo, Giacenza, Scorta) SELECT ID_Ricambi, Ricambi, ?, 'C-1', "
                       "12.5, ?, ? FROM Tbl_Ricambi WHERE ID_Ricambi = ?"),
        {description, stock, minimum, family});
    return lastKey("Tbl_Descrizione_Ricambi", "ID_DESCRIZIONE_RICAMBI");
}

inline int addCause(const QString &cause)
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Causa_Intervento (Causa_Interv) VALUES (?)"), {cause});
    return lastKey("Tbl_Causa_Intervento", "ID_CAUSA");
}

// A schedule row of a unit, its names copied as a save does, every `weeks` weeks.
inline int addScheduleRow(int model, int unit, int weeks, const QDate &last, const QDate &next)
{
    testsupport::exec(
        QStringLiteral(
            "INSERT INTO Tbl_Velkora (ID_MODELLO, Macchina, Modello, ID_NUM, Numerazione, "
            "ID_VELK_TIPO, Manutenzione_Tipo, Frequenza_Sett, Ultima, Prossima, Tempo_Minuti) "
            "SELECT m.ID_MODELLO, m.Macchina, m.Modello, n.ID_NUM, n.Numerazione, 3, 'Mensile', "
            "?, ?, ?, 30 FROM Tbl_Macchina m, Tbl_Numerazione n WHERE m.ID_MODELLO = ? AND "
            "n.ID_NUM = ?"),
        {weeks, last, next, model, unit});
    return lastKey("Tbl_Velkora", "ID");
}

// An intervention as a save writes it: keys, and the names copied from the registry and
// the catalogue. A cause of 0 leaves the record without one; a number given replaces the
// unit's own copy (a unit renumbered later).
struct Intervention
{
    int model = 0;
    int unit = 0;
    int item = 0;
    int cause = 0;
    int quantity = 1;
    QString destination = QStringLiteral("Motore");
    QDate day = kToday;
    QString number;
};

inline int addIntervention(const Intervention &i)
{
    testsupport::exec(
        QStringLiteral(
            "INSERT INTO Tbl_Ricerca (Data, ID_MODELLO, Macchina, Modello, ID_NUM, Numerazione, "
            "ID_DESCRIZIONE_RICAMBI, Descrizione, ID_RICAMBI, Ricambi, Quantita, Destinazione, "
            "ID_CAUSA) SELECT ?, m.ID_MODELLO, m.Macchina, m.Modello, ?, "
            "CASE WHEN ? = '' THEN (SELECT Numerazione FROM Tbl_Numerazione WHERE ID_NUM = ?) "
            "ELSE ? END, d.ID_DESCRIZIONE_RICAMBI, d.Descrizione, d.ID_Ricambi, d.Ricambi, ?, ?, "
            "? FROM Tbl_Macchina m, Tbl_Descrizione_Ricambi d WHERE m.ID_MODELLO = ? AND "
            "d.ID_DESCRIZIONE_RICAMBI = ?"),
        {i.day, i.unit, i.number, i.unit, i.number, i.quantity, i.destination,
            i.cause ? QVariant(i.cause) : QVariant(), i.model, i.item});
    return lastKey("Tbl_Ricerca", "ID");
}

inline parts_usage::Form14 &openForm14()
{
    app_shell::ShowInWorkArea(QString::fromLatin1(parts_usage::Form14::Name));
    return ui::form<parts_usage::Form14>();
}

// Every cell, as shown, of the grid's column that bears the caption.
inline QStringList gridColumn(ui::DataGrid *grid, const QString &caption)
{
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->column(c).caption != caption)
            continue;
        const ado::Recordset rs = grid->recordset();
        for (int r = 0; r < rs.recordCount(); ++r)
            cells << ado::displayText(rs.valueAt(r, c));
        return cells;
    }
    return cells;
}

// The grid's row whose cell under the caption shows that text; -1 when none does.
inline int gridRow(ui::DataGrid *grid, const QString &caption, const QString &text)
{
    return int(gridColumn(grid, caption).indexOf(text));
}

inline QStringList comboList(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

inline QStringList listed(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Chooses a unit in the unit grid by its key, as a click on its row does.
inline void chooseUnit(parts_usage::Form14 &f, int unit)
{
    const int row = gridRow(f.DataGrid1, QStringLiteral("ID_NUMER0"), QString::number(unit));
    QVERIFY(row >= 0);
    f.DataGrid1->clickCell(row, 1);
}

// Chooses one of the unit's interventions in the record grid by its key.
inline void chooseRecord(parts_usage::Form14 &f, int record)
{
    const int row = gridRow(f.DataGrid2, QStringLiteral("ID"), QString::number(record));
    QVERIFY(row >= 0);
    f.DataGrid2->clickCell(row, 8);
}

// Types over a box's whole text, as a user who selects it first does.
inline void typeOver(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

inline QStringList captions(ui::DataGrid *grid)
{
    QStringList list;
    for (int c = 0; c < grid->columnCount(); ++c)
        list << grid->column(c).caption;
    return list;
}

} // namespace partsusagesupport
