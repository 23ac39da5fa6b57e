#include "form13.h"

#include "form13_p.h"
#include "form9_p.h"
#include "workload.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <database/database.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

namespace servicing_procedures {

namespace {

struct ColumnSpec
{
    QString caption;
    double width; // 0 hides the column
    bool locked = true;
};

// Widths, then locks, then captions, by position: the record sources deliver the columns
// in this order.
void setupColumns(ui::DataGrid *grid, const QList<ColumnSpec> &columns)
{
    for (int i = 0; i < columns.size(); ++i) {
        grid->setColumnWidth(i, columns.at(i).width);
        grid->setColumnVisible(i, columns.at(i).width > 0);
    }
    for (int i = 0; i < columns.size(); ++i)
        grid->setColumnLocked(i, columns.at(i).locked);
    for (int i = 0; i < columns.size(); ++i)
        grid->setColumnCaption(i, columns.at(i).caption);
}

ui::TextBox *hiddenBox(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *box = new ui::TextBox(parent, QString::fromLatin1(name), 0, 0, 0, 0, text);
    box->setVisible(false);
    box->setEnabled(false);
    return box;
}

ui::Frame *frame(QWidget *parent, const char *name, const char *caption, double left, double top,
    double width, double height)
{
    auto *f = new ui::Frame(
        parent, QString::fromLatin1(name), QString::fromUtf8(caption), left, top, width, height);
    ui::setBackColor(f, kWindowColor);
    return f;
}

ui::CommandButton *button(QWidget *parent, const char *name, const char *caption, double left,
    double top, double width, double height)
{
    return new ui::CommandButton(
        parent, QString::fromLatin1(name), QString::fromUtf8(caption), left, top, width, height);
}

int recordCount(const ui::DataControl *control)
{
    return control->recordset().recordCount();
}

} // namespace

const QColor kWindowColor(255, 255, 255);

const QString kAssignments = QStringLiteral(
    "SELECT Tbl_Assegna_M.ID, Tbl_Assegna_M.Macchina, Tbl_Assegna_M.Modello, "
    "Tbl_Assegna_M.Manutenzione_Tipo, Tbl_Assegna_M.Tempo_Minuti, Tbl_Assegna_M.ID_MODELLO, "
    "Tbl_Assegna_M.ID_VELK_TIPO, Tbl_Assegna_M.Num_Macchine, Tbl_Assegna_M.Tot_Ore_Sett "
    "FROM Tbl_Assegna_M ");

QVariant currentCell(ui::DataGrid *grid, const QString &caption)
{
    for (int i = 0; i < grid->columnCount(); ++i)
        if (grid->column(i).caption.compare(caption, Qt::CaseInsensitive) == 0)
            return grid->value(i);
    throw ado::Error(9, QStringLiteral("Indice non compreso nell'intervallo"));
}

QString currentText(ui::DataGrid *grid, const QString &caption)
{
    const ado::Recordset rs = grid->recordset();
    if (!rs.isOpen() || rs.currentIndex() < 0)
        return QString();
    return ado::displayText(currentCell(grid, caption));
}

Form13::Form13()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("PROCEDURA MANUTENZIONI"));
    ui::setFont(this, QStringLiteral("Verdana"), 8);
    ui::setBackColor(this, kWindowColor);
    move(0, 0, 11355, 7920);

    // Frames first: the controls over them are drawn on top.
    Frame5 = frame(this, "Frame5", "Macchina", 1920, 0, 2655, 615);
    Frame6 = frame(this, "Frame6", "Modello", 4560, 0, 2895, 615);
    Frame7 = frame(this, "Frame7", "Manutenzione Tipo", 7440, 0, 2655, 615);
    Frame9 = frame(this, "Frame9", "Tot Minuti", 10080, 0, 1095, 615);
    Frame1 = frame(this, "Frame1", "N° Procedure Generali 0", 1800, 2400, 4695, 5415);
    // The groups of the general procedure's fields stand inside Frame1.
    Frame3 = frame(this, "Frame3", "Titolo", 1800 + 120, 2400 + 2880, 4455, 615);
    Frame4 = frame(this, "Frame4", "Procedura", 1800 + 120, 2400 + 3480, 4455, 1215);
    Frame8 = frame(this, "Frame8", "Numero", 1800 + 130, 2400 + 4680, 1455, 615);
    Frame10 = frame(this, "Frame10", "Minuti", 1800 + 1560, 2400 + 4680, 3015, 615);
    Frame2 = frame(this, "Frame2", "N° Procedure ", 6480, 2400, 4815, 5415);

    Image5 = new ui::PictureBox(this, QStringLiteral("Image5"), -120, -120, 780, 780, true);
    Image5->setPicture(QPixmap(QStringLiteral(":/app_shell/resources/logo.png")));

    DataCombo2 = new ui::DataCombo(this, QStringLiteral("DataCombo2"), 2040, 240, 2415, 315);
    DataCombo3 = new ui::DataCombo(this, QStringLiteral("DataCombo3"), 4680, 240, 2655, 315);
    DataCombo4 = new ui::DataCombo(this, QStringLiteral("DataCombo4"), 7560, 240, 2415, 315);
    Txt_Tot_Min = new ui::TextBox(this, QStringLiteral("Txt_Tot_Min"), 10200, 240, 855, 285);
    Txt_Tot_Min->setEnabled(false);
    Label2
        = new ui::Label(this, QStringLiteral("Label2"), QStringLiteral("0"), 1920, 600, 5295, 255);
    ui::setFont(Label2, QStringLiteral("Verdana"), 8, true);

    Cmd_Edit = button(this, "Cmd_Edit", "MODIFICA", 0, 840, 1695, 310);
    Cmd_Edit->setEnabled(false);
    Cmd_Delete = button(this, "Cmd_Delete", "ELIMINA", 0, 1160, 1695, 310);
    Cmd_Add = button(this, "Cmd_Add", "INSERISCI", 0, 1470, 1695, 310);
    Cmd_Vis_All = button(this, "Cmd_Vis_All", "Visualizza Tutto", 0, 1790, 1695, 310);
    DataGrid2 = new ui::DataGrid(this, QStringLiteral("DataGrid2"), 1800, 840, 9495, 1575);

    DataGrid3 = new ui::DataGrid(this, QStringLiteral("DataGrid3"), 1920, 2640, 4455, 2655);
    Txt_Titolo = new ui::TextBox(this, QStringLiteral("Txt_Titolo"), 2040, 5520, 4215, 285);
    Txt_Procedura
        = new ui::MultiLineTextBox(this, QStringLiteral("Txt_Procedura"), 2040, 6120, 4215, 855);
    Txt_Num = new ui::TextBox(this, QStringLiteral("Txt_Num"), 2280, 7320, 855, 285);
    Txt_Min = new ui::TextBox(
        this, QStringLiteral("Txt_Min"), 3600, 7320, 855, 285, QStringLiteral("0"));
    Txt_Min->setMaxLength(3);
    Cmd_Inserisci = button(this, "Cmd_Inserisci", "INSERISCI", 4560, 7200, 1575, 405);

    DataGrid1 = new ui::DataGrid(this, QStringLiteral("DataGrid1"), 6600, 2640, 4575, 4455);
    Cmd_Aggiorna = button(this, "Cmd_Aggiorna", "AGGIORNA", 6600, 7200, 1215, 525);
    Cmd_Delete2 = button(this, "Cmd_Delete2", "ELIMINA", 7800, 7200, 975, 525);
    Cmd_Print_Rapporto
        = button(this, "Cmd_Print_Rapporto", "PRINT RAPPORTO", 8760, 7200, 1215, 525);
    Cmd_Print = button(this, "Cmd_Print", "PRINT PROCEDURA", 9960, 7200, 1215, 525);
    // Two-word captions on narrow buttons take two lines.
    for (ui::CommandButton *b : {Cmd_Print_Rapporto, Cmd_Print})
        b->setText(b->text().replace(QLatin1Char(' '), QLatin1Char('\n')));

    Txt_ID_MODELLO = hiddenBox(this, "Txt_ID_MODELLO");
    Txt_ID_VELK_TIPO = hiddenBox(this, "Txt_ID_VELK_TIPO");
    ID_MOD = hiddenBox(this, "ID_MOD");
    ID_VELK = hiddenBox(this, "ID_VELK");
    ID_MOD_OLD = hiddenBox(this, "ID_MOD_OLD");
    ID_VELK_OLD = hiddenBox(this, "ID_VELK_OLD");
    Txt_ID = hiddenBox(this, "Txt_ID");
    Txt_ID_PROCEDURA = hiddenBox(this, "Txt_ID_PROCEDURA");
    Txt_ID_PROCEDURA_General = hiddenBox(this, "Txt_ID_PROCEDURA_General");
    Txt_Grid_Modello = hiddenBox(this, "Txt_Grid_Modello");
    Txt_Grid_Manutenzione = hiddenBox(this, "Txt_Grid_Manutenzione");
    Txt_Control_Min = hiddenBox(this, "Txt_Control_Min", QStringLiteral("0"));

    Adodc1 = new ui::DataControl(this, QStringLiteral("Adodc1"));
    Adodc2 = new ui::DataControl(this, QStringLiteral("Adodc2"));
    Adodc3 = new ui::DataControl(this, QStringLiteral("Adodc3"));
    Adodc4 = new ui::DataControl(this, QStringLiteral("Adodc4"));
    Adodc5 = new ui::DataControl(this, QStringLiteral("Adodc5"));
    Adodc6 = new ui::DataControl(this, QStringLiteral("Adodc6"));
    shownLists = new ui::ShownLists(this);

    for (QWidget *field :
        std::initializer_list<QWidget *> {DataCombo2, DataCombo3, DataCombo4, Txt_Min})
        ui::HighlightOnFocus(field);
    ui::DigitsOnlyFilter(Txt_Min);

    connect(DataCombo2, &ui::DataCombo::Change, this, [this] { DataCombo2_Change(); });
    connect(DataCombo3, &ui::DataCombo::Change, this, [this] { DataCombo3_Change(); });
    connect(DataCombo4, &ui::DataCombo::Change, this, [this] { DataCombo4_Change(); });
    connect(DataGrid2, &ui::DataGrid::RowColChange, this, [this] { DataGrid2_RowColChange(); });
    connect(DataGrid2, &ui::DataGrid::Click, this, [this] { DataGrid2_Click(); });
    connect(DataGrid1, &ui::DataGrid::RowColChange, this, [this] { DataGrid1_RowColChange(); });
    connect(DataGrid1, &ui::DataGrid::Click, this, [this] { DataGrid1_Click(); });
    connect(DataGrid1, &ui::DataGrid::EditRefused, this,
        [this](const ui::RefusedEdit &edit) { DataGrid1_EditRefused(edit); });
    connect(DataGrid3, &ui::DataGrid::RowColChange, this, [this] { DataGrid3_RowColChange(); });
    connect(Cmd_Add, &ui::CommandButton::Click, this, [this] { Cmd_Add_Click(); });
    connect(Cmd_Vis_All, &ui::CommandButton::Click, this, [this] { Cmd_Vis_All_Click(); });
    connect(Txt_Min, &ui::TextBox::Change, this, [this] { Txt_Min_Change(); });
    connect(Cmd_Edit, &ui::CommandButton::Click, this, [this] { Cmd_Edit_Click(); });
    connect(Cmd_Delete, &ui::CommandButton::Click, this, [this] { Cmd_Delete_Click(); });
    connect(Cmd_Aggiorna, &ui::CommandButton::Click, this, [this] { Cmd_Aggiorna_Click(); });
    connect(Cmd_Inserisci, &ui::CommandButton::Click, this, [this] { Cmd_Inserisci_Click(); });
    connect(Cmd_Delete2, &ui::CommandButton::Click, this, [this] { Cmd_Delete2_Click(); });
    connect(Cmd_Print, &ui::CommandButton::Click, this, [this] { Cmd_Print_Click(); });
    connect(Cmd_Print_Rapporto, &ui::CommandButton::Click, this,
        [this] { Cmd_Print_Rapporto_Click(); });
}

