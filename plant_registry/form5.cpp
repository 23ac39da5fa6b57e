/*
 * Runs the machine window: DataGrid1 lists Tbl_Macchina rows, and a row change copies that
 * machine's fields into the edit boxes and combos and its ID_REPARTO into the hidden
 * TxtID_REPARTO. Form_Load first fills the department, maker and state combos from Adodc4, Adodc3
 * and Adodc1, then loads the grid from Adodc2. Three search fields each run a named data
 * environment command with their text and replace the grid's source; clicking one clears the other
 * two. The row's department, remembered by each row change, lets DataCombo3_Change keep that
 * department when another shares its name.
 */
#include "form5.h"

#include <ado/collation.h>
#include <ado/error.h>
#include <app_shell/datehelp.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <database/dataenvironment.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

#include <QEvent>
#include <QLineEdit>
#include <functional>

namespace plant_registry {

namespace {

// Caption Cmd_Edit_Click... no: caption that DataGrid1_Click puts back on Cmd_Edit.
const QString kModifica = QStringLiteral("MODIFICA");

// One grid column's caption, width and lock, applied by position through setupColumns.
struct ColumnSpec
{
    QString caption; // empty: the field's own name
    double width; // 0 hides the column
    bool locked;
};

// Columns are matched by index, so the list must follow the source's field order. Columns past the
// end of the list keep their current settings.
void setupColumns(ui::DataGrid *grid, const QList<ColumnSpec> &columns)
{
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnSpec &c = columns.at(i);
        if (!c.caption.isEmpty())
            grid->setColumnCaption(i, c.caption);
        grid->setColumnWidth(i, c.width);
        // A zero width also hides the column, which keeps ID_MODELLO readable through value()
        // while unseen.
        grid->setColumnVisible(i, c.width > 0);
        grid->setColumnLocked(i, c.locked);
    }
}

// The row choice goes on after a Null, a rejected value or a grid without a row, and shows
// any other error before it ends.
bool goOnAfterRowErrors(const std::function<void()> &step)
{
    try {
        step();
    } catch (const ado::Error &e) {
        const long n = e.number();
        // These three kinds end only the failing step. The caller then goes on with whatever the
        // step left, as if it had finished.
        if (n == ado::err::InvalidUseOfNull || n == ado::err::InvalidPropertyValue
            || n == ado::err::GridNoCurrentRow)
            return true;
        // Any other error is shown, and the caller stops its remaining steps.
        ui::MsgBox(e.text(), ui::vbOKOnly);
        return false;
    }
    return true;
}

} // namespace

