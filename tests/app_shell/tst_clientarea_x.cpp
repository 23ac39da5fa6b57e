// Windows designed for a client area, on a desktop as users run it: a real X server of the
// test's own with the openbox window manager, whose frame goes around the inside the window
// was designed for. The search dialog, the picture viewer and the checklist tool show every
// control whole, and stand centred on the screen with their frame.
#include "picturesupport.h"
#include "testsupport.h"
#include "uisupport.h"
#include "xtestmain.h"
#include "xsteps.h"

#include <app_shell/windows.h>
#include <servicing_schedule/windows.h>
#include <spare_parts_catalogue/form1.h>
#include <spare_parts_catalogue/form2.h>
#include <spare_parts_catalogue/windows.h>
#include <ui/controls.h>
#include <ui/geometry.h>

#include <QApplication>
#include <QScreen>
#include <QtTest>

using testsupport::exec;
using testsupport::scalar;
using xsteps::Steps;
using xsteps::xid;

namespace {

xdisplay::OwnDisplay *g_display = nullptr;
QString g_skip;

bool exposed(const QWidget *w)
{
    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

// What a window showed while it was open.
struct Shown
{
    QSize inside;
    QSize insideOnX;
    QRect outerOnX;
    double clientWidth = 0;
    double clientHeight = 0;
    double width = 0;
    double height = 0;
    QList<QPair<QString, QRect>> controls;
};

// The part of a control the user must see: its rectangle in the window; for a label, the
// part its text takes.
QRect shownRect(const QWidget *window, const QWidget *control)
{
    QRect r(control->mapTo(window, QPoint(0, 0)), control->size());
    if (const auto *label = qobject_cast<const ui::Label *>(control);
        label && (label->alignment() & Qt::AlignLeft))
        r.setWidth(std::min(r.width(), label->fontMetrics().horizontalAdvance(label->text())));
    return r;
}

Shown whatIsShown(const ui::Window &w, const QStringList &controls)
{
    Shown s;
    s.inside = w.size();
    s.insideOnX = g_display->clientSize(xid(&w));
    s.outerOnX = g_display->outerRect(xid(&w));
    s.clientWidth = w.clientWidth();
    s.clientHeight = w.clientHeight();
    s.width = w.width();
    s.height = w.height();
    for (const QString &name : controls) {
        const QWidget *c = w.control(name);
        s.controls.append({name, c ? shownRect(&w, c) : QRect()});
    }
    return s;
}

} // namespace

class TestClientAreaX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void designClientAreaIsTheInside_data();
    void designClientAreaIsTheInside();

private:
    std::unique_ptr<testsupport::ProgramFolder> m_folder;
};

void TestClientAreaX::initTestCase()
{
    if (!g_skip.isEmpty())
        QSKIP(qPrintable(g_skip));
    m_folder = std::make_unique<testsupport::ProgramFolder>();
    app_shell::registerWindows();
    servicing_schedule::registerWindows();
    spare_parts_catalogue::registerWindows();
    uisupport::registerStandInMain();
    // The main window is on screen, framed by the window manager, before any of these opens.
    ui::Registry::show(QStringLiteral("frmMain"));
    QWidget *main = ui::Registry::loaded(QStringLiteral("frmMain"));
    QTRY_VERIFY(exposed(main));
    QTRY_VERIFY(!main->windowHandle()->frameMargins().isNull());
}

void TestClientAreaX::cleanupTestCase()
{
    ui::Registry::reset();
    uisupport::flushDeletes();
    m_folder.reset();
}

void TestClientAreaX::designClientAreaIsTheInside_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSizeF>("client"); // twips
    QTest::addColumn<QStringList>("controls");
    QTest::newRow("search dialog")
        << "Form8" << QSizeF(5370, 2955)
        << QStringList {"Frame1", "Text1", "Frame2", "Text2", "Frame3", "Text3"};
    // The inner area 7365 x 6390 below the menu bar; the resize step gives the label the
    // inner width from its left of 120, so only its text counts; the picture is fitted.
    QTest::newRow("picture viewer")
        << "Form1" << QSizeF(7365, 6390 + spare_parts_catalogue::Form1::kMenuHeight)
        << QStringList {"MenuBar", "Client", "Txt_Images", "Label1", "Image1"};
    QTest::newRow("checklist tool") << "Form20" << QSizeF(4515, 4560)
                                    << QStringList {"Image1", "Image2", "Txt_Pass", "Cmd_Pass",
                                           "Cmd_Procedura", "Image5", "Image6"};
}

