// The focus and the date fields as a user meets them, on the headless platform, with the
// program's own main window: the schedule window opened from the menu, after the start-up
// warnings or again by "Aggiorna" takes its first focus on the machine combo, where typed
// digits land in sight; its masked date box, given the focus after "Inserisci la Data!!",
// selects its whole mask; and a date picker clicked on its day, month or year takes the
// digits typed next into that part, in every window that shows one.
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <allwindows.h>
#include <app_shell/frmmain.h>
#include <app_shell/startup.h>
#include <app_shell/workarea.h>
#include <parts_usage/form14.h>
#include <plant_registry/form18.h>
#include <servicing_schedule/form7.h>
#include <ui/activecontrol.h>
#include <ui/geometry.h>

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using app_shell::frmMain;
using servicing_schedule::Form7;
using testsupport::exec;
using testsupport::scalar;

namespace {

const QDate kToday(2016, 3, 5);
const QString kForm7 = QString::fromLatin1(Form7::Name);

// The controls of the schedule window that became its active control, in order.
class EnteredControls : public QObject
{
public:
    EnteredControls() { qApp->installEventFilter(this); }
    QStringList names;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == ui::ActiveControlEvent::eventType()
            && static_cast<ui::ActiveControlEvent *>(event)->entered()) {
            auto *control = qobject_cast<QWidget *>(watched);
            if (control && control->window()->objectName() == kForm7)
                names << control->objectName();
        }
        return false;
    }
};

// The main window with its timers left alone: the one-shot timer never unloads the
// schedule window, the clock never repaints.
frmMain &quietMain()
{
    auto &main = ui::form<frmMain>();
    for (ui::Timer *timer : {main.Timer1, main.Timer2, main.Timer3, main.Timer4})
        timer->setEnabled(false);
    main.Txt_Form7->setText(QStringLiteral("1"));
    return main;
}

Form7 *shownForm7()
{
    auto *f = qobject_cast<Form7 *>(ui::Registry::loaded(kForm7));
    return f && f->isVisible() ? f : nullptr;
}

// A schedule row of a unit due on the given day.
void addDueRow(const QDate &next)
{
    exec(QStringLiteral("INSERT INTO Tbl_Macchina (Macchina, Modello, Stato) VALUES "
                        "('Pressa', 'P 40', 'Attuale')"));
    const int model = scalar(QStringLiteral("SELECT max(ID_MODELLO) FROM Tbl_Macchina")).toInt();
    exec(QStringLiteral("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) VALUES ('1', ?)"),
        {model});
    const int unit = scalar(QStringLiteral("SELECT max(ID_NUM) FROM Tbl_Numerazione")).toInt();
    exec(QStringLiteral("INSERT INTO Tbl_Velkora (ID_MODELLO, Macchina, Modello, ID_NUM, "
                        "Numerazione, ID_VELK_TIPO, Manutenzione_Tipo, Frequenza_Sett, Ultima, "
                        "Prossima, Tempo_Minuti) VALUES (?, 'Pressa', 'P 40', ?, '1', 3, "
                        "'Mensile', 4, ?, ?, 45)"),
        {model, unit, next.addDays(-28), next});
}

// The text of a date picker, which a click lands on (its calendar has texts of its own).
QLineEdit *textOf(ui::DatePicker *picker)
{
    return picker->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
}

// The point of a date picker's text over the middle of one of its characters.
QPoint overCharacter(ui::DatePicker *picker, int index)
{
    const QLineEdit *edit = textOf(picker);
    const QString text = edit->displayText();
    const QFontMetrics metrics = edit->fontMetrics();
    const int x = edit->contentsRect().left() + edit->textMargins().left() + 2
        + (metrics.horizontalAdvance(text.left(index))
              + metrics.horizontalAdvance(text.left(index + 1)))
            / 2;
    return QPoint(x, edit->height() / 2);
}

// The first character of a part of a date shown dd/MM/yyyy.
int firstCharacterOf(const QString &part)
{
    return part == QLatin1String("day") ? 0 : part == QLatin1String("month") ? 3 : 6;
}

