// The weekly report of the schedule window and the plan print through the report program:
// which units the report lists and how, the copy of the plan into the report file, the
// wait for the report program and how each of its endings is told.
#include "schedulesupport.h"

#include <ado/layer.h>
#include <app_shell/workarea.h>
#include <report/report.h>
#include <servicing_schedule/datareport12.h>
#include <servicing_schedule/form7.h>
#include <servicing_schedule/openaccessreport.h>
#include <ui/externalprogram.h>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace schedulesupport;
using servicing_schedule::Form7;
using servicing_schedule::OpenAccessReport;
using testsupport::exec;
using testsupport::scalar;

namespace {

using Cells = QMap<int, QVariant>;

// A unit's plan row with the given week cells.
void addPlanRow(int model, const QString &machine, const QString &modelName, int unit,
    const QString &number, const Cells &cells)
{
    QString columns = QStringLiteral("ID_MODELLO, Macchina, Modello, ID_NUM, Numerazione");
    QString marks = QStringLiteral("?, ?, ?, ?, ?");
    QVariantList values {model, machine, modelName, unit, number};
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        columns += QStringLiteral(", \"%1\"").arg(it.key());
        marks += QStringLiteral(", ?");
        values << it.value();
    }
    exec(QStringLiteral("INSERT INTO Tbl_Planned (%1) VALUES (%2)").arg(columns, marks), values);
}

report::Report &weeklyReport()
{
    return report::get(QStringLiteral("DataReport12"));
}

// Every row of a plan table in its stored order, each cell as text (Null marked).
QStringList planRows(ado::Db db)
{
    QStringList rows;
    ado::Recordset rs
        = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Planned ORDER BY rowid"), {}, db);
    while (!rs.eof()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.field(i).value();
            cells << (v.isNull() ? QStringLiteral("<Null>") : v.toString());
        }
        rows << cells.join(QLatin1Char('|'));
        rs.moveNext();
    }
    return rows;
}

// A stand-in report program that notes each start in a log and runs until a file
// appears.
QStringList waitingProgram(const QString &log, const QString &stop)
{
    return {QStringLiteral("-c"),
        QStringLiteral("echo \"$2 $3\" >> \"$0\"; while [ ! -e \"$1\" ]; do sleep 0.02; done"), log,
        stop};
}

void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

int lineCount(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().count('\n');
}

} // namespace

class TestForm7Print : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        report::setPreviewsVisible(false);
        ui::screen::setSize(15360, 11520);
    }
    void cleanup()
    {
        servicing_schedule::setReportProgram(QString());
        report::unloadAll();
        ui::screen::reset();
    }

    void weeklyReportListsMarkedUnits_data();
    void weeklyReportListsMarkedUnits();
    void weeklyReportLayout();
    void weeklyReportFailureShowsDescription();

    void planPrintCopiesAndWaits();
    void reportProgramEndings_data();
    void reportProgramEndings();
    void missingReportFileStartsNothing();
    void secondPrintWhileWaitingDoesNothing();
    void menuUnloadsForm7DuringTheWait();
};

void TestForm7Print::weeklyReportListsMarkedUnits_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("week");

    QTest::newRow("week 10") << QDate(2016, 3, 2) << 10;
    QTest::newRow("week 1, previous column 0") << QDate(2016, 1, 1) << 1;
    QTest::newRow("last week") << QDate(2016, 12, 31) << 53;
}

