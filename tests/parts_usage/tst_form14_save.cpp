// Recording, changing and deleting interventions in the interventions window: the entry
// checks, the new causes, the stock each save moves from the stored figures, the one
// transaction of a save, the reload on the unit chosen, and deleting.
#include "locksupport.h"
#include "partsusagesupport.h"

#include <ado/handle_p.h>
#include <app_shell/frmmain.h>
#include <app_shell/startup.h>
#include <parts_usage/form14.h>

#include <QGroupBox>
#include <QPointer>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace partsusagesupport;
using parts_usage::Form14;
using testsupport::exec;
using testsupport::scalar;

namespace {

// Tests of the interventions window's saves and deletes, driven through its controls with scripted
// answers to its messages and checked against the stored tables. Each test seeds a plant with the
// helpers below, opens the window, chooses a unit and a record, clicks the save or delete button,
// and then reads the item's stock, the intervention rows and the window that is loaded afterwards.
// A successful save reloads the window, so `loadedForm14` finds a new window, and `shownLists` or
// `everythingShown` compare it with one opened afresh on the same unit. `AtShow` and
// `AtStampReading` run a commit from a second copy of the program at chosen moments inside a save,
// to test reloads that race with outside writes. Every test gets a fresh `PartsUsageFixture` from
// `init`, and `cleanup` drops it.
const QString kForm14 = QString::fromLatin1(Form14::Name);
// Title of the message a successful save shows. The tests compare the last message against it to
// know that the save went through to its end.
const QString kUpdated = QStringLiteral("MAGAZZINO RICAMBI AGGIORNATO");
// Confirmation asked before a change of an existing record is written. An insert does not ask it:
// insert tests see only the success message.
const QString kQuestion = QStringLiteral(
    "Stai per eseguire una Modifica, Controlla la 'Giacenza' e la 'Scorta Min', Vuoi Procedere??");

// Keys of the rows `seedPlant` adds, so each test can name the press, its two units, the
// electrical family, the two items and the cause.
struct Plant
{
    int press = 0;
    int unit1 = 0;
    int unit2 = 0;
    int electric = 0;
    int fuse = 0; // "Fusibile 10A": stock 10, minimum 2
    int relay = 0; // "Relè 24V": stock 7, minimum 1
    int wear = 0;
};

// Seeds the plant every test starts from. It has one press with units "1" and "2", one family
// holding the fuse (stock 10, minimum 2) and the relay (stock 7, minimum 1), and the single cause
// "Usura". No intervention is added here, so no unit is listed in the window until a test adds
// one.
Plant seedPlant()
{
    Plant p;
    p.press = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    p.unit1 = addUnit(p.press, QStringLiteral("1"));
    p.unit2 = addUnit(p.press, QStringLiteral("2"));
    p.electric = addFamily(QStringLiteral("Ricambi Elettrici"));
    p.fuse = addItem(p.electric, QStringLiteral("Fusibile 10A"), 10, 2);
    p.relay = addItem(p.electric, QStringLiteral("Relè 24V"), 7, 1);
    p.wear = addCause(QStringLiteral("Usura"));
    return p;
}

// Reads one column of an item's catalogue row. The column name is spliced into the SQL text, and
// only the key is bound as a parameter.
QVariant itemField(int item, const char *field)
{
    return scalar(QStringLiteral("SELECT %1 FROM Tbl_Descrizione_Ricambi WHERE "
                                 "ID_DESCRIZIONE_RICAMBI = ?")
                      .arg(QString::fromLatin1(field)),
        {item});
}

// Stored stock of an item. A null stock reads as 0 through `toInt`.
int stockOf(int item)
{
    return itemField(item, "Giacenza").toInt();
}

// Values of the first row a query returns, in column order. If the query returns no row, the loop
// never runs and the list is empty.
QVariantList firstRow(const QString &sql, const QVariantList &params)
{
    const ado::Recordset rs = ado::Recordset::query(sql, params);
    QVariantList row;
    for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
        row << rs.field(i).value();
    return row;
}

// Row count of a table. The table name is spliced into the SQL, so callers pass only fixed names.
int count(const char *table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table)))
        .toInt();
}

// Types over the whole text of a box, as the user does.
// Fills the entry through its pickers: unit 1 of the press, the item by its description,
// the destination, the cause and the quantity.
void fillEntry(Form14 &f, const QString &description, const QString &quantity,
    const QString &cause = QStringLiteral("Usura"), const QString &number = QStringLiteral("1"))
{
    f.DataCombo3->setText(QStringLiteral("Pressa"));
    f.DataCombo2->setText(QStringLiteral("P 40"));
    f.DataCombo4->setText(number);
    f.DataCombo1->setText(QStringLiteral("Ricambi Elettrici"));
    // Choosing the description sets the item's key in `Txt_ID_DESCRIZIONE_RIC` and shows that
    // item's stock in `Txt_Giac`. The tests read both right after this call.
    f.DataCombo5->setText(description);
    f.DataCombo6->setText(QStringLiteral("Motore"));
    f.DataCombo7->setText(cause);
    // The quantity taken, as text. The save checks and converts it.
    f.Txt_prelievo->setText(quantity);
}

// What a window's two lists show: every cell of every row of the unit grid with its count,
// the unit grid's current row, and every cell of the record grid.
QStringList shownLists(Form14 &f)
{
    // The first three entries are the two count captions and the unit grid's current row. This is
    // why a test expects `3 + units + records` entries in all.
    QStringList shown = {f.Label6->caption(), f.Label1->caption(),
        QStringLiteral("unit row %1").arg(f.DataGrid1->recordset().currentIndex())};
    for (ui::DataGrid *grid : {f.DataGrid1, f.DataGrid2}) {
        const ado::Recordset rs = grid->recordset();
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.fieldCount(); ++c)
                cells << ado::displayText(rs.valueAt(r, c));
            shown << cells.join(QLatin1Char('|'));
        }
    }
    return shown;
}

// The window now loaded, after a save or delete reloaded it (or the same one).
Form14 *loadedForm14()
{
    // Null when no interventions window is loaded. After a reload it is a different object from
    // the window the test opened.
    return qobject_cast<Form14 *>(ui::Registry::loaded(kForm14));
}

