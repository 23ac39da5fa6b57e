// The controls as a user meets them on the desktop: Tab and Shift+Tab go from control to
// control through grids and boxes of several lines, headings and combos show the start of a
// text too long for them, and the toolkit's own dialogs and calendars speak Italian
// whatever the machine's language.
#include "testsupport.h"

#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/procedures.h>
#include <ui/window.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using testsupport::exec;
using testsupport::ProgramFolder;

namespace {

// A window of the four kinds of field a Tab passes through, the grid over three
// departments.
struct FieldsWindow
{
    FieldsWindow()
    {
        exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse'), ('Torni'), ('Frese')");
        window.move(0, 0, 9000, 6000);
        first = new ui::TextBox(&window, QStringLiteral("Text1"), 120, 120, 2000, 315);
        lines = new ui::MultiLineTextBox(&window, QStringLiteral("Text2"), 120, 600, 4000, 900);
        adodc = new ui::DataControl(&window, QStringLiteral("Adodc1"));
        adodc->setRecordSource(QStringLiteral("SELECT * FROM Tbl_Reparto ORDER BY Reparto"));
        adodc->refresh();
        grid = new ui::DataGrid(&window, QStringLiteral("DataGrid1"), 120, 1700, 6000, 2000);
        grid->setDataSource(adodc);
        last = new ui::TextBox(&window, QStringLiteral("Text3"), 120, 4000, 2000, 315);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }
    ui::Window window {QStringLiteral("frmTest")};
    ui::TextBox *first;
    ui::MultiLineTextBox *lines;
    ui::DataControl *adodc;
    ui::DataGrid *grid;
    ui::TextBox *last;
};

// Where the first ink of a section's heading lies, from the section's left edge.
int headingInkStart(ui::DataGrid *grid, int section)
{
    QHeaderView *header = grid->horizontalHeader();
    const QImage image = header->grab().toImage();
    const int from = header->sectionViewportPosition(section);
    const int to = from + header->sectionSize(section);
    const QColor face = image.pixelColor(from + header->sectionSize(section) / 2, 1);
    for (int x = from + 2; x < to - 2; ++x)
        for (int y = 3; y < image.height() - 3; ++y)
            if (qGray(image.pixel(x, y)) < qGray(face.rgb()) - 80)
                return x - from;
    return -1;
}

} // namespace

class TestDesktopControls : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_folder.emplace(); }
    void cleanup()
    {
        m_folder.reset();
        QLocale::setDefault(QLocale::system());
    }

    void tabGoesFromControlToControl_data();
    void tabGoesFromControlToControl();
    void tabFromACellBeingTypedInWritesItAndMovesOn();
    void headingsShowTheirStart();
    void comboShowsTheStartOfItsText_data();
    void comboShowsTheStartOfItsText();
    void datePickerCalendarSpeaksItalian();
    void standardDialogsSpeakItalian();

private:
    std::optional<ProgramFolder> m_folder;
};

void TestDesktopControls::tabGoesFromControlToControl_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

void TestDesktopControls::tabGoesFromControlToControl()
{
    QFETCH(bool, backwards);
    FieldsWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.lines->setText(QStringLiteral("riga uno"));
    w.grid->clickCell(1, 0);
    const QString chosen = w.grid->text(1);
    QSignalSpy moves(w.grid, &ui::DataGrid::RowColChange);

    QList<QWidget *> order = {w.first, w.lines, w.grid, w.last};
    if (backwards)
        std::reverse(order.begin(), order.end());
    order.first()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(order.first()->hasFocus());
    for (int i = 1; i < order.size(); ++i) {
        if (backwards)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(order.at(i)->hasFocus(), qPrintable(order.at(i)->objectName()));
    }
    // Nothing typed, nothing moved.
    QCOMPARE(w.lines->text(), QStringLiteral("riga uno"));
    QCOMPARE(moves.size(), 0);
    QCOMPARE(w.grid->text(1), chosen);

    // The arrows still move within the grid.
    w.grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.grid->hasFocus());
    QTest::keyClick(w.grid, Qt::Key_Down);
    QCOMPARE(moves.size(), 1);
    QCOMPARE(w.grid->recordset().currentIndex(), 2);
}

