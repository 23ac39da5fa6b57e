// The stops and restarts of a unit: the stop records written for every type of the unit,
// the next dates shifted at every load, the questions and the refused dates.
#include "schedulesupport.h"

#include <plant_registry/windows.h>
#include <servicing_procedures/windows.h>
#include <servicing_schedule/form7.h>
#include <servicing_schedule/windows.h>

#include <QFile>
#include <QtTest>

using namespace proceduressupport;
using namespace schedulesupport;
using servicing_schedule::Form7;
using testsupport::exec;
using testsupport::scalar;

namespace {

// The three type ids passed to the schedule helpers; seedUnit pairs them in this order with the
// weeks 1, 2 and 4.
constexpr int kSettimanale = 1;
constexpr int kQuindicinale = 2;
constexpr int kMensile = 3;
// The day a plain openForm7 offers in the stop picker, as the first test checks; kLast is four
// days earlier and is the last-done date of every seeded row.
const QDate kStart(2016, 3, 5);
const QDate kLast(2016, 3, 1);

// Sets the clock to 9:00 on the given day before the form comes back, so its load works out the
// stop days for that day. The old window is unloaded and its deferred deletes flushed first, so
// references to it are stale afterwards, which is why the tests reassign f after each call.
Form7 &reloadAt(const QDate &today)
{
    ado::clock::set(QDateTime(today, QTime(9, 0)));
    ui::Registry::unload(QString::fromLatin1(Form7::Name));
    uisupport::flushDeletes();
    return openForm7();
}

// Finds the grid row whose ID column holds the schedule row id and clicks its second column to
// make it the current row.
void choose(Form7 &f, int id)
{
    const int row = gridRowOf(f.DataGrid1, QStringLiteral("ID"), QString::number(id));
    QVERIFY(row >= 0);
    f.DataGrid1->clickCell(row, 1);
}

// One row of Tbl_Fermi_Macchina: since is the start of the stop under way and is null when none
// is, days the current stop's days, total the days of ended stops, count the stops made.
struct StopRow
{
    QVariant since;
    int days = 0;
    int total = 0;
    int count = 0;
};

// Returns a default StopRow (null since, zero counts) when the unit has no row for that type, so
// callers can't tell a missing row from an empty one.
StopRow stopRow(int unit, int type)
{
    ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT Ferma_Dal, Giorni_Stop, TOT_Giorni_Stop, Numero_Stop FROM "
                       "Tbl_Fermi_Macchina WHERE ID_NUM = ? AND ID_VELK_TIPO = ?"),
        {unit, type});
    if (rs.eof())
        return {};
    return {rs[0].value(), rs[1].value().toInt(), rs[2].value().toInt(), rs[3].value().toInt()};
}

QDate nextOf(int id)
{
    return scalar(QStringLiteral("SELECT Prossima FROM Tbl_Velkora WHERE ID = ?"), {id}).toDate();
}

// ids and weeks run in the same type order, so ids[i] with no stop is expected at kLast plus 7 *
// weeks[i] days.
struct Unit
{
    int model = 0;
    int unit = 0;
    QList<int> ids; // one schedule row per type
    QList<int> weeks;
};

// A press unit with three servicing types scheduled, all last done on kLast.
Unit seedUnit()
{
    Unit u;
    u.model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    addUnits(u.model, 1);
    u.unit = unitOf(u.model, QStringLiteral("1"));
    for (int type : {kSettimanale, kQuindicinale, kMensile}) {
        addAssignment(u.model, type, 10);
        addTypeProcedure(u.model, type, 1, QStringLiteral("Controllo"), 10);
        // Every type is seeded with the same next date, kLast + 7; only a load that finds a stop
        // row for the type rewrites it from the interval.
        u.ids << addScheduleRow(u.model, u.unit, type, kLast, kLast.addDays(7));
    }
    u.weeks = {1, 2, 4};
    return u;
}

