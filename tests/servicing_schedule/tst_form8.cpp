// The schedule search dialog: the machine and type searches through the data environment,
// the exact unit-number search, the count caption, the boxes emptied when left, and a
// found row chosen as from the normal list.
#include "schedulesupport.h"

#include <servicing_schedule/form7.h>
#include <servicing_schedule/form8.h>

#include <QtTest>

using namespace proceduressupport;
using namespace schedulesupport;
using servicing_schedule::Form7;
using servicing_schedule::Form8;
using testsupport::exec;

namespace {

// The schedule type keys the rows are given; the search by type shows type 4 under a name
// containing "mestr" and "Bim", and type 3 under one that contains neither.
constexpr int kMensile = 3;
constexpr int kBimestrale = 4;
// Every row's dates are counted from this day, so the order by next date is fixed whatever the
// real date is.
const QDate kToday(2016, 3, 5);

// The dialog shown without waiting for it: the searches are the same, modal or not.
Form8 &openForm8()
{
    ui::Registry::show(QString::fromLatin1(Form8::Name));
    return ui::form<Form8>();
}

struct Seed
{
    QMap<QString, int> rows; // "machine number type" -> key
};

// Reuses a model that already has this machine and model name, and a unit that already has this
// number, adding only what is absent. The second "Pressa"/"P 40" call, for example, finds the
// model from the first, but "7" is not "07", so a new unit is stored.
int addRow(const QString &machine, const QString &model, const QString &number, int type,
    const QDate &next)
{
    int m = testsupport::scalar(QStringLiteral("SELECT ID_MODELLO FROM Tbl_Macchina WHERE "
                                               "Macchina = ? AND Modello = ?"),
        {machine, model})
                .toInt();
    // A zero key counts as no such model.
    if (m == 0)
        m = addModel(machine, model);
    int unit = unitOf(m, number);
    // Numbers are matched as text per model, so the same number may stand under several models.
    if (unit == 0) {
        exec(QStringLiteral("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) VALUES (?, ?)"),
            {number, m});
        unit = unitOf(m, number);
    }
    // The last date is thirty days before kToday for every row; only the next date and the type
    // vary.
    return addScheduleRow(m, unit, type, kToday.addDays(-30), next);
}

// Six rows of four machines; the list by next date is not the list by machine.
void seed()
{
    // Next dates run from kToday+1 to kToday+6 in this order, so by next date Tornio comes first;
    // by machine the order is Cesoia, Macchina d'oro, Pressa, Pressa, Pressa piegatrice, Tornio.
    // The numbers 7, 07 and 17 let the exact search be told from a contains search.
    addRow(QStringLiteral("Tornio"), QStringLiteral("T1"), QStringLiteral("7"), kMensile,
        kToday.addDays(1));
    addRow(QStringLiteral("Pressa"), QStringLiteral("P 40"), QStringLiteral("07"), kMensile,
        kToday.addDays(2));
    addRow(QStringLiteral("Cesoia"), QStringLiteral("C2"), QStringLiteral("17"), kBimestrale,
        kToday.addDays(3));
    addRow(QStringLiteral("Pressa piegatrice"), QStringLiteral("PP"), QStringLiteral("7"),
        kBimestrale, kToday.addDays(4));
    // The apostrophe in the name tests that typed quotes reach the search as typed.
    addRow(QStringLiteral("Macchina d'oro"), QStringLiteral("D1"), QStringLiteral("1"), kMensile,
        kToday.addDays(5));
    addRow(QStringLiteral("Pressa"), QStringLiteral("P 40"), QStringLiteral("7"), kBimestrale,
        kToday.addDays(6));
}

// The values of one field in the order the grid lists its rows.
QStringList shown(const Form7 &f, const QString &field)
{
    return gridColumn(f.DataGrid1, field);
}

} // namespace

class TestForm8 : public ScheduleTest
{
    Q_OBJECT

private slots:
    void layout();
    void searchOpensModalWithoutOwner();
    void textSearches_data();
    void textSearches();
    void unitNumberIsExact_data();
    void unitNumberIsExact();
    void leavingABoxEmptiesItKeepingTheResult();
    void chosenResultLoadsAsASelection();
};

