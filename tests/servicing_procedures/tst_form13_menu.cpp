// The assignment window opened from the real main window's menu entry "Assegna
// Manutenzioni": unfiltered, whatever the schedule window holds.
#include "proceduressupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/frmmain.h>
#include <app_shell/startup.h>
#include <app_shell/windows.h>
#include <servicing_procedures/form13.h>
#include <servicing_procedures/windows.h>
#include <ui/geometry.h>

#include <QApplication>
#include <QtTest>

using namespace proceduressupport;
using app_shell::frmMain;
using servicing_procedures::Form13;

namespace {

// A schedule window whose load step chooses a model and a type again, as a schedule row
// chosen at every load would: only the menu entry's own steps leave them empty.
QString g_model;
QString g_type;

class ChoosingForm7 : public StandInForm7
{
protected:
    void Form_Load() override
    {
        ID_MOD->setText(g_model);
        ID_VELK->setText(g_type);
        DataCombo4->setText(QStringLiteral("Mensile"));
    }
};

} // namespace

class TestForm13Menu : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test row gets a new fixture whose schedule window is built as ChoosingForm7, so
        // every load of it runs the override above.
        m_fixture.emplace([] { return new ChoosingForm7; });
    }
    void cleanup() { m_fixture.reset(); }

    void entryListsEveryAssignment_data();
    void entryListsEveryAssignment();

private:
    std::optional<MainWindowFixture> m_fixture;
};

void TestForm13Menu::entryListsEveryAssignment_data()
{
    QTest::addColumn<bool>("scheduleChoice");
    QTest::newRow("nothing chosen in the schedule") << false;
    QTest::newRow("a model and a type chosen in the schedule") << true;
}

void TestForm13Menu::entryListsEveryAssignment()
{
    QFETCH(bool, scheduleChoice);
    const int press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    const int lathe = addModel(QStringLiteral("Tornio"), QStringLiteral("A 200"));
    addAssignment(press, 3);
    addAssignment(lathe, 3);
    addAssignment(press, 1);
    addTypeProcedure(press, 3, 1, QStringLiteral("Pulizia"), 10);
    // In the first row both stay empty; in the second the schedule holds the press's key and type
    // 3, the type of two of the three assignments.
    g_model = scheduleChoice ? QString::number(press) : QString();
    g_type = scheduleChoice ? QStringLiteral("3") : QString();

    ui::ScriptedPromptScope prompt;
    QVERIFY(app_shell::Main());
    frmMain &main = ui::form<frmMain>();
    // Loading both windows beforehand means the menu entry must replace an assignment window that
    // is already open, which the pointer kept in before lets the test check.
    if (scheduleChoice) {
        ui::Registry::get(QStringLiteral("Form7"));
        ui::Registry::get(QString::fromLatin1(Form13::Name));
    }
    Form13 *before
        = ui::Registry::isLoaded(QString::fromLatin1(Form13::Name)) ? &ui::form<Form13>() : nullptr;

    QTest::mouseClick(main.lblAss_Manut, Qt::LeftButton);
    uisupport::flushDeletes();
    Form13 &f = ui::form<Form13>();
    QVERIFY(&f != before);
    QVERIFY(f.isVisible());
    QCOMPARE(f.parentWidget(), &main);
    // All three assignments are listed with no filter on model or type, the lathe's "A 200" ahead
    // of the press's two rows, and the label counts those three rows.
    QCOMPARE(gridColumn(f.DataGrid2, "Modello"), QStringList({"A 200", "P 40", "P 40"}));
    QCOMPARE(f.Label2->caption(), QStringLiteral("N° 3 Macchine "));
    // No assignment is chosen yet, so the procedure list stays closed and both key fields stay
    // empty.
    QVERIFY(!f.DataGrid1->recordset().isOpen());
    QVERIFY(f.Txt_ID_MODELLO->text().isEmpty());
    QVERIFY(f.Txt_ID_VELK_TIPO->text().isEmpty());
    auto &form7 = ui::form<StandInForm7>();
    QVERIFY(form7.ID_MOD->text().isEmpty());
    QVERIFY(form7.ID_VELK->text().isEmpty());
    QVERIFY(form7.DataCombo4->text().isEmpty());
    QCOMPARE(f.left(), ui::geometry(main.PicMenu).width);
    QCOMPARE(f.top(), 2200.0);
    // The window starts at 2200 and ends 300 below Image2's top: with Image2's top at 8000, the
    // height is 8000 - 2200 + 300 = 6100.
    QCOMPARE(f.height(), ui::geometry(main.Image2).top - 2200 + 300);
    QVERIFY(main.caption().endsWith(QStringLiteral(" <Assegna Manutenzioni>")));
    QVERIFY(prompt->shown().isEmpty());
}

QTEST_MAIN(TestForm13Menu)
#include "tst_form13_menu.moc"
