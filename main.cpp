#include <allwindows.h>
#include <app_shell/startup.h>
#include <report/report.h>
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

    // `velkora --end-when-painted`: the start timed from outside, up to the main window's
    // first paint, then the end as by "Exit".
    if (app.arguments().contains(QStringLiteral("--end-when-painted")))
        app_shell::endWhenMainWindowPainted();

    if (!app_shell::startDatabase(QCoreApplication::applicationDirPath()))
        return 1;

    registerAllWindows();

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
