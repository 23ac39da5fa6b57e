/*
 * Runs the department window: a list of Tbl_Reparto names, the hidden Text1 holding the chosen
 * department's ID_Reparto, and two grids fed by Adodc1 and Adodc2 with that department's machines
 * and units. A click in the list reads the row back by its key, fills the two counts and then both
 * grids. A row change in the machine grid refills the unit grid for that machine and model.
 * Cmd_Edit's caption carries the mode: MODIFICA renames the chosen department, while SALVA, set by
 * Cmd_Add, saves a new one. Each successful add, rename or delete ends in LoadDepartmentList,
 * which rebuilds the list and resets the fields and buttons.
 */
#include "form4.h"
#include "listkeys.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <database/database.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

#include <functional>

namespace plant_registry {

namespace {

// Cmd_Edit's caption in rename mode; Cmd_Edit_Click compares the caption with kSalva to choose
// between the two actions.
const QString kModifica = QStringLiteral("MODIFICA");
// Caption set by Cmd_Add_Click; while Cmd_Edit shows it, a click saves TextREPARTO as a new
// department instead of renaming.
const QString kSalva = QStringLiteral("SALVA");

// The list and its click go on after a missing table and end silently on any other error.
bool goOnAfterMissingTable(const std::function<void()> &step)
{
    // The inner pass swallows a missing table, so the outer one sees the step finish. Any other
    // error escapes the inner pass and is caught by the outer one, whose result tells the caller
    // to stop.
    return ado::passOver(ado::err::Any, [&] { ado::passOver({ado::err::NoSuchTable}, step); });
}

// The first column of a count query, or "0" when it returns no row.
QString countOf(const QString &sql, const QVariantList &params, const QString &field)
{
    ado::Recordset rs = ado::Recordset::query(sql, params);
    // A WHERE that keeps no row leaves GROUP BY with no group at all, not a group counted 0. So a
    // department with 3 machines returns one row holding 3, while one with none returns no row and
    // gets "0" from here.
    return rs.eof() ? QStringLiteral("0") : rs.field(field).text();
}

// Captions, sizes and locks one grid column. The index counts from 0 in the record source's column
// order.
void setColumn(ui::DataGrid *grid, int index, const QString &caption, double width)
{
    grid->setColumnCaption(index, caption);
    grid->setColumnWidth(index, width);
    grid->setColumnLocked(index, true);
}

} // namespace

// Builds every control at a fixed position, binds each grid to its data control and connects each
// control's event to its handler. No table is read here.
Form4::Form4()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("REPARTO MACCHINE"));
    ui::setFont(this, QStringLiteral("MS Sans Serif"), 8);
    move(0, 0, 10900, 7900);

    // Frames first, so the controls they surround are drawn over them.
    Frame1 = new ui::Frame(
        this, QStringLiteral("Frame1"), QStringLiteral("Cerca Reparto"), 840, 6960, 4695, 735);
    Frame2 = new ui::Frame(
        this, QStringLiteral("Frame2"), QStringLiteral("MACCHINE"), 5640, 120, 5055, 3135);
    Frame3 = new ui::Frame(
        this, QStringLiteral("Frame3"), QStringLiteral("MODELLI"), 5640, 3240, 5055, 4455);

    Label1 = new ui::Label(
        this, QStringLiteral("Label1"), QStringLiteral("REPARTI PRESENTI"), 840, 120, 2295, 255);
    Label2
        = new ui::Label(this, QStringLiteral("Label2"), QStringLiteral("0"), 3120, 120, 735, 255);
    List1 = new ui::ListBox(this, QStringLiteral("List1"), 840, 360, 4695, 4320);
    Label7 = new ui::Label(
        this, QStringLiteral("Label7"), QStringLiteral("REPARTO"), 840, 4725, 975, 255);
    TextREPARTO = new ui::TextBox(this, QStringLiteral("TextREPARTO"), 840, 4965, 4695, 315);
    Label3 = new ui::Label(
        this, QStringLiteral("Label3"), QStringLiteral("MACCHINE"), 840, 5295, 975, 255);
    Txt_Num_Macc = new ui::TextBox(this, QStringLiteral("Txt_Num_Macc"), 840, 5535, 2295, 315);
    Label4 = new ui::Label(
        this, QStringLiteral("Label4"), QStringLiteral("MODELLI"), 3240, 5295, 975, 255);
    Txt_Num_Mod = new ui::TextBox(this, QStringLiteral("Txt_Num_Mod"), 3240, 5535, 2295, 315);
    Cmd_Add = new ui::CommandButton(
        this, QStringLiteral("Cmd_Add"), QStringLiteral("INSERISCI"), 840, 5880, 2415, 495);
    Cmd_Edit
        = new ui::CommandButton(this, QStringLiteral("Cmd_Edit"), kModifica, 3240, 5880, 2295, 495);
    // Renaming needs a chosen department, so the button stays off until List1_Click or
    // TextREPARTO_Click enables it.
    Cmd_Edit->setEnabled(false);
    Cmd_Delete = new ui::CommandButton(
        this, QStringLiteral("Cmd_Delete"), QStringLiteral("ELIMINA"), 840, 6360, 2415, 495);
    Command1 = new ui::CommandButton(this, QStringLiteral("Command1"),
        QStringLiteral("VISUALIZZA TUTTO"), 3240, 6360, 2295, 495);
    Txt_Search = new ui::TextBox(this, QStringLiteral("Txt_Search"), 1080, 7200, 4215, 285);
    DataGrid1 = new ui::DataGrid(this, QStringLiteral("DataGrid1"), 5760, 360, 4815, 2775);
    DataGrid2 = new ui::DataGrid(this, QStringLiteral("DataGrid2"), 5760, 3480, 4815, 4095);
    // Hidden holder of the chosen department's ID_Reparto as text. Empty means none is chosen,
    // which Cmd_Edit_Click and Cmd_Delete_Click both check before acting.
    Text1 = new ui::TextBox(this, QStringLiteral("Text1"), 0, 0, 0, 0);
    Text1->setVisible(false);
    Image3 = new ui::PictureBox(this, QStringLiteral("Image3"), 120, 120, 615, 615);
    Adodc1 = new ui::DataControl(this, QStringLiteral("Adodc1"));
    Adodc2 = new ui::DataControl(this, QStringLiteral("Adodc2"));
    // Each grid shows whatever record source its data control is given later: DataGrid1 the
    // machines, DataGrid2 the units.
    DataGrid1->setDataSource(Adodc1);
    DataGrid2->setDataSource(Adodc2);

    ui::HighlightOnFocus(TextREPARTO);
    ui::HighlightOnFocus(Txt_Search);

    // Every handler below is reached only through these connections. They use this window as
    // context, so they end with it.
    connect(List1, &ui::ListBox::Click, this, [this] { List1_Click(); });
    connect(DataGrid1, &ui::DataGrid::RowColChange, this, [this] { DataGrid1_RowColChange(); });
    connect(Cmd_Add, &ui::CommandButton::Click, this, [this] { Cmd_Add_Click(); });
    connect(Cmd_Edit, &ui::CommandButton::Click, this, [this] { Cmd_Edit_Click(); });
    connect(Cmd_Delete, &ui::CommandButton::Click, this, [this] { Cmd_Delete_Click(); });
    connect(Command1, &ui::CommandButton::Click, this, [this] { Command1_Click(); });
    connect(Txt_Search, &ui::TextBox::KeyUp, this, [this] { Txt_Search_KeyUp(); });
    connect(TextREPARTO, &ui::TextBox::Click, this, [this] { TextREPARTO_Click(); });
}

