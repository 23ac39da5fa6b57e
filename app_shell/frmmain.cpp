#include "frmmain.h"

#include "product.h"
#include "runregister.h"
#include "schemaadditions.h"
#include "startup.h"

#include <ado/collation.h>
#include <ado/error.h>
#include <ado/values.h>
#include <ui/datacontrols.h>
#include <ui/geometry.h>
#include <ui/msgbox.h>

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPalette>

namespace app_shell {

namespace {

QPixmap picture(const char *name)
{
    return QPixmap(QStringLiteral(":/app_shell/resources/") + QLatin1String(name));
}

// The colour the desktop gives the inside of windows.
QColor systemWindowColor()
{
    return QApplication::palette().color(QPalette::Base);
}

const QColor kSilver(192, 192, 192);

ui::Label *menuEntry(ui::PictureBox *panel, const char *name, const char *caption, double top,
    double height, const QCursor &cursor)
{
    auto *entry = new ui::Label(
        panel, QString::fromLatin1(name), QString::fromUtf8(caption), 0, top, 2580, height);
    ui::setBackColor(entry, ui::RGB(238, 237, 236));
    ui::setFont(entry, QStringLiteral("Verdana"), 9.75, true);
    entry->setCursor(cursor);
    entry->setMouseTracking(true);
    return entry;
}

ui::Label *goal(QWidget *parent, const char *name, const char *caption, double left, double top)
{
    auto *label = new ui::Label(
        parent, QString::fromLatin1(name), QString::fromUtf8(caption), left, top, 7000, 300);
    ui::setFont(label, QStringLiteral("Verdana"), 11.25, true, true);
    return label;
}

std::function<void()> &workloadLine()
{
    static std::function<void()> routine;
    return routine;
}

} // namespace

frmMain::frmMain()
    : ui::Window(QString::fromLatin1(Name))
    , m_banner(picture("banner.png"))
{
    setCaption(kProductBanner);
    move(0, 0, 15360, 11520);
    ui::setFont(this, QStringLiteral("Verdana"), 8.25);
    ui::setBackColor(this, systemWindowColor());
    setMouseTracking(true);
    const QCursor menuCursor(picture("cursor.png"), 1, 1);

    // Behind the work area: the decorative picture, the heading and the five goals.
    Image4 = new ui::PictureBox(this, QStringLiteral("Image4"), 2640, 1800, 9165, 7740, true);
    Image4->setPicture(picture("work_picture.png"));
    Label2 = new ui::Label(this, QStringLiteral("Label2"),
        QStringLiteral("OBBIETTIVO DELLA MANUTENZIONE"), 4800, 1920, 6600, 375);
    ui::setFont(Label2, QStringLiteral("Verdana"), 14.25, true);
    Label4 = goal(this, "Label4", "-Aumentare l'efficienza globale degli impianti", 3600, 6120);
    Label5 = goal(this, "Label5", "-Migliorare la qualità dei prodotti", 7560, 7680);
    Label6 = goal(this, "Label6", "-Diminuire i costi dei prodotti", 8160, 3960);
    Label7 = goal(this, "Label7", "-Aumentare la sicurezza", 5880, 5280);
    Label8 = goal(this, "Label8", "-Migliorare la resa di produzione", 3960, 2880);
    Label9 = new ui::Label(
        this, QStringLiteral("Label9"), QStringLiteral("V3.0.3"), 7830, 9160, 1000, 255);
    ui::setForeColor(Label9, kSilver);

    // The bottom band with the workload line on it.
    Image2 = new ui::PictureBox(this, QStringLiteral("Image2"), 0, 9960, 15360, 1095, true);
    Image2->setPicture(picture("band.png"));
    Label1 = new ui::Label(
        this, QStringLiteral("Label1"), QStringLiteral("Label1"), 0, 10260, 10335, 255);
    ui::setForeColor(Label1, kSilver);

    // On the banner: the user guide, kept inconspicuous, and the clock line.
    Lbl_Procedure = new ui::Label(
        this, QStringLiteral("Lbl_Procedure"), QStringLiteral("Procedura"), 0, 1080, 1140, 225);
    ui::setFont(Lbl_Procedure, QStringLiteral("Verdana"), 9.75);
    ui::setForeColor(Lbl_Procedure, systemWindowColor());
    ui::setBackColor(Lbl_Procedure, systemWindowColor());
    Lbl_Procedure->setMouseTracking(true);
    Lbl_Time = new ui::Label(
        this, QStringLiteral("Lbl_Time"), QStringLiteral("Ore:"), 3360, 1080, 4695, 255);
    ui::setFont(Lbl_Time, QStringLiteral("Verdana"), 9.75, true);
    ui::setForeColor(Lbl_Time, ui::colors::White);

    // The menu panel; the load step stretches it down to the band. A container of its own,
    // it lies over the window's pictures and labels.
    PicMenu = new ui::PictureBox(
        this, QStringLiteral("PicMenu"), 0, 1680, 2655, 8280, false, ui::Stacking::Windowed);
    ui::setBackColor(PicMenu, systemWindowColor());
    PicMenu->setMouseTracking(true);
    Image1 = new ui::PictureBox(PicMenu, QStringLiteral("Image1"), 285, 6480, 1500, 1350);
    Image1->setPicture(picture("menu_picture.png"));
    Image6 = new ui::PictureBox(PicMenu, QStringLiteral("Image6"), 1170, 7200, 1020, 1020);
    Image6->setPicture(picture("logo.png"));
    Image6->setCursor(menuCursor);
    Label3 = new ui::Label(
        PicMenu, QStringLiteral("Label3"), QStringLiteral("Developers"), 1020, 7920, 1065, 240);
    ui::setForeColor(Label3, ui::RGB(192, 0, 0));

    LblManutenzioni
        = menuEntry(PicMenu, "LblManutenzioni", "Esegui Manutenzioni", 120, 345, menuCursor);
    lblAss_Manut = menuEntry(PicMenu, "lblAss_Manut", "Assegna Manutenzioni", 630, 345, menuCursor);
    lblWrite_Manut
        = menuEntry(PicMenu, "lblWrite_Manut", "Scrivi Manutenzioni", 1140, 345, menuCursor);
    lblMacc = menuEntry(PicMenu, "lblMacc", "Inserisci Macchine", 1650, 345, menuCursor);
    lblNum_Macc = menuEntry(PicMenu, "lblNum_Macc", "Numera Macchine", 2160, 345, menuCursor);
    lblReparto = menuEntry(PicMenu, "lblReparto", "Reparto Macchine", 2670, 345, menuCursor);
    lblNoteBooks = menuEntry(PicMenu, "lblNoteBooks", "Note Books", 3180, 345, menuCursor);
    lblRicambi = menuEntry(PicMenu, "lblRicambi", "Ricambi", 3690, 345, menuCursor);
    lblDescRicambi
        = menuEntry(PicMenu, "lblDescRicambi", "Descrizione Ricambi", 4200, 375, menuCursor);
    lblInterventi
        = menuEntry(PicMenu, "lblInterventi", "Interventi a Macchine", 4740, 375, menuCursor);
    lblFornitori = menuEntry(PicMenu, "lblFornitori", "Fornitori", 5280, 375, menuCursor);
    lblOperatore = menuEntry(PicMenu, "lblOperatore", "Operatori", 5820, 345, menuCursor);
    lblExit = menuEntry(PicMenu, "lblExit", "Exit", 6330, 345, menuCursor);
    ui::setLeft(lblExit, 2040);
    ui::setWidth(lblExit, 540);

    Img_Indicatore
        = new ui::PictureBox(PicMenu, QStringLiteral("Img_Indicatore"), 2570, 120, 150, 210);
    Img_Indicatore->setPicture(picture("arrow.png"));
    Img_Indicatore->hide();

    Txt_Apertura = new ui::TextBox(this, QStringLiteral("Txt_Apertura"), 0, 0, 1200, 285);
    Txt_Apertura->hide();
    Txt_Form7
        = new ui::TextBox(this, QStringLiteral("Txt_Form7"), 0, 0, 1200, 285, QStringLiteral("0"));
    Txt_Form7->hide();

    Timer1 = new ui::Timer(this, QStringLiteral("Timer1"), 1000);
    Timer2 = new ui::Timer(this, QStringLiteral("Timer2"), 1000);
    Timer3 = new ui::Timer(this, QStringLiteral("Timer3"), 1000);
    Timer4 = new ui::Timer(this, QStringLiteral("Timer4"), 500);
    connect(Timer1, &ui::Timer::Tick, this, &frmMain::Timer1_Timer);
    connect(Timer2, &ui::Timer::Tick, this, &frmMain::Timer2_Timer);
    connect(Timer3, &ui::Timer::Tick, this, &frmMain::Timer3_Timer);
    connect(Timer4, &ui::Timer::Tick, this, &frmMain::Timer4_Timer);

    connect(LblManutenzioni, &ui::Label::Click, this, &frmMain::LblManutenzioni_Click);
    connect(lblAss_Manut, &ui::Label::Click, this, &frmMain::lblAss_Manut_Click);
    connect(lblWrite_Manut, &ui::Label::Click, this, &frmMain::lblWrite_Manut_Click);
    connect(lblMacc, &ui::Label::Click, this, &frmMain::lblMacc_Click);
    connect(lblNum_Macc, &ui::Label::Click, this, &frmMain::lblNum_Macc_Click);
    connect(lblReparto, &ui::Label::Click, this, &frmMain::lblReparto_Click);
    connect(lblNoteBooks, &ui::Label::Click, this, &frmMain::lblNoteBooks_Click);
    connect(lblRicambi, &ui::Label::Click, this, &frmMain::lblRicambi_Click);
    connect(lblDescRicambi, &ui::Label::Click, this, &frmMain::lblDescRicambi_Click);
    connect(lblInterventi, &ui::Label::Click, this, &frmMain::lblInterventi_Click);
    connect(lblFornitori, &ui::Label::Click, this, &frmMain::lblFornitori_Click);
    connect(lblOperatore, &ui::Label::Click, this, &frmMain::lblOperatore_Click);
    connect(lblExit, &ui::Label::Click, this, &frmMain::lblExit_Click);
    connect(Lbl_Procedure, &ui::Label::Click, this, &frmMain::Lbl_Procedure_Click);
    connect(Image6, &ui::PictureBox::Click, this, &frmMain::Image6_Click);

    for (ui::Label *entry : menuEntries())
        connect(entry, &ui::Label::MouseMove, this, [this, entry] { menuEntry_MouseMove(entry); });
    connect(Lbl_Procedure, &ui::Label::MouseMove, this, &frmMain::Lbl_Procedure_MouseMove);
    PicMenu->installEventFilter(this);
}

QList<ui::Label *> frmMain::menuEntries() const
{
    return {LblManutenzioni, lblAss_Manut, lblWrite_Manut, lblMacc, lblNum_Macc, lblReparto,
        lblNoteBooks, lblRicambi, lblDescRicambi, lblInterventi, lblFornitori, lblOperatore,
        lblExit};
}

// ---------------------------------------------------------------------------------------------
// Start-up

void frmMain::Form_Load()
{
    addMissingSchema();

    using Step = void (frmMain::*)();
    static constexpr Step steps[]
        = {&frmMain::fitToScreen, &frmMain::stackMenu, &frmMain::ShowAboutWindow,
            &frmMain::PlaceAboutWindow, &frmMain::noteStartTime, &frmMain::ShowWorkloadLine};
    for (Step step : steps) {
        QString failure;
        try {
            // The load step goes on past a Null where a value was expected and past a grid
            // or a rowset that has no current row.
            ado::passOver({ado::err::InvalidUseOfNull, ado::err::GridNoCurrentRow,
                              ado::err::RowsetNotAvailable},
                [&] { (this->*step)(); });
            continue;
        } catch (const ado::Error &e) {
            failure = e.text();
        } catch (const std::exception &e) {
            // Every failure here is the load step's to report; one without a number of its
            // own takes the number of an operation that could not be completed.
            failure = ado::Error(ado::err::Unavailable, QString::fromLocal8Bit(e.what())).text();
        } catch (...) {
            failure
                = ado::Error(ado::err::Unavailable, QStringLiteral("Errore imprevisto.")).text();
        }
        // The rest of the start-up is skipped; the window still shows.
        ui::MsgBox(failure, ui::vbOKOnly, ui::kAppTitle);
        return;
    }
}

void frmMain::fitToScreen()
{
    // Percentages of the screen (not of the window), multiplied before dividing, the
    // unrounded twips handed on.
    const double screenWidth = ui::screen::width();
    const double screenHeight = ui::screen::height();
    move(0, 0, screenWidth, screenHeight);
    ui::setTop(Image2, screenHeight * 86.45 / 100);
    ui::setWidth(Image2, screenWidth * 167.06 / 100);
    ui::setTop(Image1, screenHeight * 56.25 / 100);
    ui::setLeft(Image1, screenWidth * 1.9 / 100);
    ui::setTop(Image6, screenHeight * 62.5 / 100);
    ui::setLeft(Image6, screenWidth * 7.63 / 100);
    ui::setTop(Label3, screenHeight * 68.75 / 100);
    ui::setLeft(Label3, screenWidth * 6.68 / 100);
    ui::setTop(Label1, screenHeight * 89 / 100);
    ui::setBackColor(PicMenu, ui::RGB(255, 255, 255));
    // The panel reaches down to the band.
    ui::setHeight(PicMenu, ui::geometry(Image2).top - ui::geometry(PicMenu).top);
}

void frmMain::stackMenu()
{
    const QList<ui::Label *> entries = menuEntries();
    ui::setTop(entries.first(), 120);
    for (int i = 1; i < entries.size(); ++i) {
        const ui::TwipRect previous = ui::geometry(entries[i - 1]);
        ui::setTop(entries[i], previous.top + previous.height + 165);
    }
}

void frmMain::noteStartTime()
{
    // Read once, so the start time cannot mix two seconds (or two days).
    Txt_Apertura->setText(registerTimeText(ado::clock::now()));
}

void frmMain::setWorkloadLine(std::function<void()> routine)
{
    workloadLine() = std::move(routine);
}

void frmMain::ShowWorkloadLine()
{
    if (workloadLine())
        workloadLine()();
}

void frmMain::Form_Unload()
{
    writeRunRegister(Txt_Apertura->text());
    endProgram();
}

void frmMain::paintEvent(QPaintEvent *event)
{
    ui::Window::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_banner);
}