void TestForm8::layout()
{
    Form8 &d = openForm8();
    QCOMPARE(d.caption(), QStringLiteral("CERCA MANUTENZIONE"));
    QCOMPARE(d.width(), 5370.0);
    QCOMPARE(d.height(), 2955.0);
    QCOMPARE(d.Frame1->caption(), QStringLiteral("Cerca per Nome Macchina"));
    QCOMPARE(d.Frame2->caption(), QStringLiteral("Cerca per Tipo di Manutenzione"));
    QCOMPARE(d.Frame3->caption(), QStringLiteral("Cerca per Numerazione"));
    QCOMPARE(d.Text1->parentWidget(), d.Frame1);
    QCOMPARE(d.Text3->parentWidget(), d.Frame3);
    // Text2's top is relative to its frame, so the sum is its top in the dialog.
    QCOMPARE(ui::geometry(d.Text2).top + ui::geometry(d.Frame2).top, 1320.0);
    for (ui::TextBox *box : {d.Text1, d.Text2, d.Text3})
        QCOMPARE(box->text(), QString());
}

void TestForm8::searchOpensModalWithoutOwner()
{
    seed();
    Form7 &f = openForm7();
    bool seen = false;
    // The search button opens the dialog modally, so the click does not return until the dialog
    // closes. A zero-delay timer runs these checks inside that modal loop, and close() ends the
    // loop.
    QTimer::singleShot(0, [&] {
        ui::Window *d = ui::Registry::loaded(QStringLiteral("Form8"));
        QVERIFY(d);
        seen = true;
        QCOMPARE(d->windowModality(), Qt::ApplicationModal);
        QVERIFY(!d->parentWidget());
        // The dialog is centred on the screen, not on the schedule window, since it has no owner.
        QCOMPARE(d->left(), (ui::screen::width() - d->width()) / 2);
        QCOMPARE(d->top(), (ui::screen::height() - d->height()) / 2);
        auto *dialog = static_cast<Form8 *>(d);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text1));
        QTest::keyClicks(dialog->Text1, QStringLiteral("Tor"));
        d->close();
    });
    QTest::mouseClick(f.Cmd_Search, Qt::LeftButton);
    QVERIFY(seen);
    // The filter typed before closing stays in the schedule window's grid.
    QCOMPARE(shown(f, QStringLiteral("Macchina")), QStringList({QStringLiteral("Tornio")}));
}

void TestForm8::textSearches_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("machines");
    QTest::newRow("machine contains")
        << 1 << QStringLiteral("ress") << QStringList({"Pressa", "Pressa", "Pressa piegatrice"});
    QTest::newRow("machine in another case")
        << 1 << QStringLiteral("TORN") << QStringList({"Tornio"});
    QTest::newRow("apostrophe as typed")
        << 1 << QStringLiteral("d'o") << QStringList({"Macchina d'oro"});
    QTest::newRow("nothing found") << 1 << QStringLiteral("Gru") << QStringList();
    // The three type-4 rows, whatever their machine.
    QTest::newRow("type contains")
        << 2 << QStringLiteral("mestr") << QStringList({"Cesoia", "Pressa", "Pressa piegatrice"});
}

void TestForm8::textSearches()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QStringList, machines);
    seed();
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    Form8 &d = openForm8();
    ui::TextBox *text = box == 1 ? d.Text1 : d.Text2;
    QTest::keyClicks(text, typed);
    QCOMPARE(shown(f, QStringLiteral("Macchina")), machines);
    // The search writes the count after a space, without the colon the normal list uses.
    QCOMPARE(f.Label1->caption(),
        QStringLiteral("Conteggio Manutenzioni ") + QString::number(machines.size()));
    // The search list has its own layout: 14 columns, with column 1 and column 13 hidden.
    QCOMPARE(f.DataGrid1->columnCount(), 14);
    QCOMPARE(f.DataGrid1->column(2).caption, QStringLiteral("MACCHINA"));
    QCOMPARE(f.DataGrid1->column(7).caption, QStringLiteral("MANUTENZIONE TIPO"));
    QVERIFY(!f.DataGrid1->column(1).visible);
    QVERIFY(f.DataGrid1->column(10).visible);
    QVERIFY(!f.DataGrid1->column(13).visible);

    // Backspace down to an empty box: every row, ordered by machine.
    for (int i = 0; i < typed.size(); ++i)
        QTest::keyClick(text, Qt::Key_Backspace);
    QCOMPARE(text->text(), QString());
    // An emptied text box searches again with nothing to match, so all six rows come back, ordered
    // by machine.
    QCOMPARE(shown(f, QStringLiteral("Macchina")),
        QStringList(
            {"Cesoia", "Macchina d'oro", "Pressa", "Pressa", "Pressa piegatrice", "Tornio"}));
    QCOMPARE(f.Label1->caption(), QStringLiteral("Conteggio Manutenzioni 6"));
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm8::unitNumberIsExact_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QStringList>("numbers");
    // Only the three units numbered exactly "7" match; "07" and "17" do not.
    QTest::newRow("7") << QStringLiteral("7") << QStringLiteral("7")
                       << QStringList({"7", "7", "7"});
    // The match is on text, not on value: "07" finds only its own unit.
    QTest::newRow("07") << QStringLiteral("07") << QStringLiteral("07") << QStringList({"07"});
    // The box keeps digits only, so "a1b7" becomes "17".
    QTest::newRow("letters refused")
        << QStringLiteral("a1b7") << QStringLiteral("17") << QStringList({"17"});
}

