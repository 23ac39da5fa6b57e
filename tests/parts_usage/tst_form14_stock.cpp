// The stock figures of the interventions window and the main window's blink of the
// minimum box, ticked by hand on the real main window; and the "Info" button.
#include "partsusagesupport.h"

#include <app_shell/frmmain.h>
#include <parts_usage/form14.h>

#include <QtTest>

using namespace partsusagesupport;
using parts_usage::Form14;

namespace {

const QString kForm14 = QString::fromLatin1(Form14::Name);
const QColor kRed(231, 29, 33);
const QColor kOrange(255, 153, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

struct Look
{
    QColor back;
    QColor text;
    bool operator==(const Look &o) const { return back == o.back && text == o.text; }
};

const Look kRedLook {kRed, kWhite};
const Look kOrangeLook {kOrange, kWhite};
const Look kPlain {kWhite, kBlack};

Look lookOf(const QWidget *box)
{
    return {ui::backColor(box), ui::foreColor(box)};
}

char *describe(const Look &look)
{
    return QTest::toString(look.back.name() + QStringLiteral("/") + look.text.name());
}

// The real main window with its timers left to the test.
app_shell::frmMain &quietMain()
{
    auto &main = ui::form<app_shell::frmMain>();
    for (ui::Timer *timer : {main.Timer1, main.Timer2, main.Timer3, main.Timer4})
        timer->setEnabled(false);
    main.Txt_Form7->setText(QStringLiteral("1"));
    return main;
}

// Writes the minimum, then a stock the box did not hold before, so that the stock's change
// runs and sees both figures.
void showFigures(Form14 &f, const QString &stock, const QString &minimum)
{
    f.Txt_Scorta->setText(minimum);
    f.Txt_Giac->setText(QStringLiteral("99"));
    f.Txt_Giac->setText(stock);
}

} // namespace

namespace QTest {
template<>
char *toString(const Look &look)
{
    return describe(look);
}
} // namespace QTest

class TestForm14Stock : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        m_prompt = std::make_unique<ui::ScriptedPromptScope>();
        QVERIFY(app_shell::Main());
        m_main = &quietMain();
    }
    void cleanup()
    {
        m_main = nullptr;
        m_prompt.reset();
        m_fixture.reset();
    }

    void changeOfTheStockColours_data();
    void changeOfTheStockColours();
    void tickBlinks_data();
    void tickBlinks();
    void bothZeroChangeNothing();
    void typedMinimumRecolouredByTheTickOnly();
    void notNumbersLeaveTheColours();
    void emptiedBoxShowsZero_data();
    void emptiedBoxShowsZero();
    void focusOrangeKeptAtOrBelowTheMinimum();
    void timer2LoadsTheWindowHidden();
    void infoButton();

private:
    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<ui::ScriptedPromptScope> m_prompt;
    app_shell::frmMain *m_main = nullptr;
};

void TestForm14Stock::changeOfTheStockColours_data()
{
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<Look>("look");
    QTest::newRow("5/5") << "5"
                         << "5" << kRedLook;
    QTest::newRow("6/5") << "6"
                         << "5" << kOrangeLook;
    QTest::newRow("7/5") << "7"
                         << "5" << kPlain;
    QTest::newRow("0/3") << "0"
                         << "3" << kRedLook;
    QTest::newRow("no 16-bit limit") << "40000"
                                     << "0" << kPlain;
}

void TestForm14Stock::changeOfTheStockColours()
{
    QFETCH(QString, stock);
    QFETCH(QString, minimum);
    QFETCH(Look, look);
    Form14 &f = openForm14();
    showFigures(f, stock, minimum);
    QCOMPARE(lookOf(f.Txt_Scorta), look);
}