Form5::Form5()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("INSERISCI MACCHINE"));
    ui::setFont(this, QStringLiteral("Verdana"), 8);
    move(0, 0, 11280, 7800);

    // Frames first, so the controls they surround are drawn over them.
    Frame4 = new ui::Frame(
        this, QStringLiteral("Frame4"), QStringLiteral("CERCA"), 840, 6240, 10095, 975);
    Frame1 = new ui::Frame(
        this, QStringLiteral("Frame1"), QStringLiteral("Cerca pe Macchina"), 1440, 6420, 2295, 675);
    Frame2 = new ui::Frame(
        this, QStringLiteral("Frame2"), QStringLiteral("Cerca pe Modello"), 4680, 6420, 2295, 675);
    Frame3 = new ui::Frame(
        this, QStringLiteral("Frame3"), QStringLiteral("Cerca pe Stato"), 7920, 6420, 2295, 675);

    Image4 = new ui::PictureBox(this, QStringLiteral("Image4"), 120, 120, 495, 495);
    Label2 = new ui::Label(
        this, QStringLiteral("Label2"), QStringLiteral("Macchina:"), 720, 120, 1185, 255);
    txtMacchina = new ui::TextBox(this, QStringLiteral("txtMacchina"), 1920, 120, 3735, 285);
    Label6 = new ui::Label(
        this, QStringLiteral("Label6"), QStringLiteral("Modello:"), 960, 480, 945, 255);
    Txt_Modello = new ui::TextBox(this, QStringLiteral("Txt_Modello"), 1920, 480, 3735, 285);
    Label5 = new ui::Label(
        this, QStringLiteral("Label5"), QStringLiteral("Costruttore:"), 1080, 960, 1065, 255);
    DataCombo2 = new ui::DataCombo(this, QStringLiteral("DataCombo2"), 2160, 960, 4335, 315);
    Label3 = new ui::Label(this, QStringLiteral("Label3"),
        QStringLiteral("Stato (Es: Attuale/Superata):"), 6120, 120, 2625, 255);
    DataCombo4 = new ui::DataCombo(this, QStringLiteral("DataCombo4"), 8760, 120, 1935, 315);
    Label4 = new ui::Label(
        this, QStringLiteral("Label4"), QStringLiteral("Reparto:"), 5640, 480, 945, 255);
    DataCombo3 = new ui::DataCombo(this, QStringLiteral("DataCombo3"), 6600, 480, 4095, 315);
    Label7 = new ui::Label(this, QStringLiteral("Label7"), QStringLiteral("Anno Fabbricazione:"),
        7680, 960, 1905, 255);
    txtAnno = new ui::TextBox(this, QStringLiteral("txtAnno"), 9600, 960, 1095, 285);

    Cmd_Edit
        = new ui::CommandButton(this, QStringLiteral("Cmd_Edit"), kModifica, 960, 1320, 1455, 495);
    // Editing stays off until a row change enables it.
    Cmd_Edit->setEnabled(false);
    Cmd_Add = new ui::CommandButton(
        this, QStringLiteral("Cmd_Add"), QStringLiteral("INSERISCI"), 2400, 1320, 1455, 495);
    Cmd_Delete = new ui::CommandButton(
        this, QStringLiteral("Cmd_Delete"), QStringLiteral("ELIMINA"), 3840, 1320, 1455, 495);
    Cmd_Vis_All = new ui::CommandButton(this, QStringLiteral("Cmd_Vis_All"),
        QStringLiteral("VISUALIZZA TUTTO"), 5280, 1320, 1455, 495);
    Cmd_Print = new ui::CommandButton(this, QStringLiteral("Cmd_Print"),
        QStringLiteral("PRINT LISTA MACCHINE"), 6720, 1320, 1455, 495);
    Cmd_Vis_Manut = new ui::CommandButton(this, QStringLiteral("Cmd_Vis_Manut"),
        QStringLiteral("MANUTENZIONI GENERALI"), 8160, 1320, 1815, 495);
    // DataGrid1_RowColChange enables this only when the row's model has rows in Tbl_Proc_General.
    Cmd_Vis_Manut->setEnabled(false);
    Cmd_Info = new ui::CommandButton(
        this, QStringLiteral("Cmd_Info"), QStringLiteral("Info"), 9960, 1320, 975, 495);

    Label1
        = new ui::Label(this, QStringLiteral("Label1"), QStringLiteral("0"), 960, 1920, 3375, 255);
    DataGrid1 = new ui::DataGrid(this, QStringLiteral("DataGrid1"), 840, 2160, 10095, 3975);

    // The machine, model and state search fields, drawn inside Frame1, Frame2 and Frame3.
    Text1 = new ui::TextBox(this, QStringLiteral("Text1"), 1560, 6720, 2055, 285);
    Text2 = new ui::TextBox(this, QStringLiteral("Text2"), 4800, 6720, 2055, 285);
    DataCombo1 = new ui::DataCombo(this, QStringLiteral("DataCombo1"), 8040, 6720, 2055, 315);

    Adodc1 = new ui::DataControl(this, QStringLiteral("Adodc1"));
    Adodc2 = new ui::DataControl(this, QStringLiteral("Adodc2"));
    Adodc3 = new ui::DataControl(this, QStringLiteral("Adodc3"));
    Adodc4 = new ui::DataControl(this, QStringLiteral("Adodc4"));

    // Hidden holders of the row's model key, its department key and its grid position.
    txtID_MODELLO = new ui::TextBox(this, QStringLiteral("txtID_MODELLO"), 0, 0, 0, 0);
    TxtID_REPARTO = new ui::TextBox(this, QStringLiteral("TxtID_REPARTO"), 0, 0, 0, 0);
    Txt_Posizione = new ui::TextBox(this, QStringLiteral("Txt_Posizione"), 0, 0, 0, 0);
    for (ui::TextBox *hidden : {txtID_MODELLO, TxtID_REPARTO, Txt_Posizione})
        hidden->setVisible(false);

    for (QWidget *field : std::initializer_list<QWidget *> {
             txtMacchina, Txt_Modello, txtAnno, DataCombo1, DataCombo2, DataCombo3, DataCombo4})
        ui::HighlightOnFocus(field);
    ui::HighlightOnFocus(Text1, true);
    ui::HighlightOnFocus(Text2, true);

    // Typing or choosing in a search field runs that search. Clicking one clears the other two, so
    // only one search is in use at a time.
    connect(Text1, &ui::TextBox::KeyUp, this, [this] { Text1_KeyUp(); });
    connect(Text2, &ui::TextBox::KeyUp, this, [this] { Text2_KeyUp(); });
    connect(DataCombo1, &ui::DataCombo::Change, this, [this] { DataCombo1_Change(); });
    connect(Text1, &ui::TextBox::Click, this, [this] { Text1_Click(); });
    connect(Text2, &ui::TextBox::Click, this, [this] { Text2_Click(); });
    connect(DataCombo1, &ui::DataCombo::Click, this, [this] { DataCombo1_Click(); });
    // A click anywhere on the combo, its text included, is a click of the combo.
    ui::RunOnEvent(
        DataCombo1->lineEdit(), QEvent::MouseButtonRelease, [this] { DataCombo1_Click(); });
    connect(DataGrid1, &ui::DataGrid::RowColChange, this, [this] { DataGrid1_RowColChange(); });
    connect(DataGrid1, &ui::DataGrid::Click, this, [this] { DataGrid1_Click(); });
    connect(DataCombo3, &ui::DataCombo::Change, this, [this] { DataCombo3_Change(); });
    connect(Cmd_Vis_All, &ui::CommandButton::Click, this, [this] { Cmd_Vis_All_Click(); });
    connect(Cmd_Info, &ui::CommandButton::Click, this, [this] { Cmd_Info_Click(); });
    connect(Cmd_Add, &ui::CommandButton::Click, this, [this] { Cmd_Add_Click(); });
    connect(Cmd_Edit, &ui::CommandButton::Click, this, [this] { Cmd_Edit_Click(); });
    connect(Cmd_Delete, &ui::CommandButton::Click, this, [this] { Cmd_Delete_Click(); });
    connect(Cmd_Print, &ui::CommandButton::Click, this, [this] { Cmd_Print_Click(); });
    connect(Cmd_Vis_Manut, &ui::CommandButton::Click, this, [this] { Cmd_Vis_Manut_Click(); });
}