// ---------------------------------------------------------------------------------------------
// Timers

void frmMain::Timer1_Timer()
{
    const QDateTime now = ado::clock::now();
    Lbl_Time->setCaption(QStringLiteral("Settimana N°")
        + QString::number(ado::weekOfYear(now.date())) + QStringLiteral("  ")
        + ado::dateText(now.date()) + QStringLiteral(" Ore: ")
        + now.time().toString(QStringLiteral("HH:mm:ss")));

    // Reading the schedule window's next date loads it hidden when it is not loaded. The
    // blink only carries on what that window started: a label it has not turned red, or a
    // date no longer past, is left as it stands.
    ui::Window &form7 = ui::Registry::get(QStringLiteral("Form7"));
    const auto *next = qobject_cast<ui::DatePicker *>(form7.control(QStringLiteral("DTPicker2")));
    auto *label = qobject_cast<ui::Label *>(form7.control(QStringLiteral("Label8")));
    if (!next || !label || next->value() >= now.date())
        return;
    const QColor text = ui::foreColor(label);
    if (text == ui::colors::WarningRed) {
        ui::setForeColor(label, ui::colors::White);
        ui::setBackColor(label, ui::colors::WarningRed);
        label->setBackStyle(ui::Label::Opaque);
        ui::setBackColor(label, ui::colors::WarningRed);
    } else if (text == ui::colors::White) {
        ui::setForeColor(label, ui::colors::WarningRed);
        label->setBackStyle(ui::Label::Transparent);
    }
}

