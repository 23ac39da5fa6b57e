// Shows the interventions window with an intervention's picture as thumbnail and, the mouse
// resting on it, as large view, and saves its picture for a look under Xvfb:
// parts_usage_form14_picture_screen <output file>. Not a test.
#include "partsusagesupport.h"

#include <parts_usage/form14.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>

using namespace partsusagesupport;

namespace {

// A worn belt on its pulleys, as a technician might photograph it.
QImage drawPicture()
{
    QImage image(640, 460, QImage::Format_RGB32);
    image.fill(QColor(214, 222, 230));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 4));
    p.setBrush(QColor(150, 150, 150));
    // Two pulleys of different size, each with a darker hub.
    p.drawEllipse(QPoint(170, 230), 110, 110);
    p.drawEllipse(QPoint(480, 230), 70, 70);
    p.setBrush(QColor(90, 90, 90));
    p.drawEllipse(QPoint(170, 230), 25, 25);
    p.drawEllipse(QPoint(480, 230), 18, 18);
    p.setPen(QPen(QColor(30, 30, 30), 16));
    p.drawLine(170, 120, 480, 160);
    p.drawLine(170, 340, 480, 300);
    // The red zigzag across the upper belt run is the wear mark.
    p.setPen(QPen(QColor(200, 30, 30), 5));
    p.drawLine(300, 120, 330, 150);
    p.drawLine(330, 150, 315, 180);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QDir::current().filePath(QStringLiteral("form14-picture.png"));
    qputenv("VELKORA_DB_PASSWORD", "");
    testsupport::ProgramFolder folder;
    // "Today" is fixed at 9:00 of kToday, so the days counted back from it below give the same
    // dates on every run.
    ado::clock::set(QDateTime(kToday, QTime(9, 0)));

    const QString picture = folder.file(QStringLiteral("cinghia.jpg"));
    // The picture lives in the program folder; further down, the chosen record gets its file name
    // in Images and its full path in Percorso.
    drawPicture().save(picture, "JPG");
    const int belts = addFamily(QStringLiteral("Cinghie"));
    const int electric = addFamily(QStringLiteral("Ricambi Elettrici"));
    const int belt = addItem(belts, QStringLiteral("Cinghia trapezoidale A40"), 6, 1);
    const int fuse = addItem(electric, QStringLiteral("Fusibile 10A"), 12, 3);
    const int wear = addCause(QStringLiteral("Usura"));
    const int press = addModel(QStringLiteral("PRESSA"), QStringLiteral("PI 250 IDRAULICA"));
    const int lathe = addModel(QStringLiteral("TORNIO"), QStringLiteral("T 200 PARALLELO"));
    int chosenUnit = 0;
    int chosenRecord = 0;
    // Each of the three press units gets a fuse intervention 9·u days back and a belt one u days
    // back; for u = 2 that is 18 and 2 days. Unit 2 and its belt record are the ones shown.
    for (int u = 1; u <= 3; ++u) {
        const int unit = addUnit(press, QString::number(u));
        addIntervention({.model = press,
            .unit = unit,
            .item = fuse,
            .cause = wear,
            .destination = QStringLiteral("Quadro elettrico"),
            .day = kToday.addDays(-9 * u)});
        const int record = addIntervention({.model = press,
            .unit = unit,
            .item = belt,
            .cause = wear,
            .destination = QStringLiteral("Motore"),
            .day = kToday.addDays(-u)});
        if (u == 2) {
            chosenUnit = unit;
            chosenRecord = record;
        }
    }
    // A lathe unit with its own belt intervention, on today's date by default, so the belt is not
    // used on the press alone.
    addIntervention({.model = lathe,
        .unit = addUnit(lathe, QStringLiteral("1")),
        .item = belt,
        .cause = wear,
        .destination = QStringLiteral("Mandrino")});
    // Only the chosen record gets a picture.
    testsupport::exec(QStringLiteral("UPDATE Tbl_Ricerca SET Images = 'cinghia.jpg', "
                                     "Percorso = ? WHERE ID = ?"),
        {picture, chosenRecord});

    uisupport::registerStandInMain();
    parts_usage::registerWindows();
    ui::Registry::show(QStringLiteral("frmMain"));
    parts_usage::Form14 &f = openForm14();
    // The record grid lists the interventions of the unit chosen, so the unit is clicked first and
    // the record is looked up after it.
    f.DataGrid1->clickCell(
        gridRow(f.DataGrid1, QStringLiteral("ID_NUMER0"), QString::number(chosenUnit)), 1);
    f.DataGrid2->clickCell(
        gridRow(f.DataGrid2, QStringLiteral("ID"), QString::number(chosenRecord)), 8);
    // A buttonless move at (5, 5) inside the thumbnail, with its matching global position, stands
    // for the mouse resting on it and brings up the large view.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), f.Image4->mapToGlobal(QPointF(5, 5)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Image4, &move);
    // Lets the large view appear and paint before the window is grabbed.
    QApplication::processEvents();
    // The exit code reports whether the picture could be written: 0 when saved, 1 otherwise.
    const bool saved = f.grab().save(out);
    ui::Registry::reset();
    return saved ? 0 : 1;
}
