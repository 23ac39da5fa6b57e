// The keys and the record selectors of every grid whose first column, a key, is hidden, as the
// windows bind them: Down, Up, Page Down, Page Up, Ctrl+Home and Ctrl+End move the row from the
// hidden column as from a shown one, each a user's move with one row change; on a grid of one
// row, a key that moves no row leaves it highlighted; a press on a row's record selector is a
// press on that row, as a press on one of its cells is; and nothing typed while the current
// cell is hidden opens an editor, searches or writes.
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <allwindows.h>
#include <app_shell/frmmain.h>
#include <app_shell/startup.h>
#include <app_shell/workarea.h>
#include <parts_usage/windows.h>
#include <purchasing/form19_handover.h>
#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/geometry.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

using app_shell::frmMain;
using testsupport::exec;
using testsupport::scalar;

namespace {

const QDate kToday(2016, 3, 5);
// Rows enough for a page on and a page back from the middle of the tallest grid.
constexpr int kManyRows = 60;

// Numbers 1 to `rows` for one statement to seed them all.
const QString kNumbers = QStringLiteral(
    "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ?) ");

int addModel(const QString &machine, const QString &model)
{
    exec(QStringLiteral(
             "INSERT INTO Tbl_Macchina (Macchina, Modello, Stato) VALUES (?, ?, 'Attuale')"),
        {machine, model});
    return scalar(QStringLiteral("SELECT max(ID_MODELLO) FROM Tbl_Macchina")).toInt();
}

// Units "1" to `rows` of the model.
void addUnits(int model, int rows)
{
    exec(kNumbers
            + QStringLiteral("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) "
                             "SELECT i, ? FROM k"),
        {rows, model});
}

// A monthly servicing assigned to the model.
void assignMonthly(int model)
{
    exec(QStringLiteral("INSERT INTO Tbl_Assegna_M (ID_MODELLO, ID_VELK_TIPO, Macchina, Modello, "
                        "Manutenzione_Tipo, Tempo_Minuti) SELECT ID_MODELLO, 3, Macchina, "
                        "Modello, 'Mensile', 30 FROM Tbl_Macchina WHERE ID_MODELLO = ?"),
        {model});
}

// A monthly schedule row for each unit of the model, none of them due yet.
void addScheduleRows(int model)
{
    exec(QStringLiteral(
             "INSERT INTO Tbl_Velkora (ID_MODELLO, Macchina, Modello, ID_NUM, Numerazione, "
             "ID_VELK_TIPO, Manutenzione_Tipo, Frequenza_Sett, Ultima, Prossima, Tempo_Minuti) "
             "SELECT m.ID_MODELLO, m.Macchina, m.Modello, n.ID_NUM, n.Numerazione, 3, 'Mensile', "
             "4, ?, date(?, '+' || (20 + n.ID_NUM) || ' days'), 30 FROM Tbl_Macchina m "
             "JOIN Tbl_Numerazione n ON n.ID_MODELLO = m.ID_MODELLO WHERE m.ID_MODELLO = ?"),
        {kToday.addDays(-10), kToday, model});
}

// Notes of the unit, one a day.
void addNotes(int model, int unit, int rows)
{
    exec(kNumbers
            + QStringLiteral("INSERT INTO Tbl_Velkora_Note (ID_MODELLO, ID_NUM, ID_OPERATORE, "
                             "Ultima, NOTE) SELECT ?, ?, 0, strftime('%d/%m/%Y', "
                             "date('2016-01-01', '+' || i || ' days')), 'Nota ' || i FROM k"),
        {rows, model, unit});
}

// Interventions on unit "1" of the model, each with a part of its own and the same cause.
void addInterventions(int model, int rows)
{
    exec(QStringLiteral("INSERT INTO Tbl_Causa_Intervento (Causa_Interv) VALUES ('Usura')"));
    exec(kNumbers
            + QStringLiteral(
                "INSERT INTO Tbl_Ricerca (Data, ID_MODELLO, Macchina, Modello, ID_NUM, "
                "Numerazione, ID_DESCRIZIONE_RICAMBI, Descrizione, ID_RICAMBI, Ricambi, "
                "Quantita, Destinazione, ID_CAUSA) SELECT '2016-02-01', m.ID_MODELLO, "
                "m.Macchina, m.Modello, n.ID_NUM, n.Numerazione, i, printf('Pezzo %02d', i), "
                "i, printf('Famiglia %02d', i), 1, 'Motore', (SELECT max(ID_CAUSA) FROM "
                "Tbl_Causa_Intervento) FROM k, Tbl_Macchina m JOIN Tbl_Numerazione n ON "
                "n.ID_MODELLO = m.ID_MODELLO WHERE m.ID_MODELLO = ? AND n.Numerazione = '1'"),
        {rows, model});
}

// The seeds that several grids share: `rows` notes of one unit, models, units of one model
// each with its schedule row, interventions on one unit.
void seedNotesOfOneUnit(int rows)
{
    const int model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    addUnits(model, 1);
    addNotes(
        model, scalar(QStringLiteral("SELECT max(ID_NUM) FROM Tbl_Numerazione")).toInt(), rows);
}

void seedModels(int rows)
{
    exec(kNumbers
            + QStringLiteral("INSERT INTO Tbl_Macchina (Macchina, Modello, Stato) SELECT "
                             "printf('Macchina %02d', i), 'M' || i, 'Attuale' FROM k"),
        {rows});
}

void seedUnitsWithSchedule(int rows)
{
    const int model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    addUnits(model, rows);
    addScheduleRows(model);
}

void seedInterventionsOfOneUnit(int rows)
{
    const int model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
    addUnits(model, 1);
    addInterventions(model, rows);
}

ui::Window *shown(const QString &name)
{
    ui::Window *w = ui::Registry::loaded(name);
    return w && w->isVisible() ? w : nullptr;
}

ui::Window *showInWorkArea(const char *name)
{
    app_shell::ShowInWorkArea(QString::fromLatin1(name));
    return shown(QString::fromLatin1(name));
}

ui::DataGrid *gridOf(ui::Window *window, const char *name)
{
    return window ? window->findChild<ui::DataGrid *>(QString::fromLatin1(name)) : nullptr;
}

// A user's click on a row of a grid, which binds the lists that follow it.
void clickRow(ui::Window *window, const char *grid, int row = 0)
{
    if (ui::DataGrid *g = gridOf(window, grid))
        g->clickCell(row, 1);
}

void clickButton(ui::Window *window, const char *button)
{
    if (QWidget *b = window ? window->control(QString::fromLatin1(button)) : nullptr)
        QTest::mouseClick(b, Qt::LeftButton);
}

// A grid with its window's way of filling it with `rows` rows: what to seed, and the opening
// or reload that binds it. `open` gives the window that holds the grid.
struct GridCase
{
    const char *name;
    const char *grid;
    void (*seed)(int rows);
    ui::Window *(*open)();
};

const GridCase kGrids[] = {
    {"Form3 DataGrid1", "DataGrid1", seedNotesOfOneUnit, [] { return showInWorkArea("Form3"); }},
    {"Form3 DataGrid3", "DataGrid3", seedNotesOfOneUnit, [] { return showInWorkArea("Form3"); }},
    {"Form5 DataGrid1", "DataGrid1", seedModels, [] { return showInWorkArea("Form5"); }},
    {"Form7 DataGrid1", "DataGrid1", seedUnitsWithSchedule, [] { return showInWorkArea("Form7"); }},
    {"Form7 DataGrid2", "DataGrid2",
        [](int rows) {
            const int model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
            addUnits(model, 1);
            addScheduleRows(model);
            addNotes(model,
                scalar(QStringLiteral("SELECT max(ID_NUM) FROM Tbl_Numerazione")).toInt(), rows);
        },
        [] {
            ui::Window *w = showInWorkArea("Form7");
            clickRow(w, "DataGrid1");
            return w;
        }},
    {"Form7 DataGrid3 lacking", "DataGrid3",
        [](int rows) {
            const int model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
            addUnits(model, rows);
            assignMonthly(model);
        },
        [] {
            ui::Window *w = showInWorkArea("Form7");
            clickButton(w, "Cmd_Senza_Manutenzione");
            return w;
        }},
    {"Form8 search", "DataGrid1", seedUnitsWithSchedule,
        [] {
            ui::Window *w = showInWorkArea("Form7");
            ui::Registry::show(QStringLiteral("Form8"));
            if (ui::Window *search = shown(QStringLiteral("Form8")))
                QTest::keyClicks(search->control(QStringLiteral("Text1")), QStringLiteral("ress"));
            return w;
        }},
    {"Form9 DataGrid1", "DataGrid1",
        [](int rows) {
            const int model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
            exec(QStringLiteral("INSERT INTO Tbl_Proc_General_Macc (Macchina, Modello, "
                                "ID_MODELLO) VALUES ('Pressa', 'P 40', ?)"),
                {model});
            exec(kNumbers
                    + QStringLiteral("INSERT INTO Tbl_Proc_General (ID_MODELLO, Num, Titolo, "
                                     "Procedura) SELECT ?, i, 'Titolo ' || i, 'Testo' FROM k"),
                {rows, model});
        },
        [] {
            ui::Window *w = showInWorkArea("Form9");
            clickRow(w, "DataGrid2");
            return w;
        }},
    {"Form9 DataGrid2", "DataGrid2",
        [](int rows) {
            seedModels(rows);
            exec(QStringLiteral("INSERT INTO Tbl_Proc_General_Macc (Macchina, Modello, "
                                "ID_MODELLO) SELECT Macchina, Modello, ID_MODELLO FROM "
                                "Tbl_Macchina"));
        },
        [] { return showInWorkArea("Form9"); }},
    {"Form11 parts of a cause", "DataGrid2", seedInterventionsOfOneUnit,
        [] {
            parts_usage::showStatistics();
            ui::Window *w = shown(QStringLiteral("Form11"));
            clickRow(w, "DataGrid1");
            return w;
        }},
    {"Form11 parts of a unit", "DataGrid2", seedInterventionsOfOneUnit,
        [] {
            parts_usage::showStatistics();
            ui::Window *w = shown(QStringLiteral("Form11"));
            clickButton(w, "Cmd_Interventi_Macch");
            clickRow(w, "DataGrid1");
            return w;
        }},
    {"Form13 DataGrid1", "DataGrid1",
        [](int rows) {
            const int model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
            assignMonthly(model);
            exec(kNumbers
                    + QStringLiteral("INSERT INTO Tbl_ProcedureM (ID_MODELLO, ID_VELK_TIPO, Num, "
                                     "Titolo, Procedura, Minuti) SELECT ?, 3, i, 'Titolo ' || "
                                     "i, 'Testo', 5 FROM k"),
                {rows, model});
        },
        [] {
            ui::Window *w = showInWorkArea("Form13");
            clickRow(w, "DataGrid2");
            return w;
        }},
    {"Form13 DataGrid2", "DataGrid2",
        [](int rows) {
            seedModels(rows);
            exec(QStringLiteral("INSERT INTO Tbl_Assegna_M (ID_MODELLO, ID_VELK_TIPO, Macchina, "
                                "Modello, Manutenzione_Tipo, Tempo_Minuti) SELECT ID_MODELLO, 3, "
                                "Macchina, Modello, 'Mensile', 30 FROM Tbl_Macchina"));
        },
        [] { return showInWorkArea("Form13"); }},
    {"Form13 DataGrid3", "DataGrid3",
        [](int rows) {
            const int model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
            assignMonthly(model);
            exec(kNumbers
                    + QStringLiteral("INSERT INTO Tbl_Proc_General (ID_MODELLO, Num, Titolo, "
                                     "Procedura) SELECT ?, i, 'Titolo ' || i, 'Testo' FROM k"),
                {rows, model});
        },
        [] {
            ui::Window *w = showInWorkArea("Form13");
            clickRow(w, "DataGrid2");
            return w;
        }},
    {"Form14 DataGrid1", "DataGrid1",
        [](int rows) {
            const int model = addModel(QStringLiteral("Pressa"), QStringLiteral("P 40"));
            addUnits(model, rows);
            exec(QStringLiteral("INSERT INTO Tbl_Ricerca (Data, ID_MODELLO, Macchina, Modello, "
                                "ID_NUM, Numerazione, Descrizione, Ricambi, Quantita) SELECT "
                                "'2016-02-01', m.ID_MODELLO, m.Macchina, m.Modello, n.ID_NUM, "
                                "n.Numerazione, 'Pezzo', 'Famiglia', 1 FROM Tbl_Macchina m JOIN "
                                "Tbl_Numerazione n ON n.ID_MODELLO = m.ID_MODELLO"));
        },
        [] { return showInWorkArea("Form14"); }},
    {"Form14 DataGrid2", "DataGrid2", seedInterventionsOfOneUnit,
        [] {
            ui::Window *w = showInWorkArea("Form14");
            clickRow(w, "DataGrid1");
            return w;
        }},
    {"Form17 DataGrid1", "DataGrid1",
        [](int rows) {
            exec(kNumbers
                    + QStringLiteral("INSERT INTO Tbl_Fornitori (Fornitore, Nome_Soceta, Tel) "
                                     "SELECT printf('Fornitore %02d', i), 'Ditta', '0' FROM k"),
                {rows});
        },
        [] { return showInWorkArea("Form17"); }},
    {"Form18 DataGrid1", "DataGrid1",
        [](int rows) {
            exec(kNumbers
                    + QStringLiteral("INSERT INTO Tbl_Operatore (Operatore, Qualifica) SELECT "
                                     "printf('Operatore %02d', i), 'Tecnico' FROM k"),
                {rows});
        },
        [] { return showInWorkArea("Form18"); }},
    {"Form19 current order", "DataGrid2",
        [](int rows) {
            exec(kNumbers
                    + QStringLiteral("INSERT INTO Tbl_Order (ID_RICAMBI, Ricambi, "
                                     "ID_DESCRIZIONE_RICAMBI, Descrizione, Codice, Quantita) "
                                     "SELECT i, printf('Famiglia %02d', i), i, 'Pezzo', 'C', 1 "
                                     "FROM k"),
                {rows});
        },
        [] {
            purchasing::handOverToOrders({});
            return shown(QStringLiteral("Form19"));
        }},
    {"Form19 history", "DataGrid2",
        [](int rows) {
            exec(kNumbers
                    + QStringLiteral("INSERT INTO Tbl_Historian_Orders (DATA, ID_RICAMBI, "
                                     "Ricambi, ID_DESCRIZIONE_RICAMBI, Descrizione, Codice, "
                                     "Quantita) SELECT '05/03/2016', i, printf('Famiglia %02d', "
                                     "i), i, 'Pezzo', 'C', 1 FROM k"),
                {rows});
        },
        [] {
            purchasing::handOverToOrders({});
            ui::Window *w = shown(QStringLiteral("Form19"));
            if (auto *dates = w ? w->findChild<ui::ListBox *>(QStringLiteral("List2")) : nullptr)
                for (int i = 0; i < dates->listCount(); ++i)
                    if (dates->list(i) == QLatin1String("05/03/2016"))
                        dates->setListIndex(i);
            return w;
        }},
};

const GridCase *gridCase(const QString &name)
{
    for (const GridCase &c : kGrids)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// The row a shown column's page moves end on: the row one view's height below the top of the
// current row, or above its bottom; past the rows, the last or the first.
int pageOn(const ui::DataGrid *grid, int row)
{
    const int on = grid->rowAt(grid->rowViewportPosition(row) + grid->viewport()->height());
    return on < 0 ? grid->rowCount() - 1 : on;
}

int pageBack(const ui::DataGrid *grid, int row)
{
    const int back = grid->rowAt(
        grid->rowViewportPosition(row) + grid->rowHeight(row) - 1 - grid->viewport()->height());
    return back < 0 ? 0 : back;
}

// Where a key moves the row, as a shown column would; Same for a key that moves only the cell.
enum Expected { Next, Previous, PageOn, PageBack, First, Last, Same };

int expectedRow(int expected, const ui::DataGrid *grid, int row)
{
    switch (expected) {
    case Next:
        return row + 1;
    case Previous:
        return row - 1;
    case PageOn:
        return pageOn(grid, row);
    case PageBack:
        return pageBack(grid, row);
    case First:
        return 0;
    case Last:
        return grid->rowCount() - 1;
    case Same:
        return row;
    }
    return -1;
}

bool highlighted(const ui::DataGrid *grid, int row)
{
    return grid->selectionModel()->isRowSelected(row, QModelIndex());
}

// What a user sees of a window's named controls: shown or not, enabled or not, their texts,
// and each grid's rows and current row.
QStringList stateOf(QWidget *window)
{
    QStringList state;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString line = w->objectName() + (w->isVisibleTo(window) ? " shown" : " hidden")
            + (w->isEnabled() ? " enabled" : " disabled");
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            line += QStringLiteral(" text=") + edit->text();
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            line += QStringLiteral(" text=") + combo->currentText();
        else if (auto *box = qobject_cast<QAbstractSpinBox *>(w))
            line += QStringLiteral(" text=") + box->text();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            line += QStringLiteral(" text=") + memo->toPlainText();
        else if (auto *label = qobject_cast<QLabel *>(w))
            line += QStringLiteral(" caption=") + label->text();
        else if (auto *frame = qobject_cast<QGroupBox *>(w))
            line += QStringLiteral(" caption=") + frame->title();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            line += QStringLiteral(" caption=") + button->text();
        else if (auto *grid = qobject_cast<ui::DataGrid *>(w)) {
            const ado::Recordset rs = grid->recordset();
            line += QStringLiteral(" rows=%1 row=%2 chosen=%3")
                        .arg(grid->rowCount())
                        .arg(rs.isOpen() ? rs.currentIndex() : -1)
                        .arg(grid->rowChosen());
        }
        state << line;
    }
    const QWidget *focus = QApplication::focusWidget();
    state << QStringLiteral("focus ") + (focus ? focus->objectName() : QString());
    return state;
}

// Every row the program has written through the layer's handle since it was opened.
qint64 rowsWritten()
{
    return scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
}

// A press on the middle of a row's record selector, as the user's mouse makes it.
void pressRecordSelector(ui::DataGrid *grid, int row)
{
    QHeaderView *selectors = grid->verticalHeader();
    const int middle = selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2;
    QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {},
        QPoint(selectors->viewport()->width() / 2, middle));
}