void Form4::Form_Load()
{
    // Only the list is filled; the grids and counts stay empty until a department is clicked.
    LoadDepartmentList();
}

void Form4::LoadDepartmentList()
{
    Txt_Num_Macc->clear();
    List1->clear();
    // After a missing table, count stays 0 and the resets below still run, so the window shows an
    // empty list with 0.
    int count = 0;
    const bool goOn = goOnAfterMissingTable([&] {
        ado::Recordset rs
            = ado::Recordset::query(QStringLiteral("Select * from Tbl_Reparto order by Reparto"));
        for (; !rs.eof(); rs.moveNext()) {
            addDepartmentItem(rs);
            ++count;
        }
    });
    // Any other error leaves Label2, the fields and the buttons as they were, with the list
    // cleared or only partly filled.
    if (!goOn)
        return;
    // An empty table is a list of none: the count and the chosen department go with it.
    Label2->setCaption(QString::number(count));
    TextREPARTO->clear();
    Text1->clear();
    // Putting Cmd_Edit back to MODIFICA and re-enabling add and delete ends any add started by
    // Cmd_Add_Click. With Text1 now cleared, no department counts as chosen.
    Cmd_Delete->setEnabled(true);
    Cmd_Add->setEnabled(true);
    Cmd_Edit->setCaption(kModifica);
}