// Whoever shows the window places it afterwards. The step sets no trap of its own: a
// failure goes to the operation that loaded the window. The lists of a window loaded
// hidden wait until it is shown, and a list that fails then stays empty; the rewrite of
// the hours texts, which writes, never waits.
void Form13::Form_Load()
{
    move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2, width(),
        height());

    RewriteHoursTexts();

    // Only machines and models registered for general procedures are offered.
    Adodc2->setRecordSource(QStringLiteral(
        "SELECT Tbl_Proc_General_Macc.Macchina From Tbl_Proc_General_Macc WHERE "
        "Tbl_Proc_General_Macc.Macchina <> '' GROUP BY Tbl_Proc_General_Macc.Macchina;"));
    shownLists->refresh(Adodc2);
    DataCombo2->setRowSource(Adodc2, QStringLiteral("Macchina"));

    Adodc3->setRecordSource(QStringLiteral(
        "SELECT Tbl_Proc_General_Macc.ID_MODELLO, Tbl_Proc_General_Macc.Modello From "
        "Tbl_Proc_General_Macc GROUP BY Tbl_Proc_General_Macc.ID_MODELLO, "
        "Tbl_Proc_General_Macc.Modello ORDER BY Tbl_Proc_General_Macc.Modello;"));
    shownLists->refresh(Adodc3);
    DataCombo3->setRowSource(Adodc3, QStringLiteral("Modello"));

    Adodc4->setRecordSource(
        QStringLiteral("SELECT Tbl_Velk_Tipo.ID_VELK_TIPO, Tbl_Velk_Tipo.Velk_Tipo, "
                       "Tbl_Velk_Tipo.Frequenza_Sett FROM Tbl_Velk_Tipo;"));
    shownLists->refresh(Adodc4);
    DataCombo4->setRowSource(Adodc4, QStringLiteral("Velk_Tipo"));

    LoadAssignments();
    LoadTypeProcedures();
}