void TestForm7Print::weeklyReportListsMarkedUnits()
{
    QFETCH(QDate, today);
    QFETCH(int, week);
    QCOMPARE(ado::weekOfYear(today), week);
    ScheduleFixture fixture(today);
    ui::ScriptedPromptScope prompt;

    // Units of two models, numbered so that text order and value order differ.
    addPlanRow(1, "Tornio", "Beta", 11, "1", {{week, "Men"}});
    addPlanRow(2, "Pressa", "Alfa", 21, "10", {{week + 1, "Qui"}});
    addPlanRow(2, "Pressa", "Alfa", 22, "2", {{week - 1, "Bim"}, {week, "Men/Qui"}});
    // Marks only outside the three weeks, empty or Null cells: not listed.
    addPlanRow(2, "Pressa", "Alfa", 23, "3", {{week + 2, "Sem"}, {week, ""}});
    addPlanRow(3, "Fresa", "Gamma", 31, "1", {{week - 1, QVariant()}});

    Form7 &w = openForm7();
    w.Cmd_Print_Week->click();
    QCOMPARE(prompt->shown().size(), 0);
    report::PreviewWindow *preview = weeklyReport().preview();
    QVERIFY(preview);
    const report::Document &doc = preview->document();
    QCOMPARE(doc.printed("Macchina"), QStringList({"Pressa", "Pressa", "Tornio"}));
    QCOMPARE(doc.printed("Modello"), QStringList({"Alfa", "Alfa", "Beta"}));
    QCOMPARE(doc.printed("Numerazione"), QStringList({"2", "10", "1"}));
    QCOMPARE(doc.printed("Week_Meno"), QStringList({"Bim"}));
    QCOMPARE(doc.printed("Week"), QStringList({"Men/Qui", "Men"}));
    QCOMPARE(doc.printed("Week_Piu"), QStringList({"Qui"}));
    QCOMPARE(doc.printed("Label5"),
        QStringList({QStringLiteral("MANUTENZIONI SETTIMANA N° %1").arg(week)}));
    QCOMPARE(doc.printed("Label8"), QStringList({QString::number(week - 1)}));
    QCOMPARE(doc.printed("Label7"), QStringList({QString::number(week)}));
    QCOMPARE(doc.printed("Label9"), QStringList({QString::number(week + 1)}));

    // Modal, without an owner, on 9/10 of the screen and centred.
    QCOMPARE(preview->parentWidget(), nullptr);
    QCOMPARE(preview->showMode(), report::ShowMode::Modal);
    const double width = 15360.0 / 10 * 9;
    const double height = 11520.0 / 10 * 9;
    QCOMPARE(
        preview->twipGeometry(), QRectF((15360 - width) / 2, (11520 - height) / 2, width, height));
    QCOMPARE(preview->windowTitle(), QStringLiteral("PLAN VELKORA"));
}

void TestForm7Print::weeklyReportLayout()
{
    ScheduleFixture fixture(QDate(2016, 3, 2));
    const report::Layout &layout = weeklyReport().design();
    QCOMPARE(layout.caption, QStringLiteral("PLAN VELKORA"));
    QCOMPARE(layout.font.family, QStringLiteral("Verdana"));
    QCOMPARE(layout.font.size, 8.25);
    const report::Section &header = layout.section("Section4");
    QCOMPARE(header.height, 1305.0);
    QCOMPARE(header.control("Label5").caption, QStringLiteral("MANUTENZIONI SETTIMANA N°"));
    QCOMPARE(header.control("Label5").rect, QRectF(2835, 0, 6236, 567));
    QVERIFY(header.control("Label4").border);
    QCOMPARE(header.control("Label4").caption, QStringLiteral("N° Settimane"));
    const report::Section &heads = layout.section("Section2");
    QCOMPARE(heads.height, 500.0);
    QCOMPARE(heads.control("Label8").rect, QRectF(7938, 50, 1134, 250));
    QCOMPARE(heads.control("Label7").rect, QRectF(9072, 50, 1134, 250));
    QCOMPARE(heads.control("Label9").rect, QRectF(10206, 50, 1134, 250));
    QCOMPARE(heads.control("Label10").caption, QStringLiteral("Sett Odierna"));
    const report::Section &detail = layout.section("Section1");
    QCOMPARE(detail.height, 300.0);
    // The outer weeks in grey, this week in black.
    QCOMPARE(detail.control("Week_Meno").color, QColor(128, 128, 128));
    QCOMPARE(detail.control("Week_Piu").color, QColor(128, 128, 128));
    QCOMPARE(detail.control("Week").color, QColor(Qt::black));
    QCOMPARE(detail.control("Week_Meno").dataField, QStringLiteral("Week_meno"));
    QCOMPARE(detail.control("Week").font.size, 11.25);
    QCOMPARE(
        layout.section("Section3").control("Label6").caption, QStringLiteral("Pagina %p di %P"));

    weeklyReport().setDataSource(servicing_schedule::weeklyReportSource(10));
    QCOMPARE(weeklyReport().missingFields(), QStringList());
}

void TestForm7Print::weeklyReportFailureShowsDescription()
{
    ScheduleFixture fixture(QDate(2016, 3, 2));
    ui::ScriptedPromptScope prompt;
    Form7 &w = openForm7();
    exec(QStringLiteral("DROP TABLE Tbl_Planned"));
    w.Cmd_Print_Week->click();
    QCOMPARE(prompt->shown().size(), 1);
    QVERIFY(prompt->last().text.contains(QStringLiteral("Tbl_Planned")));
    QVERIFY(!prompt->last().text.startsWith(QStringLiteral("-2147")));
    QCOMPARE(prompt->last().title, ui::kAppTitle);
    QCOMPARE(prompt->last().code, 0);
    QVERIFY(!weeklyReport().preview());
}