// A press on a row's first shown cell.
void pressRow(ui::DataGrid *grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
        grid->visualRect(grid->model()->index(row, grid->columnAt(0))).center());
}

// Keys typed as a user types them: into the cell's editor once one has opened, else into the
// grid.
void typeInto(ui::DataGrid *grid, const QString &text)
{
    for (const QChar c : text) {
        QWidget *editor = grid->indexWidget(grid->currentIndex());
        QTest::keyClick(editor ? editor : grid, c.toLatin1());
    }
}

// Whether an editor is open in any cell of the grid.
bool editing(const ui::DataGrid *grid)
{
    const auto editors = grid->viewport()->findChildren<QWidget *>();
    return std::any_of(editors.begin(), editors.end(), [](const QWidget *w) {
        return w->isVisible() && !w->objectName().startsWith(QLatin1String("qt_"));
    });
}

// The program started afresh on a new program folder, on a 1024 x 768 screen, with every
// window registered and its questions answered by a script.
class Program
{
public:
    Program()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        ui::screen::setSize(15360, 11520);
        ado::clock::set(QDateTime(kToday, QTime(9, 0)));
        app_shell::setProgramEnd([] {});
        registerAllWindows();
    }
    ~Program()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        app_shell::setProgramEnd(nullptr);
        ui::screen::reset();
        ado::clock::reset();
    }
    ui::ScriptedPrompt &prompt() { return *m_prompt; }
    // The main window started on the rows seeded, its timers left alone.
    bool start()
    {
        if (!app_shell::Main())
            return false;
        auto &main = ui::form<frmMain>();
        for (ui::Timer *timer : {main.Timer1, main.Timer2, main.Timer3, main.Timer4})
            timer->setEnabled(false);
        main.Txt_Form7->setText(QStringLiteral("1"));
        return true;
    }

