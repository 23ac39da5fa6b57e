#pragma once

// Interventions, causes and the window surroundings the statistics and parts reports tests
// share.
#include "testsupport.h"
#include "uisupport.h"

#include <ado/recordset.h>
#include <ado/values.h>
#include <app_shell/workarea.h>
#include <parts_usage/form11.h>
#include <parts_usage/windows.h>
#include <report/report.h>
#include <ui/datacontrols.h>
#include <ui/geometry.h>
#include <ui/msgbox.h>
#include <ui/window.h>

#include <memory>

namespace statssupport {

// A fresh program folder with "today" set, the stand-in main window, the statistics window
// registered, previews built but not shown and a scripted prompt; everything is unloaded and
// undone when it goes.
class StatsFixture
{
public:
    explicit StatsFixture(const QDate &today = QDate(2024, 5, 20))
        : prompt(std::make_shared<ui::ScriptedPrompt>())
    {
        ui::Registry::reset();
        uisupport::registerStandInMain();
        parts_usage::registerWindows();
        report::setPreviewsVisible(false);
        ui::screen::setSize(15360, 11520);
        ado::clock::set(QDateTime(today, QTime(9, 30, 15)));
        ui::setPrompt(prompt);
    }
    ~StatsFixture()
    {
        report::unloadAll();
        ui::Registry::unloadAll();
        uisupport::flushDeletes();
        ui::Registry::reset();
        ui::setPrompt(nullptr);
        ui::screen::reset();
        ado::clock::reset();
    }
    testsupport::ProgramFolder folder;
    std::shared_ptr<ui::ScriptedPrompt> prompt;
};

inline int addCause(const QString &text)
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Causa_Intervento (Causa_Interv) VALUES (?)"), {text});
    return testsupport::scalar(QStringLiteral("SELECT max(ID_CAUSA) FROM Tbl_Causa_Intervento"))
        .toInt();
}

// One intervention row; what a test leaves out takes these values.
struct Intervention
{
    QDate date = QDate(2024, 3, 10);
    QString machine = QStringLiteral("Pressa");
    QString model = QStringLiteral("P200");
    int modelKey = 1;
    int unit = 1;
    QString number = QStringLiteral("1");
    QString family = QStringLiteral("Cuscinetti");
    int familyKey = 1;
    QString description = QStringLiteral("6204 ZZ");
    int item = 1;
    int quantity = 1;
    QVariant destination = QStringLiteral("Albero motore");
    QVariant cause; // the key of a cause, or Null
};

inline int addIntervention(const Intervention &i)
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Ricerca (Data, ID_MODELLO, Macchina, Modello, ID_NUM, "
                       "Numerazione, ID_DESCRIZIONE_RICAMBI, Descrizione, ID_RICAMBI, Ricambi, "
                       "Quantita, Destinazione, ID_CAUSA) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {i.date.toString(Qt::ISODate), i.modelKey, i.machine, i.model, i.unit, i.number, i.item,
            i.description, i.familyKey, i.family, i.quantity, i.destination, i.cause});
    return testsupport::scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Ricerca")).toInt();
}

// A schedule row of a unit with the date of its last servicing.
inline void addServicing(const Intervention &unit, const QString &type, const QDate &last)
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Velkora (ID_MODELLO, Macchina, Modello, ID_NUM, "
                       "Numerazione, Manutenzione_Tipo, Frequenza_Sett, Ultima, Prossima) "
                       "VALUES (?, ?, ?, ?, ?, ?, 4, ?, ?)"),
        {unit.modelKey, unit.machine, unit.model, unit.unit, unit.number, type,
            last.toString(Qt::ISODate), last.addDays(28).toString(Qt::ISODate)});
}

// "Statistiche": the statistics window in the work area.
inline parts_usage::Form11 &openStatistics()
{
    parts_usage::showStatistics();
    return ui::form<parts_usage::Form11>();
}

// Every row of a grid, its visible cells as shown joined by "|".
inline QStringList gridRows(const ui::DataGrid *grid)
{
    QStringList rows;
    const ado::Recordset rs = grid->recordset();
    if (!rs.isOpen())
        return rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.fieldCount(); ++c)
            if (const_cast<ui::DataGrid *>(grid)->column(c).visible)
                cells << ado::displayText(rs.valueAt(r, c));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Every cell of a grid's column, as shown, over all its rows.
inline QStringList gridColumn(const ui::DataGrid *grid, const QString &field)
{
    QStringList cells;
    const ado::Recordset rs = grid->recordset();
    if (!rs.isOpen())
        return cells;
    const int col = rs.fieldIndex(field);
    for (int r = 0; r < rs.recordCount(); ++r)
        cells << ado::displayText(rs.valueAt(r, col));
    return cells;
}

} // namespace statssupport
