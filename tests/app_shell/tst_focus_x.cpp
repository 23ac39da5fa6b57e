// The focus on a desktop as users run it: a real X server of the test's own with the openbox
// window manager, clicks made through the X server and message boxes answered on screen. A
// window that loses its activation (to a message box, to a click on the main window) and
// gets it back keeps what the user chose and typed: the note chosen stays in the notes
// editor, a search box keeps its text. The program's own move of the focus after a message
// still lands: a wrong access code leaves the code box orange with its text selected. The
// schedule window, opened from the menu, takes the keys in its machine combo and shows no
// name in its title bar, having no caption.
#include "testsupport.h"
#include "uisupport.h"
#include "xtestmain.h"
#include "xsteps.h"

#include <app_shell/form20.h>
#include <app_shell/frmmain.h>
#include <app_shell/startup.h>
#include <app_shell/windows.h>
#include <app_shell/workarea.h>
#include <machine_notes/form3.h>
#include <machine_notes/windows.h>
#include <plant_registry/form5.h>
#include <plant_registry/windows.h>
#include <report/report.h>
#include <servicing_schedule/form7.h>
#include <servicing_schedule/windows.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

using app_shell::Form20;
using app_shell::frmMain;
using machine_notes::Form3;
using plant_registry::Form5;
using servicing_schedule::Form7;
using testsupport::exec;
using testsupport::scalar;

namespace {

xdisplay::OwnDisplay *g_display = nullptr;
QString g_skip;

using xsteps::Steps;
using xsteps::xid;

bool exposed(const QWidget *w)
{
    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

QPoint centreOf(const QWidget *w)
{
    return w->mapToGlobal(w->rect().center());
}

// Answers the next message box with a click on its first button once it is on screen and
// active, and keeps its title.
class BoxAnswer
{
public:
    BoxAnswer()
        : m_steps({[this] {
                       m_box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                       return m_box && exposed(m_box) && QApplication::activeWindow() == m_box;
                   },
            [this] {
                g_display->settle();
                m_title = m_box->windowTitle();
                g_display->click(centreOf(m_box->buttons().constFirst()));
                return true;
            }})
    { }
    bool answered() const { return m_steps.finished() && (!m_box || !m_box->isVisible()); }
    QString title() const { return m_title; }

private:
    QPointer<QMessageBox> m_box;
    QString m_title;
    Steps m_steps;
};

} // namespace

class TestFocusX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void chosenNoteStaysInTheEditor();
    void searchBoxKeepsItsText();
    void wrongCodeSelectsTheCodeAgain();
    void scheduleWindowFromTheMenu();

private:
    frmMain &main() { return ui::form<frmMain>(); }
    // Opens a window by its menu entry, with a click.
    void openByMenu(ui::Label *entry, const QString &window);
    void waitPlaced(QWidget *window);
    // A click on the main window's band, then one on the window's title bar: the window
    // loses its activation and gets it back.
    void clickBandAndBack(QWidget *window);

    std::unique_ptr<testsupport::ProgramFolder> m_folder;
    int m_note = 0;
};

void TestFocusX::initTestCase()
{
    if (!g_skip.isEmpty())
        QSKIP(qPrintable(g_skip));
    m_folder = std::make_unique<testsupport::ProgramFolder>();
    ado::clock::set(QDateTime(QDate(2016, 3, 5), QTime(9, 0)));
    app_shell::registerWindows();
    plant_registry::registerWindows();
    machine_notes::registerWindows();
    servicing_schedule::registerWindows();
    exec(QStringLiteral("INSERT INTO Tbl_Macchina (Macchina, Modello, Stato) VALUES "
                        "('TORNIO', 'T 200', 'Attuale'), ('FRESA', 'F 100', 'Attuale')"));
    const int model = scalar(QStringLiteral("SELECT min(ID_MODELLO) FROM Tbl_Macchina")).toInt();
    exec(QStringLiteral("INSERT INTO Tbl_Numerazione (Numerazione, ID_MODELLO) VALUES ('1', ?)"),
        {model});
    const int unit = scalar(QStringLiteral("SELECT max(ID_NUM) FROM Tbl_Numerazione")).toInt();
    // A note stored on a Windows machine: its picture's folder is on no machine here.
    exec(QStringLiteral("INSERT INTO Tbl_Velkora_Note (ID_MODELLO, ID_NUM, ID_OPERATORE, Ultima, "
                        "NOTE, Tipo_Nota, Tipo_Nota2, Images, Percorso) VALUES (?, ?, 0, "
                        "'01/03/2016', 'cinghia cambiata', 'Guasto', 'Cinghie', 'foto.jpg', "
                        "'C:\\Foto\\foto.jpg')"),
        {model, unit});
    m_note = scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Velkora_Note")).toInt();
    QVERIFY(app_shell::Main());
    QTRY_VERIFY(exposed(&main()));
    // The start-up has ended: the about window stands in the work area, and the one-shot
    // timer after start-up has acted.
    QTRY_VERIFY(exposed(ui::Registry::loaded(QStringLiteral("frmAbout"))));
    QTRY_COMPARE_WITH_TIMEOUT(main().Txt_Form7->text(), QStringLiteral("1"), 10000);
    waitPlaced(&main());
}

