// The controls as a user meets them on the desktop: Tab and Shift+Tab go from control to
// control through grids, boxes of several lines and date pickers, headings, combos and text
// boxes show the start of a text too long for them, and the toolkit's own dialogs and
// calendars speak Italian whatever the machine's language.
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
    // Inserts three departments before the data control reads them. Sorted by name they are Frese,
    // Presse and Torni, so row 0 is Frese and row 2 is Torni. The controls are then built in the
    // order that Tab is expected to visit them: text box, multi-line box, grid, text box.
    FieldsWindow()
    {
        // This must run before refresh(), or the grid bound to the data control would show no
        // rows.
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
        // Makes this window the active one, so qWaitForWindowActive can succeed and key clicks
        // reach its focused control.
        QApplication::setActiveWindow(&window);
    }
    ui::Window window {QStringLiteral("frmTest")};
    ui::TextBox *first;
    ui::MultiLineTextBox *lines;
    ui::DataControl *adodc;
    ui::DataGrid *grid;
    ui::TextBox *last;
};

// A telephone longer than the box that shows it.
const QString kLongTelephone = QStringLiteral("+39 030 2345678 int. 22 ufficio acquisti");

// Where the first ink of a section's heading lies, from the section's left edge.
int headingInkStart(ui::DataGrid *grid, int section)
{
    // Works on a snapshot of the header as drawn, so the result is what a user would see on
    // screen.
    QHeaderView *header = grid->horizontalHeader();
    const QImage image = header->grab().toImage();
    const int from = header->sectionViewportPosition(section);
    const int to = from + header->sectionSize(section);
    // Takes the heading's background from row 1 at the middle of the section, where no letter is
    // expected, as the reference colour.
    const QColor face = image.pixelColor(from + header->sectionSize(section) / 2, 1);
    // Scans column by column from the left, skipping 2 pixels at each section edge and 3 at the
    // top and bottom so the borders don't count as ink. The first pixel more than 80 grey levels
    // darker than the background (for example 150 against 240) marks the start of the letters.
    for (int x = from + 2; x < to - 2; ++x)
        for (int y = 3; y < image.height() - 3; ++y)
            if (qGray(image.pixel(x, y)) < qGray(face.rgb()) - 80)
                return x - from;
    // -1 means no ink was found in the section at all.
    return -1;
}

} // namespace

class TestDesktopControls : public QObject
{
    Q_OBJECT

private slots:
    // A new ProgramFolder before each test function and each data row. cleanup destroys it again.
    void init() { m_folder.emplace(); }
    void cleanup()
    {
        m_folder.reset();
        // Undoes the English default set by datePickerCalendarSpeaksItalian, so later tests run
        // with the system locale.
        QLocale::setDefault(QLocale::system());
    }

    void tabGoesFromControlToControl_data();
    void tabGoesFromControlToControl();
    void tabFromACellBeingTypedInWritesItAndMovesOn();
    void headingsShowTheirStart();
    void comboShowsTheStartOfItsText_data();
    void comboShowsTheStartOfItsText();
    void textBoxShowsTheStartOfItsText_data();
    void textBoxShowsTheStartOfItsText();
    void datePickerIsOneTabStop_data();
    void datePickerIsOneTabStop();
    void datePickerCalendarSpeaksItalian();
    void standardDialogsSpeakItalian();

private:
    // Kept optional so it can be built and dropped around each test rather than living as long as
    // the test object.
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
    // Selects row 1 (Presse), and chosen keeps the text of column 1, to prove later that passing
    // through with Tab does not change the current row.
    w.grid->clickCell(1, 0);
    const QString chosen = w.grid->text(1);
    // Counts row and column changes of the grid: Tab and Shift+Tab must cause none, the Down arrow
    // exactly one.
    QSignalSpy moves(w.grid, &ui::DataGrid::RowColChange);

    // The expected stops for Tab. Reversed, they give the Shift+Tab order starting from Text3.
    QList<QWidget *> order = {w.first, w.lines, w.grid, w.last};
    if (backwards)
        std::reverse(order.begin(), order.end());
    order.first()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(order.first()->hasFocus());
    // Each key goes to whatever has the focus at that moment. A control that kept Tab for itself,
    // such as the grid or the multi-line box, fails at the next stop, with the expected control's
    // name in the message.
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
    // Down from row 1 reaches row 2 (Torni), with a single RowColChange.
    QTest::keyClick(w.grid, Qt::Key_Down);
    QCOMPARE(moves.size(), 1);
    QCOMPARE(w.grid->recordset().currentIndex(), 2);
}

void TestDesktopControls::tabFromACellBeingTypedInWritesItAndMovesOn()
{
    FieldsWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // Column 1 is unlocked so that F2 can open an editor in it.
    w.grid->setColumnLocked(1, false);
    w.grid->clickCell(0, 1);
    w.grid->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(w.grid->hasFocus());
    // F2 opens an editor, which takes the focus and so must be a widget other than the grid
    // itself.
    QTest::keyClick(w.grid, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != w.grid);
    QTest::keyClicks(editor, QStringLiteral("Forni"));
    // Tab in the editor must write "Forni" into row 0 and also leave the grid for Text3, without a
    // second Tab and without moving to another row.
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_VERIFY(w.last->hasFocus());
    QCOMPARE(w.grid->recordset().currentIndex(), 0);
    QCOMPARE(w.grid->text(1), QStringLiteral("Forni"));
}

