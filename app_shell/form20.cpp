/*
 * Builds a small window whose typed access code enables a button that writes the transfer
 * checklist into the program folder and opens it. Two close pictures share one spot: moving over
 * the plain one swaps in the lit one, and moving over the background or the panel swaps them back.
 * Clicking the lit picture unloads the window by its registered name. transferChecklistLines
 * supplies the text that writeHelpText stores.
 */
#include "form20.h"

#include "product.h"
#include "textfiles.h"

#include <ado/layer.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

#include <QDir>
#include <QIcon>

namespace app_shell {

namespace {

// Every picture comes from the app_shell resources folder of the compiled-in resources.
QPixmap picture(const char *name)
{
    return QPixmap(QStringLiteral(":/app_shell/resources/") + QLatin1String(name));
}

// The name the checklist is written and opened under.
const QString kChecklist = QStringLiteral("Velkora.txt");

// Both buttons share a top of 2200, a width of 1335 and a height of 615, and only their left edges
// differ. Each gets an icon and bold Verdana 8.25.
ui::CommandButton *pictureButton(
    QWidget *parent, const char *name, const char *caption, double left, const char *icon)
{
    auto *button = new ui::CommandButton(
        parent, QString::fromLatin1(name), QString::fromLatin1(caption), left, 2200, 1335, 615);
    button->setIcon(QIcon(picture(icon)));
    ui::setFont(button, QStringLiteral("Verdana"), 8.25, true);
    return button;
}

} // namespace

Form20::Form20()
    : ui::Window(QString::fromLatin1(Name))
{
    setClientSize(4515, 4560);
    setCaption(kProductBanner);
    ui::setFont(this, QStringLiteral("Verdana"), 8.25);
    // The hand cursor's hot spot is one unit in from the picture's top-left corner.
    const QCursor hand(picture("cursor.png"), 1, 1);

    // Image1 covers the whole client area (4500 by 4560 against 4515 by 4560) as the background.
    Image1 = new ui::PictureBox(this, QStringLiteral("Image1"), 0, 0, 4500, 4560, true);
    Image1->setPicture(picture("transfer_background.png"));
    Image2 = new ui::PictureBox(this, QStringLiteral("Image2"), 120, 1440, 3330, 1500, true);
    Image2->setPicture(picture("transfer_panel.png"));

    // The box lies on the Image2 panel. The panel spans 120 to 3450 across and 1440 to 2940 down,
    // and the box takes 720 to 2895 and 1680 to 2070.
    Txt_Pass = new ui::TextBox(this, QStringLiteral("Txt_Pass"), 720, 1680, 2175, 390);
    ui::setBackColor(Txt_Pass, ui::colors::White);
    ui::setForeColor(Txt_Pass, ui::RGB(0, 0, 0));
    Txt_Pass->setEchoMode(QLineEdit::Password);
    Txt_Pass->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // The code is the password setting: the box takes as many characters as it has.
    Txt_Pass->setMaxLength(ado::passwordLength());
    ui::HighlightOnFocus(Txt_Pass);

    // The buttons sit at 360 and 1920. The first ends at 1695, which leaves a gap of 225 between
    // them.
    Cmd_Pass = pictureButton(this, "Cmd_Pass", "ACCEDI", 360, "key.png");
    Cmd_Procedura = pictureButton(this, "Cmd_Procedura", "Procedura", 1920, "document.png");
    // Stays disabled until Cmd_Pass_Click accepts the code.
    Cmd_Procedura->setEnabled(false);

    Image5 = new ui::PictureBox(this, QStringLiteral("Image5"), 3720, 120, 660, 660, true);
    Image5->setPicture(picture("close.png"));
    // Drawn at the same corner as Image5 but 30 units larger. It stays hidden until the pointer
    // moves over Image5.
    Image6 = new ui::PictureBox(this, QStringLiteral("Image6"), 3720, 120, 690, 690, true);
    Image6->setPicture(picture("close_lit.png"));
    Image6->hide();
    for (ui::PictureBox *p : {Image5, Image6})
        p->setCursor(hand);
    // Image6 is not tracked. Once it shows, only a move over the background or the panel brings
    // Image5 back.
    for (ui::PictureBox *p : {Image1, Image2, Image5})
        p->setMouseTracking(true);

    connect(Cmd_Pass, &ui::CommandButton::Click, this, &Form20::Cmd_Pass_Click);
    connect(Cmd_Procedura, &ui::CommandButton::Click, this, &Form20::Cmd_Procedura_Click);
    connect(Image5, &ui::PictureBox::MouseMove, this, &Form20::Image5_MouseMove);
    connect(Image1, &ui::PictureBox::MouseMove, this, &Form20::Image1_MouseMove);
    connect(Image2, &ui::PictureBox::MouseMove, this, &Form20::Image2_MouseMove);
    connect(Image6, &ui::PictureBox::Click, this, &Form20::Image6_Click);
}

void Form20::Form_Load()
{
    // Centres the window on the screen each time it loads.
    move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2);
}