// Each row: the figures, then the look after the change and after each of three ticks.
void TestForm14Stock::tickBlinks_data()
{
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QList<Look>>("looks");
    QTest::newRow("5/5 red") << "5"
                             << "5" << QList<Look>({kRedLook, kPlain, kRedLook, kPlain});
    QTest::newRow("6/5 orange") << "6"
                                << "5" << QList<Look>({kOrangeLook, kPlain, kOrangeLook, kPlain});
    QTest::newRow("7/5 white") << "7"
                               << "5" << QList<Look>({kPlain, kPlain, kPlain, kPlain});
    QTest::newRow("0/3 red") << "0"
                             << "3" << QList<Look>({kRedLook, kPlain, kRedLook, kPlain});
}

void TestForm14Stock::tickBlinks()
{
    QFETCH(QString, stock);
    QFETCH(QString, minimum);
    QFETCH(QList<Look>, looks);
    Form14 &f = openForm14();
    showFigures(f, stock, minimum);
    QCOMPARE(lookOf(f.Txt_Scorta), looks.at(0));
    for (int tick = 1; tick < looks.size(); ++tick) {
        m_main->Timer2_Timer();
        QCOMPARE(lookOf(f.Txt_Scorta), looks.at(tick));
    }
}

// An emptied entry writes both figures 0: the colour last painted stays.
void TestForm14Stock::bothZeroChangeNothing()
{
    Form14 &f = openForm14();
    showFigures(f, QStringLiteral("5"), QStringLiteral("5"));
    QCOMPARE(lookOf(f.Txt_Scorta), kRedLook);
    f.ClearUsageFields();
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("0"));
    QCOMPARE(f.Txt_Scorta->text(), QStringLiteral("0"));
    QCOMPARE(lookOf(f.Txt_Scorta), kRedLook);
    m_main->Timer2_Timer();
    m_main->Timer2_Timer();
    QCOMPARE(lookOf(f.Txt_Scorta), kRedLook);
}

// A minimum typed over does not recolour the box; the next tick acts on the colour found,
// and clears a warning left over once the stock is two above.
void TestForm14Stock::typedMinimumRecolouredByTheTickOnly()
{
    Form14 &f = openForm14();
    showFigures(f, QStringLiteral("7"), QStringLiteral("7"));
    QCOMPARE(lookOf(f.Txt_Scorta), kRedLook);
    typeOver(f.Txt_Scorta, QStringLiteral("5"));
    QCOMPARE(f.Txt_Scorta->text(), QStringLiteral("5"));
    QCOMPARE(lookOf(f.Txt_Scorta), kRedLook);
    m_main->Timer2_Timer();
    QCOMPARE(lookOf(f.Txt_Scorta), kPlain);
    m_main->Timer2_Timer();
    QCOMPARE(lookOf(f.Txt_Scorta), kPlain);

    // Typed up to the stock: the white box starts blinking at the tick.
    typeOver(f.Txt_Scorta, QStringLiteral("7"));
    QCOMPARE(lookOf(f.Txt_Scorta), kPlain);
    m_main->Timer2_Timer();
    QCOMPARE(lookOf(f.Txt_Scorta), kRedLook);
}

// Pasted text is no figure: neither the change nor the tick colours anything.
void TestForm14Stock::notNumbersLeaveTheColours()
{
    Form14 &f = openForm14();
    showFigures(f, QStringLiteral("5"), QStringLiteral("5"));
    f.Txt_Giac->setText(QStringLiteral("abc"));
    QCOMPARE(lookOf(f.Txt_Scorta), kRedLook);
    m_main->Timer2_Timer();
    QCOMPARE(lookOf(f.Txt_Scorta), kRedLook);
    f.Txt_Giac->setText(QStringLiteral("9"));
    QCOMPARE(lookOf(f.Txt_Scorta), kPlain);
    f.Txt_Scorta->setText(QStringLiteral("x"));
    f.Txt_Giac->setText(QStringLiteral("1"));
    m_main->Timer2_Timer();
    QCOMPARE(lookOf(f.Txt_Scorta), kPlain);
}

