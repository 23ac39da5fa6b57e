/*
 * Builds the general-procedures window and fills its two lists: the registered models (DataGrid2
 * over Adodc5) and the numbered procedures of one model (DataGrid1 over Adodc1). The constructor
 * lays out the controls and connects their signals to handlers. Form_Load centres the window,
 * fills the machine and model pickers, then loads both lists, each filtered by the model held in
 * Form7's ID_MOD box. Most steps run inside goOn, so a database error in one step does not stop
 * the steps after it. Each list reload ends with its Setup call, which rewrites that grid's
 * columns and its count header.
 */
#include "form9.h"

#include "form9_p.h"
#include "workload.h"

#include <ado/error.h>
#include <database/database.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

namespace servicing_procedures {

namespace {

// Layout of one grid column, applied by position.
struct ColumnSpec
{
    QString caption;
    double width; // 0 hides the column
};

// Spec i goes to column i, so the list must follow the query's column order. Every listed column
// is locked, whether shown or hidden. Columns past the end of the list are left as they are.
void setupColumns(ui::DataGrid *grid, const QList<ColumnSpec> &columns)
{
    for (int i = 0; i < columns.size(); ++i) {
        grid->setColumnCaption(i, columns.at(i).caption);
        grid->setColumnWidth(i, columns.at(i).width);
        grid->setColumnVisible(i, columns.at(i).width > 0);
        grid->setColumnLocked(i, true);
    }
}

// A zero-size, invisible box that only keeps state for the handlers to share.
ui::TextBox *hiddenBox(QWidget *parent, const char *name)
{
    auto *box = new ui::TextBox(parent, QString::fromLatin1(name), 0, 0, 0, 0);
    box->setVisible(false);
    return box;
}

// Each button sits 465 below the previous one and is 405 tall, leaving a gap of 60. For example,
// position 3 gets top 720 + 3 * 465 = 2115.
ui::CommandButton *button(QWidget *parent, const char *name, const char *caption, int position)
{
    // One column at the left edge, top to bottom.
    return new ui::CommandButton(parent, QString::fromLatin1(name), QString::fromUtf8(caption), 60,
        720 + position * 465, 1815, 405);
}

} // namespace

// Ends with a space and has no WHERE, so callers append a WHERE or Order by clause directly. Its
// four columns match the four specs in SetupModelGrid.
const QString kRegisteredModels
    = QStringLiteral("SELECT Tbl_Proc_General_Macc.ID, Tbl_Proc_General_Macc.Macchina, "
                     "Tbl_Proc_General_Macc.Modello, Tbl_Proc_General_Macc.ID_MODELLO "
                     "From Tbl_Proc_General_Macc ");
// The inner join lists only procedures whose ID_MODELLO also appears in Tbl_Macchina. The six
// columns match SetupProcedureGrid's six specs, and the trailing space lets a clause be appended.
const QString kProcedures = QStringLiteral(
    "SELECT Tbl_Proc_General.ID_Procedura, Tbl_Macchina.Macchina, Tbl_Macchina.Modello, "
    "Tbl_Proc_General.Num, Tbl_Proc_General.Titolo, Tbl_Proc_General.Procedura "
    "FROM Tbl_Macchina INNER JOIN Tbl_Proc_General "
    "ON Tbl_Macchina.ID_MODELLO = Tbl_Proc_General.ID_MODELLO ");

// Only ado::Error is caught; any other exception still reaches the caller.
void goOn(const std::function<void()> &step)
{
    try {
        step();
    } catch (const ado::Error &) {
        // Every failure of a step is passed over: its effect is simply missing.
        return;
    }
}

// Controls are parented to the window and placed in the same units as the geometry given to move.
Form9::Form9()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("PROCEDURE MANUTENZIONI"));
    ui::setFont(this, QStringLiteral("Verdana"), 8);
    move(0, 0, 11055, 7800);

    // Frames first, so the search boxes they surround are drawn over them.
    Frame1 = new ui::Frame(this, QStringLiteral("Frame1"),
        QStringLiteral("CERCA PROCEDURE MANUTENZIONI"), 1920, 6600, 8895, 1035);
    Frame2 = new ui::Frame(
        this, QStringLiteral("Frame2"), QStringLiteral("Per Macchina"), 2160, 6900, 3855, 615);
    Frame3 = new ui::Frame(
        this, QStringLiteral("Frame3"), QStringLiteral("Per Modello"), 6720, 6900, 3855, 615);

    Image6 = new ui::PictureBox(this, QStringLiteral("Image6"), 600, 0, 690, 690, true);
    Image6->setPicture(QPixmap(QStringLiteral(":/app_shell/resources/logo.png")));

    Label4 = new ui::Label(
        this, QStringLiteral("Label4"), QStringLiteral("Macchina:"), 1920, 60, 840, 255);
    DataCombo2 = new ui::DataCombo(this, QStringLiteral("DataCombo2"), 2760, 0, 3855, 315);
    Label7 = new ui::Label(
        this, QStringLiteral("Label7"), QStringLiteral("Modello:"), 6660, 60, 720, 255);
    DataCombo3 = new ui::DataCombo(this, QStringLiteral("DataCombo3"), 7440, 0, 3375, 315);
    Label7->setAlignment(Qt::AlignRight | Qt::AlignTop);

    Label2
        = new ui::Label(this, QStringLiteral("Label2"), QStringLiteral("0"), 1920, 360, 8895, 240);
    ui::setFont(Label2, QStringLiteral("Verdana"), 8, true);
    DataGrid2 = new ui::DataGrid(this, QStringLiteral("DataGrid2"), 1920, 600, 8895, 2415);

    Label8 = new ui::Label(
        this, QStringLiteral("Label8"), QStringLiteral("Titolo:"), 1920, 3090, 960, 255);
    Txt_Titolo = new ui::TextBox(this, QStringLiteral("Txt_Titolo"), 2880, 3060, 6255, 285);
    Label10 = new ui::Label(
        this, QStringLiteral("Label10"), QStringLiteral("Num:"), 9360, 3090, 495, 255);
    Txt_Num_Procedura
        = new ui::TextBox(this, QStringLiteral("Txt_Num_Procedura"), 9900, 3060, 915, 285);
    // Together with the digits-only filter added below, this limits Num to 0 through 999.
    Txt_Num_Procedura->setMaxLength(3);
    Label3 = new ui::Label(
        this, QStringLiteral("Label3"), QStringLiteral("Procedura:"), 1920, 3420, 960, 255);
    Txt_Procedura
        = new ui::MultiLineTextBox(this, QStringLiteral("Txt_Procedura"), 2880, 3390, 7935, 540);
    Txt_Procedura->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Label1
        = new ui::Label(this, QStringLiteral("Label1"), QStringLiteral("0"), 1920, 3960, 8895, 240);
    ui::setFont(Label1, QStringLiteral("Verdana"), 8, true);
    DataGrid1 = new ui::DataGrid(this, QStringLiteral("DataGrid1"), 1920, 4200, 8895, 2295);

    Txt_Search_Macc
        = new ui::TextBox(this, QStringLiteral("Txt_Search_Macc"), 2280, 7170, 3615, 285);
    Txt_Search_Modello
        = new ui::TextBox(this, QStringLiteral("Txt_Search_Modello"), 6840, 7170, 3615, 285);

    Cmd_Edit = button(this, "Cmd_Edit", "MODIFICA", 0);
    // The Edit, Paste, Edit2 and Copy buttons start disabled; the row-choice and click handlers
    // enable them once a row or procedure is chosen.
    Cmd_Edit->setEnabled(false);
    Cmd_Delete = button(this, "Cmd_Delete", "ELIMINA", 1);
    Cmd_Add = button(this, "Cmd_Add", "INSERISCI", 2);
    Cmd_Aggiorna = button(this, "Cmd_Aggiorna", "Aggiorna dati", 3);
    Cmd_Vis_All = button(this, "Cmd_Vis_All", "Visualizza Tutto", 4);
    Cmd_Print = button(this, "Cmd_Print", "Print Procedura", 5);
    Cmd_Paste = button(this, "Cmd_Paste", "INCOLLA", 6);
    Cmd_Paste->setEnabled(false);
    Cmd_Edit2 = button(this, "Cmd_Edit2", "MODIFICA", 7);
    Cmd_Edit2->setEnabled(false);
    Cmd_Delete2 = button(this, "Cmd_Delete2", "ELIMINA", 8);
    Cmd_Add2 = button(this, "Cmd_Add2", "INSERISCI", 9);
    Cmd_Copy = button(this, "Cmd_Copy", "COPIA", 10);
    Cmd_Copy->setEnabled(false);

    Txt_ID = hiddenBox(this, "Txt_ID");
    ID_MOD = hiddenBox(this, "ID_MOD");
    ID_MOD_OLD = hiddenBox(this, "ID_MOD_OLD");
    Txt_ID_MODELLO = hiddenBox(this, "Txt_ID_MODELLO");
    Txt_Posizione = hiddenBox(this, "Txt_Posizione");
    Txt_ID_PROCEDURA = hiddenBox(this, "Txt_ID_PROCEDURA");
    Txt_Copy_Titolo = hiddenBox(this, "Txt_Copy_Titolo");
    // A copied procedure keeps its lines.
    Txt_Copy_Procedura
        = new ui::MultiLineTextBox(this, QStringLiteral("Txt_Copy_Procedura"), 0, 0, 0, 0);
    Txt_Copy_Procedura->setVisible(false);

    Adodc1 = new ui::DataControl(this, QStringLiteral("Adodc1"));
    Adodc2 = new ui::DataControl(this, QStringLiteral("Adodc2"));
    Adodc3 = new ui::DataControl(this, QStringLiteral("Adodc3"));
    Adodc5 = new ui::DataControl(this, QStringLiteral("Adodc5"));

    // Only the input fields are chained; the buttons keep their default tab order.
    const QList<QWidget *> tabOrder = {DataCombo2, DataCombo3, Txt_Titolo, Txt_Num_Procedura,
        Txt_Procedura, Txt_Search_Macc, Txt_Search_Modello};
    // Starting at 1 links the pairs (0,1), (1,2) and so on, with each field following the one
    // before it.
    for (int i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    for (QWidget *field : tabOrder)
        ui::HighlightOnFocus(field);
    ui::DigitsOnlyFilter(Txt_Num_Procedura);

    connect(DataCombo2, &ui::DataCombo::Change, this, [this] { DataCombo2_Change(); });
    connect(DataCombo3, &ui::DataCombo::Change, this, [this] { DataCombo3_Change(); });
    connect(DataGrid2, &ui::DataGrid::RowColChange, this, [this] { DataGrid2_RowColChange(); });
    connect(DataGrid2, &ui::DataGrid::Click, this, [this] { DataGrid2_Click(); });
    connect(DataGrid1, &ui::DataGrid::RowColChange, this, [this] { DataGrid1_RowColChange(); });
    connect(DataGrid1, &ui::DataGrid::Click, this, [this] { DataGrid1_Click(); });
    connect(Txt_Search_Macc, &ui::TextBox::KeyUp, this, [this] { Txt_Search_Macc_KeyUp(); });
    connect(Txt_Search_Modello, &ui::TextBox::KeyUp, this, [this] { Txt_Search_Modello_KeyUp(); });
    connect(Txt_Search_Macc, &ui::TextBox::Click, this, [this] { Txt_Search_Macc_Click(); });
    connect(Txt_Search_Modello, &ui::TextBox::Click, this, [this] { Txt_Search_Modello_Click(); });
    connect(Cmd_Aggiorna, &ui::CommandButton::Click, this, [this] { Cmd_Aggiorna_Click(); });
    connect(Cmd_Vis_All, &ui::CommandButton::Click, this, [this] { Cmd_Vis_All_Click(); });
    connect(Cmd_Add, &ui::CommandButton::Click, this, [this] { Cmd_Add_Click(); });
    connect(Cmd_Edit, &ui::CommandButton::Click, this, [this] { Cmd_Edit_Click(); });
    connect(Cmd_Delete, &ui::CommandButton::Click, this, [this] { Cmd_Delete_Click(); });
    connect(Cmd_Add2, &ui::CommandButton::Click, this, [this] { Cmd_Add2_Click(); });
    connect(Cmd_Edit2, &ui::CommandButton::Click, this, [this] { Cmd_Edit2_Click(); });
    connect(Cmd_Delete2, &ui::CommandButton::Click, this, [this] { Cmd_Delete2_Click(); });
    connect(Cmd_Copy, &ui::CommandButton::Click, this, [this] { Cmd_Copy_Click(); });
    connect(Cmd_Paste, &ui::CommandButton::Click, this, [this] { Cmd_Paste_Click(); });
    connect(Cmd_Print, &ui::CommandButton::Click, this, [this] { Cmd_Print_Click(); });
    // Any caption change on the header is copied to the main window's line.
    connect(Label2, &ui::Label::Change, this, [this] { Label2_Change(); });
}