private:
    testsupport::ProgramFolder m_folder;
    ui::ScriptedPromptScope m_prompt;
};

// The grid of a case, seeded with `rows` rows and bound by its window; null when the window
// did not bind it so.
ui::DataGrid *boundGrid(const GridCase &c, Program &program, int rows)
{
    c.seed(rows);
    if (!program.start())
        return nullptr;
    ui::DataGrid *grid = gridOf(c.open(), c.grid);
    if (!grid || !QTest::qWaitFor([&] { return grid->rowCount() == rows && grid->isVisible(); }))
        return nullptr;
    return grid;
}

} // namespace

class TestGridKeys : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { m_program.reset(); }

    void keysMoveFromAHiddenColumn_data();
    void keysMoveFromAHiddenColumn();
    void oneRowKeepsItsHighlight_data();
    void oneRowKeepsItsHighlight();
    void recordSelectorPressIsARowPress_data();
    void recordSelectorPressIsARowPress();
    void keysTypedIntoAHiddenCellDoNothing_data();
    void keysTypedIntoAHiddenCellDoNothing();
    void modelKeyKeptWhateverIsTyped_data();
    void modelKeyKeptWhateverIsTyped();
    void bareGridEditsOnlyWhatItShows_data();
    void bareGridEditsOnlyWhatItShows();

