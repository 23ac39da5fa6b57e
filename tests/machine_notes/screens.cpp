// Shows the notes window over a few notes and a page of the general note print, and saves
// a picture of each for a look under Xvfb: machine_notes_screens <output folder>. Not a test.
#include "notessupport.h"

#include <app_shell/workarea.h>
#include <machine_notes/form3.h>
#include <report/report.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

using namespace notessupport;

namespace {

// Two models with three units between them, and five notes whose dates are dd/mm/yyyy text, as the
// notes window stores them.
void seed()
{
    const int lathe = addModel(QStringLiteral("TORNIO"), QStringLiteral("T 200 PARALLELO"));
    const int press = addModel(QStringLiteral("PRESSA"), QStringLiteral("PI 250 IDRAULICA"));
    const int l1 = addUnit(lathe, QStringLiteral("1"));
    const int l2 = addUnit(lathe, QStringLiteral("2"));
    const int p1 = addUnit(press, QStringLiteral("10"));
    addNote(lathe, l1, QStringLiteral("25/10/2016"),
        QStringLiteral("Sostituito il filtro dell'olio e controllato il livello."),
        QStringLiteral("Manutenzione"));
    addNote(lathe, l1, QStringLiteral("31/01/2016"),
        QStringLiteral("Rumore anomalo al mandrino: da verificare i cuscinetti."),
        QStringLiteral("Guasto"), QStringLiteral("Meccanica"));
    addNote(lathe, l2, QStringLiteral("05/02/2016"),
        QStringLiteral("Tensionate le cinghie di trasmissione."), QStringLiteral("Manutenzione"));
    addNote(press, p1, QStringLiteral("12/03/2016"),
        QStringLiteral("Perdita dalla pompa olio del circuito idraulico, guarnizione sostituita."),
        QStringLiteral("Guasto"), QStringLiteral("Idraulica"));
    // Model 0 and unit 0 make this a general note, one tied to no unit, so the list of every note
    // shows it apart from the unit notes.
    addNote(0, 0, QStringLiteral("01/03/2016"),
        QStringLiteral("Ordinare olio idraulico ISO 46 per il magazzino."),
        QStringLiteral("Magazzino"));
}

// A picture of a pump with a crack, as a technician might photograph it.
QImage drawPicture()
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(210, 220, 228));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 90, 160));
    p.drawRoundedRect(120, 160, 300, 180, 30, 30);
    p.setBrush(QColor(90, 90, 90));
    p.drawEllipse(QPoint(420, 250), 80, 80);
    p.drawRect(60, 220, 60, 60);
    // The red strokes drawn last, over the blue body, are the crack.
    p.setPen(QPen(QColor(200, 30, 30), 6));
    p.drawLine(200, 180, 260, 260);
    p.drawLine(260, 260, 240, 320);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    // Pictures go to the folder named by the first argument, otherwise to the current folder.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    qputenv("VELKORA_DB_PASSWORD", "");
    testsupport::ProgramFolder folder;
    // Today is the date of the newest note, so the date picker and the notes caption show
    // 25/10/2016.
    setToday(2016, 10, 25);
    seed();
    registerWindows();
    ui::Registry::show(QStringLiteral("frmMain"));

    app_shell::ShowInWorkArea(QStringLiteral("Form3"));
    auto &f = ui::form<machine_notes::Form3>();
    // Choosing the first unit fills the notes grid with that unit's notes; processEvents lets it
    // repaint before the grab.
    f.DataGrid2->clickCell(0, 0);
    QApplication::processEvents();
    f.grab().save(QDir(out).filePath(QStringLiteral("form3.png")));

    f.Cmd_Print->click();
    // The preview is grabbed a second after the event loop starts: printing opens it through
    // events that only run once app.exec is under way.
    QTimer::singleShot(1000, [&] {
        if (report::PreviewWindow *preview = report::get(QStringLiteral("DataReport10")).preview())
            preview->grab().save(QDir(out).filePath(QStringLiteral("note-report.png")));
        report::unloadAll();

        // A note with its picture: the thumbnail, the large view under the mouse and the
        // sign palette of the note box.
        const QString picture = QDir(folder.path()).filePath(QStringLiteral("pompa.jpg"));
        drawPicture().save(picture, "JPG");
        testsupport::exec(QStringLiteral("UPDATE Tbl_Velkora_Note SET Images = 'pompa.jpg', "
                                         "Percorso = ? WHERE NOTE LIKE 'Perdita%'"),
            {picture});
        // The window is unloaded and its deferred delete is carried out at once, so the next
        // ShowInWorkArea builds a new window that reads the updated note with its picture.
        ui::Registry::unload(QStringLiteral("Form3"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_shell::ShowInWorkArea(QStringLiteral("Form3"));
        auto &g = ui::form<machine_notes::Form3>();
        const int row
            = gridRowOf(g.DataGrid1, QStringLiteral("Images"), QStringLiteral("pompa.jpg"));
        // Column 7 is the NOTE column; clicking it loads the note and its picture into the editor.
        g.DataGrid1->clickCell(row, 7);
        g.Txt_Nota->setFocus();
        // A mouse move onto the thumbnail at (5, 5), sent straight to it, brings up the large view
        // for the grab.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), g.Image4->mapToGlobal(QPointF(5, 5)),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(g.Image4, &move);
        QApplication::processEvents();
        g.grab().save(QDir(out).filePath(QStringLiteral("form3-note.png")));
        // Quitting makes app.exec return, which ends main.
        app.quit();
    });
    return app.exec();
}