// The real report program, writing its preview to a PDF file instead of showing it.
void TestForm7Print::planPrintCopiesAndWaits()
{
    ScheduleFixture fixture(QDate(2016, 3, 2));
    ui::ScriptedPromptScope prompt;
    addPlanRow(2, "Pressa", "Alfa", 22, "2", {{9, "Bim"}, {10, "Men/Qui"}, {145, "Men"}});
    addPlanRow(1, "Tornio", "Beta'", 11, "1", {{1, "Qui"}, {0, ""}, {54, "Sem"}});
    // A stale copy in the report file is replaced.
    ado::Connection(ado::Db::Report)
        .execute(QStringLiteral("INSERT INTO Tbl_Planned (Macchina) VALUES ('vecchia')"));

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("plan.pdf"));
    servicing_schedule::setReportProgram(
        QStringLiteral(VELKORA_REPORT_PROGRAM), {QStringLiteral("--pdf"), pdf});
    Form7 &w = openForm7();
    w.Print_Plan->click();
    QCOMPARE(prompt->shown().size(), 0);
    QVERIFY(QFileInfo(pdf).size() > 0);

    const QStringList copied = planRows(ado::Db::Report);
    QCOMPARE(copied.size(), 2);
    QCOMPARE(copied, planRows(ado::Db::Main));
    // The report file is plain, read above through a handle without a key.
    QFile file(ado::databasePath(ado::Db::Report));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(16).startsWith("SQLite format 3"));
    QCOMPARE(ado::Recordset::query(
                 QStringLiteral("SELECT * FROM Tbl_Planned WHERE 0"), {}, ado::Db::Report)
                 .fieldCount(),
        151);

    QVERIFY(OpenAccessReport(ado::databasePath(ado::Db::Report), QStringLiteral("Rpt_Planned")));
    QCOMPARE(prompt->shown().size(), 0);
}

void TestForm7Print::reportProgramEndings_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    const QString path = QStringLiteral("%PATH%");
    QTest::newRow("held exclusively")
        << "locked"
        << "Non posso aprire il database." << 48
        << QStringLiteral("Il database specificato \n%1\nè attualmente aperto in modalità "
                          "esclusiva.  \n\nRiaprilo in modalità condivisa")
               .arg(path);
    QTest::newRow("unknown report")
        << "report"
        << "Report non trovato" << 48
        << QStringLiteral("Il report 'Rpt_Nessuno' non esiste nel database \n%1").arg(path);
    QTest::newRow("not a database")
        << "garbage"
        << "Runtime error" << 16
        << QStringLiteral("Errore#: -2147217843\nPassword non valida o file 'RPT_Velkora.mdb' "
                          "non riconosciuto come database.");
    QTest::newRow("no plan table")
        << "no table"
        << "Runtime error" << 16 << QStringLiteral("Errore#: -2147217865\n");
    QTest::newRow("cannot start")
        << "missing program"
        << "Runtime error" << 16
        << QStringLiteral("Errore#: -2147467259\nImpossibile avviare il programma dei report "
                          "'/nonexistent/velkora-report'.");
    QTest::newRow("crashed")
        << "crash"
        << "Runtime error" << 16
        << QStringLiteral("Errore#: -2147467259\nIl programma dei report si è interrotto in modo "
                          "imprevisto.");
}

void TestForm7Print::reportProgramEndings()
{
    QFETCH(QString, ending);
    QFETCH(QString, title);
    QFETCH(int, code);
    QFETCH(QString, text);

    ScheduleFixture fixture(QDate(2016, 3, 2));
    ui::ScriptedPromptScope prompt;
    const QString path = ado::databasePath(ado::Db::Report);
    QString reportName = QStringLiteral("Rpt_Planned");
    ado::Connection rpt(ado::Db::Report);
    servicing_schedule::setReportProgram(QStringLiteral(VELKORA_REPORT_PROGRAM));
    if (ending == QLatin1String("locked")) {
        rpt.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    } else if (ending == QLatin1String("report")) {
        reportName = QStringLiteral("Rpt_Nessuno");
    } else if (ending == QLatin1String("garbage")) {
        ado::stopLayer();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
    } else if (ending == QLatin1String("no table")) {
        rpt.execute(QStringLiteral("DROP TABLE Tbl_Planned"));
    } else if (ending == QLatin1String("missing program")) {
        servicing_schedule::setReportProgram(QStringLiteral("/nonexistent/velkora-report"));
    } else if (ending == QLatin1String("crash")) {
        servicing_schedule::setReportProgram(
            QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -SEGV $$")});
    }

    QVERIFY(!OpenAccessReport(path, reportName));
    if (ending == QLatin1String("locked"))
        rpt.execute(QStringLiteral("ROLLBACK"));
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().title, title);
    QCOMPARE(prompt->last().code, code);
    text.replace(QStringLiteral("%PATH%"), path);
    if (ending == QLatin1String("no table")) {
        QVERIFY2(prompt->last().text.startsWith(text), qPrintable(prompt->last().text));
        QVERIFY(prompt->last().text.contains(QStringLiteral("Tbl_Planned")));
    } else {
        QCOMPARE(prompt->last().text, text);
    }
}