// A heading wider than its column shows its first letters, as a short one does.
void TestDesktopControls::headingsShowTheirStart()
{
    FieldsWindow w;
    // A fixed width, so that both captions are measured in the same section.
    w.grid->setColumnWidth(1, 900);
    w.grid->setColumnCaption(1, QStringLiteral("N"));
    // "N" fits easily, and where its ink starts is the reference for a heading that is not cut at
    // its start.
    const int shortStart = headingInkStart(w.grid, 1);
    w.grid->setColumnCaption(1, QStringLiteral("N° Macchina del reparto"));
    const int longStart = headingInkStart(w.grid, 1);
    QVERIFY(shortStart >= 0);
    // A caption too wide for the column must begin at the same place, within 8 pixels of the left
    // edge, rather than being centred or cut at its start.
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
        // The row the data combo will list, so that its text matches an item of its source.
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
    // The focus checks below rely on this: entering the combo should select its whole text with
    // the caret at 0.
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
    // The edit is emptied first so that choosing from the list really changes the text.
    combo->setEditText(QString());
    combo->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    combo->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice, so
    // it is emitted here as a pick from the list would.
    emit combo->activated(0);
    QCOMPARE(combo->currentText(), name);
    QCOMPARE(edit->cursorPosition(), 0);
    // Typing shows what is typed.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral(" X"));
    // After End and " X", the caret sits at the end of the text plus the 2 typed characters, so
    // typing is not held at the start.
    QCOMPARE(edit->cursorPosition(), int(name.size()) + 2);
}

void TestDesktopControls::textBoxShowsTheStartOfItsText_data()
{
    // inTheBox puts the focus in the box instead of the other one, twice sets the text a second
    // time, typed types it instead of setting it, and caret is where the caret must end up.
    QTest::addColumn<bool>("inTheBox");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("caret");
    const int end = int(kLongTelephone.size());
    QTest::newRow("put there") << false << false << false << 0;
    QTest::newRow("put there again") << false << true << false << 0;
    QTest::newRow("put there while the user is in the box") << true << false << false << end;
    QTest::newRow("typed") << true << false << true << end;
}

void TestDesktopControls::textBoxShowsTheStartOfItsText()
{
    QFETCH(bool, inTheBox);
    QFETCH(bool, twice);
    QFETCH(bool, typed);
    QFETCH(int, caret);
    ui::Window window(QStringLiteral("frmTest"));
    window.move(0, 0, 6000, 3000);
    auto *other = new ui::TextBox(&window, QStringLiteral("Text1"), 120, 120, 2000, 315);
    auto *box = new ui::TextBox(&window, QStringLiteral("Text2"), 120, 600, 1500, 315);
    // The same box showing only the text's first characters, to compare with.
    auto *start = new ui::TextBox(
        &window, QStringLiteral("Text3"), 120, 1080, 1500, 315, kLongTelephone.left(8));
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Without this, a text that fits would pass every row whatever the box shows.
    QVERIFY(box->fontMetrics().horizontalAdvance(kLongTelephone) > box->width());

    QWidget *focus = inTheBox ? static_cast<QWidget *>(box) : other;
    focus->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(focus->hasFocus());
    if (typed) {
        QTest::keyClicks(box, kLongTelephone);
    } else {
        box->setText(kLongTelephone);
        if (twice)
            box->setText(kLongTelephone);
    }
    QCOMPARE(box->text(), kLongTelephone);
    QCOMPARE(box->cursorPosition(), caret);
    // Left by the user, the box keeps showing what it showed.
    other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(box->cursorPosition(), caret);
    // At caret 0, the left half of the box must look the same, pixel for pixel, as a box holding
    // only the first 8 characters, which proves the view starts at the text's beginning. The right
    // half is left out because the full text goes on there.
    if (caret == 0) {
        const QRect left(0, 0, box->width() / 2, box->height());
        QCOMPARE(box->grab().toImage().copy(left), start->grab().toImage().copy(left));
    }
}

