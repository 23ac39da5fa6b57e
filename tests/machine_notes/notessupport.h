#pragma once

// Rows and the stand-in schedule window the notes window tests share.
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <app_shell/workarea.h>
#include <machine_notes/form3.h>
#include <machine_notes/windows.h>
#include <ui/datacontrols.h>

#include <memory>

namespace notessupport {

// The schedule window as the notes window reads it: whether it is shown, its selected
// unit's hidden boxes and its next-date picker.
class StandInForm7 : public ui::Window
{
public:
    static constexpr const char *Name = "Form7";
    StandInForm7()
        : ui::Window(QString::fromLatin1(Name))
    {
        ID_MOD = new ui::TextBox(this, QStringLiteral("ID_MOD"), 0, 0, 0, 0);
        ID_NUM = new ui::TextBox(this, QStringLiteral("ID_NUM"), 0, 0, 0, 0);
        DTPicker2 = new ui::DatePicker(this, QStringLiteral("DTPicker2"), 0, 0, 1500, 315);
    }
    ui::TextBox *ID_MOD;
    ui::TextBox *ID_NUM;
    ui::DatePicker *DTPicker2;
};

inline void registerWindows()
{
    uisupport::registerStandInMain();
    ui::Registry::registerWindow(QStringLiteral("Form7"), [] { return new StandInForm7; });
    machine_notes::registerWindows();
}

// The notes window's surroundings with "today" set and a scripted prompt in place of the
// user's answers; everything is unloaded and undone when it goes. Each test makes its own
// program folder.
class NotesFixture
{
public:
    explicit NotesFixture(const QDate &today)
        : prompt(std::make_shared<ui::ScriptedPrompt>())
    {
        ui::Registry::reset();
        registerWindows();
        ado::clock::set(QDateTime(today, QTime(9, 30)));
        ui::setPrompt(prompt);
    }
    ~NotesFixture()
    {
        ui::Registry::unloadAll();
        uisupport::flushDeletes();
        ui::Registry::reset();
        ui::setPrompt(nullptr);
        ado::clock::reset();
    }
    std::shared_ptr<ui::ScriptedPrompt> prompt;
};

// Opens the notes window from the menu, as the user does.
inline machine_notes::Form3 &openFromMenu()
{
    app_shell::ShowInWorkArea(QStringLiteral("Form3"));
    return ui::form<machine_notes::Form3>();
}

inline int addModel(const QString &machine, const QString &model, int id = 0)
{
    if (id > 0)
        testsupport::exec(QStringLiteral("INSERT INTO Tbl_Macchina (ID_MODELLO, Macchina, "
                                         "Modello, Stato) VALUES (?, ?, ?, 'Attuale')"),
            {id, machine, model});
    else
        testsupport::exec(QStringLiteral("INSERT INTO Tbl_Macchina (Macchina, Modello, Stato) "
                                         "VALUES (?, ?, 'Attuale')"),
            {machine, model});
    return testsupport::scalar(QStringLiteral("SELECT max(ID_MODELLO) FROM Tbl_Macchina")).toInt();
}

inline int addUnit(int model, const QString &number)
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) VALUES (?, ?)"),
        {number, model});
    return testsupport::scalar(QStringLiteral("SELECT max(ID_NUM) FROM Tbl_Numerazione")).toInt();
}

// A note as the notes window stores it: the date as dd/mm/yyyy text; gives its id.
inline int addNote(int model, int unit, const QString &date, const QString &text,
    const QVariant &kind = QVariant(), const QVariant &kind2 = QVariant())
{
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Velkora_Note (ID_MODELLO, ID_NUM, "
                                     "ID_OPERATORE, Ultima, NOTE, Tipo_Nota, Tipo_Nota2) "
                                     "VALUES (?, ?, 0, ?, ?, ?, ?)"),
        {model, unit, date, text, kind, kind2});
    return testsupport::scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Velkora_Note")).toInt();
}

inline void setToday(int year, int month, int day)
{
    ado::clock::set(QDateTime(QDate(year, month, day), QTime(9, 30)));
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

// The row of a grid whose field holds the value, or -1.
inline int gridRowOf(const ui::DataGrid *grid, const QString &field, const QString &value)
{
    return gridColumn(grid, field).indexOf(value);
}

} // namespace notessupport