void TestForm14Stock::emptiedBoxShowsZero_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("Txt_Giac") << "Txt_Giac";
    QTest::newRow("Txt_Scorta") << "Txt_Scorta";
    QTest::newRow("Txt_prelievo") << "Txt_prelievo";
}

void TestForm14Stock::emptiedBoxShowsZero()
{
    QFETCH(QString, box);
    Form14 &f = openForm14();
    auto *edit = qobject_cast<ui::TextBox *>(f.control(box));
    QVERIFY(edit);
    // The user is in the box, as typing into it puts them.
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(QStringLiteral("12"));
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("1"));
    QTest::keyClicks(edit, QStringLiteral("a-,."));
    QCOMPARE(edit->text(), QStringLiteral("1"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("0"));
    edit->setText(QString());
    QCOMPARE(edit->text(), QStringLiteral("0"));
    QTest::keyClicks(edit, QStringLiteral("4"));
    QCOMPARE(edit->text(), QStringLiteral("04"));
}

// Entering the minimum box paints it the focus orange, which the tick takes for the
// warning orange: at or below the minimum it stays orange until the focus leaves.
void TestForm14Stock::focusOrangeKeptAtOrBelowTheMinimum()
{
    Form14 &f = openForm14();
    QVERIFY(uisupport::activate(&f));
    f.List1->show();
    showFigures(f, QStringLiteral("5"), QStringLiteral("5"));
    f.Txt_Scorta->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.Txt_Scorta->hasFocus());
    QCOMPARE(ui::backColor(f.Txt_Scorta), kOrange);
    QVERIFY(!f.List1->isVisible());
    m_main->Timer2_Timer();
    m_main->Timer2_Timer();
    QCOMPARE(ui::backColor(f.Txt_Scorta), kOrange);

    f.Txt_prelievo->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.Txt_prelievo->hasFocus());
    QCOMPARE(ui::backColor(f.Txt_Scorta), kWhite);
    m_main->Timer2_Timer();
    QCOMPARE(lookOf(f.Txt_Scorta), kRedLook);

    // Two above the minimum, the tick turns the focus orange white.
    f.Txt_Giac->setText(QStringLiteral("8"));
    f.Txt_Scorta->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.Txt_Scorta->hasFocus());
    m_main->Timer2_Timer();
    QCOMPARE(lookOf(f.Txt_Scorta), kPlain);
}

void TestForm14Stock::timer2LoadsTheWindowHidden()
{
    ui::Registry::unload(kForm14);
    uisupport::flushDeletes();
    QVERIFY(!ui::Registry::isLoaded(kForm14));
    m_main->Timer2_Timer();
    QVERIFY(ui::Registry::isLoaded(kForm14));
    Form14 &f = ui::form<Form14>();
    QVERIFY(!f.isVisible());
    QCOMPARE(f.Txt_Giac->text(), QStringLiteral("0"));
    QCOMPARE(lookOf(f.Txt_Scorta), kPlain);
}

void TestForm14Stock::infoButton()
{
    Form14 &f = openForm14();
    uisupport::OpenedFiles opened;
    (*m_prompt)->clear();
    f.Cmd_Info->click();
    QCOMPARE((*m_prompt)->shown().size(), 1);
    QVERIFY((*m_prompt)->last().text.startsWith(
        QStringLiteral("Il File 'Info.txt' che verrà aperto automaticamente dopo il Click, è "
                       "stato salvato in:  ")));
    QCOMPARE((*m_prompt)->last().title, QStringLiteral("Info --"));
    QCOMPARE((*m_prompt)->last().code, 64);
    const QString path = m_fixture->folder->file(QStringLiteral("Info.txt"));
    QVERIFY(QFile::exists(path));
    QCOMPARE(opened.paths(), QStringList({path}));
}

QTEST_MAIN(TestForm14Stock)
#include "tst_form14_stock.moc"
