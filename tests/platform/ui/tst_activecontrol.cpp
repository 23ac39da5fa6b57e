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

QTEST_MAIN(TestActiveControl)
#include "tst_activecontrol.moc"