void TestClientAreaX::designClientAreaIsTheInside()
{
    QFETCH(QString, window);
    QFETCH(QSizeF, client);
    QFETCH(QStringList, controls);

    if (window == QLatin1String("Form1")) {
        exec(QStringLiteral("INSERT INTO Tbl_Ricambi (Ricambi, Unita_Misura) VALUES ('Filtri', "
                            "'pz')"));
        exec(QStringLiteral("INSERT INTO Tbl_Descrizione_Ricambi (ID_Ricambi, Ricambi, "
                            "Descrizione) VALUES (1, 'Filtri', 'Filtro olio')"));
        const int item = scalar(QStringLiteral("SELECT max(ID_DESCRIZIONE_RICAMBI) FROM "
                                               "Tbl_Descrizione_Ricambi"))
                             .toInt();
        const QString path = m_folder->file(QStringLiteral("filtro.jpg"));
        QVERIFY(picturesupport::writeOneColourJpeg(path, QSize(200, 100), Qt::darkCyan));
        exec(QStringLiteral("INSERT INTO Tbl_Images_Desc_Ricambi (ID_DESCRIZIONE_RICAMBI, "
                            "Images, Percorso) VALUES (?, 'filtro.jpg', ?)"),
            {item, path});
        // The descriptions window hands its chosen item to the viewer.
        ui::form<spare_parts_catalogue::Form2>().TextID_DESCR_RIC->setText(QString::number(item));
    }

    Shown shown;
    bool seen = false;
    Steps steps({[&] {
        auto *w = ui::Registry::loaded(window);
        if (!exposed(w))
            return false;
        g_display->settle();
        QCoreApplication::processEvents();
        g_display->settle();
        shown = whatIsShown(*w, controls);
        seen = true;
        ui::Registry::unload(window);
        return true;
    }});
    // As the program opens them: the search and the viewer modal, the tool modeless, none
    // of them owned.
    ui::Registry::show(
        window, window == QLatin1String("Form20") ? ui::ShowMode::Modeless : ui::ShowMode::Modal);
    QTRY_VERIFY_WITH_TIMEOUT(steps.finished(), 10000);
    QVERIFY(seen);
    uisupport::flushDeletes();

    const QSize inside(ui::toPixels(client.width()), ui::toPixels(client.height()));
    QCOMPARE(shown.inside, inside);
    QCOMPARE(shown.insideOnX, inside);
    QCOMPARE(shown.clientWidth, client.width());
    QCOMPARE(shown.clientHeight, client.height());
    // Its own twips are its frame's, as for every window.
    QCOMPARE(ui::toPixels(shown.width), shown.outerOnX.width());
    QCOMPARE(ui::toPixels(shown.height), shown.outerOnX.height());
    QVERIFY(shown.outerOnX.width() > inside.width());
    QVERIFY(shown.outerOnX.height() > inside.height());
    for (const auto &[name, rect] : std::as_const(shown.controls))
        QVERIFY2(!rect.isEmpty() && QRect(QPoint(0, 0), inside).contains(rect),
            qPrintable(QStringLiteral("%1 at %2,%3 %4 x %5 in %6 x %7")
                           .arg(name)
                           .arg(rect.x())
                           .arg(rect.y())
                           .arg(rect.width())
                           .arg(rect.height())
                           .arg(inside.width())
                           .arg(inside.height())));
    // Centred on the screen with its frame.
    const QPoint off
        = shown.outerOnX.center() - QGuiApplication::primaryScreen()->geometry().center();
    QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
        qPrintable(QStringLiteral("%1, %2 off the centre").arg(off.x()).arg(off.y())));
}

int main(int argc, char **argv)
{
    return xdisplay::runOnDesktop<TestClientAreaX>(argc, argv, g_display, g_skip);
}

#include "tst_clientarea_x.moc"