void Form4::addDepartmentItem(const ado::Recordset &rs)
{
    // The name is the item's shown text, and ID_Reparto is the key that List1_Click reads back
    // with chosenKey.
    addKeyedItem(List1, rs.field(QStringLiteral("Reparto")).text(),
        rs.field(QStringLiteral("ID_Reparto")).value());
}

void Form4::List1_Click()
{
    // The shown name is kept apart from the stored one read below. The message, TextREPARTO and
    // both grids use this shown name.
    const QString name = List1->text();
    const QVariant chosen = chosenKey(List1);
    TextREPARTO->clear();
    Cmd_Edit->setEnabled(true);
    Cmd_Edit->setCaption(kModifica);
    Cmd_Add->setEnabled(true);
    Cmd_Delete->setEnabled(true);

    ado::Recordset rs;
    // The row is looked up by key, so two departments with the same name are not confused here.
    if (!goOnAfterMissingTable([&] {
            rs = ado::Recordset::query(
                QStringLiteral("SELECT * from Tbl_Reparto WHERE ID_Reparto = ?"),
                {database::toKey(chosen)});
        }))
        return;
    // A missing table leaves rs unopened, and the click ends here with no message.
    if (!rs.isOpen())
        return;
    // eof here means that no row carries this key any more.
    if (rs.eof()) {
        ui::MsgBox(QStringLiteral("Non ci sono ") + name + QStringLiteral(" nel DataBase"),
            ui::vbInformation, QStringLiteral("REPARTO NON PRESENTE"));
        return;
    }

    QString stored;
    int key = 0;
    if (!goOnAfterMissingTable([&] {
            stored = rs.field(QStringLiteral("Reparto")).text();
            key = database::toKey(rs.field(QStringLiteral("ID_Reparto")).value());
        }))
        return;
    // Text1 gets the stored key that rename and delete act on. It is set even when the stored name
    // below turns out empty.
    Text1->setText(QString::number(key));
    TextREPARTO->setText(name);
    // A row with an empty name keeps its key in Text1, but TextREPARTO is cleared and no counts or
    // grids are shown.
    if (stored.isEmpty()) {
        TextREPARTO->clear();
        return;
    }

    // The counts go by the department's key, the grids by the name copied into the models.
    // Each keeps its one department before grouping: a condition on a grouped column keeps
    // the same groups in WHERE as in HAVING, without grouping every other department first.
    if (!goOnAfterMissingTable([&] {
            Txt_Num_Macc->setText(countOf(
                QStringLiteral("SELECT Count(Tbl_Macchina.ID_REPARTO) AS ConteggioDiID_REPARTO "
                               "From Tbl_Macchina WHERE (((Tbl_Macchina.ID_REPARTO)=?)) "
                               "GROUP BY Tbl_Macchina.ID_REPARTO;"),
                {key}, QStringLiteral("ConteggioDiID_REPARTO")));
        }))
        return;
    if (!goOnAfterMissingTable([&] {
            // The inner join counts one row per Tbl_Numerazione entry of each machine's model. A
            // model with 4 numbered units adds 4, and a model with none adds nothing.
            Txt_Num_Mod->setText(countOf(
                QStringLiteral("SELECT Count(Tbl_Macchina.Macchina) AS ConteggioDiMacchina, "
                               "Tbl_Macchina.ID_REPARTO FROM Tbl_Numerazione INNER JOIN "
                               "Tbl_Macchina ON Tbl_Numerazione.ID_MODELLO = "
                               "Tbl_Macchina.ID_MODELLO WHERE (((Tbl_Macchina.ID_REPARTO)=?)) "
                               "GROUP BY Tbl_Macchina.ID_REPARTO;"),
                {key}, QStringLiteral("ConteggioDiMacchina")));
        }))
        return;
    // Units come first, then machines. Both filter on the name shown in the list, not on the key.
    ShowDepartmentUnits(name);
    ShowDepartmentMachines(name);
}