void TestFocusX::cleanupTestCase()
{
    ui::Registry::reset();
    report::unloadAll();
    uisupport::flushDeletes();
    m_folder.reset();
    ado::clock::reset();
}

void TestFocusX::cleanup()
{
    if (!g_skip.isEmpty())
        return;
    app_shell::UnloadChildWindows();
    uisupport::flushDeletes();
}

void TestFocusX::waitPlaced(QWidget *window)
{
    // Where the window manager has put the window is where the program sees it: clicks
    // aimed at its controls land on them.
    g_display->settle();
    QTRY_COMPARE(window->frameGeometry(), g_display->outerRect(xid(window)));
}

void TestFocusX::openByMenu(ui::Label *entry, const QString &window)
{
    g_display->click(entry->mapToGlobal(QPoint(40, 10)));
    QTRY_VERIFY_WITH_TIMEOUT(exposed(ui::Registry::loaded(window)), 10000);
    QTRY_COMPARE(QApplication::activeWindow(), ui::Registry::loaded(window));
    waitPlaced(ui::Registry::loaded(window));
}

void TestFocusX::clickBandAndBack(QWidget *window)
{
    g_display->click(main().Image2->mapToGlobal(QPoint(500, 60)));
    g_display->settle();
    QTRY_COMPARE(QApplication::activeWindow(), &main());
    const QRect frame = g_display->outerRect(xid(window));
    g_display->click(QPoint(frame.left() + frame.width() / 3, frame.top() + 8));
    g_display->settle();
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

// The note is chosen with a click on its row; the message about its picture's folder is
// answered on screen; then the main window's band is clicked and the notes window again.
void TestFocusX::chosenNoteStaysInTheEditor()
{
    openByMenu(main().lblNoteBooks, QStringLiteral("Form3"));
    if (QTest::currentTestFailed())
        return;
    Form3 &f = ui::form<Form3>();
    QCOMPARE(f.DataGrid1->rowCount(), 1);
    const auto noteInEditor = [&] {
        QCOMPARE(f.Txt_ID->text(), QString::number(m_note));
        QCOMPARE(f.Txt_Nota->text(), QStringLiteral("cinghia cambiata"));
        QCOMPARE(f.DataCombo5->text(), QStringLiteral("Guasto"));
        QCOMPARE(f.DataCombo4->text(), QStringLiteral("Cinghie"));
        QCOMPARE(f.DataCombo3->text(), QStringLiteral("TORNIO"));
        QCOMPARE(f.Cmd_Add_Note->caption(), QStringLiteral("MODIFICA NOTA"));
    };

    BoxAnswer box;
    const QRect cell = f.DataGrid1->visualRect(f.DataGrid1->model()->index(0, 7));
    g_display->click(f.DataGrid1->viewport()->mapToGlobal(cell.center()));
    QTRY_VERIFY_WITH_TIMEOUT(box.answered(), 10000);
    QCOMPARE(box.title(), QStringLiteral("PERCORSO IMMAGINE NONVALIDO"));
    g_display->settle();
    QTRY_COMPARE(QApplication::activeWindow(), &f);
    QTRY_VERIFY(f.DataGrid1->hasFocus());
    noteInEditor();
    if (QTest::currentTestFailed())
        return;

    clickBandAndBack(&f);
    QTRY_VERIFY(f.DataGrid1->hasFocus());
    noteInEditor();
}

// A search box of the machine models window, typed into, then the main window's band
// clicked and the window again: the text stays, and the next key adds to it.
void TestFocusX::searchBoxKeepsItsText()
{
    openByMenu(main().lblMacc, QStringLiteral("Form5"));
    if (QTest::currentTestFailed())
        return;
    Form5 &f = ui::form<Form5>();
    g_display->click(centreOf(f.Text1));
    QTRY_VERIFY(f.Text1->hasFocus());
    QTest::keyClicks(f.Text1, QStringLiteral("tor"));
    QCOMPARE(f.DataGrid1->rowCount(), 1);

    clickBandAndBack(&f);
    QTRY_VERIFY(f.Text1->hasFocus());
    QCOMPARE(f.Text1->text(), QStringLiteral("tor"));
    QCOMPARE(f.Text1->selLength(), 0);
    QCOMPARE(ui::backColor(f.Text1), ui::colors::FocusOrange);
    QTest::keyClicks(f.Text1, QStringLiteral("n"));
    QCOMPARE(f.Text1->text(), QStringLiteral("torn"));
    QCOMPARE(f.DataGrid1->rowCount(), 1);
}

// The code is typed and ACCEDI clicked; the refusal is answered on screen. The tool is given
// back the activation with the code box, which the program gave the focus after the message.
void TestFocusX::wrongCodeSelectsTheCodeAgain()
{
    ui::Registry::show(QStringLiteral("Form20"));
    auto &tool = ui::form<Form20>();
    QTRY_VERIFY(exposed(&tool));
    QTRY_COMPARE(QApplication::activeWindow(), &tool);
    waitPlaced(&tool);
    g_display->click(centreOf(tool.Txt_Pass));
    QTRY_VERIFY(tool.Txt_Pass->hasFocus());
    QTest::keyClicks(tool.Txt_Pass, QStringLiteral("sbagliata"));

    BoxAnswer box;
    g_display->click(centreOf(tool.Cmd_Pass));
    QTRY_VERIFY_WITH_TIMEOUT(box.answered(), 10000);
    QCOMPARE(box.title(), QStringLiteral("ACCESSO NEGATO!!"));
    g_display->settle();
    QTRY_COMPARE(QApplication::activeWindow(), &tool);
    QTRY_VERIFY(tool.Txt_Pass->hasFocus());
    QCOMPARE(tool.Txt_Pass->text(), QStringLiteral("sbagliata"));
    QCOMPARE(tool.Txt_Pass->selectedText(), QStringLiteral("sbagliata"));
    QCOMPARE(ui::backColor(tool.Txt_Pass), ui::colors::FocusOrange);
    ui::Registry::unload(QStringLiteral("Form20"));
}

// The window manager shows the title the window gives: none. The first focus is the machine
// combo's, and the digits typed on the keyboard land in it, in sight.
void TestFocusX::scheduleWindowFromTheMenu()
{
    openByMenu(main().LblManutenzioni, QStringLiteral("Form7"));
    if (QTest::currentTestFailed())
        return;
    Form7 &f = ui::form<Form7>();
    QTRY_VERIFY(f.DataCombo3->hasFocus());
    QCOMPARE(ui::backColor(f.DataCombo3), ui::colors::FocusOrange);
    QCOMPARE(ui::backColor(f.MaskEdBox1), ui::colors::White);
    const QString today = f.MaskEdBox1->text();
    g_display->key("0");
    g_display->key("1");
    QTRY_COMPARE(f.DataCombo3->text(), QStringLiteral("01"));
    QCOMPARE(f.MaskEdBox1->text(), today);

    QVERIFY(f.caption().isEmpty());
    const QString title = g_display->titleOf(xid(&f));
    QVERIFY2(title.trimmed().isEmpty(), qPrintable(title));
}

int main(int argc, char **argv)
{
    return xdisplay::runOnDesktop<TestFocusX>(argc, argv, g_display, g_skip);
}

#include "tst_focus_x.moc"
