// GotFocus and LostFocus tell a change of the window's active control, for every kind of
// control alike: a window that loses its activation and gets it back on the same control
// raises neither, nor does a combo's list, a context menu or a grid's own cell editor; a
// window given back on another control raises one LostFocus and one GotFocus; each show of
// a window raises GotFocus on the control that takes its first focus. The focus colours and
// the emptying of a search box follow the same rule.
#include "testsupport.h"
#include "uisupport.h"

#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/procedures.h>
#include <ui/window.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

using testsupport::exec;
using testsupport::ProgramFolder;

namespace {

// A window with a control of every kind that raises GotFocus and LostFocus, each a search
// box that paints itself orange while it is the active control and empties when it stops.
class ControlsWindow : public ui::Window
{
public:
    ControlsWindow()
        : ui::Window(QStringLiteral("frmTest"))
    {
        exec("INSERT INTO Tbl_Reparto (Reparto) VALUES ('PRESSE'), ('TORNI')");
        move(0, 0, 9000, 7000);
        adodc = new ui::DataControl(this, QStringLiteral("Adodc1"));
        adodc->setRecordSource(QStringLiteral("SELECT * FROM Tbl_Reparto ORDER BY Reparto"));
        adodc->refresh();
        add(new ui::TextBox(this, QStringLiteral("Text1"), 120, 120, 2500, 315));
        add(new ui::MultiLineTextBox(this, QStringLiteral("Text2"), 120, 600, 2500, 600));
        auto *combo = new ui::ComboBox(this, QStringLiteral("Combo1"), 120, 1400, 2500, 315);
        combo->addItem(QStringLiteral("PRESSE"));
        combo->addItem(QStringLiteral("TORNI"));
        add(combo);
        auto *dataCombo
            = new ui::DataCombo(this, QStringLiteral("DataCombo1"), 120, 1900, 2500, 315);
        dataCombo->setRowSource(adodc, QStringLiteral("Reparto"));
        add(dataCombo);
        auto *grid = new ui::DataGrid(this, QStringLiteral("DataGrid1"), 120, 2400, 6000, 1500);
        grid->setDataSource(adodc);
        grid->setColumnLocked(1, false);
        add(grid);
        add(new ui::DatePicker(this, QStringLiteral("DTPicker1"), 120, 4100, 1800, 315));
        add(new ui::MaskEdBox(this, QStringLiteral("MaskEdBox1"), 120, 4600, 1800, 315));
        add(new ui::TextBox(this, QStringLiteral("Text3"), 120, 5100, 2500, 315));
    }

    QWidget *field(const QString &name) const { return control(name); }
    QStringList events;

private:
    template<typename Control>
    void add(Control *control)
    {
        ui::HighlightOnFocus(control, true);
        const QString name = control->objectName();
        connect(control, &Control::GotFocus, this, [this, name] { events << "Got " + name; });
        connect(control, &Control::LostFocus, this, [this, name] { events << "Lost " + name; });
    }

    ui::DataControl *adodc;
};

// A window whose tab order starts with a control made late: the masked box and the picker
// made first are left out of it.
class OrderedWindow : public ui::Window
{
public:
    OrderedWindow()
        : ui::Window(QStringLiteral("frmOrdered"))
    {
        move(0, 0, 6000, 4000);
        add(new ui::MaskEdBox(this, QStringLiteral("MaskEdBox1"), 120, 120, 1800, 315));
        add(new ui::DatePicker(this, QStringLiteral("DTPicker1"), 120, 120, 1800, 315));
        auto *text1 = add(new ui::TextBox(this, QStringLiteral("Text1"), 120, 600, 2500, 315));
        auto *combo
            = add(new ui::DataCombo(this, QStringLiteral("DataCombo1"), 120, 1100, 2500, 315));
        auto *text2 = add(new ui::TextBox(this, QStringLiteral("Text2"), 120, 1600, 2500, 315));
        setTabOrder({combo, text1, text2});
    }
    QStringList events;

private:
    template<typename Control>
    Control *add(Control *control)
    {
        ui::HighlightOnFocus(control);
        const QString name = control->objectName();
        connect(control, &Control::GotFocus, this, [this, name] { events << "Got " + name; });
        return control;
    }
};

// What a text kind of control shows; empty for the others.
QString shownText(QWidget *field)
{
    if (auto *mask = qobject_cast<ui::MaskEdBox *>(field))
        return mask->text();
    return ui::textOf(field);
}

// A text a control of that kind takes, or an empty one for a kind that shows no text.
QString sampleText(QWidget *field)
{
    if (qobject_cast<ui::MaskEdBox *>(field))
        return QStringLiteral("05/03/2016");
    if (qobject_cast<QAbstractItemView *>(field) || qobject_cast<QDateEdit *>(field))
        return QString();
    return QStringLiteral("PRES");
}

bool isOrange(QWidget *field)
{
    return ui::backColor(field) == ui::colors::FocusOrange;
}

} // namespace