void Form5::Form_Load()
{
    // Centres the window on the screen and keeps its size.
    move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2, width(),
        height());
    // The load step has no trap of its own: an error ends it where it stands.
    try {
        Adodc4->setRecordSource(QStringLiteral("Select * From Tbl_Reparto Order by REPARTO asc"));
        Adodc4->refresh();
        DataCombo3->setRowSource(Adodc4, QStringLiteral("Reparto"));

        // Grouping lists each maker once, in order, for the maker combo.
        Adodc3->setRecordSource(
            QStringLiteral("SELECT Tbl_Macchina.Costruttore From Tbl_Macchina GROUP BY "
                           "Tbl_Macchina.Costruttore ORDER BY Tbl_Macchina.Costruttore;"));
        Adodc3->refresh();
        DataCombo2->setRowSource(Adodc3, QStringLiteral("COSTRUTTORE"));

        // Each distinct state appears once. One source feeds both the state search combo and the
        // edit combo.
        Adodc1->setRecordSource(QStringLiteral(
            "SELECT Tbl_Macchina.Stato From Tbl_Macchina GROUP BY Tbl_Macchina.Stato;"));
        Adodc1->refresh();
        DataCombo1->setRowSource(Adodc1, QStringLiteral("STATO"));
        DataCombo4->setRowSource(Adodc1, QStringLiteral("STATO"));
    } catch (const ado::Error &) {
        // A failed combo fill skips the grid load as well.
        return;
    }
    LoadMachineGrid();
}

void Form5::LoadMachineGrid()
{
    try {
        // The field order here matches the column list below: ID_MODELLO is hidden, and
        // Costruttore is loaded but hidden.
        Adodc2->setRecordSource(QStringLiteral("SELECT ID_MODELLO, Macchina, Modello, "
                                               "Stato,reparto,Costruttore From Tbl_Macchina "
                                               "Order by Macchina"));
        Adodc2->refresh();
        DataGrid1->setDataSource(Adodc2);
        setupColumns(DataGrid1,
            {{QStringLiteral("ID_MODELLO"), 0, false}, {QStringLiteral("MACCHINA"), 2200, true},
                {QStringLiteral("MODELLO"), 3700, true}, {QStringLiteral("STATO"), 1000, true},
                {QStringLiteral("REPARTO"), 1500, true}, {QStringLiteral("COSTRUTTORE"), 0, true}});
        Label1->setCaption(QStringLiteral("Conteggio Macchine: ")
            + QString::number(Adodc2->recordset().recordCount()));
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description(), ui::vbOKOnly);
    }
}

