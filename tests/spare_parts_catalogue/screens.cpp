// Shows the part categories window over a small catalogue and saves a picture of it, for a
// look under Xvfb: spare_parts_catalogue_screens <output folder>. Not a test.
#include "cataloguesupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <spare_parts_catalogue/form15.h>
#include <spare_parts_catalogue/windows.h>

#include <QApplication>
#include <QDir>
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
    addDescription(cinghie, QStringLiteral("Cinghie dentate"), QStringLiteral("HTD 8M 1200"));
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
    return 0;
}