class TestActiveControl : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_folder.emplace(); }
    void cleanup()
    {
        // Hidden first: its handlers record into the window itself.
        if (m_window)
            m_window->hide();
        m_window.reset();
        m_folder.reset();
    }

    void activationAwayAndBackRaisesNothing_data();
    void activationAwayAndBackRaisesNothing();
    void popupsAndCellEditorRaiseNothing_data();
    void popupsAndCellEditorRaiseNothing();
    void anotherControlWhenGivenBack_data();
    void anotherControlWhenGivenBack();
    void eachShowRaisesGotFocusOnTheFirstControl();
    void firstFocusFollowsTheTabOrder_data();
    void firstFocusFollowsTheTabOrder();
    void maskedBoxSelectsItsWholeMask_data();
    void maskedBoxSelectsItsWholeMask();
    void pickerClickedThenTyped_data();
    void pickerClickedThenTyped();

private:
    ControlsWindow &showWindow();
    std::optional<ProgramFolder> m_folder;
    std::unique_ptr<ControlsWindow> m_window;
};

ControlsWindow &TestActiveControl::showWindow()
{
    m_window = std::make_unique<ControlsWindow>();
    m_window->show();
    [&] { QVERIFY(uisupport::activate(m_window.get())); }();
    return *m_window;
}

void TestActiveControl::activationAwayAndBackRaisesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("taker");
    for (const char *name :
        {"Text1", "Text2", "Combo1", "DataCombo1", "DataGrid1", "DTPicker1", "MaskEdBox1"}) {
        QTest::addRow("%s, another program", name) << name << "program";
        QTest::addRow("%s, a box of the program", name) << name << "box";
    }
}

void TestActiveControl::activationAwayAndBackRaisesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, taker);
    ControlsWindow &w = showWindow();
    QWidget *field = w.field(name);
    w.field("Text3")->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.field("Text3")->hasFocus());
    const QString text = sampleText(field);
    if (!text.isEmpty())
        ui::setTextOf(field, text);
    w.events.clear();
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());
    const QStringList entered = {"Lost Text3", "Got " + name};
    QCOMPARE(w.events, entered);
    QVERIFY(isOrange(field));

    if (taker == QLatin1String("program")) {
        QVERIFY(uisupport::activationAwayAndBack(&w));
    } else {
        // A box of the window's own, as a message box is, shown and closed.
        QWidget box(&w, Qt::Dialog);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QVERIFY(uisupport::activate(&box));
        box.hide();
        QVERIFY(uisupport::activate(&w));
    }
    QTRY_VERIFY(field->hasFocus());
    QCOMPARE(w.events, entered);
    QVERIFY(isOrange(field));
    if (!text.isEmpty())
        QCOMPARE(shownText(field), text);
}

void TestActiveControl::popupsAndCellEditorRaiseNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("popup");
    QTest::newRow("a combo's list") << "Combo1"
                                    << "list";
    QTest::newRow("a data combo's list") << "DataCombo1"
                                         << "list";
    QTest::newRow("a text box's context menu") << "Text1"
                                               << "menu";
    QTest::newRow("a date picker's context menu") << "DTPicker1"
                                                  << "menu";
    QTest::newRow("a grid's cell editor") << "DataGrid1"
                                          << "editor";
}