// Whoever shows the window places it afterwards. The step sets no trap of its own: a
// failure goes to the operation that loaded the window.
void Form9::Form_Load()
{
    // Integer division centres the window. For example, a screen width of 15360 and a width of
    // 11055 give x = 2152.
    move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2, width(),
        height());

    // Grouping lists each machine name once, and empty names are left out.
    Adodc2->setRecordSource(
        QStringLiteral("SELECT Tbl_Macchina.Macchina From Tbl_Macchina WHERE "
                       "Tbl_Macchina.Macchina <> '' GROUP BY Tbl_Macchina.Macchina;"));
    Adodc2->refresh();
    DataCombo2->setRowSource(Adodc2, QStringLiteral("Macchina"));

    // Grouping by both the key and the name means two models with the same name stay separate
    // entries. DataCombo2_Change later narrows this list to a single machine.
    Adodc3->setRecordSource(QStringLiteral(
        "SELECT Tbl_Macchina.ID_MODELLO, Tbl_Macchina.Modello From Tbl_Macchina GROUP BY "
        "Tbl_Macchina.ID_MODELLO, Tbl_Macchina.Modello ORDER BY Tbl_Macchina.Modello;"));
    Adodc3->refresh();
    DataCombo3->setRowSource(Adodc3, QStringLiteral("Modello"));

    // Both loads read Form7's ID_MOD again, so they share the same filter.
    LoadRegisteredModels();
    LoadModelProcedures();
}