// The answer is queued before the click, because the click raises the question; the flush lets a
// form replaced by the answer be deleted before the caller goes on.
void confirm(Form7 &f, ui::MsgBoxResult answer, ui::ScriptedPromptScope &prompt)
{
    prompt->answer(answer);
    QTest::mouseClick(f.Cmd_Confirm, Qt::LeftButton);
    uisupport::flushDeletes();
}

} // namespace

class TestForm7Stops : public ScheduleTest
{
    Q_OBJECT

private slots:
    void stopsAndRestartsShiftTheNextDates();
    void answeringNo_data();
    void answeringNo();
    void refusedDates_data();
    void refusedDates();
    void longStopShiftsPastThe16BitLimit();
    void loadWritesOnlyWhatTheDayMoves();
    void rowChoiceShowsTheUnitsFirstStopRow();
    void twinPickersFollowEachOther();
    void stopButtonOpensAndCloses();
};

// Traces two stops: on 05/03 for ten days, then on 20/03 for four; every next date ends at kLast +
// 7 * weeks + 14, e.g. the weeks = 4 type at 01/03 + 28 + 14 = 12/04.
void TestForm7Stops::stopsAndRestartsShiftTheNextDates()
{
    const Unit u = seedUnit();
    ui::ScriptedPromptScope prompt;

    Form7 *f = &openForm7();
    choose(*f, u.ids[0]);
    QTest::mouseClick(f->Cmd_Stop, Qt::LeftButton);
    QVERIFY(f->Frame2->isVisible());
    QCOMPARE(f->DTPicker3->value(), kStart);
    confirm(*f, ui::vbYes, prompt);
    QCOMPARE(prompt->last().text,
        QStringLiteral("Confermi La Fermata di questa Macchina in data 05/03/2016?"));
    QCOMPARE(prompt->last().title, QStringLiteral("FERMATA MACCHINA DAL **05/03/2016**"));
    QCOMPARE(prompt->last().code, 36);
    // A stop confirmed from one schedule row writes a stop row for every type of the unit.
    for (int type : {kSettimanale, kQuindicinale, kMensile}) {
        const StopRow s = stopRow(u.unit, type);
        QCOMPARE(s.since.toDate(), kStart);
        QCOMPARE(s.count, 1);
        QCOMPARE(s.days, 0);
    }

    // Ten days stopped.
    f = &reloadAt(kStart.addDays(10));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(nextOf(u.ids[i]), kLast.addDays(7 * u.weeks[i] + 10));
        // Reloaded on 15/03, ten days under way: the weeks = 2 type moves from 01/03 + 14 to
        // 25/03.
        QCOMPARE(stopRow(u.unit, kSettimanale + i).days, 10);
    }

    // The restart after those ten days.
    choose(*f, u.ids[1]);
    QVERIFY(f->Cmd_Avviamento->isVisible());
    QTest::mouseClick(f->Cmd_Avviamento, Qt::LeftButton);
    // The restart picker defaults to the clock's day, 15/03.
    QCOMPARE(f->DTPicker4->value(), kStart.addDays(10));
    confirm(*f, ui::vbYes, prompt);
    QCOMPARE(prompt->last().text,
        QStringLiteral("Confermi L'Avviamento di questa Macchina in data 15/03/2016?"));
    QCOMPARE(prompt->last().title, QStringLiteral("MACCHINA RIAVVIATE IL **15/03/2016**"));
    QCOMPARE(prompt->last().code, 36);
    for (int type : {kSettimanale, kQuindicinale, kMensile}) {
        const StopRow s = stopRow(u.unit, type);
        QVERIFY(s.since.isNull());
        QCOMPARE(s.total, 10);
        QCOMPARE(s.count, 1);
    }
    // Once restarted, later loads add only the closed total, so the next dates stay at + 10.
    for (int days : {12, 15}) {
        f = &reloadAt(kStart.addDays(days));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(nextOf(u.ids[i]), kLast.addDays(7 * u.weeks[i] + 10));
    }

    // A second stop, four days so far.
    choose(*f, u.ids[2]);
    // The clock is still 20/03 from the last reload, so this second stop starts there and is four
    // days old at 24/03.
    QVERIFY(!f->DTPicker3->isVisible());
    QTest::mouseClick(f->Cmd_Stop, Qt::LeftButton);
    confirm(*f, ui::vbYes, prompt);
    QCOMPARE(stopRow(u.unit, kMensile).count, 2);
    f = &reloadAt(kStart.addDays(19));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(nextOf(u.ids[i]), kLast.addDays(7 * u.weeks[i] + 4 + 10));

    // Its restart.
    choose(*f, u.ids[0]);
    QTest::mouseClick(f->Cmd_Avviamento, Qt::LeftButton);
    confirm(*f, ui::vbYes, prompt);
    f = &reloadAt(kStart.addDays(30));
    for (int i = 0; i < 3; ++i) {
        // The total now holds both stops, 10 + 4.
        QCOMPARE(stopRow(u.unit, kSettimanale + i).total, 14);
        QCOMPARE(nextOf(u.ids[i]), kLast.addDays(7 * u.weeks[i] + 14));
    }
}