// Everything a window shows, control by control in the order of their names: the caption,
// each control's kind, state and text, each combo's and list's items, and each grid's
// columns, every cell, the current row and the row among those on screen. `Row` and
// `Txt_Posizione` count from the top row shown: they are compared along with it.
QStringList everythingShown(Form14 &w)
{
    QStringList shown = {w.windowTitle()};
    QList<QWidget *> controls;
    // Unnamed children and Qt's internal "qt_" children are skipped. Only the window's own named
    // controls are compared.
    for (QWidget *c : w.findChildren<QWidget *>())
        if (!c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_")))
            controls << c;
    // Sorting by name makes the list independent of the order the children were created in. Two
    // windows then line up control by control.
    std::sort(controls.begin(), controls.end(),
        [](QWidget *a, QWidget *b) { return a->objectName() < b->objectName(); });
    for (QWidget *c : std::as_const(controls)) {
        QStringList line = {QString::fromLatin1(c->metaObject()->className()), c->objectName(),
            c->isVisibleTo(&w) ? QStringLiteral("shown") : QStringLiteral("hidden"),
            c->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"), ui::textOf(c)};
        if (auto *frame = qobject_cast<QGroupBox *>(c))
            line << frame->title();
        if (auto *combo = qobject_cast<QComboBox *>(c))
            line << comboList(combo);
        if (auto *list = qobject_cast<QListWidget *>(c))
            line << listed(list);
        if (auto *picture = qobject_cast<ui::PictureBox *>(c))
            line << picture->picturePath();
        if (auto *grid = qobject_cast<ui::DataGrid *>(c)) {
            const ado::Recordset rs = grid->recordset();
            // -2 marks a grid with no open recordset, so it cannot be mistaken for a real row
            // index.
            line << QStringLiteral("current %1 chosen %2 top %3 Row %4")
                        .arg(rs.isOpen() ? rs.currentIndex() : -2)
                        .arg(grid->rowChosen())
                        .arg(grid->rowAt(0))
                        .arg(grid->row());
            for (int i = 0; i < grid->columnCount(); ++i)
                line << QStringLiteral("%1 %2 %3")
                            .arg(grid->column(i).caption)
                            .arg(grid->column(i).width)
                            .arg(grid->column(i).visible);
            // Cells are read only when the recordset is open, so a closed grid adds nothing beyond
            // its header line.
            for (int r = 0; rs.isOpen() && r < rs.recordCount(); ++r)
                for (int i = 0; i < rs.fieldCount(); ++i)
                    line << ado::displayText(rs.valueAt(r, i));
        }
        shown << line.join(QLatin1Char('|'));
    }
    return shown;
}

// Runs once, at the moment a window other than the one given is shown: before anything
// that window does on being shown.
class AtShow : public QObject
{
public:
    // Installs an application-wide filter at once, so it sees every widget's Show event until it
    // is destroyed. The destructor removes it, so the step cannot fire after the scope that made
    // it has ended.
    AtShow(QWidget *besides, std::function<void()> step)
        : m_besides(besides)
        , m_step(std::move(step))
    {
        qApp->installEventFilter(this);
    }
    ~AtShow() override { qApp->removeEventFilter(this); }
    // True once the step has run. The step is cleared as it fires.
    bool done() const { return !m_step; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Fires only on the first Show of an interventions window other than `m_besides`, which is
        // the window the test saved from. That first Show is the reloaded window coming on screen.
        if (m_step && event->type() == QEvent::Show && watched != m_besides
            && qobject_cast<Form14 *>(watched))
            std::exchange(m_step, nullptr)();
        // The event is never consumed, so the window carries on handling its own Show as usual.
        return false;
    }

private:
    QWidget *m_besides;
    std::function<void()> m_step;
};

// The plant on which another program writes during a save: unit 1 of the press with two
// interventions (the first of them the one changed), unit 2 with its only one, a third
// unit of the press with none, a lathe's unit with one; and the other program's write: an
// intervention on the third unit, the deletion of unit 2's only one, or the lathe
// dismissed.
struct SharedPlant
{
    // The seeded plant, the key of the unit-1 intervention that tests change, and the SQL the
    // other program commits, as UTF-8.
    Plant p;
    int record = 0;
    QByteArray write;
};

// Seeds the shared plant and prepares one of three writes. "third unit" inserts an intervention on
// the press's unit 3, which had none, so the unit count rises from 3 to 4. "only intervention"
// deletes unit 2's single intervention, so unit 2 drops out and 2 remain. Any other name sets the
// lathe's state to dismissed, and the count stays 3.
SharedPlant seedSharedPlant(const QString &write)
{
    SharedPlant s;
    const Plant &p = s.p = seedPlant();
    const int unit3 = addUnit(p.press, QStringLiteral("3"));
    s.record = addIntervention(
        {.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear, .quantity = 2});
    addIntervention({.model = p.press, .unit = p.unit1, .item = p.relay, .cause = p.wear});
    const int only
        = addIntervention({.model = p.press, .unit = p.unit2, .item = p.relay, .cause = p.wear});
    const int lathe = addModel(QStringLiteral("Tornio"), QStringLiteral("T 1"));
    addIntervention({.model = lathe,
        .unit = addUnit(lathe, QStringLiteral("1")),
        .item = p.fuse,
        .cause = p.wear});
    QString sql;
    // The write is only prepared here as SQL text. Nothing is committed until a test runs
    // `otherProgramCommits` at its chosen moment.
    if (write == QLatin1String("third unit"))
        sql = QStringLiteral("INSERT INTO Tbl_Ricerca (Data, ID_MODELLO, Macchina, Modello, "
                             "ID_NUM, Numerazione, ID_DESCRIZIONE_RICAMBI, Descrizione, "
                             "ID_RICAMBI, Ricambi, Quantita, Destinazione, ID_CAUSA) VALUES "
                             "('2016-03-05', %1, 'Pressa', 'P 40', %2, '3', %3, 'Relè 24V', %4, "
                             "'Ricambi Elettrici', 1, 'Motore', %5)")
                  .arg(p.press)
                  .arg(unit3)
                  .arg(p.relay)
                  .arg(p.electric)
                  .arg(p.wear);
    else if (write == QLatin1String("only intervention"))
        sql = QStringLiteral("DELETE FROM Tbl_Ricerca WHERE ID = %1").arg(only);
    else
        sql = QStringLiteral("UPDATE Tbl_Macchina SET Stato = 'Dismessa' WHERE ID_MODELLO = %1")
                  .arg(lathe);
    s.write = sql.toUtf8();
    return s;
}

// Another copy of the program writes the statement and commits.
void otherProgramCommits(const testsupport::ProgramFolder &folder, const QByteArray &sql)
{
    // Opens a separate connection on the fixture's database file with the test password. Its
    // commit is therefore an outside write as seen from the program's own handle.
    locksupport::OtherProgram other(
        folder.file(QStringLiteral("Velkora.mdb")), testsupport::kTestPassword);
    // On failure `QVERIFY` returns from this helper only. The calling test sees the failure
    // through QtTest's failure state.
    QVERIFY(other.beginWrite(sql.constData()));
    QVERIFY(other.commit());
}

// Runs a step as the program's handle starts its given reading of where the database's
// writes stand (the statement the write stamp sends), counting from 1: what the step
// commits, that reading is the first to see.
class AtStampReading
{
public:
    // `reading` counts from 1. A test loops over 1, 2, 3… until a save no longer reaches that many
    // readings.
    AtStampReading(int reading, std::function<void()> step)
        : m_reading(reading)
        , m_step(std::move(step))
    {
        // Traces each statement the main handle starts. This replaces any trace already set on
        // that handle.
        sqlite3_trace_v2(db(), SQLITE_TRACE_STMT, &AtStampReading::traced, this);
    }
    // Clears tracing on the main handle, so later saves run untraced.
    ~AtStampReading() { sqlite3_trace_v2(db(), 0, nullptr, nullptr); }

private:
    static sqlite3 *db() { return ado::detail::handle(ado::Db::Main).db(); }
    // For `SQLITE_TRACE_STMT`, SQLite passes the statement's unexpanded SQL text as the last
    // argument. That text is compared here.
    static int traced(unsigned, void *context, void *, void *sql)
    {
        auto *self = static_cast<AtStampReading *>(context);
        if (qstrcmp(static_cast<const char *>(sql), "PRAGMA data_version") == 0
            && ++self->m_readings == self->m_reading && self->m_step)
            std::exchange(self->m_step, nullptr)();
        // SQLite ignores this return value for statement traces.
        return 0;
    }

    int m_reading;
    // Readings seen so far. It counts every reading, including those after the step has run.
    int m_readings = 0;
    std::function<void()> m_step;
};

} // namespace

// Each slot runs with a fresh fixture from `init`. Data-driven slots run once per `_data` row,
// each row with its own fixture.
class TestForm14Save : public QObject
{
    Q_OBJECT

private slots:
    // A new fixture for every test, so no seeded row or loaded window carries from one test to the
    // next.
    void init() { m_fixture = std::make_unique<PartsUsageFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void insertAfterARecordWasViewed();
    void insertWithQuantityZeroMovesNothing();
    void changeOfQuantity_data();
    void changeOfQuantity();
    void typedStockAndMinimumStored();
    void changeNotConfirmed();
    void recordChosenInInsertModeSavedAsASecondRecord();
    void itemOfARecordChanged();
    void receiptAfterTheStockWasShown();
    void storedStockWithoutLimits_data();
    void storedStockWithoutLimits();
    void otherItemOfTheSameDescriptionUntouched();
    void itemDeletedFromTheCatalogue_data();
    void itemDeletedFromTheCatalogue();
    void failedStatementWritesNothing();
    void requiredField_data();
    void requiredField();
    void changeWithNoRecordLoaded();
    void causeInOtherLetterCaseNotAdded();
    void newCauseWithAQuote();
    void causeOfOneLetter();
    void reloadFindsTheChosenUnitByItsKeys();
    void reloadShowsWhatAFreshWindowShows_data();
    void reloadShowsWhatAFreshWindowShows();
    void anotherProgramWritesAsTheReloadedWindowIsShown_data();
    void anotherProgramWritesAsTheReloadedWindowIsShown();
    void anotherProgramCommitsAtEachReadingOfTheStamp_data();
    void anotherProgramCommitsAtEachReadingOfTheStamp();
    void reloadedUnitFarDownInView_data();
    void reloadedUnitFarDownInView();
    void reloadedUnitInThePartTheWindowShows_data();
    void reloadedUnitInThePartTheWindowShows();
    void deleteKeepsTheStock();
    void deleteNotConfirmed();
    void deleteWithNoRecordLoaded();
    void failedDeleteReported();

private:
    std::unique_ptr<PartsUsageFixture> m_fixture;
};

// Viewing a record and then pressing add must clear the entry but keep the day and the cause. The
// save then inserts a new row instead of changing the viewed one.
void TestForm14Save::insertAfterARecordWasViewed()
{
    const Plant p = seedPlant();
    const int record = addIntervention({.model = p.press,
        .unit = p.unit1,
        .item = p.relay,
        .cause = p.wear,
        .quantity = 2,
        .day = QDate(2016, 2, 17)});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    QCOMPARE(f.txtID->text(), QString::number(record));

    // Pressing add clears the pickers and the boxes and turns the edit button into "SALVA". Add
    // and delete are disabled until the save.
    f.Cmd_Add->click();
    for (QWidget *combo :
        {f.DataCombo3, f.DataCombo2, f.DataCombo4, f.DataCombo1, f.DataCombo5, f.DataCombo6})
        QVERIFY2(ui::textOf(combo).isEmpty(), qPrintable(combo->objectName()));
    for (QLineEdit *box : {f.Txt_Giac, f.Txt_Scorta, f.Txt_prelievo, f.Txt_prelievo_OLD})
        QCOMPARE(box->text(), QStringLiteral("0"));
    QVERIFY(f.txtID->text().isEmpty());
    QCOMPARE(f.DataCombo7->text(), QStringLiteral("Usura"));
    QVERIFY(f.DTPicker1->isVisible());
    // The day of the viewed record stays in the picker, so the inserted row gets that same day.
    QCOMPARE(f.DTPicker1->value(), QDate(2016, 2, 17));
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    QVERIFY(f.Cmd_Edit->isEnabled());
    QVERIFY(!f.Cmd_Add->isEnabled());
    QVERIFY(!f.Cmd_Delete->isEnabled());

    fillEntry(f, QStringLiteral("Fusibile 10A"), QStringLiteral("4"));
    // The fuse's stock, 10, is shown once its description is chosen.
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("10"));
    ui::ScriptedPromptScope prompt;
    f.Cmd_Edit->click();

    // Fuse 10 − 4 = 6. The minimum stays 2 because it was not typed over, and the relay of the
    // viewed record keeps 7.
    QCOMPARE(stockOf(p.fuse), 6);
    QCOMPARE(itemField(p.fuse, "Scorta").toInt(), 2);
    QCOMPARE(stockOf(p.relay), 7);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text,
        QStringLiteral("Aggiornato Magazzino Ricambi [Ricambi Elettrici] Tipo [Fusibile 10A] !!!"));
    QCOMPARE(prompt->last().title, kUpdated);
    QCOMPARE(prompt->last().code, 48);

    // The newest key must differ from the viewed record's key: a new row was inserted, and the
    // viewed one was not changed.
    const int added = lastKey("Tbl_Ricerca", "ID");
    QVERIFY(added != record);
    const QVariantList row = firstRow(
        QStringLiteral("SELECT Data, ID_MODELLO, Macchina, Modello, ID_NUM, Numerazione, "
                       "ID_DESCRIZIONE_RICAMBI, Descrizione, ID_RICAMBI, Ricambi, Quantita, "
                       "Destinazione, ID_CAUSA, Images, Percorso FROM Tbl_Ricerca WHERE ID = ?"),
        {added});
    QCOMPARE(row.at(0).toDate(), QDate(2016, 2, 17));
    QCOMPARE(row.at(1).toInt(), p.press);
    QCOMPARE(row.at(2).toString(), QStringLiteral("Pressa"));
    QCOMPARE(row.at(3).toString(), QStringLiteral("P 40"));
    QCOMPARE(row.at(4).toInt(), p.unit1);
    QCOMPARE(row.at(5).toString(), QStringLiteral("1"));
    QCOMPARE(row.at(6).toInt(), p.fuse);
    QCOMPARE(row.at(7).toString(), QStringLiteral("Fusibile 10A"));
    QCOMPARE(row.at(8).toInt(), p.electric);
    QCOMPARE(row.at(9).toString(), QStringLiteral("Ricambi Elettrici"));
    QCOMPARE(row.at(10).toInt(), 4);
    QCOMPARE(row.at(11).toString(), QStringLiteral("Motore"));
    QCOMPARE(row.at(12).toInt(), p.wear);
    // The image columns stay null, since the entry has no image.
    QVERIFY(row.at(13).isNull());
    QVERIFY(row.at(14).isNull());

    // The window came back in its design state.
    Form14 *w = loadedForm14();
    // The save reloads the window. A different window object is loaded and shown, back in its
    // design state.
    QVERIFY(w && w != &f);
    QVERIFY(w->isVisible());
    QCOMPARE(w->Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    QVERIFY(!w->Cmd_Edit->isEnabled());
    QVERIFY(w->Cmd_Add->isEnabled());
    QVERIFY(w->Cmd_Delete->isEnabled());
}

// With quantity 0 the row is still inserted and the success title is shown. Stock 10 and minimum 2
// are unchanged.
void TestForm14Save::insertWithQuantityZeroMovesNothing()
{
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    f.Cmd_Add->click();
    fillEntry(f, QStringLiteral("Fusibile 10A"), QStringLiteral("0"));
    ui::ScriptedPromptScope prompt;
    f.Cmd_Edit->click();
    QCOMPARE(count("Tbl_Ricerca"), 1);
    QCOMPARE(stockOf(p.fuse), 10);
    QCOMPARE(itemField(p.fuse, "Scorta").toInt(), 2);
    QCOMPARE(prompt->last().title, kUpdated);
}

// `stock` is what the save stores from 10. It is 10 − (after − before): 10 − 2 = 8, 10 + 2 = 12,
// and 10 when the quantity is left alone.
void TestForm14Save::changeOfQuantity_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("stock");
    QTest::newRow("3 to 5") << 3 << 5 << 8;
    QTest::newRow("5 to 3") << 5 << 3 << 12;
    QTest::newRow("left alone") << 4 << 4 << 10;
}