// The filter is the model chosen in the schedule window: while it holds one, only that
// model's registrations are listed.
void Form9::LoadRegisteredModels()
{
    // If the read fails, Txt_ID_MODELLO keeps whatever text it already had. The next step then
    // filters by that text.
    goOn([this] {
        Txt_ID_MODELLO->setText(
            ui::Registry::controlText(QStringLiteral("Form7"), QStringLiteral("ID_MOD")));
    });
    goOn([this] {
        // An empty filter lists every registration. Otherwise the model key is passed as a bound
        // parameter.
        if (Txt_ID_MODELLO->text().isEmpty())
            Adodc5->setRecordSource(
                kRegisteredModels + QStringLiteral("Order by Macchina, Modello"));
        else
            Adodc5->setRecordSource(kRegisteredModels
                    + QStringLiteral("WHERE Tbl_Proc_General_Macc.ID_MODELLO = ? "
                                     "Order by Macchina, Modello ;"),
                {database::toKey(Txt_ID_MODELLO->text())});
    });
    // Binding and refreshing are separate steps, so a failed bind still lets the refresh run.
    goOn([this] { DataGrid2->setDataSource(Adodc5); });
    goOn([this] { Adodc5->refresh(); });
    // This runs even when the steps above failed; its own steps are guarded.
    SetupModelGrid();
}