QDate withPart(const QDate &date, const QString &part, int value)
{
    if (part == QLatin1String("day"))
        return QDate(date.year(), date.month(), value);
    if (part == QLatin1String("month"))
        return QDate(date.year(), value, date.day());
    return QDate(value, date.month(), date.day());
}

} // namespace

class TestFocus : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        ui::screen::setSize(15360, 11520);
        ado::clock::set(QDateTime(kToday, QTime(9, 0)));
        app_shell::setProgramEnd([] {});
        registerAllWindows();
    }
    void cleanup()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        app_shell::setProgramEnd(nullptr);
        ui::screen::reset();
        ado::clock::reset();
        m_folder.reset();
    }

    void scheduleWindowsFirstFocus_data();
    void scheduleWindowsFirstFocus();
    void activationBackKeepsTheControl();
    void tabFollowsTheOrder();
    void maskedBoxAfterTheMissingDate();
    void pickerClickedThenTyped_data();
    void pickerClickedThenTyped();

private:
    // The schedule window opened from the main window's menu entry, with a click.
    Form7 *openFromMenu();

    std::unique_ptr<testsupport::ProgramFolder> m_folder;
};

Form7 *TestFocus::openFromMenu()
{
    QTest::mouseClick(ui::form<frmMain>().LblManutenzioni, Qt::LeftButton);
    Form7 *f = shownForm7();
    [&] { QTRY_COMPARE(QApplication::activeWindow(), f); }();
    return f;
}

void TestFocus::scheduleWindowsFirstFocus_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("from the menu") << "menu";
    QTest::newRow("after the start-up warnings") << "warnings";
    QTest::newRow("after Aggiorna") << "reload";
}

// Wherever the window comes from, the machine combo takes the first focus: it raises
// GotFocus and turns orange, and digits typed then land in it, never in the masked date
// box that lies out of sight behind its picker.
void TestFocus::scheduleWindowsFirstFocus()
{
    QFETCH(QString, how);
    ui::ScriptedPromptScope prompt;
    EnteredControls entered;
    if (how == QLatin1String("warnings")) {
        addDueRow(kToday);
        prompt->answer(ui::vbYes);
        QVERIFY(app_shell::Main());
        quietMain();
        QCOMPARE(prompt->shown().first().title, QStringLiteral("MANUTENZIONE DA ESEGUIRE"));
    } else {
        QVERIFY(app_shell::Main());
        quietMain();
        QVERIFY(openFromMenu());
        if (how == QLatin1String("reload")) {
            QTRY_VERIFY(QApplication::focusWidget()
                && QApplication::focusWidget()->window() == shownForm7());
            entered.names.clear();
            QTest::mouseClick(shownForm7()->Cmd_Vis_All, Qt::LeftButton);
            uisupport::flushDeletes();
        }
    }
    Form7 *f = shownForm7();
    QVERIFY(f);
    // At start-up the about window stands beside it: the user clicks the schedule window.
    if (how == QLatin1String("warnings"))
        QVERIFY(uisupport::activate(f));
    QTRY_COMPARE(QApplication::activeWindow(), f);
    QTRY_VERIFY(f->DataCombo3->hasFocus());
    QCOMPARE(entered.names, QStringList({"DataCombo3"}));
    QCOMPARE(ui::backColor(f->DataCombo3), ui::colors::FocusOrange);
    QCOMPARE(ui::backColor(f->MaskEdBox1), ui::colors::White);

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01"));
    QCOMPARE(f->DataCombo3->text(), QStringLiteral("01"));
    QCOMPARE(f->MaskEdBox1->text(), QStringLiteral("05/03/2016"));
    QCOMPARE(f->DTPicker1->value(), kToday);
}