// A match hides the code box, its button and the panel for as long as this window stays loaded,
// leaving only Procedura usable.
void Form20::Cmd_Pass_Click()
{
    // The layer holds the only copy of the code and compares it in upper case; the typed
    // text is neither shown nor kept anywhere else.
    if (ado::passwordMatches(Txt_Pass->text())) {
        Cmd_Pass->hide();
        Txt_Pass->hide();
        Image2->hide();
        Cmd_Procedura->setEnabled(true);
        return;
    }
    ui::MsgBox(QStringLiteral("PASSWORD NON RICONOSCIUTA!!"), ui::vbCritical,
        QStringLiteral("ACCESSO NEGATO!!"));
    // The typed text stays, selected, for the next try.
    Txt_Pass->setFocus();
}

// The file is written first, the folder is announced next, and the file is opened last. A failed
// write stops before the message.
void Form20::Cmd_Procedura_Click()
{
    if (!writeHelpText(kChecklist, transferChecklistLines()))
        return;
    ui::MsgBox(QStringLiteral("Il File '") + kChecklist
            + QStringLiteral("' che verrà aperto automaticamente dopo il Click, è stato salvato "
                             "in:  ")
            + QDir::toNativeSeparators(ado::programFolder()),
        ui::vbInformation, QStringLiteral("PROCEDURA TRASFERIMENTO DATI"));
    ui::OpenFile(programFile(kChecklist));
}

void Form20::Image5_MouseMove()
{
    Image5->hide();
    Image6->show();
}

void Form20::Image1_MouseMove()
{
    Image5->show();
    Image6->hide();
}

void Form20::Image2_MouseMove()
{
    Image5->show();
    Image6->hide();
}

// Name is the same string the constructor gave the base window, so this unloads this window.
void Form20::Image6_Click()
{
    ui::Registry::unload(QString::fromLatin1(Name));
}

// Returns the checklist lines: the date line, the heading between degree rows, the checks, the
// old-to-new rename table, the closing heading and a trailing blank line.
QStringList transferChecklistLines()
{
    // With eight-column tab stops, each old name in the rename table ends at column 32. For
    // example, Tbl_Unita_Misura has 16 characters plus two tabs, and Tbl_Materiali has 13
    // characters plus three tabs (16, 24, 32).
    const QString tab = QStringLiteral("\t");
    // The other application's tables, old name and the name they take here.
    const QString units = QStringLiteral("Tbl_Unita_Misura");
    const QString materials = QStringLiteral("Tbl_Materiali");
    const QString economy = QStringLiteral("Tbl_Economia");
    const QString customers = QStringLiteral("Tbl_Clienti");
    const QString quotes = QStringLiteral("Tbl_Preventivi");
    const QString jobs = QStringLiteral("Tbl_Commesse");
    // Each table name comes from one variable, so the checks and the rename table always spell it
    // the same way.
    return {
        dateLine(),
        QString(),
        QStringLiteral("INIZIO PROCEDURA TRASFERIMENTO DATI DA “” A “”"),
        degreeRow(),
        QString(),
        QStringLiteral("-Fare una Copia del Database “”"),
        QString(),
        QStringLiteral("-Verificare i dati presenti nelle tabelle per unificare i valori e non "
                       "perdere informazioni."),
        QStringLiteral("Tipo:") + tab + units + QStringLiteral(".Unita_Misura"),
        tab + economy + QStringLiteral(".Costo"),
        tab + materials + QStringLiteral(".Unita_Misura"),
        QStringLiteral("Le voci dell'unità di misura di ") + economy + QStringLiteral(" e di ")
            + materials
            + QStringLiteral(" devono essere identiche: ad esempio 'm2' e 'mq' indicano la stessa "
                             "cosa ma sono due valori diversi."),
        QString(),
        QStringLiteral("Eliminare i record vuoti in Tutte le tabelle sottostanti"),
        QString(),
        QStringLiteral("Il campo ") + materials
            + QStringLiteral(".Costo non deve essere vuoto: inserire il valore zero dove manca."),
        QString(),
        QStringLiteral("Il campo ") + economy
            + QStringLiteral(".Costo non deve essere vuoto: inserire il valore zero dove manca."),
        QString(),
        QStringLiteral("-Rinominare le seguenti Tabelle:"),
        QStringLiteral("VECCHIO") + tab.repeated(4) + QStringLiteral("NUOVO"),
        units + tab.repeated(2) + QStringLiteral("Tbl_1"),
        materials + tab.repeated(3) + QStringLiteral("Tbl_2"),
        economy + tab.repeated(3) + QStringLiteral("Tbl_3"),
        customers + tab.repeated(3) + QStringLiteral("Tbl_4"),
        quotes + tab.repeated(3) + QStringLiteral("Tbl_5"),
        jobs + tab.repeated(3) + QStringLiteral("Tbl_6"),
        QString(),
        QStringLiteral("In ") + economy
            + QStringLiteral(" inserire il valore zero nel campo Costo."),
        QString(),
        QStringLiteral("In ") + customers
            + QStringLiteral(
                " eliminare i record vuoti: il campo Cliente deve contenere un valore."),
        QString(),
        degreeRow(),
        QStringLiteral("FINE PROCEDURA TRASFERIMENTO DATI DA “v1” A “v2”"),
        QString(),
    };
}

} // namespace app_shell