void Form5::ClearMachineFields()
{
    // The remembered department goes first, so the cleared combo no longer matches the previous
    // row's department.
    m_rowDepartmentKey.clear();
    m_rowDepartmentName.clear();
    txtID_MODELLO->clear();
    txtMacchina->clear();
    Txt_Modello->clear();
    TxtID_REPARTO->clear();
    DataCombo4->setText(QString());
    DataCombo3->setText(QString());
    txtAnno->clear();
    DataCombo2->setText(QString());
    Cmd_Vis_Manut->setEnabled(false);
}

// The whole typed text is one parameter of the named search: quotes and blanks are part of
// what is searched, and a search that finds nothing just shows an empty grid.
void Form5::search(const QString &text, const QString &command)
{
    try {
        // The fields are cleared even for empty text, but the grid then keeps its previous source.
        ClearMachineFields();
        if (text.isEmpty())
            return;
        ado::Recordset found = database::DataEnvironment::instance().run(command, text);
        DataGrid1->setDataSource(found);
        // Eight columns are set by position for the command's result. The fifth is hidden, and the
        // seventh keeps its field's own name.
        setupColumns(DataGrid1,
            {{QStringLiteral("ID_MODELLO"), 0, false}, {QStringLiteral("MACCHINA"), 2200, true},
                {QStringLiteral("MODELLO"), 1700, true}, {QStringLiteral("STATO"), 1000, true},
                {QString(), 0, true}, {QStringLiteral("REPARTO"), 2500, true},
                {QString(), 2000, true}, {QStringLiteral("COSTRUTTORE"), 0, true}});
        Label1->setCaption(
            QStringLiteral("Macchine Trovate n° ") + QString::number(found.recordCount()));
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description(), ui::vbOKOnly);
    }
}

void Form5::Text1_KeyUp()
{
    search(Text1->text(), QStringLiteral("Tbl_Macchina"));
}

void Form5::Text2_KeyUp()
{
    search(Text2->text(), QStringLiteral("Tbl_Macchina_Search_Modello"));
}

void Form5::DataCombo1_Change()
{
    search(DataCombo1->text(), QStringLiteral("Tbl_Macchina_Search_Stato"));
}

void Form5::Text1_Click()
{
    DataCombo1->setText(QString());
    Text2->clear();
}

void Form5::Text2_Click()
{
    Text1->clear();
    DataCombo1->setText(QString());
}

void Form5::DataCombo1_Click()
{
    Text1->clear();
    Text2->clear();
}

void Form5::DataGrid1_RowColChange()
{
    ClearMachineFields();
    // Editing is enabled before the row is read, so it stays on even when the reads below stop
    // early.
    Cmd_Edit->setEnabled(true);

    int key = 0;
    // A Null or rejected ID_MODELLO leaves key at 0, and the steps below go on with 0.
    if (!goOnAfterRowErrors(
            [&] { key = database::toKey(DataGrid1->value(QStringLiteral("ID_MODELLO"))); }))
        return;
    m_chosenKey = key;

    if (!goOnAfterRowErrors([&] {
            ado::Recordset procedures = ado::Recordset::query(
                QStringLiteral("Select * from Tbl_Proc_General WHERE ID_MODELLO = ?"), {key});
            // The maintenance button follows whether this model has any general procedure rows.
            Cmd_Vis_Manut->setEnabled(!procedures.eof());
        }))
        return;

    ado::Recordset model;
    if (!goOnAfterRowErrors([&] {
            model = ado::Recordset::query(
                QStringLiteral("SELECT * FROM Tbl_Macchina WHERE ID_MODELLO= ?"), {key});
        }))
        return;
    // With no row for the key, the fields stay as ClearMachineFields left them.
    if (!model.isOpen() || model.eof())
        return;
    // The row's department goes with it before its name reaches the combo, so that the
    // lookup by that name does not take a namesake department in its place.
    if (!goOnAfterRowErrors(
            [&] { rememberRowDepartment(model.field(QStringLiteral("ID_REPARTO")).value()); }))
        return;
    const std::pair<QWidget *, const char *> fields[] = {{txtID_MODELLO, "ID_MODELLO"},
        {txtMacchina, "Macchina"}, {Txt_Modello, "Modello"}, {DataCombo4, "Stato"},
        {DataCombo3, "REPARTO"}, {DataCombo2, "Costruttore"}, {txtAnno, "Anno"}};
    // Each control gets its field's text in turn. One of the three passed-over errors skips only
    // that control, while any other error is shown and stops the rest.
    for (const auto &[control, field] : fields) {
        if (!goOnAfterRowErrors(
                [&] { ui::setTextOf(control, model.field(QString::fromLatin1(field)).text()); }))
            return;
    }
    // Counted from the first row of the whole list, so a reload finds the same row again.
    const int row = DataGrid1->recordset().isOpen() ? DataGrid1->recordset().currentIndex() : -1;
    // A closed recordset or a negative index leaves Txt_Posizione empty.
    Txt_Posizione->setText(row >= 0 ? QString::number(row) : QString());
}

