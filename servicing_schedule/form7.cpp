#include "form7.h"

#include "form7_p.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/values.h>
#include <app_shell/workarea.h>
#include <ui/procedures.h>

namespace servicing_schedule {

namespace {

// Every picker of the window holds this date until the program sets one.
const QDate kDesignDate(2012, 2, 14);

const QString kScheduleColumns = QStringLiteral(
    "SELECT Tbl_Velkora.ID, Tbl_Velkora.Macchina, Tbl_Velkora.Modello, Tbl_Velkora.Numerazione, "
    "Tbl_Velkora.Manutenzione_Tipo, Tbl_Velkora.Ultima, Tbl_Velkora.Prossima From Tbl_Velkora ");

ui::Label *label(QWidget *parent, const char *name, const char *caption, double left, double top,
    double width, double height, Qt::Alignment align = Qt::AlignRight)
{
    auto *l = new ui::Label(
        parent, QString::fromLatin1(name), QString::fromUtf8(caption), left, top, width, height);
    l->setAlignment(align | Qt::AlignTop);
    l->setWordWrap(false);
    l->setBackStyle(ui::Label::Transparent);
    return l;
}

ui::CommandButton *button(QWidget *parent, const char *name, const char *caption, double left,
    double top, double width, double height, bool bold = true)
{
    auto *b = new ui::CommandButton(
        parent, QString::fromLatin1(name), QString::fromUtf8(caption), left, top, width, height);
    ui::setFont(b, QStringLiteral("Verdana"), 8.25, bold);
    return b;
}

ui::TextBox *hiddenBox(QWidget *parent, const char *name, bool enabled = false)
{
    auto *box = new ui::TextBox(parent, QString::fromLatin1(name), 0, 0, 0, 0);
    box->setVisible(false);
    box->setEnabled(enabled);
    return box;
}

ui::DatePicker *picker(
    QWidget *parent, const char *name, double left, double top, double width, double height)
{
    auto *p = new ui::DatePicker(parent, QString::fromLatin1(name), left, top, width, height);
    p->setValue(kDesignDate);
    return p;
}

} // namespace

const QColor kWindowColor(255, 255, 255);

void goOn(const std::function<void()> &step)
{
    try {
        step();
    } catch (const ado::Error &) {
        // The window's rule passes every failure of a step over: its effect is missing.
        return;
    }
}

Form7::Form7()
    : ui::Window(QString::fromLatin1(Name))
{
    ui::setFont(this, QStringLiteral("Verdana"), 8.25);
    ui::setBackColor(this, kWindowColor);
    move(0, 0, 11520, 7410);

    Image1 = new ui::PictureBox(this, QStringLiteral("Image1"), 0, 0, 870, 975, true);
    Image1->setPicture(QPixmap(QStringLiteral(":/app_shell/resources/logo.png")));

    // The masked boxes lie behind their pickers: made first, drawn under them.
    MaskEdBox1 = new ui::MaskEdBox(this, QStringLiteral("MaskEdBox1"), 2280, 360, 1455, 255);
    MaskEdBox2 = new ui::MaskEdBox(this, QStringLiteral("MaskEdBox2"), 2280, 720, 1455, 255);

    Command1 = button(this, "Command1", "<<", 2280, 120, 735, 255, false);
    Command2 = button(this, "Command2", ">>", 3000, 120, 735, 255, false);
    Label3 = label(this, "Label3", "Ultima:", 1560, 360, 735, 255);
    DTPicker1 = picker(this, "DTPicker1", 2280, 360, 1455, 285);
    Label2 = label(this, "Label2", "Macchina:", 3360, 360, 1215, 255);
    DataCombo3 = new ui::DataCombo(this, QStringLiteral("DataCombo3"), 4560, 315, 3135, 315);
    Label4 = label(this, "Label4", "Modello:", 7440, 360, 975, 255);
    DataCombo2 = new ui::DataCombo(this, QStringLiteral("DataCombo2"), 8400, 315, 2895, 315);
    Label8 = label(this, "Label8", "Prossima:", 1080, 720, 1215, 255);
    DTPicker2 = picker(this, "DTPicker2", 2280, 720, 1455, 285);
    Label10 = label(this, "Label10", "Manutenzione Tipo:", 3480, 720, 1935, 255);
    DataCombo4 = new ui::DataCombo(this, QStringLiteral("DataCombo4"), 5400, 720, 3255, 315);
    Label11 = label(this, "Label11", "Tempo Minuti:", 8760, 720, 1935, 255);
    Txt_Tot_Minuti = new ui::TextBox(this, QStringLiteral("Txt_Tot_Minuti"), 10680, 720, 615, 285);
    Txt_Tot_Minuti->setEnabled(false);
    Label12 = label(this, "Label12", "Visualizza Manutenzioni in scadenza tra n° giorni:", 1200,
        1080, 4335, 255);
    Txt_Search = new ui::TextBox(
        this, QStringLiteral("Txt_Search"), 5520, 1080, 615, 285, QStringLiteral("0"));
    Label5 = label(this, "Label5", "Frequenza_Settimane:", 6240, 1080, 1935, 255);
    txtFrequenza = new ui::TextBox(
        this, QStringLiteral("txtFrequenza"), 8160, 1080, 615, 285, QStringLiteral("1"));
    txtFrequenza->setEnabled(false);
    Label9 = label(this, "Label9", "Numerazione:", 9000, 1080, 1215, 255);
    DataCombo1 = new ui::DataCombo(this, QStringLiteral("DataCombo1"), 10200, 1080, 1095, 315);
    Label6 = label(this, "Label6", "Eseguita da:", 960, 1440, 1335, 255);
    DataCombo5 = new ui::DataCombo(this, QStringLiteral("DataCombo5"), 2280, 1440, 3735, 315);
    Label7 = label(this, "Label7", "Qualifica:", 5760, 1440, 1215, 255);
    Txt_Qualifica = new ui::TextBox(this, QStringLiteral("Txt_Qualifica"), 6960, 1440, 4335, 285);
    Txt_Qualifica->setEnabled(false);

    Cmd_Edit = button(this, "Cmd_Edit", "Modifica", 1440, 1800, 975, 495);
    Cmd_Edit->setEnabled(false);
    Cmd_Search = button(this, "Cmd_Search", "Cerca", 2400, 1800, 735, 495);
    Cmd_Add = button(this, "Cmd_Add", "Inserisci", 3120, 1800, 1095, 495);
    Cmd_Delete = button(this, "Cmd_Delete", "Elimina", 4200, 1800, 855, 495);
    Cmd_Eseguita = button(this, "Cmd_Eseguita", "Man Eseguita", 5040, 1800, 1095, 495);
    Cmd_Vis_All = button(this, "Cmd_Vis_All", "Aggiorna", 6120, 1800, 975, 495);
    Cmd_Print_Week = button(this, "Cmd_Print_Week", "Stampa Settimana", 7080, 1800, 1095, 495);
    Print_Plan = button(this, "Print_Plan", "Plan Velkora", 8160, 1800, 1335, 495);
    Cmd_Vis_Procedura
        = button(this, "Cmd_Vis_Procedura", "Visualizza Procedura", 9480, 1800, 1215, 495);
    Cmd_Info = button(this, "Cmd_Info", "Info", 10680, 1800, 615, 495);
    // Two-word captions on narrow buttons take two lines.
    for (ui::CommandButton *b : {Cmd_Eseguita, Cmd_Print_Week, Cmd_Vis_Procedura})
        b->setText(b->text().replace(QLatin1Char(' '), QLatin1Char('\n')));

    Cmd_Stop = button(this, "Cmd_Stop", "Ferma Dal", 0, 1800, 1425, 270);
    DTPicker3 = picker(this, "DTPicker3", 0, 2040, 1425, 285);
    DTPicker3->hide();
    DTPicker5 = picker(this, "DTPicker5", 0, 2280, 1425, 285);
    DTPicker5->hide();
    Cmd_Senza_Manutenzione = button(
        this, "Cmd_Senza_Manutenzione", "Macchine Senza\nManutenzione", 0, 2640, 1425, 735, false);
    Command3 = button(this, "Command3", "Visualizza\nMacchine Ferme", 0, 3360, 1425, 735, false);
    Cmd_Add_Note = button(this, "Cmd_Add_Note", "Inserire Nota\nMacchina", 0, 4080, 1425, 495);
    Cmd_Add_Note->setEnabled(false);

    // The progress bar's shape lies under its text.
    Shape1 = new ui::Shape(
        this, QStringLiteral("Shape1"), 1440, 2400, 9975, 255, QColor(0x80, 0x80, 0xFF));
    Shape1->hide();
    Label1 = label(this, "Label1", "0", 1560, 2400, 4575, 255, Qt::AlignLeft);
    ui::setFont(Label1, QStringLiteral("Verdana"), 8.25, true);
    Lbl_ProgressBar = label(this, "Lbl_ProgressBar", "0%", 1440, 2400, 9975, 255, Qt::AlignHCenter);
    ui::setFont(Lbl_ProgressBar, QStringLiteral("Verdana"), 8.25, true);
    Lbl_ProgressBar->hide();
    DataGrid1 = new ui::DataGrid(this, QStringLiteral("DataGrid1"), 1440, 2640, 9975, 4575);
    ProgressBar1 = new ui::ProgressBar(this, QStringLiteral("ProgressBar1"), 1440, 7200, 9975, 255);
    ProgressBar1->hide();

    Frame1 = new ui::Frame(
        this, QStringLiteral("Frame1"), QStringLiteral("Frame1"), 2520, 3720, 8295, 2415);
    ui::setBackColor(Frame1, QColor(0x00, 0x40, 0x40));
    ui::setForeColor(Frame1, ui::colors::White);
    Frame1->hide();
    DataGrid2 = new ui::DataGrid(this, QStringLiteral("DataGrid2"), 2640, 3960, 8055, 2055);
    DataGrid2->hide();

    Frame2 = new ui::Frame(this, QStringLiteral("Frame2"),
        QStringLiteral("Fermi Macchina per Posticipo Manutenzioni"), 1320, 2880, 4575, 2775);
    ui::setFont(Frame2, QStringLiteral("Verdana"), 9, true);
    ui::setBackColor(Frame2, kWindowColor);
    Label16 = label(Frame2, "Label16", "", 120, 240, 4335, 495, Qt::AlignLeft);
    Label16->setFrameShape(QFrame::Box);
    Label16->setBackStyle(ui::Label::Opaque);
    ui::setBackColor(Label16, ui::colors::White);
    Label13 = label(Frame2, "Label13", "Ferma Dal:", 120, 840, 960, 255, Qt::AlignLeft);
    DTPicker6 = picker(Frame2, "DTPicker6", 1080, 840, 1335, 285);
    Label14 = label(Frame2, "Label14", "Giorni Fermo:", 120, 1320, 1200, 255, Qt::AlignLeft);
    Txt_Day_Stop = new ui::TextBox(
        Frame2, QStringLiteral("Txt_Day_Stop"), 1320, 1320, 615, 285, QStringLiteral("0"));
    Txt_Day_Stop->setEnabled(false);
    Label15 = label(Frame2, "Label15", "Numero Stop:", 2280, 1320, 1320, 255, Qt::AlignLeft);
    Txt_Numero_Stop
        = new ui::TextBox(Frame2, QStringLiteral("Txt_Numero_Stop"), 3600, 1320, 615, 285);
    Txt_Numero_Stop->setEnabled(false);
    Cmd_Avviamento = button(Frame2, "Cmd_Avviamento", "RIAVVIATA IL...", 360, 1800, 1695, 285);
    Cmd_Avviamento->hide();
    DTPicker4 = picker(Frame2, "DTPicker4", 2400, 1800, 1335, 285);
    DTPicker4->hide();
    Cmd_Confirm = button(Frame2, "Cmd_Confirm", "CONFERMA", 360, 2280, 1695, 390);
    Cmd_Confirm->hide();
    Cmd_Chiudi = button(Frame2, "Cmd_Chiudi", "CHIUDI", 2400, 2280, 1695, 390);
    for (double top : {1200.0, 1680.0, 2160.0})
        new ui::Line(Frame2, QString(), 120, top, 4335, 15);
    // The frame's bold caption font is its own: the controls inside it keep the window's
    // font, so that a date fits its picker.
    for (QWidget *child : {static_cast<QWidget *>(Label13), static_cast<QWidget *>(DTPicker6),
             static_cast<QWidget *>(Label14), static_cast<QWidget *>(Txt_Day_Stop),
             static_cast<QWidget *>(Label15), static_cast<QWidget *>(Txt_Numero_Stop),
             static_cast<QWidget *>(DTPicker4)})
        child->setFont(font());
    Frame2->hide();

    Frame3 = new ui::Frame(
        this, QStringLiteral("Frame3"), QStringLiteral("Frame3"), 2880, 3240, 8535, 4095);
    ui::setFont(Frame3, QStringLiteral("Verdana"), 9, true);
    // The panel lies over the schedule list: drawn in the window colour, its list in the
    // window's own font under the bold caption.
    ui::setBackColor(Frame3, kWindowColor);
    DataGrid3 = new ui::DataGrid(Frame3, QStringLiteral("DataGrid3"), 120, 240, 8295, 3375);
    DataGrid3->setFont(font());
    Lbl_CHIUDI = label(Frame3, "Lbl_CHIUDI", "<< CHIUDI", 240, 3720, 1380, 225, Qt::AlignLeft);
    ui::setFont(Lbl_CHIUDI, QStringLiteral("Verdana"), 9.75, true);
    ui::setForeColor(Lbl_CHIUDI, QColor(0x80, 0x00, 0x00));
    Lbl_CHIUDI->setCursor(Qt::PointingHandCursor);
    Frame3->hide();

    txtID = hiddenBox(this, "txtID");
    ID_MOD = hiddenBox(this, "ID_MOD");
    ID_VELK = hiddenBox(this, "ID_VELK");
    ID_NUM = hiddenBox(this, "ID_NUM");
    ID_OPERATORE = hiddenBox(this, "ID_OPERATORE");
    Txt_Man_Tip = hiddenBox(this, "Txt_Man_Tip");
    TXT = hiddenBox(this, "TXT", true);
    Txt_Db = hiddenBox(this, "Txt_Db", true);
    Txt_Week = hiddenBox(this, "Txt_Week", true);

    Adodc1 = new ui::DataControl(this, QStringLiteral("Adodc1"));
    Adodc2 = new ui::DataControl(this, QStringLiteral("Adodc2"));
    Adodc3 = new ui::DataControl(this, QStringLiteral("Adodc3"));
    Adodc4 = new ui::DataControl(this, QStringLiteral("Adodc4"));
    Adodc5 = new ui::DataControl(this, QStringLiteral("Adodc5"));
    Adodc6 = new ui::DataControl(this, QStringLiteral("Adodc6"));
    Adodc7 = new ui::DataControl(this, QStringLiteral("Adodc7"));
    Adodc8 = new ui::DataControl(this, QStringLiteral("Adodc8"));
    shownLists = new ui::ShownLists(this);

    // The fields the user types into first, then the buttons, then the list.
    setTabOrder({DataCombo3, DataCombo2, DataCombo4, Txt_Search, DataCombo1, DataCombo5,
        Txt_Qualifica, Cmd_Edit, Cmd_Search, Cmd_Add, Cmd_Delete, Cmd_Eseguita, Cmd_Vis_All,
        Cmd_Print_Week, Print_Plan, Cmd_Vis_Procedura, DataGrid1});

    for (QWidget *field : std::initializer_list<QWidget *> {DataCombo1, DataCombo2, DataCombo3,
             DataCombo4, DataCombo5, MaskEdBox1, Txt_Qualifica, txtFrequenza, Txt_Search})
        ui::HighlightOnFocus(field);
    ui::DigitsOnlyFilter(Txt_Search);

    connect(Txt_Search, &ui::TextBox::Change, this, [this] { Txt_Search_Change(); });
    connect(Cmd_Vis_All, &ui::CommandButton::Click, this, [this] { Cmd_Vis_All_Click(); });
    connect(
        Cmd_Vis_Procedura, &ui::CommandButton::Click, this, [this] { Cmd_Vis_Procedura_Click(); });
    connect(DataCombo3, &ui::DataCombo::Change, this, [this] { DataCombo3_Change(); });
    connect(DataCombo2, &ui::DataCombo::Change, this, [this] { DataCombo2_Change(); });
    connect(DataCombo1, &ui::DataCombo::Change, this, [this] { DataCombo1_Change(); });
    connect(DataCombo4, &ui::DataCombo::Change, this, [this] { DataCombo4_Change(); });
    connect(DataCombo5, &ui::DataCombo::Change, this, [this] { DataCombo5_Change(); });
    connect(ID_VELK, &ui::TextBox::Change, this, [this] { ID_VELK_Change(); });
    connect(ID_NUM, &ui::TextBox::Change, this, [this] { ID_NUM_Change(); });
    connect(DTPicker1, &ui::DatePicker::Change, this, [this] { DTPicker1_Change(); });
    connect(Command1, &ui::CommandButton::Click, this, [this] { Command1_Click(); });
    connect(Command2, &ui::CommandButton::Click, this, [this] { Command2_Click(); });
    connect(Cmd_Info, &ui::CommandButton::Click, this, [this] { Cmd_Info_Click(); });
    connect(Cmd_Stop, &ui::CommandButton::Click, this, [this] { Cmd_Stop_Click(); });
    connect(Cmd_Avviamento, &ui::CommandButton::Click, this, [this] { Cmd_Avviamento_Click(); });
    connect(Cmd_Chiudi, &ui::CommandButton::Click, this, [this] { Cmd_Chiudi_Click(); });
    connect(Cmd_Confirm, &ui::CommandButton::Click, this, [this] { Cmd_Confirm_Click(); });
    connect(DTPicker3, &ui::DatePicker::Change, this, [this] { DTPicker3_Change(); });
    connect(DTPicker6, &ui::DatePicker::Change, this, [this] { DTPicker6_Change(); });
    connect(Cmd_Add, &ui::CommandButton::Click, this, [this] { Cmd_Add_Click(); });
    connect(Cmd_Edit, &ui::CommandButton::Click, this, [this] { Cmd_Edit_Click(); });
    connect(Cmd_Delete, &ui::CommandButton::Click, this, [this] { Cmd_Delete_Click(); });
    connect(Cmd_Search, &ui::CommandButton::Click, this, [this] { Cmd_Search_Click(); });
    connect(Cmd_Senza_Manutenzione, &ui::CommandButton::Click, this,
        [this] { Cmd_Senza_Manutenzione_Click(); });
    connect(Command3, &ui::CommandButton::Click, this, [this] { Command3_Click(); });
    connect(DataGrid3, &ui::DataGrid::RowColChange, this, [this] { DataGrid3_RowColChange(); });
    connect(Lbl_CHIUDI, &ui::Label::Click, this, [this] { Lbl_CHIUDI_Click(); });
    connect(Lbl_CHIUDI, &ui::Label::MouseMove, this, [this] { Lbl_CHIUDI_MouseMove(); });
    // The panel and its close label report the pointer moving over them, not only while
    // pressed.
    Frame3->setMouseTracking(true);
    Lbl_CHIUDI->setMouseTracking(true);
    watchPanelPointer();
    connect(Cmd_Eseguita, &ui::CommandButton::Click, this, [this] { Cmd_Eseguita_Click(); });
    connect(Cmd_Add_Note, &ui::CommandButton::Click, this, [this] { Cmd_Add_Note_Click(); });
    connect(Cmd_Print_Week, &ui::CommandButton::Click, this, [this] { Cmd_Print_Week_Click(); });
    connect(Print_Plan, &ui::CommandButton::Click, this, [this] { Print_Plan_Click(); });
    connect(DataGrid1, &ui::DataGrid::RowColChange, this, [this] { DataGrid1_RowColChange(); });
    connect(
        DataGrid1, &ui::DataGrid::MouseDown, this, [this](int button, int shift, float x, float y) {
            DataGrid1_MouseDown(button, shift, x, y);
        });
    connect(DataGrid2, &ui::DataGrid::Click, this, [this] { DataGrid2_Click(); });
    connect(DataGrid2, &ui::DataGrid::EditRefused, this, [this](const ui::RefusedEdit &edit) {
        DataGrid2_EditRefused(edit.row, edit.column, edit.text, edit.error);
    });
    // The window's own surface reports the pointer moving over it, not only while pressed.
    setMouseTracking(true);
}

bool Form7::isUnloaded() const
{
    return ui::Registry::loaded(QString::fromLatin1(Name)) != this;
}

// Every step's failure is passed over without a message: a database that cannot be read
// leaves empty lists and an empty grid. The pickers' lists of a window loaded hidden wait
// until it is shown; the stop shift, which writes, never waits.
void Form7::Form_Load()
{
    goOn([this] {
        move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2, width(),
            height());
    });
    Cmd_Stop->setEnabled(!ID_MOD->text().isEmpty());
    goOn([this] {
        // The machines of the models that have a procedure: each model is looked at once,
        // not once for each of its procedures, before the names are grouped.
        Adodc1->setRecordSource(QStringLiteral(
            "SELECT Tbl_Macchina.Macchina FROM Tbl_Macchina WHERE Tbl_Macchina.ID_MODELLO IN "
            "(SELECT Tbl_ProcedureM.ID_MODELLO FROM Tbl_ProcedureM) GROUP BY "
            "Tbl_Macchina.Macchina;"));
        DataCombo3->setRowSource(Adodc1, QStringLiteral("Macchina"));
        shownLists->refresh(Adodc1);
    });
    goOn([this] {
        Adodc2->setRecordSource(
            QStringLiteral("SELECT Tbl_Macchina.ID_MODELLO, Tbl_Macchina.Modello From "
                           "Tbl_Macchina GROUP BY Tbl_Macchina.ID_MODELLO, Tbl_Macchina.Modello "
                           "ORDER BY Tbl_Macchina.Modello;"));
        DataCombo2->setRowSource(Adodc2, QStringLiteral("Modello"));
        shownLists->refresh(Adodc2);
    });
    // One entry for every model and type that have procedures: a type's name comes once
    // for each such model.
    goOn([this] {
        Adodc5->setRecordSource(QStringLiteral(
            "SELECT Tbl_Velk_Tipo.Velk_Tipo FROM Tbl_Velk_Tipo INNER JOIN Tbl_ProcedureM ON "
            "Tbl_Velk_Tipo.ID_VELK_TIPO = Tbl_ProcedureM.ID_VELK_TIPO GROUP BY "
            "Tbl_Velk_Tipo.Velk_Tipo, Tbl_ProcedureM.ID_MODELLO, Tbl_ProcedureM.ID_VELK_TIPO "
            "ORDER BY Tbl_ProcedureM.ID_VELK_TIPO;"));
        DataCombo4->setRowSource(Adodc5, QStringLiteral("Velk_Tipo"));
        shownLists->refresh(Adodc5);
    });
    goOn([this] {
        Adodc6->setRecordSource(QStringLiteral("SELECT * from Tbl_Operatore;"));
        DataCombo5->setRowSource(Adodc6, QStringLiteral("Operatore"));
        shownLists->refresh(Adodc6);
    });
    goOn([this] { ShiftStoppedDueDates(); });
    const QDate today = ado::clock::today();
    MaskEdBox1->setText(ado::dateText(today));
    DTPicker1->setValue(today);
    LoadSchedule();
    // The shell's one-shot unload of this window stands ready again.
    if (ui::Window *main = ui::Registry::loaded(QStringLiteral("frmMain")))
        if (auto *timer = main->findChild<ui::Timer *>(QStringLiteral("Timer4")))
            timer->setEnabled(true);
}