void TestActiveControl::popupsAndCellEditorRaiseNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, popup);
    ControlsWindow &w = showWindow();
    QWidget *field = w.field(name);
    const QString text = sampleText(field);
    if (!text.isEmpty())
        ui::setTextOf(field, text);
    field->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(field->hasFocus());
    w.events.clear();

    if (popup == QLatin1String("list")) {
        auto *combo = static_cast<QComboBox *>(field);
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        combo->hidePopup();
        QTRY_VERIFY(!combo->view()->isVisible());
    } else if (popup == QLatin1String("menu")) {
        QMenu menu(field);
        menu.addAction(QStringLiteral("Copia"));
        menu.popup(field->mapToGlobal(QPoint(4, 4)));
        QTRY_VERIFY(menu.isVisible());
        menu.close();
        QTRY_VERIFY(!menu.isVisible());
    } else {
        auto *grid = static_cast<ui::DataGrid *>(field);
        grid->clickCell(0, 1);
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClicks(editor, QStringLiteral("X"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(grid->hasFocus());
    }
    QTRY_VERIFY(field->hasFocus());
    QCOMPARE(w.events, QStringList());
    QVERIFY(isOrange(field));
    if (!text.isEmpty())
        QCOMPARE(shownText(field), text);
}

void TestActiveControl::anotherControlWhenGivenBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the program's SetFocus while away") << "setFocus";
    QTest::newRow("a click on another control to come back") << "click";
}

// The window comes back on another control than it lost the activation on: the one it lost
// it on is left once, the other one entered once.
void TestActiveControl::anotherControlWhenGivenBack()
{
    QFETCH(QString, how);
    ControlsWindow &w = showWindow();
    auto *first = static_cast<ui::TextBox *>(w.field("Text1"));
    auto *second = static_cast<ui::TextBox *>(w.field("Text3"));
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasFocus());
    QTest::keyClicks(first, QStringLiteral("cerca"));
    second->setText(QStringLiteral("resta"));
    w.events.clear();

    uisupport::OtherProgram other;
    QVERIFY(other.takeActivation());
    if (how == QLatin1String("setFocus"))
        second->setFocus();
    else
        QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(uisupport::activate(&w));
    QTRY_VERIFY(second->hasFocus());
    QCOMPARE(w.events, QStringList({"Lost Text1", "Got Text3"}));
    QVERIFY(!isOrange(first));
    QCOMPARE(first->text(), QString());
    QVERIFY(isOrange(second));
    QCOMPARE(second->text(), QStringLiteral("resta"));
}

// Shown, the window raises GotFocus on the control that takes its first focus; activated
// again it raises nothing; hidden it leaves the control, and shown again enters it anew.
void TestActiveControl::eachShowRaisesGotFocusOnTheFirstControl()
{
    m_window = std::make_unique<ControlsWindow>();
    ControlsWindow &w = *m_window;
    QWidget *first = w.field("DataCombo1");
    first->setFocus();
    QVERIFY(w.events.isEmpty());

    w.show();
    QVERIFY(uisupport::activate(&w));
    QTRY_VERIFY(first->hasFocus());
    QCOMPARE(w.events, QStringList({"Got DataCombo1"}));
    w.activateWindow();
    QVERIFY(uisupport::activationAwayAndBack(&w));
    QTRY_VERIFY(first->hasFocus());
    QCOMPARE(w.events, QStringList({"Got DataCombo1"}));

    w.hide();
    QCOMPARE(w.events, QStringList({"Got DataCombo1", "Lost DataCombo1"}));
    w.show();
    QVERIFY(uisupport::activate(&w));
    QTRY_VERIFY(first->hasFocus());
    QCOMPARE(w.events, QStringList({"Got DataCombo1", "Lost DataCombo1", "Got DataCombo1"}));
}

void TestActiveControl::firstFocusFollowsTheTabOrder_data()
{
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("the first control can take it")
        << QString()
        << QStringList({"DataCombo1", "Text1", "Text2", "MaskEdBox1", "DTPicker1", "DataCombo1"});
    QTest::newRow("the first control disabled")
        << "DataCombo1" << QStringList({"Text1", "Text2", "MaskEdBox1", "DTPicker1", "Text1"});
}