// Every load brings the hours text of each assignment in line with its minutes, a row
// whose minutes were never computed getting ":" alone. Only the rows whose text differs
// are written: the window loads at every menu entry and every second while it is not
// loaded, and the texts almost always stand as the last load left them. Minutes that are
// no number fail the step before anything is written, as the row by row rewrite rolled
// back whole.
void Form13::RewriteHoursTexts()
{
    const ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT ID, Tempo_Minuti, Tempo_Ore FROM Tbl_Assegna_M;"));
    if (rs.recordCount() == 0)
        return;
    QList<QPair<QVariant, QString>> changed;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString hours = HoursMinutesText(rs.valueAt(i, 1));
        const QVariant stored = rs.valueAt(i, 2);
        if (stored.typeId() != QMetaType::QString || stored.toString() != hours)
            changed.append({rs.valueAt(i, 0), hours});
    }
    if (changed.isEmpty())
        return;
    // One unit of work, so a plant with many assignments loads the window at once.
    ado::Transaction transaction;
    ado::Connection connection;
    for (const auto &[id, hours] : changed)
        connection.execute(
            QStringLiteral("UPDATE Tbl_Assegna_M SET Tempo_Ore = ? WHERE ID = ?"), {hours, id});
    transaction.commit();
}

// The lists follow the schedule window's model and type at the moment they load.
void Form13::CopyScheduleSelection()
{
    goOn([this] {
        Txt_ID_MODELLO->setText(
            ui::Registry::controlText(QStringLiteral("Form7"), QStringLiteral("ID_MOD")));
    });
    goOn([this] {
        Txt_ID_VELK_TIPO->setText(
            ui::Registry::controlText(QStringLiteral("Form7"), QStringLiteral("ID_VELK")));
    });
}