void TestForm7Stops::answeringNo_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("stop") << false;
    QTest::newRow("restart") << true;
}

// No to the stop question only reloads the window; No to the restart leaves it as it is.
void TestForm7Stops::answeringNo()
{
    QFETCH(bool, restart);
    const Unit u = seedUnit();
    // A stop under way on the weekly type is needed for the restart button to act.
    if (restart)
        exec(QStringLiteral("INSERT INTO Tbl_Fermi_Macchina (ID_NUM, ID_VELK_TIPO, Ferma_Dal, "
                            "Numero_Stop) VALUES (?, ?, ?, 1)"),
            {u.unit, kSettimanale, kStart.addDays(-3)});
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, u.ids[0]);
    if (restart)
        QTest::mouseClick(f.Cmd_Avviamento, Qt::LeftButton);
    else
        QTest::mouseClick(f.Cmd_Stop, Qt::LeftButton);
    QPointer<Form7> old(&f);
    confirm(f, ui::vbNo, prompt);
    QCOMPARE(prompt->shown().size(), 1);
    // No to a stop replaces the window, so the guarded pointer goes null; No to a restart keeps
    // the same window.
    QCOMPARE(old.isNull(), !restart);
    QCOMPARE(
        scalar(QStringLiteral("SELECT count(*) FROM Tbl_Fermi_Macchina")).toInt(), restart ? 1 : 0);
    if (restart)
        QCOMPARE(stopRow(u.unit, kSettimanale).since.toDate(), kStart.addDays(-3));
}

void TestForm7Stops::refusedDates_data()
{
    QTest::addColumn<bool>("restart");
    QTest::addColumn<QString>("text");
    QTest::newRow("restart before the stop")
        << true << QStringLiteral("La data di riavvio non può precedere la data di fermata!");
    QTest::newRow("stop after today")
        << false << QStringLiteral("La data di fermata non può essere successiva a oggi!");
}