void TestForm8::unitNumberIsExact()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QStringList, numbers);
    seed();
    ui::ScriptedPromptScope prompt;
    Form7 &f = openForm7();
    Form8 &d = openForm8();
    QTest::keyClicks(d.Text3, typed);
    QCOMPARE(d.Text3->text(), kept);
    QCOMPARE(shown(f, QStringLiteral("Numerazione")), numbers);
    QCOMPARE(f.Label1->caption(),
        QStringLiteral("Conteggio Manutenzioni ") + QString::number(numbers.size()));
    // Ordered by machine, model, number.
    if (kept == QLatin1String("7"))
        QCOMPARE(shown(f, QStringLiteral("Macchina")),
            QStringList({"Pressa", "Pressa piegatrice", "Tornio"}));
    // Backspace to an empty box searches nothing: the grid keeps the last result.
    if (kept.size() == 1) {
        // Only the one-character case is emptied here, with a single backspace. Unlike the text
        // boxes, an empty number box runs no search.
        QTest::keyClick(d.Text3, Qt::Key_Backspace);
        QCOMPARE(d.Text3->text(), QString());
        QCOMPARE(shown(f, QStringLiteral("Numerazione")), numbers);
    }
    QVERIFY(prompt->shown().isEmpty());
}

void TestForm8::leavingABoxEmptiesItKeepingTheResult()
{
    seed();
    Form7 &f = openForm7();
    Form8 &d = openForm8();
    // Focus moves between boxes only in an active window, and leaving a box is what empties it.
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.Text1->setFocus();
    QTRY_VERIFY(d.Text1->hasFocus());
    QTest::keyClicks(d.Text1, QStringLiteral("Ces"));
    d.Text2->setFocus();
    QTRY_VERIFY(d.Text2->hasFocus());
    // The box is emptied and left white on leaving, but the grid keeps the "Ces" result.
    QCOMPARE(d.Text1->text(), QString());
    QCOMPARE(ui::backColor(d.Text1), QColor(255, 255, 255));
    QCOMPARE(shown(f, QStringLiteral("Macchina")), QStringList({"Cesoia"}));
    QCOMPARE(f.Label1->caption(), QStringLiteral("Conteggio Manutenzioni 1"));
}

void TestForm8::chosenResultLoadsAsASelection()
{
    seed();
    Form7 &f = openForm7();
    Form8 &d = openForm8();
    QTest::keyClicks(d.Text2, QStringLiteral("Bim"));
    // The type search lists all type-4 rows; Cesoia is picked by name because its position follows
    // the machine order.
    const int row = gridRowOf(f.DataGrid1, QStringLiteral("Macchina"), QStringLiteral("Cesoia"));
    QVERIFY(row >= 0);
    f.DataGrid1->clickCell(row, 2);
    // The key is column 0 of the grid's recordset at the clicked row, and choosing the row copies
    // it to txtID.
    const QString id = ado::displayText(f.DataGrid1->recordset().valueAt(row, 0));
    QCOMPARE(f.txtID->text(), id);
    QCOMPARE(f.DataCombo3->text(), QStringLiteral("Cesoia"));
    QCOMPARE(f.DataCombo2->text(), QStringLiteral("C2"));
    QCOMPARE(f.DataCombo1->text(), QStringLiteral("17"));
    QCOMPARE(f.DataCombo4->text(), QStringLiteral("Bimestrale"));
    // The chosen row is loaded as from the normal list: the combos are filled and the edit button
    // is offered.
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("Modifica"));
}

QTEST_MAIN(TestForm8)
#include "tst_form8.moc"