private:
    std::unique_ptr<Program> m_program;
};

void TestGridKeys::keysMoveFromAHiddenColumn_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expected");
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    } keys[] = {{"Down", Qt::Key_Down, {}, Next}, {"Up", Qt::Key_Up, {}, Previous},
        {"Page Down", Qt::Key_PageDown, {}, PageOn}, {"Page Up", Qt::Key_PageUp, {}, PageBack},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, First},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, Last}, {"Home", Qt::Key_Home, {}, Same},
        {"Right", Qt::Key_Right, {}, Same}};
    for (const GridCase &c : kGrids)
        for (const auto &k : keys)
            QTest::addRow("%s, %s", c.name, k.name)
                << QString::fromLatin1(c.name) << int(k.key) << k.modifiers << k.expected;
}

// Bound by its window and moved by the program to a middle row, the grid stands on its hidden
// key column; the key moves the row as from a shown column, or only the cell, and either is a
// user's move with one row change; the row ends highlighted.
void TestGridKeys::keysMoveFromAHiddenColumn()
{
    QFETCH(QString, grid);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expected);
    const GridCase *c = gridCase(grid);
    QVERIFY(c);
    m_program = std::make_unique<Program>();
    ui::DataGrid *g = boundGrid(*c, *m_program, kManyRows);
    QVERIFY2(g, "the window did not bind the grid");
    QVERIFY(!g->column(0).visible);

    const int middle = kManyRows / 2;
    g->recordset().setAbsolutePosition(middle + 1);
    QCoreApplication::processEvents();
    QCOMPARE(g->recordset().currentIndex(), middle);
    QVERIFY2(g->isColumnHidden(g->currentIndex().column()), "the cell is in a shown column");
    const int target = expectedRow(expected, g, middle);
    QVERIFY(target != middle || expected == Same);

    QSignalSpy changes(g, &ui::DataGrid::RowColChange);
    QTest::keyClick(g, Qt::Key(key), modifiers);
    QCOMPARE(g->recordset().currentIndex(), target);
    QCOMPARE(changes.count(), 1);
    QVERIFY(highlighted(g, target));
}