void TestDesktopControls::datePickerIsOneTabStop_data()
{
    // fromBefore enters the picker with Tab from Text1 rather than Shift+Tab from Text2, keys is
    // what is then sent to it, focused is the object that must hold the focus afterwards, and date
    // is the value expected.
    QTest::addColumn<bool>("fromBefore");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QDate>("date");
    const QString picker = QStringLiteral("DTPicker1");
    auto keys = [](std::initializer_list<Qt::Key> list, const QString &typed = QString()) {
        QTestEventList events;
        for (Qt::Key key : list)
            events.addKeyClick(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        if (!typed.isEmpty())
            events.addKeyClicks(typed);
        return events;
    };
    // Entered by Tab the day is chosen, by Shift+Tab the year.
    QTest::newRow("Tab leaves") << true << keys({Qt::Key_Tab}) << QStringLiteral("Text2")
                                << QDate(2016, 3, 5);
    QTest::newRow("Shift+Tab leaves")
        << false << keys({Qt::Key_Backtab}) << QStringLiteral("Text1") << QDate(2016, 3, 5);
    // Up on the day part makes 5 into 6, and Down on the year part makes 2016 into 2015.
    QTest::newRow("Up changes the day")
        << true << keys({Qt::Key_Up}) << picker << QDate(2016, 3, 6);
    QTest::newRow("Down changes the year")
        << false << keys({Qt::Key_Down}) << picker << QDate(2015, 3, 5);
    QTest::newRow("Right goes to the month")
        << true << keys({Qt::Key_Right, Qt::Key_Up}) << picker << QDate(2016, 4, 5);
    QTest::newRow("Left goes to the month")
        << false << keys({Qt::Key_Left, Qt::Key_Down}) << picker << QDate(2016, 2, 5);
    // From the day, the third Right stays on the year, so Up gives 2017. From the year, the third
    // Left stays on the day, so Up gives day 6.
    QTest::newRow("Right stops at the year")
        << true << keys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up}) << picker
        << QDate(2017, 3, 5);
    QTest::newRow("Left stops at the day")
        << false << keys({Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up}) << picker
        << QDate(2016, 3, 6);
    // Typed in the day-month-year order of the program's format, "07082018" gives 7 August 2018.
    // "11" typed after one Right lands in the month and gives November.
    QTest::newRow("typing fills it")
        << true << keys({}, QStringLiteral("07082018")) << picker << QDate(2018, 8, 7);
    QTest::newRow("typing fills the part chosen")
        << true << keys({Qt::Key_Right}, QStringLiteral("11")) << picker << QDate(2016, 11, 5);
}

void TestDesktopControls::datePickerIsOneTabStop()
{
    QFETCH(bool, fromBefore);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, focused);
    QFETCH(QDate, date);
    ui::Window window(QStringLiteral("frmTest"));
    window.move(0, 0, 6000, 3000);
    auto *before = new ui::TextBox(&window, QStringLiteral("Text1"), 120, 120, 2000, 315);
    auto *picker = new ui::DatePicker(&window, QStringLiteral("DTPicker1"), 120, 600, 1500, 315);
    auto *after = new ui::TextBox(&window, QStringLiteral("Text2"), 120, 1080, 2000, 315);
    picker->setValue(QDate(2016, 3, 5));
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QWidget *from = fromBefore ? before : after;
    from->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(from->hasFocus());
    if (fromBefore)
        QTest::keyClick(from, Qt::Key_Tab);
    else
        QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(picker->hasFocus());
    // The keys go to the picker itself, and focusWidget then shows where Tab or Shift+Tab has
    // moved the focus.
    keys.simulate(picker);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(picker->value(), date);
}

void TestDesktopControls::datePickerCalendarSpeaksItalian()
{
    // English is made the default, so the Italian names checked below cannot come from the default
    // locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QWidget parent;
    ui::DatePicker picker(&parent, QStringLiteral("DTPicker1"), 120, 120, 1500, 315);
    picker.setValue(QDate(2016, 3, 5));
    // The date keeps the program's own format.
    QCOMPARE(picker.text(), QStringLiteral("05/03/2016"));
    QCalendarWidget *calendar = picker.calendarWidget();
    QVERIFY(calendar);
    calendar->setSelectedDate(QDate(2016, 3, 5));
    // Found by the object name Qt gives the calendar's month button.
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QCOMPARE(month->text(), QStringLiteral("marzo"));
    // Day 1 is Monday, which must read "lun" in its short form.
    QCOMPARE(calendar->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("lun"));
}

void TestDesktopControls::standardDialogsSpeakItalian()
{
    // The translation must be installed before the dialogs are built and their button texts read.
    QVERIFY(ui::installItalianTranslation());

    QFileDialog files(nullptr, QStringLiteral("Selezionare il file da aprire"));
    // The non-native dialog is made of Qt widgets, so its button box can be found with findChild.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    auto *fileButtons = files.findChild<QDialogButtonBox *>();
    QVERIFY(fileButtons);
    QCOMPARE(fileButtons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
    // The '&' that marks the shortcut letter is removed before comparing.
    QCOMPARE(fileButtons->button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')),
        QStringLiteral("Apri"));

    QPrinter printer;
    QPrintDialog print(&printer);
    QCOMPARE(print.windowTitle(), QStringLiteral("Stampa"));
    auto *printButtons = print.findChild<QDialogButtonBox *>();
    QVERIFY(printButtons);
    QCOMPARE(printButtons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
}

// A main of its own, not QTEST_MAIN, so that font substitutions are installed once after the
// QApplication exists and before any test runs.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestDesktopControls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopcontrols.moc"