// The shown stock, 10, already has the record's old quantity taken. A change moves only the
// difference between the new and the old quantity.
void TestForm14Save::changeOfQuantity()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, stock);
    const Plant p = seedPlant();
    const int record = addIntervention(
        {.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear, .quantity = before});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("10"));
    typeOver(f.Txt_prelievo, QString::number(after));

    ui::ScriptedPromptScope prompt;
    // A change asks its question first. With the answer yes, two messages are seen: the question,
    // then the success.
    prompt->answer(ui::vbYes);
    f.Cmd_Edit->click();
    QCOMPARE(prompt->shown().size(), 2);
    QCOMPARE(prompt->shown().first().text, kQuestion);
    QCOMPARE(prompt->shown().first().title, QStringLiteral("MODIFICA DATI"));
    QCOMPARE(prompt->shown().first().code, 36);
    QCOMPARE(prompt->last().title, kUpdated);
    QCOMPARE(stockOf(p.fuse), stock);
    QCOMPARE(count("Tbl_Ricerca"), 1);
    QCOMPARE(
        scalar(QStringLiteral("SELECT Quantita FROM Tbl_Ricerca WHERE ID = ?"), {record}).toInt(),
        after);
}

// Stock and minimum typed into the boxes are stored as typed: 25 and 3. The quantity stays 2, so
// there is no difference to move.
void TestForm14Save::typedStockAndMinimumStored()
{
    const Plant p = seedPlant();
    const int record = addIntervention(
        {.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear, .quantity = 2});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    typeOver(f.Txt_Giac, QStringLiteral("25"));
    typeOver(f.Txt_Scorta, QStringLiteral("3"));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    f.Cmd_Edit->click();
    QCOMPARE(stockOf(p.fuse), 25);
    QCOMPARE(itemField(p.fuse, "Scorta").toInt(), 3);
}