// Without a model chosen in the schedule window the procedure list stays unbound until a
// model row is chosen.
void Form9::LoadModelProcedures()
{
    // Unlike LoadRegisteredModels, one try covers every step: the first failure stops the load and
    // is shown in a message box.
    try {
        Txt_ID_MODELLO->setText(
            ui::Registry::controlText(QStringLiteral("Form7"), QStringLiteral("ID_MOD")));
        if (Txt_ID_MODELLO->text().isEmpty())
            return;
        ListProceduresOf(database::toKey(Txt_ID_MODELLO->text()));
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description(), ui::vbOKOnly);
    }
}

// Catches nothing; each caller handles errors with goOn or its own try.
void Form9::ListProceduresOf(int model)
{
    Adodc1->setRecordSource(
        kProcedures + QStringLiteral("WHERE Tbl_Proc_General.ID_MODELLO = ?  Order by Num"),
        {model});
    // The grid is bound before the refresh. The grid setup comes after, so its captions apply to
    // the refreshed columns.
    DataGrid1->setDataSource(Adodc1);
    Adodc1->refresh();
    SetupProcedureGrid();
}

void Form9::SetupProcedureGrid()
{
    // The key, machine and model columns are hidden. Num, Titolo and Procedura get widths of 500,
    // 2000 and 5000.
    setupColumns(DataGrid1,
        {{QStringLiteral("ID_PROCEDURA"), 0}, {QStringLiteral("Macchina"), 0},
            {QStringLiteral("Modello"), 0}, {QStringLiteral("Num"), 500},
            {QStringLiteral("Titolo"), 2000}, {QStringLiteral("Procedura"), 5000}});
    // Counts the rows of Adodc1 as they are after the latest refresh.
    Label1->setCaption(
        QStringLiteral("N° Procedure ") + QString::number(Adodc1->recordset().recordCount()));
}