// A guard of the rule the first focus must not break: the window given back its
// activation keeps the control the user was in, raising nothing again.
void TestFocus::activationBackKeepsTheControl()
{
    QVERIFY(app_shell::Main());
    quietMain();
    Form7 *f = openFromMenu();
    QVERIFY(f);
    EnteredControls entered;
    QTest::mouseClick(f->DataCombo5->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(f->DataCombo5->hasFocus());
    QVERIFY(uisupport::activationAwayAndBack(f));
    QTRY_VERIFY(f->DataCombo5->hasFocus());
    QCOMPARE(entered.names, QStringList({"DataCombo5"}));
    QCOMPARE(ui::backColor(f->DataCombo5), ui::colors::FocusOrange);
}

// A guard of the order itself: from the machine combo, Tab goes through the fields and the
// buttons the user can reach, to the list.
void TestFocus::tabFollowsTheOrder()
{
    QVERIFY(app_shell::Main());
    quietMain();
    Form7 *f = openFromMenu();
    QVERIFY(f);
    QTRY_VERIFY(f->DataCombo3->hasFocus());
    QStringList reached;
    while (reached.size() < 20 && !f->DataGrid1->hasFocus()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached,
        QStringList({"DataCombo2", "DataCombo4", "Txt_Search", "DataCombo1", "DataCombo5",
            "Cmd_Search", "Cmd_Add", "Cmd_Delete", "Cmd_Eseguita", "Cmd_Vis_All", "Cmd_Print_Week",
            "Print_Plan", "Cmd_Vis_Procedura", "DataGrid1"}));
}

// "<<" on the empty mask: the message is answered, the masked box takes the focus with its
// whole mask selected, and the digits typed fill it from its first place.
void TestFocus::maskedBoxAfterTheMissingDate()
{
    QVERIFY(app_shell::Main());
    quietMain();
    Form7 *f = openFromMenu();
    QVERIFY(f);
    ui::ScriptedPromptScope prompt;
    f->MaskEdBox1->setText(QString());
    EnteredControls entered;
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Inserisci la Data!!"));
    QTRY_VERIFY(f->MaskEdBox1->hasFocus());
    QCOMPARE(entered.names, QStringList({"MaskEdBox1"}));
    QCOMPARE(ui::backColor(f->MaskEdBox1), ui::colors::FocusOrange);
    QCOMPARE(f->MaskEdBox1->selectedText(), QStringLiteral("__/__/____"));
    QTest::keyClicks(f->MaskEdBox1, QStringLiteral("01012016"));
    QCOMPARE(f->MaskEdBox1->text(), QStringLiteral("01/01/2016"));
}

void TestFocus::pickerClickedThenTyped_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("digits");
    const QList<std::pair<const char *, const char *>> pickers
        = {{"Form7", "DTPicker1"}, {"Form7", "DTPicker2"}, {"Form14", "DTPicker1"},
            {"Form18", "DTPicker1"}, {"Form18", "DTPicker2"}};
    const QList<std::pair<const char *, const char *>> parts
        = {{"day", "17"}, {"month", "11"}, {"year", "2015"}};
    for (const auto &[window, picker] : pickers)
        for (const auto &[part, digits] : parts)
            QTest::addRow("%s %s, %s", window, picker, part) << window << picker << part << digits;
}

// The part clicked takes the digits typed, as after Tab; the picker's Change follows.
void TestFocus::pickerClickedThenTyped()
{
    QFETCH(QString, window);
    QFETCH(QString, picker);
    QFETCH(QString, part);
    QFETCH(QString, digits);
    QVERIFY(app_shell::Main());
    quietMain();
    ui::Window *w = nullptr;
    if (window == kForm7) {
        w = openFromMenu();
    } else {
        app_shell::ShowInWorkArea(window);
        w = ui::Registry::loaded(window);
        // The interventions window shows its date for a new intervention.
        if (auto *f14 = qobject_cast<parts_usage::Form14 *>(w))
            QTest::mouseClick(f14->Cmd_Add, Qt::LeftButton);
    }
    QVERIFY(w);
    QTRY_COMPARE(QApplication::activeWindow(), w);
    auto *p = qobject_cast<ui::DatePicker *>(w->control(picker));
    QVERIFY(p && p->isVisible());
    const QDate before = p->value();
    QSignalSpy changes(p, &ui::DatePicker::Change);

    QTest::mouseClick(textOf(p), Qt::LeftButton, {}, overCharacter(p, firstCharacterOf(part) + 1));
    QTRY_VERIFY(p->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), digits);
    const QDate expected = withPart(before, part, digits.toInt());
    QCOMPARE(p->value(), expected);
    QVERIFY(!changes.isEmpty());
    if (auto *f7 = qobject_cast<Form7 *>(w); f7 && p == f7->DTPicker1)
        QCOMPARE(f7->MaskEdBox1->text(), ado::dateText(expected));
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