void TestGridKeys::oneRowKeepsItsHighlight_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier}, {"Page Up", Qt::Key_PageUp, {}}};
    for (const GridCase &c : kGrids)
        for (const auto &k : keys)
            QTest::addRow("%s, %s", c.name, k.name)
                << QString::fromLatin1(c.name) << int(k.key) << k.modifiers;
}

// On a grid of one row, chosen by the program, a key that moves no row leaves it highlighted,
// pressed once and again.
void TestGridKeys::oneRowKeepsItsHighlight()
{
    QFETCH(QString, grid);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    const GridCase *c = gridCase(grid);
    QVERIFY(c);
    m_program = std::make_unique<Program>();
    ui::DataGrid *g = boundGrid(*c, *m_program, 1);
    QVERIFY2(g, "the window did not bind the grid");
    g->recordset().setAbsolutePosition(1);
    QCoreApplication::processEvents();
    QVERIFY(highlighted(g, 0));

    QTest::keyClick(g, Qt::Key(key), modifiers);
    QCOMPARE(g->recordset().currentIndex(), 0);
    QVERIFY(highlighted(g, 0));
    QTest::keyClick(g, Qt::Key(key), modifiers);
    QCOMPARE(g->recordset().currentIndex(), 0);
    QVERIFY(highlighted(g, 0));
}