// Every failure is passed over: an id that cannot be read stands as 0, which lists nothing.
void Form13::LoadAssignments()
{
    CopyScheduleSelection();
    goOn([this] {
        if (Txt_ID_MODELLO->text().isEmpty() && Txt_ID_VELK_TIPO->text().isEmpty()) {
            Adodc5->setRecordSource(kAssignments + QStringLiteral("order by Modello;"));
            return;
        }
        int type = 0;
        int model = 0;
        goOn([&] { type = database::toKey(Txt_ID_VELK_TIPO->text()); });
        goOn([&] { model = database::toKey(Txt_ID_MODELLO->text()); });
        Adodc5->setRecordSource(kAssignments
                + QStringLiteral("WHERE Tbl_Assegna_M.ID_MODELLO = ? AND "
                                 "Tbl_Assegna_M.ID_VELK_TIPO = ? order by Modello;"),
            {model, type});
    });
    // A hidden window's list waits until the window is shown: the main window's timer
    // loads it hidden at every menu entry only to read its minutes flag.
    shownLists->fillWhenShown([this] { fillAssignments(); });
}

void Form13::fillAssignments()
{
    goOn([this] { DataGrid2->setDataSource(Adodc5); });
    goOn([this] { Adodc5->refresh(); });
    goOn([this] { SetupAssignmentGrid(); });
}

