#pragma once

// Rows and stand-ins the schedule window tests share.
#include "servicing_procedures/proceduressupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <plant_registry/windows.h>
#include <servicing_procedures/windows.h>
#include <servicing_schedule/windows.h>

#include <memory>

namespace schedulesupport {

// The main window as the schedule window needs it: the work area, and the one-shot timer
// that the schedule window's load step enables.
class MainWithTimer4 : public uisupport::StandInMain
{
public:
    MainWithTimer4() { Timer4 = new ui::Timer(this, QStringLiteral("Timer4"), 500, false); }
    ui::Timer *Timer4;
};

inline void registerMain()
{
    ui::Registry::registerWindow(QStringLiteral("frmMain"), [] { return new MainWithTimer4; });
}

// A fresh program folder with "today" set, the stand-in main window and the real windows
// the schedule window reaches; everything is undone when it goes.
class ScheduleFixture
{
public:
    explicit ScheduleFixture(const QDate &today)
        : folder(std::make_unique<testsupport::ProgramFolder>())
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        ado::clock::set(QDateTime(today, QTime(9, 0)));
        registerMain();
        plant_registry::registerWindows();
        servicing_procedures::registerWindows();
        servicing_schedule::registerWindows();
    }
    ~ScheduleFixture()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        ado::clock::reset();
    }
    std::unique_ptr<testsupport::ProgramFolder> folder;
};

// A schedule row of a unit, with its names copied as a save does; gives its key.
inline int addScheduleRow(int model, int unit, int type, const QDate &last, const QDate &next)
{
    testsupport::exec(
        QStringLiteral(
            "INSERT INTO Tbl_Velkora (ID_MODELLO, Macchina, Modello, ID_NUM, Numerazione, "
            "ID_VELK_TIPO, Manutenzione_Tipo, Frequenza_Sett, Ultima, Prossima, Tempo_Minuti) "
            "SELECT m.ID_MODELLO, m.Macchina, m.Modello, n.ID_NUM, n.Numerazione, t.ID_VELK_TIPO, "
            "t.Velk_Tipo, t.Frequenza_Sett, ?, ?, 30 FROM Tbl_Macchina m, Tbl_Numerazione n, "
            "Tbl_Velk_Tipo t WHERE m.ID_MODELLO = ? AND n.ID_NUM = ? AND t.ID_VELK_TIPO = ?"),
        {last, next, model, unit, type});
    return testsupport::scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Velkora")).toInt();
}

inline int unitOf(int model, const QString &number)
{
    return testsupport::scalar(QStringLiteral("SELECT ID_NUM FROM Tbl_Numerazione WHERE "
                                              "ID_MODELLO = ? AND Numerazione = ?"),
        {model, number})
        .toInt();
}

inline int addStaff(const QString &name, const QString &title)
{
    testsupport::exec(
        QStringLiteral("INSERT INTO Tbl_Operatore (Operatore, Qualifica) VALUES (?, ?)"),
        {name, title});
    return testsupport::scalar(QStringLiteral("SELECT max(ID_OPERATORE) FROM Tbl_Operatore"))
        .toInt();
}

} // namespace schedulesupport
