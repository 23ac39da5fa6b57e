#include <app_shell/startup.h>
#include <app_shell/windows.h>
#include <machine_notes/windows.h>
#include <parts_usage/windows.h>
#include <plant_registry/windows.h>
#include <purchasing/windows.h>
#include <report/report.h>
#include <servicing_procedures/windows.h>
#include <servicing_schedule/windows.h>
#include <spare_parts_catalogue/windows.h>
#include <ui/procedures.h>
#include <ui/window.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    ui::installItalianTranslation();

    // `velkora --screenshot FILE`: a picture of the screen, then the end as by "Exit". Armed
    // before the database opens, so that a start-up message box, which nobody answers in
    // that mode, cannot hold the run.
    if (const int at = app.arguments().indexOf(QStringLiteral("--screenshot"));
        at > 0 && at + 1 < app.arguments().size())
        app_shell::screenshotThenEnd(app.arguments().at(at + 1), 5000);

    if (!app_shell::startDatabase(QCoreApplication::applicationDirPath()))
        return 1;

    // Every window of the program, reachable by name.
    app_shell::registerWindows();
    plant_registry::registerWindows();
    servicing_procedures::registerWindows();
    servicing_schedule::registerWindows();
    spare_parts_catalogue::registerWindows();
    purchasing::registerWindows();
    machine_notes::registerWindows();
    parts_usage::registerWindows();

    if (!app_shell::Main())
        return 1;

    // The end may already have come while a start-up box waited.
    const int result = app_shell::programEnded() ? 0 : app.exec();
    // The program ends without the windows' unload steps; open previews close first,
    // while the application they belong to still stands.
    report::unloadAll();
    ui::Registry::reset();
    return result;
}
