#include "frmabout.h"

#include "product.h"
#include "workarea.h"

#include <ado/recordset.h>
#include <ado/values.h>
#include <ui/msgbox.h>

#include <QMouseEvent>

namespace app_shell {

namespace {

QPixmap picture(const char *name)
{
    return QPixmap(QStringLiteral(":/app_shell/resources/") + QLatin1String(name));
}

int &opacityCounter()
{
    static int counter = 0;
    return counter;
}

const QString kMain = QStringLiteral("frmMain");

ui::Label *contactLine(QWidget *parent, const char *name, const QString &text, double top)
{
    auto *label = new ui::Label(parent, QString::fromLatin1(name), text, 9360, top, 3300, 255);
    ui::setFont(label, QStringLiteral("Verdana"), 8.25);
    ui::setForeColor(label, ui::RGB(31, 53, 83));
    return label;
}

} // namespace

frmAbout::frmAbout()
    : ui::Window(QString::fromLatin1(Name))
{
    move(0, 0, 12765, 8130);
    setCaption(kProductBanner);
    ui::setFont(this, QStringLiteral("Verdana"), 8.25);
    ui::setBackColor(this, ui::colors::White);
    setMouseTracking(true);
    const QCursor hand(picture("cursor.png"), 1, 1);

    Image4 = new ui::PictureBox(this, QStringLiteral("Image4"), 0, 0, 9165, 7740, true);
    Image4->setPicture(picture("about_background.png"));
    Image3 = new ui::PictureBox(this, QStringLiteral("Image3"), 8280, 360, 1500, 1350);
    Image3->setPicture(picture("menu_picture.png"));
    Image1 = new ui::PictureBox(this, QStringLiteral("Image1"), 7680, 1080, 480, 480);
    Image1->setPicture(picture("about_hint.png"));
    Image2 = new ui::PictureBox(this, QStringLiteral("Image2"), 7680, 1080, 480, 480);
    Image2->setPicture(picture("about_key.png"));
    Image2->hide();
    Image5 = new ui::PictureBox(this, QStringLiteral("Image5"), 11760, 0, 1020, 1020);
    Image5->setPicture(picture("close.png"));
    Image6 = new ui::PictureBox(this, QStringLiteral("Image6"), 11760, 0, 1050, 1050);
    Image6->setPicture(picture("close_lit.png"));
    Image6->hide();
    for (ui::PictureBox *p : {Image1, Image2, Image5, Image6})
        p->setCursor(hand);
    for (ui::PictureBox *p : {Image4, Image1, Image5})
        p->setMouseTracking(true);

    Label1 = new ui::Label(
        this, QStringLiteral("Label1"), QStringLiteral("V3.5.5"), 5160, 7365, 1200, 255);
    ui::setFont(Label1, QStringLiteral("Verdana"), 8.25, true);
    ui::setForeColor(Label1, ui::RGB(128, 0, 0));
    Label1->setBackStyle(ui::Label::Transparent);

    const QColor lineColor(242, 154, 29);
    Line1 = new ui::Shape(this, QStringLiteral("Line1"), 9360, 2160, 3200, 15, lineColor);
    Label5 = contactLine(this, "Label5", QStringLiteral("Velkora Software"), 2400);
    Label6 = contactLine(this, "Label6", kSupportEmail, 2760);
    Label7 = contactLine(this, "Label7", QStringLiteral("Tel. +39 0000 000000"), 3120);
    Line2 = new ui::Shape(this, QStringLiteral("Line2"), 9360, 3600, 3200, 15, lineColor);
    Line3 = new ui::Shape(this, QStringLiteral("Line3"), 9360, 6960, 3200, 15, lineColor);
    lblVersion = new ui::Label(this, QStringLiteral("lblVersion"),
        QStringLiteral("© 2016 Velkora Software. Tutti i diritti riservati."), 9360, 7080, 3300,
        480);
    lblVersion->setWordWrap(true);
    ui::setFont(lblVersion, QStringLiteral("Verdana"), 6.75);
    ui::setForeColor(lblVersion, ui::RGB(96, 96, 96));
    Line4 = new ui::Shape(this, QStringLiteral("Line4"), 9360, 7620, 3200, 15, lineColor);

    timeInc = new ui::Timer(this, QStringLiteral("timeInc"), 30, true);
    timeDec = new ui::Timer(this, QStringLiteral("timeDec"), 30, false);
    connect(timeInc, &ui::Timer::Tick, this, &frmAbout::timeInc_Timer);
    connect(timeDec, &ui::Timer::Tick, this, &frmAbout::timeDec_Timer);
    connect(Image6, &ui::PictureBox::Click, this, &frmAbout::Image6_Click);
    connect(Image2, &ui::PictureBox::Click, this, &frmAbout::Image2_Click);
    connect(Image5, &ui::PictureBox::MouseMove, this, &frmAbout::Image5_MouseMove);
    connect(Image4, &ui::PictureBox::MouseMove, this, &frmAbout::Image4_MouseMove);
    connect(Image1, &ui::PictureBox::MouseMove, this, &frmAbout::Image1_MouseMove);
}

int frmAbout::opacity()
{
    return opacityCounter();
}

void frmAbout::resetOpacity()
{
    opacityCounter() = 0;
}

void frmAbout::SetWindowAlpha(int alpha)
{
    setAlpha(alpha);
}

void frmAbout::StartFadeOut()
{
    timeInc->setEnabled(false);
    timeDec->setEnabled(true);
}

// No error rule: a failure (the database missing or locked) ends the step and reaches the
// main window's load step, so the warnings stop at that row and the schedule window stays
// closed.
void frmAbout::Form_Load()
{
    // Nearly transparent before it is first painted; the counter is left where it is.
    SetWindowAlpha(1);
    // The main window is hidden only during its own load step: the warnings come at
    // start-up alone, never when the logo brings the window back.
    if (ui::Registry::get(kMain).isVisible())
        return;
    showStartUpWarnings();
}

void frmAbout::showStartUpWarnings()
{
    // One reading of the clock: the day the rows are compared with, not the time of day.
    const QDate today = ado::clock::today();
    // The rows due up to tomorrow as they stand now, in their order, read from the
    // next-date index alone: a plant's start reads no schedule row that it does not show.
    // The rest of a row is read for its message, after a Yes; what runs while the question
    // waits (the main window's timers, loading windows hidden) moves next dates, which are
    // taken here, and writes nothing else of the schedule.
    const ado::Recordset due = ado::Recordset::query(
        QStringLiteral("SELECT Tbl_Velkora.ID, Tbl_Velkora.Prossima FROM Tbl_Velkora WHERE "
                       "Prossima <= ? ORDER BY Prossima"),
        {today.addDays(1)});
    if (due.recordCount() == 0)
        return;
    if (ui::MsgBox(QStringLiteral("Attenzione!! Oggi sono in programma delle Manutenzioni, Vuoi "
                                  "vedere i dettagli?"),
            ui::vbYesNo + ui::vbCritical, QStringLiteral("MANUTENZIONE DA ESEGUIRE"))
        != ui::vbYes)
        return;

    for (int i = 0; i < due.recordCount(); ++i) {
        const ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT Tbl_Velkora.Macchina, Tbl_Velkora.Modello, "
                           "Tbl_Velkora.Numerazione, Tbl_Velkora.Manutenzione_Tipo, "
                           "Tbl_Velkora.Tempo_Minuti FROM Tbl_Velkora WHERE ID = ?"),
            {due.valueAt(i, 0)});
        if (rs.eof())
            continue;
        const QString machine = rs[QStringLiteral("Macchina")].text();
        const QString type = rs[QStringLiteral("Manutenzione_Tipo")].text();
        const QString model = rs[QStringLiteral("Modello")].text();
        const QString minutes = rs[QStringLiteral("Tempo_Minuti")].text();
        const QVariant next = due.valueAt(i, 1);
        const QString number = rs[QStringLiteral("Numerazione")].text();
        const QString unit = machine + QLatin1Char(' ') + model + QStringLiteral(" N°") + number;
        const qint64 d = today.daysTo(next.toDate());
        if (d <= -3) {
            const QString days = QString::number(-d);
            ui::MsgBox(QStringLiteral(" Attenzione!! La Manutezione: ") + type
                    + QStringLiteral(" Tempo richiesto minuti: ") + minutes
                    + QStringLiteral(" era programmata in data ") + ado::displayText(next)
                    + QStringLiteral(" sono trascorsi ") + days
                    + QStringLiteral(" giorni ma non è ancora stata eseguita!!"),
                ui::vbExclamation,
                QStringLiteral("PERIODO DI MANUTENZIONE SCADUTO DA ") + days
                    + QStringLiteral(" GIORNI PER LA MACCHINA: ") + unit);
        } else if (d == 0) {
            ui::MsgBox(QStringLiteral("MACCHINA:[") + unit + QStringLiteral("] Frequenza:[") + type
                    + QStringLiteral("] Tempo richiesto minuti:[") + minutes + QLatin1Char(']'),
                ui::vbInformation, QStringLiteral("MANUTENZIONE ODIERNA:"));
        } else if (d == 1) {
            ui::MsgBox(QStringLiteral(" Attenzione!! Domani è Prevista la Manutezione [") + type
                    + QStringLiteral("] alla Macchina [") + unit
                    + QStringLiteral("] Tempo richiesto minuti:[") + minutes
                    + QStringLiteral("] ... O R G A N I Z Z A T I!"),
                ui::vbInformation,
                QStringLiteral("MANUTENZIONE PREVISTA DOMANI: MACCHINA: ") + unit);
        }
        // A row overdue by one or two days gets no message of its own.
    }

    ShowInWorkArea(QStringLiteral("Form7"));
    // As the menu entry names the schedule window; the indicator is not moved.
    ui::Registry::get(kMain).setCaption(
        captionWith(ui::Registry::controlText(kMain, QStringLiteral("LblManutenzioni"))));
}

