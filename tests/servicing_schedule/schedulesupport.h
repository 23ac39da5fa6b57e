#pragma once

// Rows and stand-ins the schedule window tests share.
#include "servicing_procedures/proceduressupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <app_shell/workarea.h>
#include <plant_registry/windows.h>
#include <servicing_procedures/windows.h>
#include <servicing_schedule/form7.h>
#include <servicing_schedule/windows.h>

#include <QEvent>
#include <QMap>
#include <QObject>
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

// The base of the schedule window's test classes: a fresh fixture around every test, with
// "today" on the day their rows are dated from.
class ScheduleTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<ScheduleFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<ScheduleFixture>(QDate(2016, 3, 5)); }
    void cleanup() { m_fixture.reset(); }
};

inline servicing_schedule::Form7 &openForm7()
{
    app_shell::ShowInWorkArea(QString::fromLatin1(servicing_schedule::Form7::Name));
    return ui::form<servicing_schedule::Form7>();
}

// The window shown again after a reload.
inline servicing_schedule::Form7 &current()
{
    uisupport::flushDeletes();
    return ui::form<servicing_schedule::Form7>();
}

// Every caption the progress label was painted with, in order.
class PaintedCaptions : public QObject
{
public:
    explicit PaintedCaptions(ui::Label *label)
        : m_label(label)
    {
        label->installEventFilter(this);
    }
    QStringList captions;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == m_label && event->type() == QEvent::Paint
            && (captions.isEmpty() || captions.last() != m_label->caption()))
            captions << m_label->caption();
        return false;
    }

private:
    ui::Label *m_label;
};

// Every caption the progress label took, in order: the state each step gave it, painted or
// not.
class TakenCaptions : public QObject
{
public:
    explicit TakenCaptions(ui::Label *label)
    {
        connect(label, &ui::Label::Change, this, [this, label] { captions << label->caption(); });
    }
    QStringList captions;
};

// What controls meet during an action, by their names: the paints each receives, and each
// time it is shown or hidden.
class DisplayEvents : public QObject
{
public:
    explicit DisplayEvents(const QList<QWidget *> &controls)
    {
        for (QWidget *control : controls)
            control->installEventFilter(this);
    }
    QMap<QString, int> paints;
    QMap<QString, int> shown;
    QMap<QString, int> hidden;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[object->objectName()];
        else if (event->type() == QEvent::Show)
            ++shown[object->objectName()];
        else if (event->type() == QEvent::Hide)
            ++hidden[object->objectName()];
        return false;
    }
};

// The most paints a control may receive in a walk over rows that took `ms` milliseconds: one
// at the walk's first step, one every 100 ms after it, and one at its end.
inline int mostWalkPaints(qint64 ms)
{
    return 2 + int(ms / 100);
}

// The progress display's controls that painted more often than a walk of `ms` may, each with
// its count; empty when none did.
inline QString paintedTooOften(const DisplayEvents &events, qint64 ms)
{
    QStringList over;
    for (const char *name : {"Label1", "Shape1", "Lbl_ProgressBar"}) {
        const int paints = events.paints.value(QString::fromLatin1(name));
        if (paints > mostWalkPaints(ms))
            over << QStringLiteral("%1 painted %2 times in %3 ms").arg(name).arg(paints).arg(ms);
    }
    return over.join(QStringLiteral("; "));
}

// Whether every caption painted is one the label took, in the order it took them: the screen
// shows the display's state and nothing else.
inline bool paintedAsTaken(const QStringList &painted, const QStringList &taken)
{
    qsizetype at = 0;
    for (const QString &caption : painted) {
        at = taken.indexOf(caption, at);
        if (at < 0)
            return false;
    }
    return true;
}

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
