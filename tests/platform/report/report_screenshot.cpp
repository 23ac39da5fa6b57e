// Shows the preview of a grouped report over a small plant, as the program would, and
// saves a picture of the screen: docs/screens/report-preview.png. Run it under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" report_screenshot <png path> [pdf path]
// With a second path it also writes the report as a PDF file. Not a test.
#include <ado/connection.h>
#include <ado/layer.h>
#include <ado/recordset.h>
#include <database/database.h>
#include <report/report.h>
#include <ui/geometry.h>
#include <ui/window.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {

struct Model
{
    const char *reparto;
    const char *macchina;
    const char *modello;
    const char *costruttore;
    const char *stato;
    const char *anno;
};

// Each entry becomes one row of Tbl_Macchina. Several rows share a department, so the grouped
// report prints several groups of different sizes, and one machine name is much longer than the
// rest.
const Model kModels[] = {
    {"Assemblaggio", "Avvitatore pneumatico", "AP-200", "Meccanica Rossi", "In uso", "2015"},
    {"Assemblaggio", "Banco di collaudo", "BC-12", "Tecnoprove Srl", "In uso", "2019"},
    {"Assemblaggio", "Linea di montaggio riduttori con stazioni di controllo", "LM-3",
        "Automazioni Lombarde", "In uso", "2021"},
    {"Assemblaggio", "Rivettatrice", "RV-8", "Meccanica Rossi", "In revisione", "2009"},
    {"Lavorazioni meccaniche", "Centro di lavoro verticale", "CL-850", "Utensilmeccanica Spa",
        "In uso", "2018"},
    {"Lavorazioni meccaniche", "Fresatrice universale", "FU-3", "Officine Brianza", "In uso",
        "2004"},
    {"Lavorazioni meccaniche", "Rettificatrice tangenziale", "RT-60", "Officine Brianza", "Ferma",
        "1999"},
    {"Lavorazioni meccaniche", "Segatrice a nastro", "SN-320", "Tagli Industriali", "In uso",
        "2012"},
    {"Lavorazioni meccaniche", "Tornio CNC", "TC-400", "Utensilmeccanica Spa", "In uso", "2020"},
    {"Lavorazioni meccaniche", "Tornio parallelo", "TP-180", "Officine Brianza", "In uso", "2001"},
    {"Magazzino", "Carrello elevatore elettrico", "CE-16", "Sollevamenti Nord", "In uso", "2017"},
    {"Magazzino", "Reggiatrice automatica", "RA-5", "Imballaggi Veneti", "In uso", "2016"},
    {"Magazzino", "Transpallet elettrico", "TE-20", "Sollevamenti Nord", "In uso", "2022"},
    {"Presse", "Pressa eccentrica", "PE-80", "Tecnopress Srl", "In uso", "2007"},
    {"Presse", "Pressa idraulica", "PI-250", "Tecnopress Srl", "In uso", "2014"},
    {"Presse", "Pressa piegatrice", "PP-3100", "Piegature Emiliane", "In uso", "2019"},
    {"Presse", "Cesoia a ghigliottina", "CG-3000", "Piegature Emiliane", "In revisione", "2011"},
    {"Verniciatura", "Cabina di verniciatura a secco", "CV-12", "Verniciature Industriali Spa",
        "In uso", "2013"},
    {"Verniciatura", "Forno di essiccazione", "FE-6", "Termoforni Srl", "In uso", "2013"},
    {"Verniciatura", "Impianto di pretrattamento", "PT-2", "Verniciature Industriali Spa", "Ferma",
        "2008"},
};