// ---------------------------------------------------------------------------------------------
// Fading

void frmAbout::timeInc_Timer()
{
    int &counter = opacityCounter();
    if (counter < 250)
        counter += 5;
    else
        timeInc->setEnabled(false);
    SetWindowAlpha(counter);
}

void frmAbout::timeDec_Timer()
{
    int &counter = opacityCounter();
    if (counter > 10) {
        SetWindowAlpha(counter);
        counter -= 10;
    } else {
        ui::Registry::unload(QString::fromLatin1(Name));
    }
}

// ---------------------------------------------------------------------------------------------
// Hover and clicks

void frmAbout::Image6_Click()
{
    StartFadeOut();
}

void frmAbout::Image2_Click()
{
    // Modeless and without owner: the tool may stand behind the main window or beside it.
    ui::Registry::show(QStringLiteral("Form20"), ui::ShowMode::Modeless, nullptr);
}

void frmAbout::Image5_MouseMove()
{
    Image5->hide();
    Image6->show();
}

void frmAbout::Image4_MouseMove()
{
    Image5->show();
    Image6->hide();
}

void frmAbout::Image1_MouseMove()
{
    Image2->show();
    Image1->hide();
}

void frmAbout::mouseMoveEvent(QMouseEvent *event)
{
    ui::Window::mouseMoveEvent(event);
    // A move its controls pass on is not a move over the bare window.
    if (childAt(event->position().toPoint()))
        return;
    Image5->show();
    Image6->hide();
    Image2->hide();
    Image1->show();
}

} // namespace app_shell