// Answering no to the question writes nothing. The same window stays loaded with the typed 6 and
// the record's key, and the stock and the stored quantity keep 10 and 2.
void TestForm14Save::changeNotConfirmed()
{
    const Plant p = seedPlant();
    const int record = addIntervention(
        {.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear, .quantity = 2});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    typeOver(f.Txt_prelievo, QStringLiteral("6"));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbNo);
    f.Cmd_Edit->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, kQuestion);
    QCOMPARE(loadedForm14(), &f);
    QCOMPARE(f.Txt_prelievo->text(), QStringLiteral("6"));
    QCOMPARE(f.txtID->text(), QString::number(record));
    QCOMPARE(stockOf(p.fuse), 10);
    QCOMPARE(
        scalar(QStringLiteral("SELECT Quantita FROM Tbl_Ricerca WHERE ID = ?"), {record}).toInt(),
        2);
}

// The loaded record's quantity is not taken from stock again as if it came back: a new
// record takes its own quantity.
void TestForm14Save::recordChosenInInsertModeSavedAsASecondRecord()
{
    // Choosing a record after pressing add fills the entry but keeps "SALVA". The save adds a
    // second row and takes the full 2 again: 10 − 2 = 8.
    const Plant p = seedPlant();
    const int record = addIntervention(
        {.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear, .quantity = 2});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    f.Cmd_Add->click();
    chooseRecord(f, record);
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
    ui::ScriptedPromptScope prompt;
    f.Cmd_Edit->click();
    QCOMPARE(count("Tbl_Ricerca"), 2);
    QCOMPARE(stockOf(p.fuse), 8);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().title, kUpdated);
}

// The item the record named before gets its quantity back; the new one gives it.
void TestForm14Save::itemOfARecordChanged()
{
    // Changing the description of a recorded fuse to the relay. The fuse gets its 2 back (10 + 2 =
    // 12), the relay gives 2 (7 − 2 = 5), and the row now names the relay.
    const Plant p = seedPlant();
    const int record = addIntervention(
        {.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear, .quantity = 2});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    f.DataCombo5->setText(QStringLiteral("Relè 24V"));
    QCOMPARE(f.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(p.relay));
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("7"));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    f.Cmd_Edit->click();
    QCOMPARE(stockOf(p.fuse), 12);
    QCOMPARE(stockOf(p.relay), 5);
    QCOMPARE(scalar(QStringLiteral("SELECT ID_DESCRIZIONE_RICAMBI FROM Tbl_Ricerca WHERE ID = ?"),
                 {record})
                 .toInt(),
        p.relay);
}

// Goods received while the window showed the stock are not lost by the save.
void TestForm14Save::receiptAfterTheStockWasShown()
{
    // The stock shown was 10. The stored stock then rises to 13 and the stored minimum to 4
    // outside the window.
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    f.Cmd_Add->click();
    fillEntry(f, QStringLiteral("Fusibile 10A"), QStringLiteral("4"));
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("10"));
    exec(QStringLiteral("UPDATE Tbl_Descrizione_Ricambi SET Giacenza = Giacenza + 3, Scorta = 4 "
                        "WHERE ID_DESCRIZIONE_RICAMBI = ?"),
        {p.fuse});
    ui::ScriptedPromptScope prompt;
    f.Cmd_Edit->click();
    // The save moves from the stored 13, not the shown 10: 13 − 4 = 9.
    QCOMPARE(stockOf(p.fuse), 9);
    // The minimum shown was not typed over: the stored one stays.
    QCOMPARE(itemField(p.fuse, "Scorta").toInt(), 4);
}

// A null stock counts as 0, so 0 − 3 = −3. A stock above 16 bits keeps its size: 40000 − 3 =
// 39997.
void TestForm14Save::storedStockWithoutLimits_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("written");
    QTest::newRow("no stock recorded") << QVariant() << -3;
    QTest::newRow("above 16 bits") << QVariant(40000) << 39997;
}

// Sets the fuse's stored stock to the row's value, then inserts a quantity of 3.
void TestForm14Save::storedStockWithoutLimits()
{
    QFETCH(QVariant, stored);
    QFETCH(int, written);
    const Plant p = seedPlant();
    exec(QStringLiteral("UPDATE Tbl_Descrizione_Ricambi SET Giacenza = ? WHERE "
                        "ID_DESCRIZIONE_RICAMBI = ?"),
        {stored, p.fuse});
    Form14 &f = openForm14();
    f.Cmd_Add->click();
    fillEntry(f, QStringLiteral("Fusibile 10A"), QStringLiteral("3"));
    ui::ScriptedPromptScope prompt;
    f.Cmd_Edit->click();
    QCOMPARE(prompt->last().title, kUpdated);
    QCOMPARE(stockOf(p.fuse), written);
}

// Two items share a description; the record's own item moves and the other keeps its
// figures.
void TestForm14Save::otherItemOfTheSameDescriptionUntouched()
{
    // Items a (20/5) and b (7/2) share the description "Contattore". The record names b, and the
    // entry keeps b's key rather than the first item of that description.
    const Plant p = seedPlant();
    const int a = addItem(p.electric, QStringLiteral("Contattore"), 20, 5);
    const int b = addItem(p.electric, QStringLiteral("Contattore"), 7, 2);
    const int record = addIntervention(
        {.model = p.press, .unit = p.unit1, .item = b, .cause = p.wear, .quantity = 1});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    QCOMPARE(f.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(b));
    typeOver(f.Txt_prelievo, QStringLiteral("2"));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    f.Cmd_Edit->click();
    // b moves by the difference: 7 − (2 − 1) = 6. a keeps 20 and 5.
    QCOMPARE(stockOf(b), 6);
    QCOMPARE(itemField(b, "Scorta").toInt(), 2);
    QCOMPARE(stockOf(a), 20);
    QCOMPARE(itemField(a, "Scorta").toInt(), 5);
}

void TestForm14Save::itemDeletedFromTheCatalogue_data()
{
    QTest::addColumn<bool>("insert");
    QTest::newRow("new record") << true;
    QTest::newRow("change") << false;
}