// The window is discarded only once control returns to the event loop, and it often
// reloads itself at once after a change: the schedule list's rows are let go here, so the
// new list takes their memory instead of asking the system for as much again.
void Form7::Form_Unload()
{
    ado::passOver(ado::err::Any, [this] { Adodc3->recordset().close(); });
}

// "0" or an empty box lists every row; n lists the rows due before today + n days, the
// overdue ones included. A hidden window's list waits until the window is shown: nothing
// reads it before, and the window is loaded hidden at every menu entry and every second
// while it is not loaded, to lend its hand-over boxes.
void Form7::LoadSchedule()
{
    goOn([this] {
        bool number = false;
        const qint64 days = Txt_Search->text().toLongLong(&number);
        const QDate before = ado::clock::today().addDays(number ? days : 0);
        if (!number || days == 0 || !before.isValid())
            Adodc3->setRecordSource(
                kScheduleColumns + QStringLiteral("ORDER BY Tbl_Velkora.Prossima;"));
        else
            Adodc3->setRecordSource(kScheduleColumns
                    + QStringLiteral(
                        "Where (((Tbl_Velkora.Prossima) < ?))ORDER BY Tbl_Velkora.Prossima;"),
                {before});
    });
    shownLists->fillWhenShown([this] { fillSchedule(); });
}