void TestDesktopControls::tabFromACellBeingTypedInWritesItAndMovesOn()
{
    FieldsWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.grid->setColumnLocked(1, false);
    w.grid->clickCell(0, 1);
    w.grid->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(w.grid->hasFocus());
    QTest::keyClick(w.grid, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != w.grid);
    QTest::keyClicks(editor, QStringLiteral("Forni"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_VERIFY(w.last->hasFocus());
    QCOMPARE(w.grid->recordset().currentIndex(), 0);
    QCOMPARE(w.grid->text(1), QStringLiteral("Forni"));
}

// A heading wider than its column shows its first letters, as a short one does.
void TestDesktopControls::headingsShowTheirStart()
{
    FieldsWindow w;
    w.grid->setColumnWidth(1, 900);
    w.grid->setColumnCaption(1, QStringLiteral("N"));
    const int shortStart = headingInkStart(w.grid, 1);
    w.grid->setColumnCaption(1, QStringLiteral("N° Macchina del reparto"));
    const int longStart = headingInkStart(w.grid, 1);
    QVERIFY(shortStart >= 0);
    QCOMPARE(longStart, shortStart);
    QVERIFY2(shortStart < 8, qPrintable(QString::number(shortStart)));
}

void TestDesktopControls::comboShowsTheStartOfItsText_data()
{
    QTest::addColumn<bool>("dataCombo");
    QTest::newRow("combo") << false;
    QTest::newRow("data combo") << true;
}

void TestDesktopControls::comboShowsTheStartOfItsText()
{
    QFETCH(bool, dataCombo);
    ui::Window window(QStringLiteral("frmTest"));
    window.move(0, 0, 6000, 3000);
    auto *other = new ui::TextBox(&window, QStringLiteral("Text1"), 120, 1200, 2000, 315);
    const QString name = QStringLiteral("ML 3 ELETTRICO CON FORCHE LUNGHE E CABINA");
    QComboBox *combo = nullptr;
    if (dataCombo) {
        exec(QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES (?)"), {name});
        auto *adodc = new ui::DataControl(&window, QStringLiteral("Adodc1"));
        adodc->setRecordSource(QStringLiteral("SELECT Reparto FROM Tbl_Reparto"));
        adodc->refresh();
        auto *c = new ui::DataCombo(&window, QStringLiteral("DataCombo1"), 120, 120, 1500, 315);
        c->setRowSource(adodc, QStringLiteral("Reparto"));
        c->setText(name);
        combo = c;
    } else {
        auto *c = new ui::ComboBox(&window, QStringLiteral("Combo1"), 120, 120, 1500, 315);
        c->addItem(name);
        c->setText(name);
        combo = c;
    }
    ui::HighlightOnFocus(combo);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLineEdit *edit = combo->lineEdit();

    // Put there by the program.
    QCOMPARE(edit->cursorPosition(), 0);
    // Taking the focus selects it whole, from its start.
    combo->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), name);
    QCOMPARE(edit->cursorPosition(), 0);
    // Chosen from the list.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    combo->setEditText(QString());
    combo->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    QCOMPARE(combo->currentText(), name);
    QCOMPARE(edit->cursorPosition(), 0);
    // Typing shows what is typed.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral(" X"));
    QCOMPARE(edit->cursorPosition(), int(name.size()) + 2);
}

void TestDesktopControls::datePickerCalendarSpeaksItalian()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QWidget parent;
    ui::DatePicker picker(&parent, QStringLiteral("DTPicker1"), 120, 120, 1500, 315);
    picker.setValue(QDate(2016, 3, 5));
    // The date keeps the program's own format.
    QCOMPARE(picker.text(), QStringLiteral("05/03/2016"));
    QCalendarWidget *calendar = picker.calendarWidget();
    QVERIFY(calendar);
    calendar->setSelectedDate(QDate(2016, 3, 5));
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QCOMPARE(month->text(), QStringLiteral("marzo"));
    QCOMPARE(calendar->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("lun"));
}

void TestDesktopControls::standardDialogsSpeakItalian()
{
    QVERIFY(ui::installItalianTranslation());

    QFileDialog files(nullptr, QStringLiteral("Selezionare il file da aprire"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    auto *fileButtons = files.findChild<QDialogButtonBox *>();
    QVERIFY(fileButtons);
    QCOMPARE(fileButtons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
    QCOMPARE(fileButtons->button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')),
        QStringLiteral("Apri"));

    QPrinter printer;
    QPrintDialog print(&printer);
    QCOMPARE(print.windowTitle(), QStringLiteral("Stampa"));
    auto *printButtons = print.findChild<QDialogButtonBox *>();
    QVERIFY(printButtons);
    QCOMPARE(printButtons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestDesktopControls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopcontrols.moc"