// Reading the flag loads the assignment window hidden when it is not loaded. A failing step
// is skipped: minutes that cannot be read as a number count as none. The frame blinks
// between red and the window colour the assignment window gives its frames; a frame of
// any other colour is left alone.
void frmMain::Timer3_Timer()
{
    const QString form13 = QStringLiteral("Form13");
    QString flag;
    ado::passOver(ado::err::Any,
        [&] { flag = ui::Registry::controlText(form13, QStringLiteral("Txt_Control_Min")); });
    bool isNumber = false;
    if (flag.trimmed().toDouble(&isNumber) != 1 || !isNumber)
        return;
    ado::passOver(ado::err::Any, [&] {
        bool read = false;
        const double minutes = ui::Registry::controlText(form13, QStringLiteral("Txt_Min"))
                                   .trimmed()
                                   .toDouble(&read);
        if (read && minutes != 0)
            return;
        QWidget *frame = ui::Registry::get(form13).control(QStringLiteral("Frame10"));
        if (!frame)
            return;
        const QColor now = ui::backColor(frame);
        if (now == ui::colors::WarningRed)
            ui::setBackColor(frame, ui::colors::White);
        else if (now == ui::colors::White)
            ui::setBackColor(frame, ui::colors::WarningRed);
    });
}

// Nothing sets the flag back to "0": only the first tick acts. A window that is not
// loaded then stays unloaded.
void frmMain::Timer4_Timer()
{
    if (ado::val(Txt_Form7->text()) == 0) {
        ui::Registry::unload(QStringLiteral("Form7"));
        Txt_Form7->setText(QStringLiteral("1"));
    }
}

} // namespace app_shell
