// Shows the notes window over a few notes and a page of the general note print, and saves
// a picture of each for a look under Xvfb: machine_notes_screens <output folder>. Not a test.
#include "notessupport.h"

#include <app_shell/workarea.h>
#include <machine_notes/form3.h>
#include <report/report.h>

#include <QApplication>
#include <QDir>
#include <QTimer>

using namespace notessupport;

namespace {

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
    addNote(0, 0, QStringLiteral("01/03/2016"),
        QStringLiteral("Ordinare olio idraulico ISO 46 per il magazzino."),
        QStringLiteral("Magazzino"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    qputenv("VELKORA_DB_PASSWORD", "");
    testsupport::ProgramFolder folder;
    setToday(2016, 10, 25);
    seed();
    registerWindows();
    ui::Registry::show(QStringLiteral("frmMain"));

    app_shell::ShowInWorkArea(QStringLiteral("Form3"));
    auto &f = ui::form<machine_notes::Form3>();
    f.DataGrid2->clickCell(0, 0);
    QApplication::processEvents();
    f.grab().save(QDir(out).filePath(QStringLiteral("form3.png")));

    f.Cmd_Print->click();
    QTimer::singleShot(1000, [&] {
        if (report::PreviewWindow *preview = report::get(QStringLiteral("DataReport10")).preview())
            preview->grab().save(QDir(out).filePath(QStringLiteral("note-report.png")));
        report::unloadAll();
        app.quit();
    });
    return app.exec();
}