// The header counts the models the list now holds. A plant without any weekly minutes
// shows no people, one with a total of 0 one person; totals of a day or more show their
// hours in full.
void Form9::SetupModelGrid()
{
    // A separate step, so a layout failure still lets the header be rewritten.
    goOn([this] {
        setupColumns(DataGrid2,
            {{QStringLiteral("ID"), 0}, {QStringLiteral("Macchina"), 3000},
                {QStringLiteral("Modello"), 4500}, {QStringLiteral("ID_MODELLO"), 0}});
    });
    goOn([this] {
        // A null total leaves both hours and people empty of data. A total of 0 or less keeps the
        // hours at 00:00:00, yet still passes through peopleText.
        const QVariant total = plantWeeklyMinutes();
        QString hours = QStringLiteral("00:00:00");
        QString people;
        if (!total.isNull()) {
            const double minutes = total.toDouble();
            if (minutes > 0)
                hours = weeklyHoursText(minutes);
            people = peopleText(minutes);
        }
        // Setting the caption fires Label2's Change connection, which copies this line to the main
        // window.
        Label2->setCaption(modelsHeaderLine(Adodc5->recordset().recordCount(), hours, people));
    });
}

// Only visible fields are cleared; the hidden boxes keep their keys.
void Form9::ClearModelFields()
{
    DataCombo2->setText(QString());
    DataCombo3->setText(QString());
    ClearProcedureFields();
}

void Form9::ClearProcedureFields()
{
    // The multi-line box is emptied through setText, the same way the browse handlers empty it.
    Txt_Titolo->clear();
    Txt_Num_Procedura->clear();
    Txt_Procedura->setText(QString());
}

} // namespace servicing_procedures