void Form5::DataGrid1_Click()
{
    // A click leaves any edit mode: the caption goes back to MODIFICA, editing is off, and add and
    // delete are on.
    Cmd_Edit->setCaption(kModifica);
    Cmd_Edit->setEnabled(false);
    Cmd_Delete->setEnabled(true);
    Cmd_Add->setEnabled(true);
}

void Form5::rememberRowDepartment(const QVariant &key)
{
    // A Null key leaves both remembered values empty, as ClearMachineFields set them.
    if (key.isNull())
        return;
    const int department = database::toKey(key);
    ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT Reparto FROM Tbl_Reparto WHERE ID_Reparto = ?"), {department});
    // A department deleted since leaves the name alone to find one.
    if (rs.eof())
        return;
    // The key is stored as text, ready to be copied into TxtID_REPARTO unchanged.
    m_rowDepartmentKey = QString::number(department);
    m_rowDepartmentName = rs.field(QStringLiteral("Reparto")).text();
}

// The department's key follows its name at every change, matched whole and ignoring case;
// a name that matches no department leaves no key behind, so no model is saved with the
// key of another department. While the text names the department of the row chosen, that
// department stays: another may bear the same name.
void Form5::DataCombo3_Change()
{
    const QString name = DataCombo3->text();
    // When the row's department has key 7, putting its name back in the combo restores 7 without a
    // query, even if another department shares that name.
    if (!m_rowDepartmentKey.isEmpty() && ado::compareText(name, m_rowDepartmentName) == 0) {
        TxtID_REPARTO->setText(m_rowDepartmentKey);
        return;
    }
    QString key;
    try {
        // A Null or rejected value during the lookup leaves key empty, and the box is cleared
        // below.
        ado::passOver({ado::err::InvalidUseOfNull, ado::err::InvalidPropertyValue}, [&] {
            if (!name.isEmpty()) {
                ado::Recordset rs = ado::Recordset::query(
                    QStringLiteral("SELECT * From Tbl_Reparto Where Reparto= ? ORDER BY Reparto;"),
                    {name});
                // With several rows of that name, the first one in order gives the key.
                if (!rs.eof())
                    key = QString::number(
                        database::toKey(rs.field(QStringLiteral("ID_REPARTO")).value()));
            }
        });
    } catch (const ado::Error &e) {
        // Any other error is shown and leaves TxtID_REPARTO as it was.
        ui::MsgBox(e.text(), ui::vbOKOnly);
        return;
    }
    TxtID_REPARTO->setText(key);
}

void Form5::reloadWindow()
{
    app_shell::ReloadInWorkArea(QString::fromLatin1(Name), false);
}

void Form5::Cmd_Vis_All_Click()
{
    // The changes go to the instance that ui::form returns after the reload, not to this object.
    reloadWindow();
    // Whatever fails after the reload is passed over.
    ado::passOver(ado::err::Any, [] {
        Form5 &shown = ui::form<Form5>();
        shown.DataGrid1->viewport()->update();
        shown.Cmd_Print->setCaption(QStringLiteral("Stampa Tutti le Macchine"));
    });
}

void Form5::Cmd_Info_Click()
{
    app_shell::ShowInfoFile();
}

} // namespace plant_registry