// Shown, the window enters the first control of its tab order that can take the focus,
// whatever was made before it; Tab goes through the order, then through the controls left
// out in the order they were made, and comes round to the first.
void TestActiveControl::firstFocusFollowsTheTabOrder()
{
    QFETCH(QString, disabled);
    QFETCH(QStringList, tabs);
    OrderedWindow w;
    if (!disabled.isEmpty())
        w.control(disabled)->setEnabled(false);
    w.show();
    QVERIFY(uisupport::activate(&w));
    QTRY_COMPARE(QApplication::focusWidget(), w.control(tabs.first()));
    QCOMPARE(w.events, QStringList({"Got " + tabs.first()}));
    QVERIFY(isOrange(w.control(tabs.first())));
    QVERIFY(!isOrange(w.control("MaskEdBox1")));
    for (qsizetype i = 1; i < tabs.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), w.control(tabs.at(i)));
    }
    w.hide();
}

void TestActiveControl::maskedBoxSelectsItsWholeMask_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    for (const char *how : {"Tab", "SetFocus", "seltxt"}) {
        QTest::addRow("%s, empty", how) << how << QString();
        QTest::addRow("%s, a date", how) << how << QStringLiteral("05/03/2016");
    }
}

// Entered by Tab or by the program, a masked box selects its whole mask, prompts included,
// and the digits typed then fill it from its first place.
void TestActiveControl::maskedBoxSelectsItsWholeMask()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    ControlsWindow &w = showWindow();
    auto *box = static_cast<ui::MaskEdBox *>(w.field("MaskEdBox1"));
    box->setText(text);
    QWidget *before = w.field("DTPicker1");
    before->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(before->hasFocus());
    w.events.clear();

    if (how == QLatin1String("Tab"))
        QTest::keyClick(before, Qt::Key_Tab);
    else if (how == QLatin1String("SetFocus"))
        box->setFocus();
    else
        ui::seltxt(box);
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(w.events, QStringList({"Lost DTPicker1", "Got MaskEdBox1"}));
    const QString shown = text.isEmpty() ? ui::MaskEdBox::Empty : text;
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->selectedText(), shown);
    QTest::keyClicks(box, QStringLiteral("0101"));
    QCOMPARE(box->text(), QStringLiteral("01/01/____"));
}

void TestActiveControl::pickerClickedThenTyped_data()
{
    QTest::addColumn<bool>("inside");
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QDate>("expected");
    for (bool inside : {false, true}) {
        const char *from = inside ? "another part" : "another control";
        QTest::addRow("day, from %s", from) << inside << 0 << "17" << QDate(2016, 3, 17);
        QTest::addRow("month, from %s", from) << inside << 1 << "11" << QDate(2016, 11, 5);
        QTest::addRow("year, from %s", from) << inside << 2 << "2015" << QDate(2015, 3, 5);
    }
}

// A click on the day, the month or the year of a picker chooses that part: the digits
// typed next fill it, as after Tab, whether the click entered the picker or came while it
// had the focus.
void TestActiveControl::pickerClickedThenTyped()
{
    QFETCH(bool, inside);
    QFETCH(int, part);
    QFETCH(QString, digits);
    QFETCH(QDate, expected);
    ControlsWindow &w = showWindow();
    auto *picker = static_cast<ui::DatePicker *>(w.field("DTPicker1"));
    picker->setValue(QDate(2016, 3, 5));
    // Its text, not one of its calendar's.
    auto *edit = picker->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    // The middle of the part's second character: "05/03/2016".
    const auto pointOver = [edit](int index) {
        const QFontMetrics metrics = edit->fontMetrics();
        const QString text = edit->displayText();
        const int x = edit->contentsRect().left() + edit->textMargins().left() + 2
            + (metrics.horizontalAdvance(text.left(index))
                  + metrics.horizontalAdvance(text.left(index + 1)))
                / 2;
        return QPoint(x, edit->height() / 2);
    };
    const int characters[] = {1, 4, 8};
    if (inside) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, pointOver(characters[(part + 1) % 3]));
        QTRY_VERIFY(picker->hasFocus());
    } else {
        w.field("Text1")->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.field("Text1")->hasFocus());
    }
    QTest::mouseClick(edit, Qt::LeftButton, {}, pointOver(characters[part]));
    QTRY_VERIFY(picker->hasFocus());
    QTest::keyClicks(picker, digits);
    QCOMPARE(picker->value(), expected);
}

QTEST_MAIN(TestActiveControl)
#include "tst_activecontrol.moc"