// The item chosen in the entry is deleted from the catalogue before the save, both for a new
// record and for a changed one.
void TestForm14Save::itemDeletedFromTheCatalogue()
{
    QFETCH(bool, insert);
    const Plant p = seedPlant();
    const int record = addIntervention(
        {.model = p.press, .unit = p.unit1, .item = p.relay, .cause = p.wear, .quantity = 1});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    if (insert) {
        f.Cmd_Add->click();
        fillEntry(f, QStringLiteral("Fusibile 10A"), QStringLiteral("4"));
    } else {
        chooseRecord(f, record);
        f.DataCombo5->setText(QStringLiteral("Fusibile 10A"));
    }
    QCOMPARE(f.Txt_ID_DESCRIZIONE_RIC->text(), QString::number(p.fuse));
    exec(QStringLiteral("DELETE FROM Tbl_Descrizione_Ricambi WHERE ID_DESCRIZIONE_RICAMBI = ?"),
        {p.fuse});

    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    f.Cmd_Edit->click();
    // With the item gone, one message is shown and nothing is written. A change asks no question
    // here, since only the refusal message is seen. The relay and its record keep their figures,
    // and the same window stays loaded.
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text,
        QStringLiteral("Questo Ricambio non è presente nella Lista !! Inserisci in 'Descrizione "
                       "Ricambi' [Ricambi Elettrici: Fusibile 10A] "));
    QCOMPARE(prompt->last().title, QStringLiteral("RICAMBIO MANCANTE"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(count("Tbl_Ricerca"), 1);
    QCOMPARE(count("Tbl_Descrizione_Ricambi"), 1);
    QCOMPARE(stockOf(p.relay), 7);
    QCOMPARE(loadedForm14(), &f);
}

// The stock statement fails after the record was written: the record, the new cause and
// the stock stay as they were, and no success is shown.
void TestForm14Save::failedStatementWritesNothing()
{
    // The new cause "Vibrazioni" is in the entry. The trigger makes every update of the items
    // table fail with the text 'magazzino bloccato'.
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    f.Cmd_Add->click();
    fillEntry(f, QStringLiteral("Fusibile 10A"), QStringLiteral("4"), QStringLiteral("Vibrazioni"));
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Tbl_Descrizione_Ricambi BEGIN "
                        "SELECT RAISE(ABORT, 'magazzino bloccato'); END"));
    ui::ScriptedPromptScope prompt;
    f.Cmd_Edit->click();
    // The error message begins with the statement-rejected error number and a space, and it
    // carries the trigger's text.
    QCOMPARE(prompt->shown().size(), 1);
    QVERIFY2(prompt->last().text.contains(QStringLiteral("magazzino bloccato")),
        qPrintable(prompt->last().text));
    QVERIFY(prompt->last().text.startsWith(QString::number(ado::err::StatementRejected) + ' '));
    QCOMPARE(prompt->last().code, 0);
    // No row is inserted and the new cause is not kept, so the table keeps only "Usura". The stock
    // stays 10 and the window is not reloaded, still showing "SALVA".
    QCOMPARE(count("Tbl_Ricerca"), 0);
    QCOMPARE(count("Tbl_Causa_Intervento"), 1);
    QCOMPARE(stockOf(p.fuse), 10);
    QCOMPARE(loadedForm14(), &f);
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
}

// One row per required picker, each emptied. The description picker `DataCombo5` is not among
// them.
void TestForm14Save::requiredField_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("text");
    for (const char *name :
        {"DataCombo3", "DataCombo2", "DataCombo4", "DataCombo1", "DataCombo6", "DataCombo7"})
        QTest::newRow(name) << QString::fromLatin1(name) << QString();
    // A number that names no unit of the model leaves the unit's key empty.
    QTest::newRow("a number of no unit") << QStringLiteral("DataCombo4") << QStringLiteral("9");
}

