// Shows the window layer's controls at their twip positions and saves a screenshot:
//   controls_demo <program folder> <png path>
#include <ado/layer.h>
#include <database/database.h>
#include <ui/controls.h>
#include <ui/datacontrols.h>
#include <ui/procedures.h>
#include <ui/window.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    const QString shot
        = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("controls.png");
    database::start(folder);
    ado::Connection c;
    // The table is emptied first so that the grid shows only the five rows inserted below, which
    // matches the count written in the label at the bottom of the window.
    c.execute("DELETE FROM Tbl_Macchina");
    const char *rows[][5] = {{"Pressa", "P200", "Attiva", "Stampaggio", "2004"},
        {"Pressa", "P350", "Attiva", "Stampaggio", "2011"},
        {"Tornio", "T-12", "Ferma", "Torneria", "1998"},
        {"Fresa", "FR 5", "Attiva", "Fresatura", "2016"},
        {"Saldatrice", "SX-1", "Dismessa", "Carpenteria", "2001"}};
    // Each row's five strings bind to the placeholders in column order: Macchina, Modello, Stato,
    // REPARTO, Anno.
    for (const auto &r : rows)
        c.execute("INSERT INTO Tbl_Macchina (Macchina, Modello, Stato, REPARTO, Anno) VALUES (?, "
                  "?, ?, ?, ?)",
            {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]),
                QString::fromUtf8(r[3]), QString::fromUtf8(r[4])});

    ui::Window w(QStringLiteral("Form5"));
    w.setCaption(QStringLiteral("Inserisci Macchine"));
    // Arguments are left, top, width and height in twips, the same order every control below takes
    // after its parent and name.
    w.move(300, 300, 11400, 7800);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    w.setFont(font);

    auto *adodc = new ui::DataControl(&w, QStringLiteral("Adodc1"));
    adodc->setRecordSource("SELECT * FROM Tbl_Macchina ORDER BY Macchina, Modello");
    // The record source is set before refresh, so the rows are loaded before the grid is bound to
    // this data control.
    adodc->refresh();
    auto *grid = new ui::DataGrid(&w, QStringLiteral("DataGrid1"), 240, 240, 10800, 3000);
    grid->setDataSource(adodc);
    grid->setColumnVisible(0, false);
    // Both arrays are indexed by column number, so entry 0 goes unused because the loop starts at
    // 1. Columns 4 and 7 get empty or unused captions and are hidden after the loop.
    const char *captions[]
        = {"", "MACCHINA", "MODELLO", "STATO", "", "REPARTO", "Anno", "COSTRUTTORE"};
    const double widths[] = {0, 2200, 1700, 1000, 0, 2500, 2000, 1500};
    for (int i = 1; i < 8; ++i) {
        grid->setColumnCaption(i, QString::fromLatin1(captions[i]));
        grid->setColumnWidth(i, widths[i]);
    }
    grid->setColumnVisible(4, false);
    grid->setColumnVisible(7, false);

    auto *frame = new ui::Frame(
        &w, QStringLiteral("Frame1"), QStringLiteral("Dati Macchina"), 240, 3480, 6600, 3000);
    new ui::Label(frame, QStringLiteral("Label1"), QStringLiteral("Macchina"), 240, 360, 1500, 255);
    auto *macchina = new ui::DataCombo(frame, QStringLiteral("DataCombo1"), 1800, 330, 2500, 315);
    // A second data control supplies the combo's list with distinct names: with the rows above,
    // Fresa, Pressa, Saldatrice and Tornio.
    auto *machines = new ui::DataControl(&w, QStringLiteral("Adodc2"));
    machines->setRecordSource("SELECT DISTINCT Macchina FROM Tbl_Macchina ORDER BY Macchina");
    machines->refresh();
    macchina->setRowSource(machines, "Macchina");
    macchina->setText(QStringLiteral("Pressa"));
    new ui::Label(frame, QStringLiteral("Label2"), QStringLiteral("Modello"), 240, 840, 1500, 255);
    auto *modello = new ui::TextBox(
        frame, QStringLiteral("Txt_Modello"), 1800, 810, 2500, 315, QStringLiteral("P200"));
    new ui::Label(frame, QStringLiteral("Label3"), QStringLiteral("Stato"), 240, 1320, 1500, 255);
    auto *stato = new ui::ComboBox(frame, QStringLiteral("Combo1"), 1800, 1290, 2500, 315);
    for (const char *s : {"Attiva", "Ferma", "Dismessa"})
        stato->addItem(QString::fromLatin1(s));
    new ui::Label(frame, QStringLiteral("Label4"), QStringLiteral("Data"), 240, 1800, 1500, 255);
    new ui::DatePicker(frame, QStringLiteral("DTPicker1"), 1800, 1770, 1500, 315);
    new ui::CheckBox(
        frame, QStringLiteral("Check1"), QStringLiteral("In servizio"), 1800, 2280, 2000, 315);
    // The highlight is attached to Txt_Modello, and that box receives the focus after the window
    // is shown.
    ui::HighlightOnFocus(modello);

    const char *buttons[] = {"INSERISCI", "MODIFICA", "ELIMINA", "VISUALIZZA TUTTO"};
    // The buttons are stacked 600 twips apart, with tops at 3600, 4200, 4800 and 5400. The last
    // one ends at 5850, above the label at 6200.
    for (int i = 0; i < 4; ++i)
        new ui::CommandButton(&w, QStringLiteral("Cmd_%1").arg(i), QString::fromLatin1(buttons[i]),
            7200, 3600 + i * 600, 2200, 450);
    new ui::Label(&w, QStringLiteral("Label9"), QStringLiteral("N° macchine trovate: 5"), 7200,
        6200, 3000, 255);

    w.show();
    modello->setFocus();
    // The 800 ms delay gives the shown window time to paint before it is grabbed. Calling quit
    // then ends exec, so main returns without user input.
    QTimer::singleShot(800, [&] {
        const QPixmap pixmap = w.grab();
        pixmap.save(shot);
        app.quit();
    });
    return app.exec();
}
