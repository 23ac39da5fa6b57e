// Shows the part categories and part descriptions windows, the picture viewer and the
// catalogue by category over a small catalogue and saves a picture of each, for a look under
// Xvfb: spare_parts_catalogue_screens <output folder>. Not a test.
#include "cataloguesupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <report/preview.h>
#include <report/report.h>
#include <spare_parts_catalogue/form1.h>
#include <spare_parts_catalogue/form15.h>
#include <spare_parts_catalogue/form2.h>
#include <spare_parts_catalogue/windows.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <tuple>

using cataloguesupport::addCategory;
using cataloguesupport::addDescription;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    // With no argument, the pictures are saved in the current folder.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    qputenv("VELKORA_DB_PASSWORD", "");
    testsupport::ProgramFolder folder;
    // addCategory returns the largest category key after each insert. The later second insert of
    // Filtri aria therefore gets a key of its own.
    const int cinghie = addCategory(QStringLiteral("Cinghie dentate"), QStringLiteral("pz"));
    // This first description is the one that the two pictures are attached to below.
    const int htd
        = addDescription(cinghie, QStringLiteral("Cinghie dentate"), QStringLiteral("HTD 8M 1200"));
    addDescription(cinghie, QStringLiteral("Cinghie dentate"), QStringLiteral("HTD 5M 800"));
    addCategory(QStringLiteral("Cuscinetti a sfere"), QStringLiteral("pz"));
    addCategory(QStringLiteral("Filtri aria"), QStringLiteral("pz"));
    addCategory(QStringLiteral("Olio idraulico"), QStringLiteral("litri"));
    addCategory(QStringLiteral("Tubi pneumatici"), QStringLiteral("metri"));
    addCategory(QStringLiteral("Guarnizioni O-ring"), QStringLiteral("conf."));
    addCategory(QStringLiteral("Grasso al litio"), QStringLiteral("kg"));
    addCategory(QStringLiteral("Fusibili"), QStringLiteral("conf."));
    uisupport::registerStandInMain();
    spare_parts_catalogue::registerWindows();
    ui::Registry::show(QStringLiteral("frmMain"));

    app_shell::ShowInWorkArea(QStringLiteral("Form15"));
    auto &f = ui::form<spare_parts_catalogue::Form15>();
    // The fifth category in the list is selected before the window is pictured.
    f.List1->setCurrentRow(4);
    QTest::mouseClick(f.TextRICAMBI, Qt::LeftButton);
    QApplication::processEvents();
    f.grab().save(QDir(out).filePath(QStringLiteral("form15.png")));
    // The categories window is unloaded before the descriptions window is shown in the work area.
    app_shell::UnloadChildWindows();

    // A picture of the belt, wider than high, for the thumbnail.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 140));
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::white, 12));
    painter.drawEllipse(60, 60, 280, 180);
    painter.end();
    const QString path = folder.file(QStringLiteral("htd.jpg"));
    picture.save(path, "JPG");
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Images_Desc_Ricambi "
                                     "(ID_DESCRIZIONE_RICAMBI, Images, Percorso) VALUES (?, ?, ?)"),
        {htd, QStringLiteral("htd.jpg"), path});
    app_shell::ShowInWorkArea(QStringLiteral("Form2"));
    auto &d = ui::form<spare_parts_catalogue::Form2>();
    const auto click = [](ui::ListBox *list, int row) {
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    click(d.List1, 0);
    // The first category is chosen, then the second of its two descriptions.
    click(d.List2, 1);
    QApplication::processEvents();
    d.grab().save(QDir(out).filePath(QStringLiteral("form2.png")));

    // The viewer on the belt's first picture of two, opened from the thumbnail.
    QImage second(300, 400, QImage::Format_RGB32);
    second.fill(QColor(150, 110, 60));
    const QString secondPath = folder.file(QStringLiteral("htd-2.jpg"));
    second.save(secondPath, "JPG");
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Images_Desc_Ricambi "
                                     "(ID_DESCRIZIONE_RICAMBI, Images, Percorso) VALUES (?, ?, ?)"),
        {htd, QStringLiteral("htd-2.jpg"), secondPath});
    // The viewer is modal, so the click below waits until this timer unloads it. If the viewer is
    // not loaded, no picture is saved and the run goes on.
    QTimer::singleShot(1000, [&] {
        auto *viewer = ui::Registry::loaded(QStringLiteral("Form1"));
        if (viewer) {
            viewer->grab().save(QDir(out).filePath(QStringLiteral("form1.png")));
            ui::Registry::unload(QStringLiteral("Form1"));
        }
    });
    QTest::mouseClick(d.Image4, Qt::LeftButton, {}, QPoint(5, 5));

    // The catalogue by category, with a few more parts and their costs.
    const int filtri = addCategory(QStringLiteral("Filtri aria"), QStringLiteral("pz"));
    // Each tuple gives a part's name, cost and stock. Every part is given a Scorta of 1.
    for (const auto &[name, cost, stock] :
        std::initializer_list<std::tuple<const char *, double, int>> {{"Cartuccia F-200", 18.4, 6},
            {"Cartuccia F-350", 27.9, 3}, {"Prefiltro 10\"", 6.5, 12}}) {
        testsupport::exec(QStringLiteral("INSERT INTO Tbl_Descrizione_Ricambi (ID_Ricambi, "
                                         "Ricambi, Descrizione, Costo, Giacenza, Scorta) VALUES "
                                         "(?, 'Filtri aria', ?, ?, ?, 1)"),
            {filtri, QString::fromUtf8(name), cost, stock});
    }
    // A costly belt is added to the belts, so the report shows a larger cost beside the smaller
    // ones.
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Descrizione_Ricambi (ID_Ricambi, Ricambi, "
                                     "Descrizione, Costo, Giacenza, Scorta) VALUES (?, "
                                     "'Cinghie dentate', 'HTD 14M 2100', 1234.5, 1, 1)"),
        {cinghie});
    // The print-by-category button is clicked.
    d.Cmd_Print_Group->click();
    // After a second, the timer saves the preview if there is one and writes the same report to
    // PDF. It then unloads the reports and windows and quits, which ends app.exec.
    QTimer::singleShot(1000, [&] {
        report::Report &r = report::get(QStringLiteral("DataReport11"));
        if (report::PreviewWindow *preview = r.preview())
            preview->grab().save(QDir(out).filePath(QStringLiteral("catalogue-report.png")));
        r.writePdf(QDir(out).filePath(QStringLiteral("catalogue-report.pdf")));
        report::unloadAll();
        app_shell::UnloadChildWindows();
        app.quit();
    });
    // The event loop runs until the timer's quit call, and its return value becomes the exit
    // status.
    return app.exec();
}
