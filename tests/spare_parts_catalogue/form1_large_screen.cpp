// Shows the picture viewer on a stock item whose picture is an 8000 x 8000 photo, above
// what the image reader decodes whole, and saves a picture of it for a look under Xvfb:
// spare_parts_catalogue_form1_large_screen <output file>. Not a test.
#include "cataloguesupport.h"
#include "picturesupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <spare_parts_catalogue/form1.h>
#include <spare_parts_catalogue/form2.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

using cataloguesupport::addCategory;
using cataloguesupport::addDescription;

int main(int argc, char **argv)
{
    // The application object is made before any window or picture is created.
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QDir::current().filePath(QStringLiteral("form1-large.png"));
    qputenv("VELKORA_DB_PASSWORD", "");
    // The folder lives until the end of main. The category, the description and the picture row
    // below are all written into its database.
    testsupport::ProgramFolder folder;
    const int presse = addCategory(QStringLiteral("Presse idrauliche"), QStringLiteral("pz"));
    const int pressa = addDescription(
        presse, QStringLiteral("Presse idrauliche"), QStringLiteral("Pressa PI 250 completa"));
    const QString photo = folder.file(QStringLiteral("pressa_PI250.jpg"));
    // The photo is 8000 by 8000 pixels. If it cannot be written, the program exits with status 1
    // before any window is shown.
    if (!picturesupport::writePhotoJpeg(photo, QSize(8000, 8000))) {
        std::fprintf(stderr, "The photo could not be written\n");
        return 1;
    }
    // The picture row gives the description both a file name and a full path.
    testsupport::exec(QStringLiteral("INSERT INTO Tbl_Images_Desc_Ricambi "
                                     "(ID_DESCRIZIONE_RICAMBI, Images, Percorso) VALUES (?, ?, ?)"),
        {pressa, QStringLiteral("pressa_PI250.jpg"), photo});
    uisupport::registerStandInMain();
    spare_parts_catalogue::registerWindows();
    ui::Registry::show(QStringLiteral("frmMain"));

    app_shell::ShowInWorkArea(QStringLiteral("Form2"));
    auto &d = ui::form<spare_parts_catalogue::Form2>();
    const auto click = [](ui::ListBox *list, int row) {
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    // Clicking the first category and then the first description puts this description's thumbnail
    // on Image4.
    click(d.List1, 0);
    click(d.List2, 0);
    QApplication::processEvents();

    // The viewer, opened from the thumbnail, is modal: it is pictured while it is open.
    int result = 1;
    // Because the viewer is modal, the click below does not return until the viewer is unloaded.
    // The timer therefore fires inside the viewer's own loop. result becomes 0 only if the viewer
    // was loaded and its picture was saved.
    QTimer::singleShot(1000, [&] {
        auto *viewer = static_cast<spare_parts_catalogue::Form1 *>(
            ui::Registry::loaded(QStringLiteral("Form1")));
        if (viewer) {
            const QSize kept = viewer->Image1->decodedSize();
            std::printf("picture %d x %d shown at %d x %d, %d x %d pixels kept\n",
                viewer->Image1->pictureSize().width(), viewer->Image1->pictureSize().height(),
                viewer->Image1->width(), viewer->Image1->height(), kept.width(), kept.height());
            if (viewer->grab().save(out))
                result = 0;
            ui::Registry::unload(QStringLiteral("Form1"));
        }
    });
    // The thumbnail is clicked near its corner to open the viewer.
    QTest::mouseClick(d.Image4, Qt::LeftButton, {}, QPoint(5, 5));
    app_shell::UnloadChildWindows();
    // The exit status stays 1 when the viewer never loaded or its picture could not be saved.
    return result;
}