// Without both a model and a type chosen in the schedule window the list stays unbound;
// a choice of only one of them is no error.
void Form13::LoadTypeProcedures()
{
    try {
        CopyScheduleSelection();
        if (Txt_ID_MODELLO->text().isEmpty() || Txt_ID_VELK_TIPO->text().isEmpty())
            return;
        const int type = database::toKey(Txt_ID_VELK_TIPO->text());
        const int model = database::toKey(Txt_ID_MODELLO->text());
        ListTypeProcedures(model, type);
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description(), ui::vbOKOnly);
    }
}

// Each column is named: over a nested join the engine would name them by table and field,
// and the list and its handlers find them by field name.
void Form13::ListTypeProcedures(int model, int type)
{
    Adodc1->setRecordSource(
        QStringLiteral(
            "SELECT Tbl_ProcedureM.ID_Procedura AS ID_Procedura, Tbl_Macchina.Macchina AS "
            "Macchina, Tbl_Macchina.Modello AS Modello, Tbl_Velk_Tipo.Velk_Tipo AS Velk_Tipo, "
            "Tbl_ProcedureM.Num AS Num, Tbl_ProcedureM.Titolo AS Titolo, Tbl_ProcedureM.Procedura "
            "AS Procedura, Tbl_ProcedureM.Minuti AS Minuti FROM Tbl_Macchina INNER JOIN "
            "(Tbl_Velk_Tipo INNER JOIN Tbl_ProcedureM ON Tbl_Velk_Tipo.ID_VELK_TIPO = "
            "Tbl_ProcedureM.ID_VELK_TIPO) ON Tbl_Macchina.ID_MODELLO = Tbl_ProcedureM.ID_MODELLO "
            "WHERE Tbl_ProcedureM.ID_MODELLO = ? AND Tbl_ProcedureM.ID_VELK_TIPO = ? Order by Num"),
        {model, type});
    DataGrid1->setDataSource(Adodc1);
    Adodc1->refresh();
    SetupTypeProcedureGrid();
}