// Fills a complete entry, then empties or retypes one picker by its object name before saving.
void TestForm14Save::requiredField()
{
    QFETCH(QString, combo);
    QFETCH(QString, text);
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    f.Cmd_Add->click();
    fillEntry(f, QStringLiteral("Fusibile 10A"), QStringLiteral("4"));
    ui::setTextOf(f.control(combo), text);
    ui::ScriptedPromptScope prompt;
    f.Cmd_Edit->click();
    // A missing field shows one message and writes nothing. The stock stays 10 and the window is
    // not reloaded.
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Inserisci i dati Richiesti!"));
    QCOMPARE(prompt->last().title, QStringLiteral("MANCANZA DATI!!"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(count("Tbl_Ricerca"), 0);
    QCOMPARE(stockOf(p.fuse), 10);
    QCOMPARE(loadedForm14(), &f);
}

// An emptied entry left "MODIFICA" enabled: there is no record to change.
void TestForm14Save::changeWithNoRecordLoaded()
{
    // The edit button is enabled by hand, with no record chosen.
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    fillEntry(f, QStringLiteral("Fusibile 10A"), QStringLiteral("4"));
    f.Cmd_Edit->setEnabled(true);
    QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    f.Cmd_Edit->click();
    // Even with yes scripted, only the no-record message is shown: no question, no row, no stock
    // moved.
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
    QCOMPARE(prompt->last().title, QStringLiteral("NESSUNA DATO SELEZIONATO"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(count("Tbl_Ricerca"), 0);
    QCOMPARE(stockOf(p.fuse), 10);
}

// "USURA" matches the stored "Usura" whatever the letter case. No cause is added, and the row gets
// the existing cause's key.
void TestForm14Save::causeInOtherLetterCaseNotAdded()
{
    const Plant p = seedPlant();
    Form14 &f = openForm14();
    f.Cmd_Add->click();
    fillEntry(f, QStringLiteral("Fusibile 10A"), QStringLiteral("1"), QStringLiteral("USURA"));
    ui::ScriptedPromptScope prompt;
    f.Cmd_Edit->click();
    QCOMPARE(count("Tbl_Causa_Intervento"), 1);
    QCOMPARE(scalar(QStringLiteral("SELECT ID_CAUSA FROM Tbl_Ricerca")).toInt(), p.wear);
}

// A cause holding an apostrophe is added as typed. The new row takes its key.
void TestForm14Save::newCauseWithAQuote()
{
    seedPlant();
    Form14 &f = openForm14();
    f.Cmd_Add->click();
    const QString cause = QStringLiteral("Urto dell'albero");
    fillEntry(f, QStringLiteral("Fusibile 10A"), QStringLiteral("1"), cause);
    ui::ScriptedPromptScope prompt;
    f.Cmd_Edit->click();
    QCOMPARE(count("Tbl_Causa_Intervento"), 2);
    const int key = lastKey("Tbl_Causa_Intervento", "ID_CAUSA");
    QCOMPARE(scalar(QStringLiteral("SELECT Causa_Interv FROM Tbl_Causa_Intervento WHERE "
                                   "ID_CAUSA = ?"),
                 {key})
                 .toString(),
        cause);
    QCOMPARE(scalar(QStringLiteral("SELECT ID_CAUSA FROM Tbl_Ricerca")).toInt(), key);
    Form14 *w = loadedForm14();
    QVERIFY(w);
    // The reloaded window's cause list already holds the new cause.
    QVERIFY(comboList(w->DataCombo7).contains(cause));
}

// A cause of one letter names none: a new record has none, a change keeps its own.
void TestForm14Save::causeOfOneLetter()
{
    // On a change, a one-letter cause keeps the record's own cause.
    const Plant p = seedPlant();
    const int record = addIntervention(
        {.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear, .quantity = 2});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    f.DataCombo7->setText(QStringLiteral("X"));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    f.Cmd_Edit->click();
    QCOMPARE(
        scalar(QStringLiteral("SELECT ID_CAUSA FROM Tbl_Ricerca WHERE ID = ?"), {record}).toInt(),
        p.wear);

    // On the reloaded window, an insert with "X" adds the row with a null cause and adds no cause.
    Form14 *w = loadedForm14();
    QVERIFY(w);
    w->Cmd_Add->click();
    fillEntry(*w, QStringLiteral("Fusibile 10A"), QStringLiteral("1"), QStringLiteral("X"));
    // No answer is scripted again here: an insert asks no question.
    w->Cmd_Edit->click();
    QCOMPARE(count("Tbl_Ricerca"), 2);
    QCOMPARE(count("Tbl_Causa_Intervento"), 1);
    QVERIFY(scalar(QStringLiteral("SELECT ID_CAUSA FROM Tbl_Ricerca WHERE ID = ?"),
        {lastKey("Tbl_Ricerca", "ID")})
                .isNull());
}

// A record of a unit listed before the one chosen moves it down the list: the reload finds
// the chosen unit by its keys and lists its records.
void TestForm14Save::reloadFindsTheChosenUnitByItsKeys()
{
    // At first only unit 2 has interventions, so it is at row 0 of the unit grid.
    const Plant p = seedPlant();
    addIntervention({.model = p.press, .unit = p.unit2, .item = p.relay, .cause = p.wear});
    addIntervention({.model = p.press, .unit = p.unit2, .item = p.fuse, .cause = p.wear});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit2);
    QCOMPARE(f.Txt_Posizione->text(), QStringLiteral("0"));
    // The entry defaults to unit number "1", so this insert is the first record on unit 1 while
    // unit 2 stays chosen.
    f.Cmd_Add->click();
    fillEntry(f, QStringLiteral("Fusibile 10A"), QStringLiteral("1"));
    ui::ScriptedPromptScope prompt;
    f.Cmd_Edit->click();

    Form14 *w = loadedForm14();
    QVERIFY(w && w != &f);
    // Unit 1 now lists first, moving unit 2 to row 1. The reload still selects unit 2, sets
    // position 1 and lists unit 2's two records.
    QCOMPARE(gridColumn(w->DataGrid1, QStringLiteral("ID_NUMER0")),
        QStringList({QString::number(p.unit1), QString::number(p.unit2)}));
    QCOMPARE(w->DataGrid1->recordset().currentIndex(), 1);
    QCOMPARE(w->Txt_Posizione->text(), QStringLiteral("1"));
    QCOMPARE(w->DataGrid2->recordset().recordCount(), 2);
    QCOMPARE(w->Txt_ID_NUM->text(), QString::number(p.unit2));
}

void TestForm14Save::reloadShowsWhatAFreshWindowShows_data()
{
    // `units` and `records` are the unit rows and the chosen unit's records expected after the
    // save. The units are the press's two and the lathe's one, plus unit 3 if the other program
    // adds to it. Unit 1 has 2 records, or 1 once the changed record moves to unit 2.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("records");
    QTest::newRow("quantity changed") << "" << 3 << 2;
    QTest::newRow("moved to another unit") << "another unit" << 3 << 1;
    QTest::newRow("after a search") << "search" << 3 << 2;
    QTest::newRow("the model's state changed by the program") << "state" << 3 << 2;
    QTest::newRow("an intervention added by another program") << "other program" << 4 << 2;
    QTest::newRow("the same, while the save's message is open")
        << "other program, message open" << 4 << 2;
}

// After a change is saved, the reloaded window lists what a window opened afresh on the
// same unit lists: the units with their counts and states, the chosen unit, its
// interventions; also when the database changed meanwhile, here or in another program.
void TestForm14Save::reloadShowsWhatAFreshWindowShows()
{
    // Each row changes the database in a different way before or during the save, then compares
    // the reload with a fresh window.
    QFETCH(QString, meanwhile);
    QFETCH(int, units);
    QFETCH(int, records);
    const Plant p = seedPlant();
    const int unit3 = addUnit(p.press, QStringLiteral("3"));
    const int record = addIntervention(
        {.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear, .quantity = 2});
    addIntervention({.model = p.press, .unit = p.unit1, .item = p.relay, .cause = p.wear});
    addIntervention({.model = p.press, .unit = p.unit2, .item = p.relay, .cause = p.wear});
    const int lathe = addModel(QStringLiteral("Tornio"), QStringLiteral("T 1"));
    addIntervention({.model = lathe,
        .unit = addUnit(lathe, QStringLiteral("1")),
        .item = p.fuse,
        .cause = p.wear});
    Form14 &f = openForm14();
    if (meanwhile == QLatin1String("search")) {
        // The search narrows the unit grid to the press's 2 units. The reload shows all 3 again,
        // as a fresh window does.
        QTest::keyClicks(f.Txt_Search_Mod_Macc, QStringLiteral("P 4"));
        QCOMPARE(f.DataGrid1->recordset().recordCount(), 2);
    }
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    typeOver(f.Txt_prelievo, QStringLiteral("3"));
    if (meanwhile == QLatin1String("another unit")) {
        // Moving the record to unit 2 through the number picker. The reload still chooses unit 1,
        // which then keeps 1 record.
        f.DataCombo4->setText(QStringLiteral("2"));
        QCOMPARE(f.Txt_ID_NUM->text(), QString::number(p.unit2));
    } else if (meanwhile == QLatin1String("state")) {
        exec(QStringLiteral("UPDATE Tbl_Macchina SET Stato = 'Dismessa' WHERE ID_MODELLO = ?"),
            {p.press});
    }
    // Another copy of the program records an intervention on the third unit.
    const auto otherProgramRecords = [&] {
        locksupport::OtherProgram other(
            m_fixture->folder->file(QStringLiteral("Velkora.mdb")), testsupport::kTestPassword);
        const QByteArray sql = QStringLiteral(
            "INSERT INTO Tbl_Ricerca (Data, ID_MODELLO, Macchina, Modello, ID_NUM, "
            "Numerazione, ID_DESCRIZIONE_RICAMBI, Descrizione, ID_RICAMBI, "
            "Ricambi, Quantita, Destinazione, ID_CAUSA) VALUES ('2016-03-05', %1, "
            "'Pressa', 'P 40', %2, '3', %3, 'Relè 24V', %4, 'Ricambi Elettrici', "
            "1, 'Motore', %5)")
                                   .arg(p.press)
                                   .arg(unit3)
                                   .arg(p.relay)
                                   .arg(p.electric)
                                   .arg(p.wear)
                                   .toUtf8();
        QVERIFY(other.beginWrite(sql.constData()));
        QVERIFY(other.commit());
    };
    if (meanwhile == QLatin1String("other program"))
        otherProgramRecords();
    ui::ScriptedPromptScope prompt;
    if (meanwhile == QLatin1String("other program, message open"))
        prompt->setWhileOpen([&](const ui::ShownMessage &m) {
            if (m.title == kUpdated)
                otherProgramRecords();
        });
    prompt->answer(ui::vbYes);
    f.Cmd_Edit->click();
    QCOMPARE(prompt->last().title, kUpdated);
    Form14 *reloaded = loadedForm14();
    QVERIFY(reloaded && reloaded != &f);
    QCOMPARE(reloaded->Txt_ID_NUM->text(), QString::number(p.unit1));
    const QStringList shown = shownLists(*reloaded);

    // Unloads the reloaded window and flushes pending deletes before opening a fresh one, so the
    // fresh window is newly built.
    ui::Registry::unload(kForm14);
    uisupport::flushDeletes();
    Form14 &fresh = openForm14();
    chooseUnit(fresh, p.unit1);
    QCOMPARE(shown, shownLists(fresh));
    // Three header entries plus one per unit row and one per record row.
    QCOMPARE(shown.size(), 3 + units + records);
}

void TestForm14Save::anotherProgramWritesAsTheReloadedWindowIsShown_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<int>("saves");
    QTest::addColumn<QString>("count");
    for (int saves : {1, 2}) {
        const QByteArray then = saves == 1 ? "" : ", then a second change";
        QTest::newRow("an intervention on a third unit" + then)
            << "third unit" << saves << "Conteggio Macchine: 4";
        QTest::newRow("a unit's only intervention deleted" + then)
            << "only intervention" << saves << "Conteggio Macchine: 2";
        QTest::newRow("a model dismissed" + then)
            << "dismissed" << saves << "Conteggio Macchine: 3";
    }
}

// Another copy of the program writes just as the window reloaded after a change comes on
// screen: the reloaded window shows what a window opened afresh on the same unit shows,
// and so does the window reloaded after a second change saved from it.
void TestForm14Save::anotherProgramWritesAsTheReloadedWindowIsShown()
{
    QFETCH(QString, write);
    QFETCH(int, saves);
    QFETCH(QString, count);
    // Builds the shared plant and the write for this row.
    const SharedPlant plant = seedSharedPlant(write);
    const Plant &p = plant.p;
    const int record = plant.record;

    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    typeOver(f.Txt_prelievo, QStringLiteral("3"));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    {
        // The other program commits when the reloaded window is first shown, before that window
        // handles its own Show.
        AtShow otherProgramWrites(
            &f, [&] { otherProgramCommits(*m_fixture->folder, plant.write); });
        f.Cmd_Edit->click();
        // Proves the write really happened inside the save's reload.
        QVERIFY(otherProgramWrites.done());
    }
    QCOMPARE(prompt->last().title, kUpdated);
    Form14 *reloaded = loadedForm14();
    QVERIFY(reloaded && reloaded != &f);
    if (saves == 2) {
        // Nothing is written meanwhile: this reload may show the list it had.
        const ado::Recordset listed = reloaded->DataGrid1->recordset();
        chooseRecord(*reloaded, record);
        typeOver(reloaded->Txt_prelievo, QStringLiteral("4"));
        prompt->answer(ui::vbYes);
        reloaded->Cmd_Edit->click();
        QCOMPARE(prompt->last().title, kUpdated);
        Form14 *again = loadedForm14();
        QVERIFY(again && again != reloaded);
        reloaded = again;
        // `sameAs` checks that the second reload kept the listed recordset instead of reading a
        // different one.
        QVERIFY(reloaded->DataGrid1->recordset().sameAs(listed));
        QCOMPARE(scalar(QStringLiteral("SELECT Quantita FROM Tbl_Ricerca WHERE ID = ?"), {record})
                     .toInt(),
            4);
    }
    QCOMPARE(reloaded->Txt_ID_NUM->text(), QString::number(p.unit1));
    QCOMPARE(reloaded->Label6->caption(), count);
    // Captures everything the reloaded window shows, then compares it with a window opened afresh
    // after unloading.
    const QStringList shown = everythingShown(*reloaded);

    ui::Registry::unload(kForm14);
    uisupport::flushDeletes();
    Form14 &fresh = openForm14();
    chooseUnit(fresh, p.unit1);
    QCOMPARE(shown, everythingShown(fresh));
}

void TestForm14Save::anotherProgramCommitsAtEachReadingOfTheStamp_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("count");
    QTest::newRow("an intervention on a third unit") << "third unit"
                                                     << "Conteggio Macchine: 4";
    QTest::newRow("a unit's only intervention deleted") << "only intervention"
                                                        << "Conteggio Macchine: 2";
    QTest::newRow("a model dismissed") << "dismissed"
                                       << "Conteggio Macchine: 3";
}

// Another copy of the program commits just as a save reads where the database's writes
// stand, at each of the save's readings in turn, each time on a fresh plant: the window
// reloaded after the save shows what a window opened afresh on the same unit shows, and so
// does the window reloaded after a second change saved from it with nothing else written.
// The second change stores what the first stored, so that one fresh window serves both.
void TestForm14Save::anotherProgramCommitsAtEachReadingOfTheStamp()
{
    // Reading 1, 2, 3… in turn. Each pass rebuilds the fixture and the plant, so every commit
    // lands on the same starting data.
    QFETCH(QString, write);
    QFETCH(QString, count);
    int reading = 1;
    for (;; ++reading) {
        // The old fixture is dropped before the new one is made, so only one fixture is alive at a
        // time.
        m_fixture.reset();
        m_fixture = std::make_unique<PartsUsageFixture>();
        const SharedPlant plant = seedSharedPlant(write);
        Form14 &f = openForm14();
        chooseUnit(f, plant.p.unit1);
        chooseRecord(f, plant.record);
        typeOver(f.Txt_prelievo, QStringLiteral("3"));
        ui::ScriptedPromptScope prompt;
        prompt->answer(ui::vbYes);
        bool committed = false;
        {
            // At the chosen reading of the write stamp, the other program commits. That reading is
            // the first to see the commit.
            AtStampReading otherProgramWrites(reading, [&] {
                otherProgramCommits(*m_fixture->folder, plant.write);
                committed = true;
            });
            f.Cmd_Edit->click();
        }
        // Past the save's last reading.
        if (!committed)
            break;
        const QString at = QStringLiteral("reading %1").arg(reading);
        QCOMPARE(prompt->last().title, kUpdated);
        Form14 *reloaded = loadedForm14();
        QVERIFY2(reloaded && reloaded != &f, qPrintable(at));
        QVERIFY2(reloaded->Label6->caption() == count,
            qPrintable(at + QStringLiteral(": ") + reloaded->Label6->caption()));
        const QStringList shown = everythingShown(*reloaded);

        // The second save stores 3 again, the same as the first, so one fresh window is the
        // reference for both reloads.
        chooseRecord(*reloaded, plant.record);
        typeOver(reloaded->Txt_prelievo, QStringLiteral("3"));
        prompt->answer(ui::vbYes);
        reloaded->Cmd_Edit->click();
        QCOMPARE(prompt->last().title, kUpdated);
        Form14 *again = loadedForm14();
        QVERIFY2(again && again != reloaded, qPrintable(at));
        const QStringList shownAgain = everythingShown(*again);

        ui::Registry::unload(kForm14);
        uisupport::flushDeletes();
        Form14 &fresh = openForm14();
        chooseUnit(fresh, plant.p.unit1);
        const QStringList freshShown = everythingShown(fresh);
        QVERIFY2(shown == freshShown, qPrintable(at));
        QVERIFY2(shownAgain == freshShown, qPrintable(at + QStringLiteral(", second save")));
    }
    // The check, the save and the reload each read it at least once.
    QVERIFY2(reading > 3, qPrintable(QString::number(reading - 1)));
}

void TestForm14Save::reloadedUnitFarDownInView_data()
{
    // A change reloads on the unit list it already had. An insert reads the unit list again.
    QTest::addColumn<bool>("insert");
    QTest::newRow("a change, on the unit list it had") << false;
    QTest::newRow("an insert, on the unit list read again") << true;
}

// A unit chosen far down a long list is current again after the reload, and on screen.
void TestForm14Save::reloadedUnitFarDownInView()
{
    QFETCH(bool, insert);
    const Plant p = seedPlant();
    int chosen = 0;
    int record = 0;
    // Units 3 to 300 each get one intervention, while units 1 and 2 have none and are not listed.
    // Unit 280 therefore sits at row 280 − 3 = 277.
    for (int n = 3; n <= 300; ++n) {
        const int unit = addUnit(p.press, QString::number(n));
        const int added = addIntervention(
            {.model = p.press, .unit = unit, .item = p.fuse, .cause = p.wear, .quantity = 2});
        if (n == 280) {
            chosen = unit;
            record = added;
        }
    }
    Form14 &f = openForm14();
    chooseUnit(f, chosen);
    const int row = f.DataGrid1->recordset().currentIndex();
    QCOMPARE(row, 277);
    if (insert) {
        f.Cmd_Add->click();
        // The insert names unit "280" in the entry, matching the unit chosen in the grid.
        fillEntry(f, QStringLiteral("Fusibile 10A"), QStringLiteral("1"), QStringLiteral("Usura"),
            QStringLiteral("280"));
    } else {
        chooseRecord(f, record);
        typeOver(f.Txt_prelievo, QStringLiteral("3"));
    }
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    f.Cmd_Edit->click();
    QCOMPARE(prompt->last().title, kUpdated);

    Form14 *w = loadedForm14();
    QVERIFY(w && w != &f);
    QCOMPARE(w->Txt_ID_NUM->text(), QString::number(chosen));
    ui::DataGrid *grid = w->DataGrid1;
    QCOMPARE(grid->recordset().currentIndex(), row);
    const QModelIndex current = grid->model()->index(row, 1);
    // `QTRY_VERIFY` waits for the grid to scroll the current row into its viewport.
    QTRY_VERIFY(grid->viewport()->rect().contains(grid->visualRect(current)));
    // `row()` counts from the top row on screen: it is the current row minus the index of the top
    // row shown.
    QCOMPARE(grid->row(), row - grid->rowAt(0));
}

void TestForm14Save::reloadedUnitInThePartTheWindowShows_data()
{
    // The row names give the screen in pixels. The values passed are 15 times them: 800 × 15 =
    // 12000, 600 × 15 = 9000.
    QTest::addColumn<double>("screenWidth");
    QTest::addColumn<double>("screenHeight");
    QTest::addColumn<int>("row");
    QTest::newRow("800 x 600, unit 330 of 349") << 12000.0 << 9000.0 << 329;
    QTest::newRow("800 x 600, the last unit") << 12000.0 << 9000.0 << 348;
    QTest::newRow("1024 x 768, unit 330 of 349") << 15360.0 << 11520.0 << 329;
    QTest::newRow("1024 x 768, the last unit") << 15360.0 << 11520.0 << 348;
}

// On a small screen the work area makes the window shorter than its design and its unit
// grid runs past the window's bottom edge: the unit chosen again after a change is saved
// is highlighted inside the part of the grid the window shows, the last one too, and the
// user scrolling the list to its end sees its last unit there.
void TestForm14Save::reloadedUnitInThePartTheWindowShows()
{
    QFETCH(double, screenWidth);
    QFETCH(double, screenHeight);
    QFETCH(int, row);
    // This test needs the main window. The test fixture is replaced by a main-window fixture, and
    // the screen size is set before anything opens.
    m_fixture.reset();
    MainWindowFixture fixture;
    ui::screen::setSize(screenWidth, screenHeight);
    const Plant p = seedPlant();
    {
        // One transaction around the 347 seeded units makes the seeding a single commit.
        ado::Transaction tx;
        for (int n = 3; n <= 349; ++n) {
            const int unit = addUnit(p.press, QString::number(n));
            addIntervention(
                {.model = p.press, .unit = unit, .item = p.fuse, .cause = p.wear, .quantity = 2});
        }
    }
    // Units 1 and 2 also get an intervention: 2 + 347 = 349 listed units.
    addIntervention(
        {.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear, .quantity = 2});
    addIntervention(
        {.model = p.press, .unit = p.unit2, .item = p.fuse, .cause = p.wear, .quantity = 2});
    // The prompt scope is opened before the program starts, so every message from startup on is
    // scripted.
    ui::ScriptedPromptScope prompt;
    QVERIFY(app_shell::Main());
    Form14 &f = openForm14();
    QVERIFY(QTest::qWaitForWindowExposed(&ui::form<app_shell::frmMain>()));
    QCOMPARE(f.DataGrid1->rowCount(), 349);
    // The unit at the row under test, read from the grid's unit-key column.
    const int chosen = gridColumn(f.DataGrid1, QStringLiteral("ID_NUMER0")).at(row).toInt();
    chooseUnit(f, chosen);
    QCOMPARE(f.DataGrid2->rowCount(), 1);
    // Chooses the unit's only record by clicking one of its cells.
    f.DataGrid2->clickCell(0, 8);
    typeOver(f.Txt_prelievo, QStringLiteral("3"));
    prompt->answer(ui::vbYes);
    f.Cmd_Edit->click();
    QCOMPARE(prompt->last().title, kUpdated);

    Form14 *w = loadedForm14();
    QVERIFY(w && w != &f);
    ui::DataGrid *grid = w->DataGrid1;
    QCOMPARE(grid->recordset().currentIndex(), row);
    // The grid runs past the window's bottom edge only on the 800 × 600 rows, where the window is
    // shorter than its design.
    const bool cutOff = grid->mapTo(w, QPoint(0, grid->height())).y() > w->rect().height();
    QCOMPARE(cutOff, screenHeight < 11520);
    // True when the row's cell is inside the grid's viewport and also inside the part of the
    // window on screen.
    const auto shownInWindow = [&](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        const QRect inWindow(grid->viewport()->mapTo(w, cell.topLeft()), cell.size());
        return grid->viewport()->rect().contains(cell) && w->rect().contains(inWindow);
    };
    QTRY_VERIFY(shownInWindow(row));
    // After the reload, exactly the chosen row is selected.
    QCOMPARE(grid->selectionModel()->selectedRows(), {grid->model()->index(row, 0)});
    QCOMPARE(grid->row(), row - grid->rowAt(0));

    // Scrolled to the top, the last unit is out of view. Scrolled to the end, it must show within
    // the window and not below its bottom edge.
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    QVERIFY(!shownInWindow(348));
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QVERIFY(shownInWindow(348));
}

void TestForm14Save::deleteKeepsTheStock()
{
    // Unit 2's record keeps unit 2 listed after unit 1's only record is deleted.
    const Plant p = seedPlant();
    addIntervention(
        {.model = p.press, .unit = p.unit2, .item = p.relay, .cause = p.wear, .quantity = 1});
    const int record = addIntervention(
        {.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear, .quantity = 4});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    f.Cmd_Delete->click();
    // Delete asks its own question. With the answer yes, the record is gone, the stock stays 10
    // (the quantity of 4 is not returned), and no cause is removed.
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Vuoi Veramente eliminare il Dato Selezionato?"));
    QCOMPARE(prompt->last().title, QStringLiteral("ELIMINAZIONE DATI"));
    QCOMPARE(prompt->last().code, 36);
    QCOMPARE(
        scalar(QStringLiteral("SELECT count(*) FROM Tbl_Ricerca WHERE ID = ?"), {record}).toInt(),
        0);
    QCOMPARE(stockOf(p.fuse), 10);
    QCOMPARE(count("Tbl_Causa_Intervento"), 1);
    Form14 *w = loadedForm14();
    QVERIFY(w && w != &f);
    // The reloaded window lists only unit 2, since unit 1 has no records left.
    QCOMPARE(gridColumn(w->DataGrid1, QStringLiteral("ID_NUMER0")),
        QStringList({QString::number(p.unit2)}));
}

// Answering no to the delete question deletes nothing and keeps the same window loaded.
void TestForm14Save::deleteNotConfirmed()
{
    const Plant p = seedPlant();
    const int record
        = addIntervention({.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbNo);
    f.Cmd_Delete->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().title, QStringLiteral("ELIMINAZIONE DATI"));
    QCOMPARE(count("Tbl_Ricerca"), 1);
    QCOMPARE(loadedForm14(), &f);
}

// A unit is chosen but no record: the delete shows only the no-record message, even with yes
// scripted.
void TestForm14Save::deleteWithNoRecordLoaded()
{
    const Plant p = seedPlant();
    addIntervention({.model = p.press, .unit = p.unit1, .item = p.fuse});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    f.Cmd_Delete->click();
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
    QCOMPARE(prompt->last().title, QStringLiteral("NESSUNA DATO SELEZIONATO"));
    QCOMPARE(prompt->last().code, 48);
    QCOMPARE(count("Tbl_Ricerca"), 1);
    QCOMPARE(loadedForm14(), &f);
}

// A trigger refuses every delete from the interventions table with the text 'interventi bloccati'.
void TestForm14Save::failedDeleteReported()
{
    const Plant p = seedPlant();
    const int record
        = addIntervention({.model = p.press, .unit = p.unit1, .item = p.fuse, .cause = p.wear});
    Form14 &f = openForm14();
    chooseUnit(f, p.unit1);
    chooseRecord(f, record);
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Tbl_Ricerca BEGIN "
                        "SELECT RAISE(ABORT, 'interventi bloccati'); END"));
    ui::ScriptedPromptScope prompt;
    prompt->answer(ui::vbYes);
    f.Cmd_Delete->click();
    // Two messages are shown: the question, then the error carrying the trigger's text. The record
    // stays, and the same window keeps its key in `txtID`.
    QCOMPARE(prompt->shown().size(), 2);
    QVERIFY(prompt->last().text.contains(QStringLiteral("interventi bloccati")));
    QCOMPARE(prompt->last().code, 0);
    QCOMPARE(count("Tbl_Ricerca"), 1);
    QCOMPARE(loadedForm14(), &f);
    QCOMPARE(f.txtID->text(), QString::number(record));
}

QTEST_MAIN(TestForm14Save)
#include "tst_form14_save.moc"
