// Shows the part categories and part descriptions windows over a small catalogue and saves
// a picture of each, for a look under Xvfb: spare_parts_catalogue_screens <output folder>.
// Not a test.
#include "cataloguesupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <spare_parts_catalogue/form15.h>
#include <spare_parts_catalogue/form2.h>
#include <spare_parts_catalogue/windows.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

using cataloguesupport::addCategory;
using cataloguesupport::addDescription;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    qputenv("VELKORA_DB_PASSWORD", "");
    testsupport::ProgramFolder folder;
    const int cinghie = addCategory(QStringLiteral("Cinghie dentate"), QStringLiteral("pz"));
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
    f.List1->setCurrentRow(4);
    QTest::mouseClick(f.TextRICAMBI, Qt::LeftButton);
    QApplication::processEvents();
    f.grab().save(QDir(out).filePath(QStringLiteral("form15.png")));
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
    click(d.List2, 1);
    QApplication::processEvents();
    d.grab().save(QDir(out).filePath(QStringLiteral("form2.png")));
    app_shell::UnloadChildWindows();
    return 0;
}