// Removed after start-up: nothing copied, no file made, nothing started or shown.
void TestForm7Print::missingReportFileStartsNothing()
{
    ScheduleFixture fixture(QDate(2016, 3, 2));
    ui::ScriptedPromptScope prompt;
    addPlanRow(2, "Pressa", "Alfa", 22, "2", {{10, "Men"}});
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("started"));
    servicing_schedule::setReportProgram(QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("echo started >> \"$0\""), log});
    const QString path = ado::databasePath(ado::Db::Report);
    Form7 &w = openForm7();
    QVERIFY(QFile::remove(path));

    w.Print_Plan->click();
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(log));
    QCOMPARE(prompt->shown().size(), 0);
    QVERIFY(!OpenAccessReport(path, QStringLiteral("Rpt_Planned")));
    QVERIFY(!QFileInfo::exists(log));
    QCOMPARE(prompt->shown().size(), 0);
}

void TestForm7Print::secondPrintWhileWaitingDoesNothing()
{
    ScheduleFixture fixture(QDate(2016, 3, 2));
    ui::ScriptedPromptScope prompt;
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("started"));
    const QString stop = dir.filePath(QStringLiteral("stop"));
    servicing_schedule::setReportProgram(QStringLiteral("/bin/sh"), waitingProgram(log, stop));
    Form7 &w = openForm7();
    // One timer clicks again while the program runs, another one ends the program: a click
    // that waited in turn would hold up its own timer, never the other.
    int clicks = 0;
    QTimer clicker;
    clicker.setInterval(30);
    connect(&clicker, &QTimer::timeout, this, [&] {
        if (lineCount(log) > 0 && clicks == 0) {
            ++clicks;
            w.Print_Plan->click(); // returns at once
        }
    });
    QTimer closer;
    closer.setInterval(30);
    connect(&closer, &QTimer::timeout, this, [&] {
        if (clicks == 1)
            touch(stop);
    });
    clicker.start();
    closer.start();
    w.Print_Plan->click();
    clicker.stop();
    closer.stop();
    QCOMPARE(clicks, 1);
    QCOMPARE(lineCount(log), 1);
    QVERIFY(!servicing_schedule::reportProgramOpen());
    QCOMPARE(prompt->shown().size(), 0);
}

// The menu's unloading of the task windows runs while the schedule window's handler
// waits: the window goes, the wait returns, and nothing of the window is touched again.
void TestForm7Print::menuUnloadsForm7DuringTheWait()
{
    ScheduleFixture fixture(QDate(2016, 3, 2));
    ui::ScriptedPromptScope prompt;
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("started"));
    const QString stop = dir.filePath(QStringLiteral("stop"));
    servicing_schedule::setReportProgram(QStringLiteral("/bin/sh"), waitingProgram(log, stop));
    QPointer<Form7> form7 = &openForm7();
    bool unloaded = false;
    QTimer timer;
    timer.setInterval(30);
    connect(&timer, &QTimer::timeout, this, [&] {
        if (lineCount(log) != 1)
            return;
        if (!unloaded) {
            app_shell::UnloadChildWindows();
            unloaded = true;
        } else if (!form7) {
            touch(stop);
        }
    });
    timer.start();
    form7->Print_Plan->click();
    timer.stop();
    QVERIFY(unloaded);
    QVERIFY(!form7);
    QVERIFY(!ui::Registry::isLoaded(QString::fromLatin1(Form7::Name)));
    QVERIFY(!servicing_schedule::reportProgramOpen());
    QCOMPARE(prompt->shown().size(), 0);
}

QTEST_MAIN(TestForm7Print)

#include "tst_form7_print.moc"