void TestGridKeys::recordSelectorPressIsARowPress_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("follower"); // a panel MouseDown brings to the pointer
    QTest::newRow("Form13 DataGrid2") << "Form13 DataGrid2" << QString();
    QTest::newRow("Form18 DataGrid1") << "Form18 DataGrid1" << QString();
    QTest::newRow("Form14 DataGrid2") << "Form14 DataGrid2"
                                      << "Frame10";
}

// What a press on a row of a grid raised and left: the events in order, where MouseDown put
// the press and where that is on the grid, the panel that follows the pointer, and the window.
struct Pressed
{
    QStringList events;
    QPointF mouseDown; // twips from the grid's corner
    QPoint inGrid; // pixels from the grid's corner
    QRect selectors; // the record selectors on the grid
    int row = -1;
    ui::TwipRect follower;
    bool followerShown = false;
    double gridTop = 0;
    QStringList state;
};

// A press on the record selector of a row raises MouseDown inside the selector, then Click,
// then the row change, and leaves the window as a press on a cell of that row does.
void TestGridKeys::recordSelectorPressIsARowPress()
{
    QFETCH(QString, grid);
    QFETCH(QString, follower);
    const GridCase *c = gridCase(grid);
    QVERIFY(c);
    const int row = 1;
    Pressed presses[2]; // on the selector, on a cell
    for (Pressed &p : presses) {
        const bool onSelector = &p == &presses[0];
        m_program = std::make_unique<Program>();
        ui::DataGrid *g = boundGrid(*c, *m_program, 3);
        QVERIFY2(g, "the window did not bind the grid");
        auto *window = static_cast<ui::Window *>(g->window());
        connect(g, &ui::DataGrid::MouseDown, g, [&](int, int, float x, float y) {
            p.events << QStringLiteral("MouseDown");
            p.mouseDown = QPointF(x, y);
        });
        connect(g, &ui::DataGrid::Click, g, [&] { p.events << QStringLiteral("Click"); });
        connect(
            g, &ui::DataGrid::RowColChange, g, [&] { p.events << QStringLiteral("RowColChange"); });

        QHeaderView *selectors = g->verticalHeader();
        const int middle
            = selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2;
        QWidget *target = onSelector ? selectors->viewport() : g->viewport();
        const QPoint at = onSelector
            ? QPoint(selectors->viewport()->width() / 2, middle)
            : g->visualRect(g->model()->index(row, g->columnAt(0))).center();
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        p.inGrid = target->mapTo(g, at);
        p.selectors = QRect(selectors->mapTo(g, QPoint(0, 0)), selectors->size());
        p.row = g->recordset().currentIndex();
        p.gridTop = ui::geometry(g).top;
        if (QWidget *panel = follower.isEmpty() ? nullptr : window->control(follower)) {
            p.follower = ui::geometry(panel);
            p.followerShown = panel->isVisible();
        }
        p.state = stateOf(window);
        m_program.reset();
    }

    QStringList differing; // on the selector / on a cell
    const QStringList &selector = presses[0].state;
    const QStringList &cell = presses[1].state;
    for (int i = 0; i < qMax(selector.size(), cell.size()); ++i)
        if (selector.value(i) != cell.value(i))
            differing << selector.value(i) + QStringLiteral(" / ") + cell.value(i);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QStringLiteral("; "))));
    for (const Pressed &p : presses) {
        QCOMPARE(p.events, QStringList({"MouseDown", "Click", "RowColChange"}));
        QCOMPARE(p.row, row);
        QCOMPARE(p.mouseDown, QPointF(p.inGrid) * 15);
        if (!follower.isEmpty()) {
            QVERIFY(p.followerShown);
            QCOMPARE(p.follower.left, double(p.mouseDown.x()));
            QCOMPARE(p.follower.top + p.follower.height, p.gridTop + p.mouseDown.y());
        }
    }
    QVERIFY(presses[0].selectors.contains(presses[0].inGrid));
}