void Form13::ListGeneralProcedures(int model)
{
    Adodc6->setRecordSource(
        QStringLiteral("SELECT Tbl_Proc_General.ID_Procedura, Tbl_Macchina.Macchina, "
                       "Tbl_Macchina.Modello, Tbl_Proc_General.Num, Tbl_Proc_General.Titolo, "
                       "Tbl_Proc_General.Procedura, Tbl_Proc_General.ID_MODELLO FROM "
                       "Tbl_Proc_General INNER JOIN Tbl_Macchina ON Tbl_Proc_General.ID_MODELLO "
                       "= Tbl_Macchina.ID_MODELLO Where Tbl_Proc_General.ID_MODELLO = ? ORDER BY "
                       "Tbl_Proc_General.Num;"),
        {model});
    DataGrid3->setDataSource(Adodc6);
    Adodc6->refresh();
    SetupGeneralProcedureGrid();
}

void Form13::SetupAssignmentGrid()
{
    setupColumns(DataGrid2,
        {{QStringLiteral("ID"), 0}, {QStringLiteral("Macchina"), 2300},
            {QStringLiteral("Modello"), 2300}, {QStringLiteral("Manutenzione"), 1800},
            {QStringLiteral("Tot Min"), 700}, {QStringLiteral("ID_MODELLO"), 0},
            {QStringLiteral("ID_VELK_TIPO"), 0}, {QStringLiteral("N° Macch"), 600},
            {QStringLiteral("Ore per Settimana"), 1100}});
    Label2->setCaption(QStringLiteral("N° ") + QString::number(recordCount(Adodc5))
        + QStringLiteral(" Macchine "));
}

// Only the minutes can be typed into the list; the caption names the type of the first
// procedure listed (none when the list is empty).
void Form13::SetupTypeProcedureGrid()
{
    setupColumns(DataGrid1,
        {{QStringLiteral("ID_PROCEDURA"), 0}, {QStringLiteral("Macchina"), 0},
            {QStringLiteral("Modello"), 0}, {QStringLiteral("Manutenzione"), 0},
            {QStringLiteral("Num"), 500}, {QStringLiteral("Titolo"), 3200},
            {QStringLiteral("Procedura"), 0}, {QStringLiteral("Minuti"), 700, false}});
    Frame2->setCaption(QStringLiteral("N° Procedure Manutenzione ")
        + currentText(DataGrid1, QStringLiteral("Manutenzione")) + QLatin1Char(' ')
        + QString::number(recordCount(Adodc1)));
}

void Form13::SetupGeneralProcedureGrid()
{
    setupColumns(DataGrid3,
        {{QStringLiteral("ID_PROCEDURA"), 0}, {QStringLiteral("Macchina"), 0},
            {QStringLiteral("Modello"), 0}, {QStringLiteral("Num"), 500},
            {QStringLiteral("Titolo"), 3100}, {QStringLiteral("Procedura"), 0},
            {QStringLiteral("ID_MODELLO"), 0}});
    Frame1->setCaption(QString::number(recordCount(Adodc6)) + QStringLiteral(" Procedure Generali ")
        + currentText(DataGrid3, QStringLiteral("Modello")));
}

// Resetting the minutes group stops the main window's blinking of it.
void Form13::ClearProcedureFields()
{
    Txt_Titolo->clear();
    Txt_Procedura->setText(QString());
    Txt_Num->clear();
    Txt_Min->setText(QStringLiteral("0"));
    Txt_Control_Min->setText(QStringLiteral("0"));
    ui::setBackColor(Frame10, kWindowColor);
}

// Emptying the pickers runs their change handlers, which find no model and no type.
void Form13::ClearAssignmentFields()
{
    DataCombo2->setText(QString());
    DataCombo3->setText(QString());
    DataCombo4->setText(QString());
    Txt_Tot_Min->clear();
    Txt_Titolo->clear();
    Txt_Procedura->setText(QString());
    Txt_Num->clear();
    Txt_Min->setText(QStringLiteral("0"));
    Txt_Control_Min->setText(QStringLiteral("0"));
}

} // namespace servicing_procedures