// Writes the ini file into the folder before database::start is called on that same folder, and
// then inserts every entry of kModels.
void seed(const QString &folder)
{
    QFile ini(folder + QStringLiteral("/Velkora.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[database]\npassword=anteprima\n");
    ini.close();
    database::start(folder);
    ado::Connection c;
    // Held for the whole loop, so all the inserts go in as one transaction that ends when tx
    // leaves scope.
    ado::Transaction tx;
    for (const Model &m : kModels)
        c.execute(QStringLiteral("INSERT INTO Tbl_Macchina (REPARTO, Macchina, Modello, Stato, "
                                 "Costruttore, Anno) VALUES (?, ?, ?, ?, ?, ?)"),
            {QString::fromUtf8(m.reparto), QString::fromUtf8(m.macchina),
                QString::fromUtf8(m.modello), QString::fromUtf8(m.stato),
                QString::fromUtf8(m.costruttore), QString::fromUtf8(m.anno)});
}

// The main window as the work area needs it, filling the screen.
class StandInMain : public ui::Window
{
public:
    // Registered under frmMain. The child labels are given object names because code that places
    // previews looks them up by name (for example main.control("PicMenu") in the registry test).
    // Their sizes use the same units as ui::screen, so they match the work area's proportions.
    StandInMain()
        : ui::Window(QStringLiteral("frmMain"))
    {
        setWindowTitle(QStringLiteral("VELKORA"));
        setStyleSheet(QStringLiteral("background: #e8e8e8;"));
        move(0, 0, ui::screen::width(), ui::screen::height());
        auto *PicMenu = new QLabel(this);
        PicMenu->setObjectName(QStringLiteral("PicMenu"));
        PicMenu->setStyleSheet(QStringLiteral("background: #2b4a6f;"));
        // A strip 2655 units wide down the left edge. A preview's left edge is taken from the
        // width of this strip.
        ui::place(PicMenu, 0, 0, 2655, ui::screen::height());
        auto *Image2 = new QLabel(this);
        Image2->setObjectName(QStringLiteral("Image2"));
        Image2->setStyleSheet(QStringLiteral("background: #2b4a6f;"));
        // This band runs from 9959.04 down to the bottom of the screen. The work area's previews
        // take their height from where Image2 begins.
        ui::place(Image2, 0, 9959.04, ui::screen::width(), ui::screen::height() - 9959.04);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Without an argument, the picture goes to report-preview.png in the working directory.
    const QString output
        = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("report-preview.png");
    // QTemporaryDir removes the folder and the database inside it when main returns.
    QTemporaryDir folder;
    seed(folder.path());

    // The factory only runs when the registry first asks for frmMain. Registry::get then creates
    // the window and keeps it until unloadAll.
    ui::Registry::registerWindow(QStringLiteral("frmMain"), [] { return new StandInMain; });
    ui::Window &main = ui::Registry::get(QStringLiteral("frmMain"));
    main.show();

    // The report is looked up by its layout's name. Its data source and captions are set at run
    // time, before it is shown.
    report::Report &list = report::get(QStringLiteral("TestGrouped"));
    // The parent query gives one row per department with its machine count. The child query gives
    // that department's machines, related on Reparto. Grouping on all six columns prints identical
    // machines once.
    list.setDataSource(ado::shape(
        QStringLiteral("SELECT REPARTO, Count(Macchina) AS ConteggioDiMacchina FROM Tbl_Macchina "
                       "GROUP BY REPARTO"),
        QStringLiteral("SELECT REPARTO, Macchina, Modello, Stato, Costruttore, Anno FROM "
                       "Tbl_Macchina GROUP BY REPARTO, Macchina, Modello, Stato, Costruttore, "
                       "Anno ORDER BY REPARTO"),
        {{QStringLiteral("Reparto"), QStringLiteral("Reparto")}}));
    // The date label's caption is set at run time, so the picture always shows the same text.
    list.section(QStringLiteral("Section4"))
        .control(QStringLiteral("Label2"))
        .setCaption(QStringLiteral("05/03/2026 10:15:42"));

    // The PDF is written before the preview opens, from the same data source and captions the
    // preview uses.
    if (argc > 2)
        list.writePdf(QString::fromLocal8Bit(argv[2]));

    // A preview taking 9/10 of the screen, centred, as the modal previews are placed.
    const double width = ui::screen::width() / 10 * 9;
    // Divides by ten and multiplies by nine. On a screen of 19200 by 15360 this gives 17280 by
    // 13824, placed at 960, 768 — the modal placement the report tests expect.
    const double height = ui::screen::height() / 10 * 9;
    const QRectF placement(
        (ui::screen::width() - width) / 2, (ui::screen::height() - height) / 2, width, height);

    // Fires from inside the event loop of the modal show below, 800 ms after it starts, when
    // list.preview() already returns the open window.
    QTimer::singleShot(800, [&] {
        report::PreviewWindow *preview = list.preview();
        preview->setFit(report::PreviewWindow::Fit::WholePage);
        // A second delay lets the preview repaint at its new fit before the grab. preview is
        // captured by value because the outer lambda's local variable is gone by then.
        QTimer::singleShot(800, [&, preview] {
            // grabWindow(0) captures the whole primary screen, main window included, not only the
            // preview.
            const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
            const bool saved = shot.save(output);
            std::printf("%s %s (%dx%d)\n", saved ? "saved" : "could not save", qPrintable(output),
                shot.width(), shot.height());
            // Rejecting the modal preview makes list.show return, which lets main go on to
            // unloading.
            preview->reject();
        });
    });
    // Blocks until the preview is rejected. Because of this, the references captured by the timers
    // stay valid while they run.
    list.show(nullptr, report::ShowMode::Modal, placement);
    // Reports are unloaded first, then windows, then the data layer, before the temporary folder
    // goes away.
    report::unloadAll();
    ui::Registry::unloadAll();
    ado::stopLayer();
    return 0;
}