void TestGridKeys::keysTypedIntoAHiddenCellDoNothing_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("how");
    for (const GridCase &c : kGrids)
        for (const char *how : {"after the bind", "F2 after the bind", "after a selector press",
                 "in every hidden column"})
            QTest::addRow("%s, %s", c.name, how) << QString::fromLatin1(c.name) << how;
}

// Digits typed while the current cell is hidden, right after the window bound the grid, after
// F2, after a press on a record selector or with the program's move into any hidden column,
// open no editor, search no hidden value and move no row; the next Down moves the row and
// nothing is written.
void TestGridKeys::keysTypedIntoAHiddenCellDoNothing()
{
    QFETCH(QString, grid);
    QFETCH(QString, how);
    const GridCase *c = gridCase(grid);
    QVERIFY(c);
    m_program = std::make_unique<Program>();
    ui::DataGrid *g = boundGrid(*c, *m_program, kManyRows);
    QVERIFY2(g, "the window did not bind the grid");
    g->setFocus(Qt::TabFocusReason);

    QList<int> columns = {g->currentIndex().column()};
    if (how == QLatin1String("after a selector press")) {
        pressRecordSelector(g, 2);
        QCOMPARE(g->recordset().currentIndex(), 2);
    } else if (how == QLatin1String("in every hidden column")) {
        columns.clear();
        for (int i = 0; i < g->model()->columnCount(); ++i)
            if (g->isColumnHidden(i))
                columns << i;
    }
    QCoreApplication::processEvents();
    m_program->prompt().clear();
    const qint64 written = rowsWritten();
    for (const int column : std::as_const(columns)) {
        const int row = g->recordset().currentIndex();
        g->keyToCell(row, column);
        QVERIFY2(g->isColumnHidden(g->currentIndex().column()), "the cell is in a shown column");
        QSignalSpy changes(g, &ui::DataGrid::RowColChange);
        if (how.startsWith(QLatin1String("F2")))
            QTest::keyClick(g, Qt::Key_F2);
        // Typed as digits and as the hidden keys of the first rows, which a search would find.
        typeInto(g, QStringLiteral("25"));
        QVERIFY2(!editing(g), qPrintable(QStringLiteral("column %1").arg(column)));
        QCOMPARE(g->recordset().currentIndex(), row);
        QCOMPARE(changes.count(), 0);
        QTest::keyClick(g, Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(g->recordset().currentIndex(), row + 1);
        QVERIFY(!g->recordset().editing());
    }
    QCOMPARE(rowsWritten(), written);
    QCOMPARE(m_program->prompt().shown().size(), 0);
}

void TestGridKeys::modelKeyKeptWhateverIsTyped_data()
{
    QTest::addColumn<bool>("bySearch");
    QTest::addColumn<bool>("f2");
    QTest::addColumn<QString>("end");
    for (const bool bySearch : {false, true})
        for (const bool f2 : {false, true})
            for (const char *end : {"Down", "Up", "click on another row", "Tab", "Return"})
                QTest::addRow("%s, %s, %s", bySearch ? "search" : "load",
                    f2 ? "F2 and digits" : "digits", end)
                    << bySearch << f2 << QString::fromLatin1(end);
}

// The models window, bound by its load or by a search: a press on a model's record selector,
// then digits, or F2 and digits, then Down, Up, a click on another row, Tab or Return and a
// move: no editor opens, no message shows, and neither the models nor the units that point at
// them by key change.
void TestGridKeys::modelKeyKeptWhateverIsTyped()
{
    QFETCH(bool, bySearch);
    QFETCH(bool, f2);
    QFETCH(QString, end);
    m_program = std::make_unique<Program>();
    seedModels(5);
    addUnits(3, 2);
    const auto stored = [] {
        return scalar(QStringLiteral("SELECT (SELECT group_concat(ID_MODELLO || ':' || Macchina "
                                     "|| ':' || Modello, ';') FROM Tbl_Macchina) || '/' || "
                                     "(SELECT group_concat(ID_NUM || ':' || ID_MODELLO, ';') FROM "
                                     "Tbl_Numerazione)"))
            .toString();
    };
    const QString before = stored();
    QVERIFY(m_program->start());
    ui::Window *w = showInWorkArea("Form5");
    ui::DataGrid *g = gridOf(w, "DataGrid1");
    QVERIFY(g);
    QTRY_COMPARE(g->rowCount(), 5);
    if (bySearch) {
        QTest::keyClicks(w->control(QStringLiteral("Text1")), QStringLiteral("Macchina"));
        QTRY_COMPARE(g->rowCount(), 5);
    }
    QVERIFY(g->isColumnHidden(0));
    m_program->prompt().clear();

    pressRecordSelector(g, 2);
    QCOMPARE(g->recordset().currentIndex(), 2);
    if (f2)
        QTest::keyClick(g, Qt::Key_F2);
    typeInto(g, QStringLiteral("444"));
    QVERIFY(!editing(g));
    if (end == QLatin1String("Down"))
        QTest::keyClick(g, Qt::Key_Down);
    else if (end == QLatin1String("Up"))
        QTest::keyClick(g, Qt::Key_Up);
    else if (end == QLatin1String("click on another row"))
        pressRow(g, 4);
    else if (end == QLatin1String("Tab"))
        QTest::keyClick(g, Qt::Key_Tab);
    else
        QTest::keyClick(g, Qt::Key_Return);
    QCoreApplication::processEvents();
    // What Tab and Return leave is saved at the next move at the latest.
    if (end == QLatin1String("Tab") || end == QLatin1String("Return"))
        pressRow(g, 0);
    QCoreApplication::processEvents();
    QVERIFY(!editing(g));
    QCOMPARE(stored(), before);
    QCOMPARE(m_program->prompt().shown().size(), 0);
}

void TestGridKeys::bareGridEditsOnlyWhatItShows_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("keyShown");
    QTest::addColumn<bool>("f2");
    QTest::addColumn<QString>("stored"); // the rows afterwards
    QTest::addColumn<QString>("message");
    const QString untouched = QStringLiteral("1:Uno:a;2:Due:b");
    QTest::newRow("hidden key") << 0 << false << false << untouched << QString();
    QTest::newRow("hidden key, F2") << 0 << false << true << untouched << QString();
    QTest::newRow("column of width 0") << 2 << false << false << untouched << QString();
    QTest::newRow("column of width 0, F2") << 2 << false << true << untouched << QString();
    QTest::newRow("shown name") << 1 << false << false << "1:444:a;2:Due:b" << QString();
    QTest::newRow("shown key") << 0 << true << false << untouched
                               << "3164 Impossibile aggiornare il campo.";
}