void Form7::fillSchedule()
{
    goOn([this] {
        DataGrid1->setDataSource(Adodc3);
        Adodc3->refresh();
    });
    goOn([this] {
        static const struct
        {
            const char *caption;
            double width;
        } columns[] = {{"ID", 0}, {"MACCHINA", 2000}, {"MODELLO", 2800}, {"NUM", 600},
            {"MANUTENZIONE TIPO", 1500}, {"ULTIMA", 1200}, {"PROSSIMA", 1200}};
        for (int i = 0; i < int(std::size(columns)); ++i) {
            DataGrid1->setColumnWidth(i, columns[i].width);
            DataGrid1->setColumnVisible(i, columns[i].width > 0);
            DataGrid1->setColumnLocked(i, true);
            DataGrid1->setColumnCaption(i, QString::fromLatin1(columns[i].caption));
        }
    });
    goOn([this] {
        Label1->setCaption(QStringLiteral("Conteggio Manutenzioni: ")
            + QString::number(Adodc3->recordset().recordCount()));
    });
}

void Form7::Txt_Search_Change()
{
    LoadSchedule();
}

// Showing the window again runs its whole load step: lists, filter and fields return to
// their first state. From the unload on, only the registry is used.
void Form7::Cmd_Vis_All_Click()
{
    const QString name = QString::fromLatin1(Name);
    ui::Registry::unload(name);
    goOn([&] { app_shell::ShowInWorkArea(name); });
}

// The assignment window takes the model and type chosen here, as they stand; with
// nothing chosen it gets empty values.
void Form7::Cmd_Vis_Procedura_Click()
{
    const QString form13 = QStringLiteral("Form13");
    const QList<QPair<const char *, QString>> handOver = {
        {"Txt_ID_MODELLO", ID_MOD->text()},
        {"Txt_ID_VELK_TIPO", ID_VELK->text()},
        {"DataCombo2", DataCombo3->text()},
        {"DataCombo3", DataCombo2->text()},
        {"DataCombo4", DataCombo4->text()},
    };
    for (const auto &[box, text] : handOver)
        goOn([&] { ui::Registry::setControlText(form13, QString::fromLatin1(box), text); });
    goOn([&] { app_shell::ShowInWorkArea(form13); });
}

} // namespace servicing_schedule