void Form4::SetupUnitGrid()
{
    // Columns are set by position, so the unit source must keep Modello then Numerazione first.
    // This runs after each refill of Adodc2 in ShowDepartmentUnits and DataGrid1_RowColChange.
    setColumn(DataGrid2, 0, QStringLiteral("Modello"), 3000);
    setColumn(DataGrid2, 1, QStringLiteral("Numeraz"), 700);
    Frame3->setCaption(
        QStringLiteral("Conteggio Modelli: ") + QString::number(Adodc2->recordset().recordCount()));
}

// The grids go on, step by step, past a source that cannot be read and past columns that
// a grid without a source does not have.
void Form4::ShowDepartmentUnits(const QString &department)
{
    // A failed statement is passed over, and the column setup below still runs.
    ado::passOver(ado::err::StatementFailed, [&] {
        // Units sort by model, then by the numeric value of Numerazione through val, so "10"
        // follows "9" rather than "1".
        Adodc2->setRecordSource(
            QStringLiteral("SELECT Tbl_Macchina.Modello, Tbl_Numerazione.Numerazione FROM "
                           "Tbl_Numerazione INNER JOIN Tbl_Macchina ON Tbl_Numerazione.ID_MODELLO "
                           "= Tbl_Macchina.ID_MODELLO WHERE (((Tbl_Macchina.REPARTO)=?))"
                           "Order by Modello, val( Tbl_Numerazione.Numerazione);"),
            {department});
        Adodc2->refresh();
    });
    ado::passOver(
        {ado::err::SubscriptOutOfRange, ado::err::NotSupported}, [&] { SetupUnitGrid(); });
}

void Form4::ShowDepartmentMachines(const QString &department)
{
    ado::passOver(ado::err::StatementFailed, [&] {
        // The first 30 characters of a model name group as the names themselves compare.
        // The department is kept before grouping: its name compares as it would in HAVING,
        // so the same groups come back without every other department grouped first.
        Adodc1->setRecordSource(
            QStringLiteral(
                "SELECT Tbl_Macchina.Macchina, substr(Tbl_Macchina.Modello,1,30) COLLATE "
                "VELKORA_CI "
                "AS Modello, Count(Tbl_Macchina.Modello) AS ConteggioDiModello FROM "
                "Tbl_Numerazione INNER JOIN Tbl_Macchina ON Tbl_Numerazione.ID_MODELLO = "
                "Tbl_Macchina.ID_MODELLO WHERE (((Tbl_Macchina.REPARTO)=?)) "
                "GROUP BY Tbl_Macchina.Macchina, "
                "substr(Tbl_Macchina.Modello,1,30) COLLATE VELKORA_CI, Tbl_Macchina.REPARTO;"),
            {department});
        Adodc1->refresh();
    });
    ado::passOver({ado::err::SubscriptOutOfRange, ado::err::NotSupported}, [&] {
        // The three columns are set by position: Macchina, the model prefix, and the unit count.
        setColumn(DataGrid1, 0, QStringLiteral("Macchina"), 2000);
        setColumn(DataGrid1, 1, QStringLiteral("Modello"), 2000);
        setColumn(DataGrid1, 2, QStringLiteral("N°"), 600);
        Frame2->setCaption(QStringLiteral("Conteggio Macchine: ")
            + QString::number(Adodc1->recordset().recordCount()));
    });
}

void Form4::DataGrid1_RowColChange()
{
    QString machine;
    QString model;
    // A grid with no current row leaves machine and model empty, and the unit query below then
    // runs with two empty parameters.
    ado::passOver({ado::err::GridNoCurrentRow, ado::err::SubscriptOutOfRange}, [&] {
        machine = DataGrid1->text(QStringLiteral("Macchina"));
        model = DataGrid1->text(QStringLiteral("Modello"));
    });
    ado::passOver(ado::err::StatementFailed, [&] {
        // Units of every model of that kind whose name starts with the same 30 characters,
        // whatever its department.
        Adodc2->setRecordSource(
            QStringLiteral("SELECT Tbl_Macchina.Modello, Tbl_Numerazione.Numerazione FROM "
                           "Tbl_Numerazione INNER JOIN Tbl_Macchina ON Tbl_Numerazione.ID_MODELLO "
                           "= Tbl_Macchina.ID_MODELLO WHERE (((Tbl_Macchina.Macchina)=?) AND "
                           "(substr(Tbl_Macchina.Modello,1,30) COLLATE VELKORA_CI=?))"
                           "ORDER BY VAL(Tbl_Numerazione.Numerazione);"),
            {machine, model});
        Adodc2->refresh();
    });
    ado::passOver(
        {ado::err::SubscriptOutOfRange, ado::err::NotSupported}, [&] { SetupUnitGrid(); });
}