void TestForm7Stops::refusedDates()
{
    QFETCH(bool, restart);
    QFETCH(QString, text);
    const Unit u = seedUnit();
    // The stop began at kStart - 3, so a restart at kStart - 4 precedes it; the stop case asks for
    // tomorrow instead.
    if (restart)
        exec(QStringLiteral("INSERT INTO Tbl_Fermi_Macchina (ID_NUM, ID_VELK_TIPO, Ferma_Dal, "
                            "Numero_Stop) VALUES (?, ?, ?, 1)"),
            {u.unit, kSettimanale, kStart.addDays(-3)});
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    choose(f, u.ids[0]);
    if (restart) {
        QTest::mouseClick(f.Cmd_Avviamento, Qt::LeftButton);
        f.DTPicker4->setValue(kStart.addDays(-4));
    } else {
        QTest::mouseClick(f.Cmd_Stop, Qt::LeftButton);
        f.DTPicker3->setValue(kStart.addDays(1));
    }
    QTest::mouseClick(f.Cmd_Confirm, Qt::LeftButton);
    // Only the refusal shows, no confirmation question, and no stop row is added or changed.
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, text);
    QCOMPARE(prompt->last().title, QStringLiteral("DATA NON VALIDA"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(
        scalar(QStringLiteral("SELECT count(*) FROM Tbl_Fermi_Macchina")).toInt(), restart ? 1 : 0);
    // sum over no rows gives null; the restart case expects 0 in the inserted row's total.
    QCOMPARE(scalar(QStringLiteral("SELECT sum(TOT_Giorni_Stop) FROM Tbl_Fermi_Macchina")),
        restart ? QVariant(0) : QVariant());
}

// A stop of more than 32767 days still counts every day.
void TestForm7Stops::longStopShiftsPastThe16BitLimit()
{
    const Unit u = seedUnit();
    const QDate since(1900, 1, 1);
    exec(QStringLiteral("INSERT INTO Tbl_Fermi_Macchina (ID_NUM, ID_VELK_TIPO, Ferma_Dal, "
                        "TOT_Giorni_Stop, Numero_Stop) VALUES (?, ?, ?, 40000, 2)"),
        {u.unit, kMensile, since});
    openForm7();
    // Over a hundred years from 1900 to 2016, more days than a signed 16-bit value holds.
    const qint64 days = since.daysTo(kStart);
    QVERIFY(days > 32767);
    // The next date adds the current days, the stored total of 40000 and the 28 days of the weeks
    // = 4 type.
    QCOMPARE(nextOf(u.ids[2]), kLast.addDays(days + 40000 + 28));
    QCOMPARE(
        scalar(QStringLiteral("SELECT Giorni_Stop FROM Tbl_Fermi_Macchina")).toLongLong(), days);
}

// An unreadable file gives an empty array, which is why the caller checks the first read is
// non-empty.
QByteArray databaseBytes()
{
    QFile file(ado::databasePath(ado::Db::Main));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every load works the shift out again, and writes only what the day has moved: a second
// load on the same day leaves the file as the first one left it. Every stop row of a unit
// takes the days of the unit's last row, the one whose type has no schedule row too.
void TestForm7Stops::loadWritesOnlyWhatTheDayMoves()
{
    const Unit u = seedUnit();
    const auto addStop = [&](int type, const QVariant &since, int total) {
        exec(QStringLiteral("INSERT INTO Tbl_Fermi_Macchina (ID_NUM, ID_VELK_TIPO, Ferma_Dal, "
                            "Giorni_Stop, TOT_Giorni_Stop, Numero_Stop) VALUES (?, ?, ?, 0, ?, 1)"),
            {u.unit, type, since, total});
    };
    addStop(kSettimanale, kStart.addDays(-3), 0);
    // Type 7 has no schedule row; the kMensile row is inserted last and holds no stop under way,
    // only a closed total of 5.
    addStop(7, QVariant(), 2);
    addStop(kMensile, QVariant(), 5);

    reloadAt(kStart);
    // The weekly row adds its 3 running days; the type with no stop row keeps its seeded kLast + 7
    // though its interval is two weeks.
    QCOMPARE(nextOf(u.ids[0]), kLast.addDays(7 + 3));
    QCOMPARE(nextOf(u.ids[1]), kLast.addDays(7));
    QCOMPARE(nextOf(u.ids[2]), kLast.addDays(28 + 5));
    for (int type : {kSettimanale, 7, kMensile})
        QCOMPARE(stopRow(u.unit, type).days, 5);

    const QByteArray written = databaseBytes();
    QVERIFY(!written.isEmpty());
    reloadAt(kStart);
    // Byte equality of the whole file is the check that the second same-day load wrote nothing.
    QCOMPARE(databaseBytes(), written);

    // A day later the stop under way has one day more.
    reloadAt(kStart.addDays(1));
    QVERIFY(databaseBytes() != written);
    QCOMPARE(nextOf(u.ids[0]), kLast.addDays(7 + 4));
    // Only the stop under way grows; the kMensile shift stays at its closed total.
    QCOMPARE(nextOf(u.ids[2]), kLast.addDays(28 + 5));
}

// The stop panel shows the unit's first stop row in the table's order, whatever its type.
void TestForm7Stops::rowChoiceShowsTheUnitsFirstStopRow()
{
    const Unit u = seedUnit();
    // Inserted first, so it leads the table's order even though the selected schedule row is
    // weekly.
    exec(QStringLiteral("INSERT INTO Tbl_Fermi_Macchina (ID_NUM, ID_VELK_TIPO, Ferma_Dal, "
                        "TOT_Giorni_Stop, Numero_Stop) VALUES (?, ?, ?, 4, 2)"),
        {u.unit, kMensile, kStart.addDays(-5)});
    exec(QStringLiteral("INSERT INTO Tbl_Fermi_Macchina (ID_NUM, ID_VELK_TIPO, Ferma_Dal, "
                        "TOT_Giorni_Stop, Numero_Stop) VALUES (?, ?, ?, 0, 1)"),
        {u.unit, kSettimanale, kStart.addDays(-2)});
    Form7 &f = openForm7();
    choose(f, u.ids[0]);
    QVERIFY(f.Frame2->isVisible());
    QCOMPARE(f.DTPicker3->value(), kStart.addDays(-5));
    QCOMPARE(f.Txt_Numero_Stop->text(), QStringLiteral("2"));
    // 9 is the 5 days since kStart - 5 plus the stored total of 4.
    QCOMPARE(f.Txt_Day_Stop->text(), QStringLiteral("9"));
}

// No unit is seeded: the two pickers mirror each other in both directions on an empty form.
void TestForm7Stops::twinPickersFollowEachOther()
{
    Form7 &f = openForm7();
    f.DTPicker3->setValue(QDate(2016, 1, 2));
    QCOMPARE(f.DTPicker6->value(), QDate(2016, 1, 2));
    f.DTPicker6->setValue(QDate(2016, 2, 3));
    QCOMPARE(f.DTPicker3->value(), QDate(2016, 2, 3));
}

void TestForm7Stops::stopButtonOpensAndCloses()
{
    const Unit u = seedUnit();
    Form7 &f = openForm7();
    choose(f, u.ids[0]);
    QTest::mouseClick(f.Cmd_Stop, Qt::LeftButton);
    for (QWidget *w :
        std::initializer_list<QWidget *> {f.Frame2, f.DTPicker3, f.DTPicker6, f.Cmd_Confirm})
        QVERIFY(w->isVisible());
    // With no stop under way the restart button stays hidden.
    QVERIFY(!f.Cmd_Avviamento->isVisible());
    QTest::mouseClick(f.Cmd_Chiudi, Qt::LeftButton);
    QVERIFY(!f.Frame2->isVisible());
    // The stop picker still reports visible after Frame2 is hidden, so it does not sit inside
    // Frame2.
    QVERIFY(f.DTPicker3->isVisible());
    // After closing, the first Stop click hides the picker and only the second shows the panel
    // again.
    QTest::mouseClick(f.Cmd_Stop, Qt::LeftButton);
    QVERIFY(!f.DTPicker3->isVisible());
    QTest::mouseClick(f.Cmd_Stop, Qt::LeftButton);
    QVERIFY(f.Frame2->isVisible());
}

QTEST_MAIN(TestForm7Stops)
#include "tst_form7_stops.moc"