// A bare grid with every cell open to typing: its hidden column and its column of width 0 take
// no typing, its shown name does, and a stored row's counter key, shown, is refused and told.
void TestGridKeys::bareGridEditsOnlyWhatItShows()
{
    QFETCH(int, column);
    QFETCH(bool, keyShown);
    QFETCH(bool, f2);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    m_program = std::make_unique<Program>();
    exec(QStringLiteral("CREATE TABLE Prova (ID INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT, "
                        "Nota TEXT)"));
    exec(QStringLiteral("INSERT INTO Prova (Nome, Nota) VALUES ('Uno', 'a'), ('Due', 'b')"));
    const auto rows = [] {
        return scalar(QStringLiteral("SELECT group_concat(ID || ':' || Nome || ifnull(':' || "
                                     "Nota, ''), ';') FROM Prova"))
            .toString();
    };
    QWidget window;
    window.resize(600, 300);
    auto *g = new ui::DataGrid(&window, QStringLiteral("DataGrid1"), 0, 0, 8000, 4000);
    g->setAllowUpdate(true);
    g->setDataSource(ado::Recordset::query(QStringLiteral("SELECT * FROM Prova ORDER BY ID")));
    for (int i = 0; i < g->columnCount(); ++i)
        g->setColumnLocked(i, false);
    g->setColumnVisible(0, keyShown);
    g->setColumnWidth(2, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    g->setFocus(Qt::TabFocusReason);
    g->keyToCell(0, column);
    QCOMPARE(g->isColumnHidden(column), column != 1 && !keyShown);

    if (f2)
        QTest::keyClick(g, Qt::Key_F2);
    typeInto(g, QStringLiteral("444"));
    QCOMPARE(editing(g), !g->isColumnHidden(column));
    QTest::keyClick(g, Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(rows(), stored);
    const QList<ui::ShownMessage> shown = m_program->prompt().shown();
    QCOMPARE(shown.isEmpty() ? QString() : shown.constFirst().text, message);
    QVERIFY(shown.size() <= 1);
}

QTEST_MAIN(TestGridKeys)

#include "tst_gridkeys.moc"