void Form4::Cmd_Add_Click()
{
    // Switches to add mode: Cmd_Edit shows SALVA, while add and delete stay off until a save, a
    // reload or a list click turns them back on. Cmd_Edit is not enabled here; clicking
    // TextREPARTO enables it.
    Cmd_Edit->setCaption(kSalva);
    Cmd_Delete->setEnabled(false);
    Cmd_Add->setEnabled(false);
    TextREPARTO->clear();
    Txt_Search->clear();
    Txt_Num_Macc->clear();
    // Clearing Text1 keeps the key of the last chosen department out of add mode.
    Text1->clear();
}

void Form4::TextREPARTO_Click()
{
    Cmd_Edit->setEnabled(true);
}

void Form4::Cmd_Edit_Click()
{
    const QString typed = TextREPARTO->text();
    // An empty name stops both the save and the rename.
    if (typed.isEmpty()) {
        ui::MsgBox(QStringLiteral("Non sono stati compilati tutti i dati richiesti"),
            ui::vbCritical, QStringLiteral("MANCANZA DATI"));
        return;
    }
    // The caption alone picks the action, so a caption left at SALVA saves even after a department
    // was clicked.
    if (Cmd_Edit->caption() == kSalva) {
        saveNewDepartment(typed);
        return;
    }
    // A rename with no department chosen would act on a key left behind.
    if (Text1->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Non è stato selezionato nessun dato!"), ui::vbExclamation,
            QStringLiteral("NESSUN Reparto SELEZIONATO"));
        return;
    }
    renameDepartment(typed);
}

void Form4::saveNewDepartment(const QString &name)
{
    // A name contained in an existing one is refused; a failed test counts as none found.
    bool similar = false;
    // The pattern wraps the name in % on both sides. If "Montaggio" exists, typing "Mont" is
    // refused, and so is a name equal to an existing one.
    ado::passOver(ado::err::StatementFailed, [&] {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT Reparto FROM Tbl_Reparto WHERE Reparto like '%' || ? || '%' "
                           "GROUP BY Reparto;"),
            {name});
        similar = !rs.eof();
    });
    if (similar) {
        ui::MsgBox(QStringLiteral("Un Reparto simile a questo, è gia presente !!!"),
            ui::vbExclamation, QStringLiteral("REPARTO GIA ESISTENTE"));
        return;
    }
    try {
        // Opened for adding only: the new row needs none of the others.
        ado::Recordset rs
            = ado::Recordset::query(QStringLiteral("Select * from Tbl_Reparto WHERE 0"));
        // The new row gets only Reparto set before updateBatch writes it.
        rs.addNew();
        rs.field(QStringLiteral("Reparto")) = name;
        rs.updateBatch();
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbExclamation);
        return;
    }
    // Rename mode comes back only after a successful write. On failure the window stays in add
    // mode with SALVA.
    Cmd_Edit->setCaption(kModifica);
    Cmd_Delete->setEnabled(true);
    Cmd_Add->setEnabled(true);
    LoadDepartmentList();
}

void Form4::renameDepartment(const QString &newName)
{
    // The old name is the chosen department's as stored: a search empties the list's
    // choice but keeps the key.
    QString oldName;
    try {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT Reparto FROM Tbl_Reparto WHERE ID_Reparto = ?"),
            {database::toKey(Text1->text())});
        oldName = rs.field(QStringLiteral("Reparto")).text();
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbExclamation);
        return;
    }
    // When the name is retyped unchanged, the user is still asked, with the plainer question.
    const QString question = oldName != newName
        ? QStringLiteral("Il Reparto [") + oldName
            + QStringLiteral("] Sta per essere modificato con [") + newName
            + QStringLiteral("] Vuoi Procedere??")
        : QStringLiteral("Stai per modificare i dati del Reparto [") + oldName
            + QStringLiteral("] Vuoi Procedere??");
    // Anything but Yes leaves both tables unchanged.
    if (ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion,
            QStringLiteral("Modifica Reparto **") + oldName + QStringLiteral("**"))
        != ui::vbYes)
        return;

    try {
        const int key = database::toKey(Text1->text());
        // The department and the name copied into its models change together or not at all.
        ado::Transaction transaction;
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Reparto where ID_Reparto =?"), {key});
        rs.field(QStringLiteral("Reparto")) = newName;
        rs.updateBatch();
        // Machines are matched by ID_REPARTO, so their REPARTO copy follows the rename. The grids,
        // which filter by name, then find them under the new name.
        ado::Connection().execute(
            QStringLiteral("UPDATE Tbl_Macchina SET REPARTO = ? WHERE Tbl_Macchina.ID_REPARTO = ?"),
            {newName, key});
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbExclamation);
        return;
    }
    // Reached only after both writes succeed; a failure shows its text and leaves the list as it
    // was.
    LoadDepartmentList();
}

