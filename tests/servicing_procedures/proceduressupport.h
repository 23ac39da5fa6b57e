#pragma once

// Rows and stand-in windows the servicing-procedures window tests share.
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <app_shell/startup.h>
#include <app_shell/windows.h>
#include <app_shell/workarea.h>
#include <servicing_procedures/form13.h>
#include <servicing_procedures/form9.h>
#include <servicing_procedures/windows.h>
#include <ui/datacontrols.h>
#include <ui/geometry.h>

#include <QComboBox>

namespace proceduressupport {

// The main window with its workload line.
class MainWithWorkloadLine : public uisupport::StandInMain
{
public:
    MainWithWorkloadLine()
    {
        Label1 = new ui::Label(
            this, QStringLiteral("Label1"), QStringLiteral("Label1"), 0, 10260, 10335, 255);
    }
    ui::Label *Label1;
};

// The schedule window's hand-over boxes, until the schedule window exists.
class StandInForm7 : public ui::Window
{
public:
    static constexpr const char *Name = "Form7";
    StandInForm7()
        : ui::Window(QString::fromLatin1(Name))
    {
        ID_MOD = new ui::TextBox(this, QStringLiteral("ID_MOD"), 0, 0, 0, 0);
        ID_VELK = new ui::TextBox(this, QStringLiteral("ID_VELK"), 0, 0, 0, 0);
        DataCombo4 = new ui::DataCombo(this, QStringLiteral("DataCombo4"), 0, 0, 0, 0);
    }
    ui::TextBox *ID_MOD;
    ui::TextBox *ID_VELK;
    ui::DataCombo *DataCombo4;
};

inline void registerStandIns()
{
    ui::Registry::registerWindow(
        QStringLiteral("frmMain"), [] { return new MainWithWorkloadLine; });
    ui::Registry::registerWindow(QStringLiteral("Form7"), [] { return new StandInForm7; });
}

// A test's program folder and window registry: the subsystem's windows, with the stand-in
// main and schedule windows. Both go again when the fixture does.
class WindowFixture
{
public:
    WindowFixture()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        registerStandIns();
        servicing_procedures::registerWindows();
    }
    ~WindowFixture()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
    }

private:
    testsupport::ProgramFolder m_folder;
};

// The same with the program's own main window on a 1024 x 768 screen, whose end of the
// program ends nothing, and the schedule window the factory builds.
class MainWindowFixture
{
public:
    explicit MainWindowFixture(const ui::Registry::Factory &form7 = [] { return new StandInForm7; })
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        ui::screen::setSize(15360, 11520);
        app_shell::setProgramEnd([] {});
        app_shell::registerWindows();
        ui::Registry::registerWindow(QStringLiteral("Form7"), form7);
        servicing_procedures::registerWindows();
    }
    ~MainWindowFixture()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        app_shell::setProgramEnd(nullptr);
        ui::screen::reset();
    }

private:
    testsupport::ProgramFolder m_folder;
};

// The windows as a menu entry shows them.
inline servicing_procedures::Form9 &openForm9()
{
    app_shell::ShowInWorkArea(QString::fromLatin1(servicing_procedures::Form9::Name));
    return ui::form<servicing_procedures::Form9>();
}

inline servicing_procedures::Form13 &openForm13()
{
    app_shell::ShowInWorkArea(QString::fromLatin1(servicing_procedures::Form13::Name));
    return ui::form<servicing_procedures::Form13>();
}

// The general-procedures window shown again after a reload: the old one is discarded.
inline servicing_procedures::Form9 &reloadedForm9()
{
    uisupport::flushDeletes();
    return ui::form<servicing_procedures::Form9>();
}

inline StandInForm7 &standInForm7()
{
    return ui::form<StandInForm7>();
}

// The captions of a grid's shown columns, in order.
inline QStringList visibleCaptions(ui::DataGrid *grid)
{
    QStringList list;
    for (int i = 0; i < grid->columnCount(); ++i)
        if (grid->column(i).visible)
            list << grid->column(i).caption;
    return list;
}

inline QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

inline int addModel(const QString &machine, const QString &model)
{
    testsupport::exec(
        QStringLiteral(
            "INSERT INTO Tbl_Macchina (Macchina, Modello, Stato) VALUES (?, ?, 'Attuale')"),
        {machine, model});
    return testsupport::scalar(QStringLiteral("SELECT max(ID_MODELLO) FROM Tbl_Macchina")).toInt();
}

inline int registerModel(int model, const QString &machine, const QString &modelName)
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Proc_General_Macc (Macchina, Modello, "
                                     "ID_MODELLO) VALUES (?, ?, ?)"),
        {machine, modelName, model});
    return testsupport::scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Proc_General_Macc")).toInt();
}

// A model of the machine registered once in the general procedures; gives the model's key.
inline int addRegisteredModel(const QString &machine, const QString &model)
{
    const int key = addModel(machine, model);
    registerModel(key, machine, model);
    return key;
}

inline int addProcedure(int model, int num, const QString &title, const QString &text = QString())
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Proc_General (ID_MODELLO, Num, Titolo, "
                                     "Procedura) VALUES (?, ?, ?, ?)"),
        {model, num, title, text});
    return testsupport::scalar(QStringLiteral("SELECT max(ID_Procedura) FROM Tbl_Proc_General"))
        .toInt();
}

// An assignment carrying only its weekly minutes (Null for none).
inline void addWeeklyMinutes(const QVariant &minutes)
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Assegna_M (ID_MODELLO, ID_VELK_TIPO, "
                                     "Tot_Minuti_Sett) VALUES (0, 1, ?)"),
        {minutes});
}

// An assignment of a servicing type to a model, with the names copied as a save does and
// the minutes of one servicing (Null for none computed yet); gives its key.
inline int addAssignment(int model, int type, const QVariant &minutes = QVariant())
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Assegna_M (ID_MODELLO, ID_VELK_TIPO, Macchina, Modello, "
                       "Manutenzione_Tipo, Tempo_Minuti) SELECT m.ID_MODELLO, t.ID_VELK_TIPO, "
                       "m.Macchina, m.Modello, t.Velk_Tipo, ? FROM Tbl_Macchina m, Tbl_Velk_Tipo "
                       "t WHERE m.ID_MODELLO = ? AND t.ID_VELK_TIPO = ?"),
        {minutes, model, type});
    return testsupport::scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Assegna_M")).toInt();
}

// A procedure of an assignment with its minutes; gives its key.
inline int addTypeProcedure(
    int model, int type, int num, const QString &title, const QVariant &minutes)
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_ProcedureM (ID_MODELLO, ID_VELK_TIPO, Num, "
                                     "Titolo, Procedura, Minuti) VALUES (?, ?, ?, ?, ?, ?)"),
        {model, type, num, title, title + QStringLiteral(": testo"), minutes});
    return testsupport::scalar(QStringLiteral("SELECT max(ID_Procedura) FROM Tbl_ProcedureM"))
        .toInt();
}

// Numbers units 1 to `count` of a model.
inline void addUnits(int model, int count)
{
    for (int i = 1; i <= count; ++i)
        testsupport::exec(
            QStringLiteral("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) VALUES (?, ?)"),
            {QString::number(i), model});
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

// The row of a grid whose column shows the value; -1 when none does.
inline int gridRowOf(const ui::DataGrid *grid, const QString &field, const QString &value)
{
    return static_cast<int>(gridColumn(grid, field).indexOf(value));
}

} // namespace proceduressupport