void Form4::Cmd_Delete_Click()
{
    if (Text1->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Non è stato selezionato nessun dato!"), ui::vbExclamation,
            QStringLiteral("NESSUN Reparto SELEZIONATO"));
        return;
    }
    // The title uses TextREPARTO, while the delete acts on the key in Text1.
    if (ui::MsgBox(QStringLiteral("Vuoi Veramente eliminare il Reparto selezionato?"),
            ui::vbYesNo + ui::vbQuestion,
            QStringLiteral("Eliminazione Reparto **") + TextREPARTO->text() + QStringLiteral("**"))
        != ui::vbYes)
        return;
    try {
        // The department's models keep its key and name.
        ado::Connection().execute(QStringLiteral("DELETE from Tbl_Reparto WHERE ID_Reparto  = ?"),
            {database::toKey(Text1->text())});
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbExclamation);
        return;
    }
    // The reload also clears Text1, so a second click of delete asks for a new choice.
    LoadDepartmentList();
}

void Form4::Command1_Click()
{
    // Shows every department again after a search and leaves add mode.
    LoadDepartmentList();
    Cmd_Edit->setCaption(kModifica);
    Cmd_Delete->setEnabled(true);
    Cmd_Add->setEnabled(true);
}

void Form4::Txt_Search_KeyUp()
{
    // This runs on every key release, so each keystroke queries the table again. An empty box
    // leaves the list as it stands.
    const QString typed = Txt_Search->text();
    if (typed.isEmpty())
        return;
    // The first word begins the name; every further word stands anywhere in it.
    const QStringList words = typed.split(QLatin1Char(' '));
    QString sql = QStringLiteral("Select * from Tbl_Reparto WHERE Reparto like ? || '%'");
    QVariantList params {words.first()};
    for (qsizetype i = 1; i < words.size(); ++i) {
        sql += QStringLiteral(" and Reparto like '%' || ? || '%'");
        params << words.at(i);
    }
    sql += QStringLiteral(" ORDER by Reparto");

    try {
        ado::Recordset rs = ado::Recordset::query(sql, params);
        // The list is cleared only once the query has succeeded; a failed query leaves the list as
        // it was.
        List1->clear();
        // No match empties the list and shows 0, but Text1 keeps any chosen key.
        if (rs.eof()) {
            Label2->setCaption(QStringLiteral("0"));
            ui::MsgBox(QStringLiteral("Non è stata trovata nessun Reparto con le seguenti parole "
                                      "chiave < ")
                    + typed + QStringLiteral(" > !!!"),
                ui::vbExclamation, QStringLiteral("REPARTO NON TROVATO !!"));
            return;
        }
        int count = 0;
        for (; !rs.eof(); rs.moveNext()) {
            addDepartmentItem(rs);
            ++count;
        }
        Label2->setCaption(QString::number(count));
    } catch (const ado::Error &e) {
        // NoCurrentRow gets its own message and clears the search box. Any other error shows its
        // text and keeps what was typed.
        if (e.number() == ado::err::NoCurrentRow) {
            ui::MsgBox(
                QStringLiteral("Nessuna Reparto contenente [ ") + typed + QStringLiteral(" ]"),
                ui::vbCritical, QStringLiteral("REPARTO NON TROVATO!!"));
            Txt_Search->clear();
            return;
        }
        ui::MsgBox(e.text(), ui::vbOKOnly);
    }
}

} // namespace plant_registry
