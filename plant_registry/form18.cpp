/*
 * Runs the servicing staff window: it builds the controls, binds the grid to Tbl_Operatore through
 * Adodc2, filters the grid by name or qualification prefix, and fills the detail side for the row
 * chosen. A row change clears the details, reads the member by key, puts the stored dates in the
 * pickers, finds the member's most recent job in Tbl_Velkora and works out age and years of
 * service. The hidden TxtID_OPERATORE and Txt_Posizione boxes carry the chosen key to the saving
 * code, which reloads the window and selects that member again. Form_Load must run before the grid
 * shows anything.
 */
#include "form18.h"

#include "datareport2.h"

#include <ado/error.h>
#include <ado/recordset.h>
#include <ado/values.h>
#include <app_shell/datehelp.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

#include <QLineEdit>

namespace plant_registry {

namespace {

// Runs a step of the row load, going on past a Null value (94), a value a control
// rejects (380) and a grid without a current row (6160).
template<typename Step>
void passOver(Step step)
{
    // Only ado::Error is looked at; any other exception passes straight through.
    try {
        step();
    } catch (const ado::Error &e) {
        // Any other error number is rethrown, so the caller's own catch shows it and the rest of
        // that caller's work stops.
        switch (e.number()) {
        case ado::err::InvalidUseOfNull:
        case ado::err::InvalidPropertyValue:
        case ado::err::GridNoCurrentRow:
            return;
        default:
            throw;
        }
    }
}

// A stored date counts only when it is a whole date without a time: its text is
// dd/MM/yyyy. Empty values and the 0 of "has not left" are none.
std::optional<QDate> fullDate(const ado::Field &field)
{
    // The value "0" has length 1 and a stored date with a time such as "12/03/2019 08:30:00" is
    // longer than 10, so both give no date; only "12/03/2019" is parsed.
    const QString text = field.text();
    if (text.size() != 10)
        return std::nullopt;
    return ado::parseDate(text);
}

// Whole calendar years between two dates: whether the day has come this year plays no
// part.
QString yearsBetween(const QDate &from, const QDate &to)
{
    // From 15/12/1990 to 10/01/2024 this gives 34, though the birthday of 2024 has not come yet.
    return QString::number(to.year() - from.year());
}

} // namespace

// Builds every control at a fixed position and connects the handlers; no data is read until
// Form_Load.
Form18::Form18()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("MANUTENTORI"));
    move(0, 0, 12600, 7100);
    ui::setFont(this, QStringLiteral("Verdana"), 8.25);

    // Adodc2 is the grid's data source, and its recordset is also what selectMember searches after
    // a reload.
    Adodc2 = new ui::DataControl(this, QStringLiteral("Adodc2"));

    Label1
        = new ui::Label(this, QStringLiteral("Label1"), QStringLiteral("0"), 240, 120, 4000, 255);
    DataGrid1 = new ui::DataGrid(this, QStringLiteral("DataGrid1"), 240, 420, 6615, 4455);

    Frame4 = new ui::Frame(
        this, QStringLiteral("Frame4"), QStringLiteral("CERCA OPERATORE"), 240, 4995, 6615, 1335);
    Frame1 = new ui::Frame(
        this, QStringLiteral("Frame1"), QStringLiteral("Cerca pe Operatore"), 360, 5235, 3135, 915);
    Frame2 = new ui::Frame(this, QStringLiteral("Frame2"), QStringLiteral("Cerca per Qualifica"),
        3600, 5235, 3135, 915);
    Text1 = new ui::TextBox(this, QStringLiteral("Text1"), 480, 5535, 2895, 375);
    Text2 = new ui::TextBox(this, QStringLiteral("Text2"), 3720, 5535, 2895, 375);

    // Both key boxes are hidden and only filled by code: a row change writes the member's key into
    // both.
    TxtID_OPERATORE = new ui::TextBox(this, QStringLiteral("TxtID_OPERATORE"), 240, 6450, 600, 285);
    Txt_Posizione = new ui::TextBox(this, QStringLiteral("Txt_Posizione"), 960, 6450, 600, 285);
    TxtID_OPERATORE->setVisible(false);
    Txt_Posizione->setVisible(false);

    const double labelLeft = 7080;
    const double labelWidth = 1900;
    const double fieldLeft = 9060;
    // Each label sits 30 lower than the box that shares its top, at column 7080, with its box at
    // column 9060.
    auto label = [&](const char *name, const char *caption, double top) {
        return new ui::Label(this, QString::fromLatin1(name), QString::fromUtf8(caption), labelLeft,
            top + 30, labelWidth, 255);
    };

    Label2 = label("Label2", "Operatore:", 420);
    txtOperatore = new ui::TextBox(this, QStringLiteral("txtOperatore"), fieldLeft, 420, 3300, 315);
    Label6 = label("Label6", "Qualifica:", 840);
    Txt_Qualifica
        = new ui::TextBox(this, QStringLiteral("Txt_Qualifica"), fieldLeft, 840, 3300, 315);
    Label3 = label("Label3", "Tipo Operatore:", 1260);
    // Interno is the default choice; ClearStaffFields restores it and a stored Tipo replaces it on
    // a row change.
    Combo1 = new ui::ComboBox(this, QStringLiteral("Combo1"), fieldLeft, 1260, 1800, 315);
    Combo1->addItem(QStringLiteral("Interno"));
    Combo1->addItem(QStringLiteral("Esterno"));
    Combo1->setText(QStringLiteral("Interno"));

    Label8 = label("Label8", "Data di Nascita:", 1680);
    DTPicker2 = new ui::DatePicker(this, QStringLiteral("DTPicker2"), fieldLeft, 1680, 1500, 315);
    Label4 = new ui::Label(
        this, QStringLiteral("Label4"), QStringLiteral("Età:"), 10700, 1710, 600, 255);
    Txt_Eta = new ui::TextBox(this, QStringLiteral("Txt_Eta"), 11340, 1680, 1020, 315);
    // Age and length of service are read-only: only a row change fills them.
    Txt_Eta->setEnabled(false);

    Label7 = label("Label7", "Data Inizio Rapporto:", 2100);
    DTPicker1 = new ui::DatePicker(this, QStringLiteral("DTPicker1"), fieldLeft, 2100, 1500, 315);
    Label12 = label("Label12", "Data Fine Rapporto:", 2520);
    DTPicker4 = new ui::DatePicker(this, QStringLiteral("DTPicker4"), fieldLeft, 2520, 1500, 315);
    Cmd_Dimissioni = new ui::CommandButton(this, QStringLiteral("Cmd_Dimissioni"),
        QStringLiteral("Dimissioni"), 10700, 2490, 1660, 375);
    Txt_Durata = label("Txt_Durata", "Durata Rapporto:", 2940);
    Txt_Rapporto
        = new ui::TextBox(this, QStringLiteral("Txt_Rapporto"), fieldLeft, 2940, 1500, 315);
    Txt_Rapporto->setEnabled(false);

    Frame3 = new ui::Frame(this, QStringLiteral("Frame3"), QStringLiteral("Ultimo Lavoro Eseguito"),
        labelLeft, 3390, 5280, 1905);
    // The frame holds the last job's labels; their boxes lie on the window over it.
    const ui::TwipRect frame = ui::geometry(Frame3);
    // The labels are children of Frame3, so the frame's position is taken off: with Frame3 at
    // 7080, 3390, Label5 ends up at 120 across and 300 down inside it.
    auto jobLabel = [&](const char *name, const char *caption, double top) {
        return new ui::Label(Frame3, QString::fromLatin1(name), QString::fromLatin1(caption),
            7200 - frame.left, top + 30 - frame.top, 1500, 255);
    };
    Label5 = jobLabel("Label5", "In Data:", 3660);
    DTPicker3 = new ui::DatePicker(this, QStringLiteral("DTPicker3"), 8760, 3660, 1500, 315);
    // The last-job date stays hidden until a row with a whole date for its most recent job shows
    // it.
    DTPicker3->setVisible(false);
    Label9 = jobLabel("Label9", "Macchina:", 4080);
    Txt_Modello = new ui::TextBox(this, QStringLiteral("Txt_Modello"), 8760, 4080, 3480, 315);
    Label11 = jobLabel("Label11", "Numero:", 4500);
    Txt_Numero = new ui::TextBox(this, QStringLiteral("Txt_Numero"), 8760, 4500, 1500, 315);
    Label10 = jobLabel("Label10", "Manutenzione:", 4920);
    Txt_Manutenzione
        = new ui::TextBox(this, QStringLiteral("Txt_Manutenzione"), 8760, 4920, 3480, 315);

    Cmd_Add = new ui::CommandButton(
        this, QStringLiteral("Cmd_Add"), QStringLiteral("INSERISCI"), 7080, 5460, 1700, 495);
    Cmd_Edit = new ui::CommandButton(
        this, QStringLiteral("Cmd_Edit"), QStringLiteral("MODIFICA"), 8870, 5460, 1700, 495);
    // Stays disabled until a row change enables it or Cmd_Add turns it into the save button.
    Cmd_Edit->setEnabled(false);
    Cmd_Delete = new ui::CommandButton(
        this, QStringLiteral("Cmd_Delete"), QStringLiteral("ELIMINA"), 10660, 5460, 1700, 495);
    Cmd_Vis_All = new ui::CommandButton(this, QStringLiteral("Cmd_Vis_All"),
        QStringLiteral("VISUALIZZA TUTTO"), 7080, 6060, 1940, 495);
    Cmd_Info = new ui::CommandButton(
        this, QStringLiteral("Cmd_Info"), QStringLiteral("Info"), 9100, 6060, 1100, 495);
    Cmd_Print = new ui::CommandButton(this, QStringLiteral("Cmd_Print"),
        QStringLiteral("Print Lista Operatori"), 10280, 6060, 2080, 495);

    Image1 = new ui::PictureBox(this, QStringLiteral("Image1"), 1680, 6420, 480, 480, true);

    connect(DataGrid1, &ui::DataGrid::RowColChange, this, &Form18::DataGrid1_RowColChange);
    connect(DataGrid1, &ui::DataGrid::Click, this, &Form18::DataGrid1_Click);
    connect(Text1, &ui::TextBox::KeyUp, this, &Form18::Text1_KeyUp);
    connect(Text2, &ui::TextBox::KeyUp, this, &Form18::Text2_KeyUp);
    connect(Text1, &ui::TextBox::Click, this, &Form18::Text1_Click);
    connect(Text2, &ui::TextBox::Click, this, &Form18::Text2_Click);
    connect(Cmd_Add, &QPushButton::clicked, this, &Form18::Cmd_Add_Click);
    connect(Cmd_Edit, &QPushButton::clicked, this, &Form18::Cmd_Edit_Click);
    connect(Cmd_Delete, &QPushButton::clicked, this, &Form18::Cmd_Delete_Click);
    connect(Cmd_Dimissioni, &QPushButton::clicked, this, &Form18::Cmd_Dimissioni_Click);
    connect(Cmd_Vis_All, &QPushButton::clicked, this, &Form18::Cmd_Vis_All_Click);
    connect(Cmd_Info, &QPushButton::clicked, this, &Form18::Cmd_Info_Click);
    connect(Cmd_Print, &QPushButton::clicked, this, &Form18::Cmd_Print_Click);

    // The search boxes are emptied when the focus leaves them; the list stays filtered.
    ui::HighlightOnFocus(Text1, true);
    ui::HighlightOnFocus(Text2, true);
    ui::HighlightOnFocus(txtOperatore);
    ui::HighlightOnFocus(Txt_Qualifica);
    ui::HighlightOnFocus(Combo1);
}

void Form18::setPickerDate(ui::DatePicker *picker, const QDate &date)
{
    // An out-of-range or invalid date raises 380 instead of reaching the picker, so under passOver
    // the picker keeps the value it had.
    if (!date.isValid() || date < picker->minimumDate() || date > picker->maximumDate())
        throw ado::Error(
            ado::err::InvalidPropertyValue, QStringLiteral("Valore della proprietà non valido."));
    picker->setValue(date);
}

QDate Form18::pickerDate(const ui::DatePicker *picker)
{
    // What the picker shows is what is saved: a typed text it cannot read is refused.
    const auto date = ado::parseDate(picker->text());
    // Both the text parse and the picker's own input check must pass; either failing gives 380.
    if (!date || !picker->hasAcceptableInput())
        throw ado::Error(
            ado::err::InvalidPropertyValue, QStringLiteral("Valore della proprietà non valido."));
    return *date;
}

void Form18::Form_Load()
{
    const QDate today = ado::clock::today();
    DTPicker1->setValue(today);
    DTPicker2->setValue(today);
    // The end date picker starts at today but hidden, and a hidden end date means the member has
    // not left.
    DTPicker4->setValue(today);
    DTPicker4->setVisible(false);
    LoadStaffGrid();
}

void Form18::LoadStaffGrid()
{
    try {
        // Every member, ordered by name; SetupStaffGrid must follow each change of the source
        // because it rebinds, refreshes and recounts.
        Adodc2->setRecordSource(QStringLiteral("SELECT * FROM Tbl_Operatore ORDER BY Operatore"));
        SetupStaffGrid();
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description());
    }
}

void Form18::SetupStaffGrid()
{
    DataGrid1->setDataSource(Adodc2);
    Adodc2->refresh();
    // A zero width also hides the column, so columns 0, 4 and 6 are hidden and 1, 2, 3 and 5 are
    // shown; every column is locked, so the grid cannot be edited.
    const double widths[] = {0, 1800, 1800, 1100, 0, 1150, 0};
    for (int i = 0; i < 7; ++i) {
        DataGrid1->setColumnWidth(i, widths[i]);
        DataGrid1->setColumnVisible(i, widths[i] > 0);
        DataGrid1->setColumnLocked(i, true);
    }
    DataGrid1->setColumnCaption(0, QStringLiteral("ID_OPERATORE"));
    DataGrid1->setColumnCaption(1, QStringLiteral("Operatore"));
    DataGrid1->setColumnCaption(2, QStringLiteral("Qualifica"));
    DataGrid1->setColumnCaption(3, QStringLiteral("Nascita"));
    DataGrid1->setColumnCaption(5, QStringLiteral("Assunzione"));
    // The count line begins with the digit zero.
    Label1->setCaption(QStringLiteral("0peratori Presenti: ")
        + QString::number(Adodc2->recordset().recordCount()));
}

// Puts the details back to the state of a new member: no key, Interno, birth and start dates at
// today, and the end and last-job pickers hidden.
void Form18::ClearStaffFields()
{
    TxtID_OPERATORE->clear();
    txtOperatore->clear();
    Txt_Qualifica->clear();
    Combo1->setText(QStringLiteral("Interno"));
    const QDate today = ado::clock::today();
    // A date the picker refuses raises 380 here and skips the clearing that follows, which is why
    // the callers run this through passOver.
    setPickerDate(DTPicker1, today);
    setPickerDate(DTPicker2, today);
    Txt_Eta->clear();
    Txt_Rapporto->clear();
    DTPicker4->setVisible(false);
    DTPicker3->setVisible(false);
    Txt_Manutenzione->clear();
    Txt_Modello->clear();
    Txt_Numero->clear();
}

// Typing "Ro" in Text1 gives Operatore LIKE 'Ro%'. The typed text goes only into the bound
// parameter; field is a column name from the two callers.
void Form18::searchStaff(const QString &field, const QString &text)
{
    try {
        passOver([this] { ClearStaffFields(); });
        // An emptied box clears the details but keeps the grid on the last filter; Cmd_Vis_All
        // brings back every member.
        if (text.isEmpty())
            return;
        // The whole text is one prefix of the field.
        Adodc2->setRecordSource(QStringLiteral("SELECT * FROM Tbl_Operatore WHERE ") + field
                + QStringLiteral(" LIKE ? ORDER BY Operatore"),
            {text + QStringLiteral("%")});
        SetupStaffGrid();
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text());
    }
}

void Form18::Text1_KeyUp(int)
{
    searchStaff(QStringLiteral("Operatore"), Text1->text());
}

void Form18::Text2_KeyUp(int)
{
    searchStaff(QStringLiteral("Qualifica"), Text2->text());
}

void Form18::Text1_Click()
{
    // Clicking one search box empties the other, so only one filter is typed at a time.
    Text2->clear();
}

void Form18::Text2_Click()
{
    Text1->clear();
}

void Form18::DataGrid1_RowColChange()
{
    try {
        passOver([this] { ClearStaffFields(); });
        // Enabled even when the row turns out to have no key and the details stay empty.
        Cmd_Edit->setEnabled(true);

        QVariant keyValue;
        passOver([&] { keyValue = DataGrid1->value(QStringLiteral("ID_OPERATORE")); });
        // A row without a key, or a grid without a current row, leaves the details cleared.
        if (keyValue.isNull())
            return;
        const int key = database::toKey(keyValue);
        TxtID_OPERATORE->setText(QString::number(key));
        // The member of this row choice is the one a save selects again.
        Txt_Posizione->setText(QString::number(key));

        const ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Operatore WHERE ID_OPERATORE = ?"), {key});
        if (rs.eof())
            return;

        const QString name = rs.field(QStringLiteral("Operatore")).text();
        // A name or qualification of a single character is not shown: the box stays empty after
        // the clear.
        if (name.size() > 1)
            txtOperatore->setText(name);
        const QString qualification = rs.field(QStringLiteral("Qualifica")).text();
        if (qualification.size() > 1)
            Txt_Qualifica->setText(qualification);

        // A stored date the picker refuses leaves the picker at today, yet the age below is still
        // worked out from the stored date.
        const std::optional<QDate> birth = fullDate(rs.field(QStringLiteral("Data_Nascita")));
        if (birth)
            passOver([&] { setPickerDate(DTPicker2, *birth); });
        const std::optional<QDate> start = fullDate(rs.field(QStringLiteral("Inizio_Rapp")));
        if (start)
            passOver([&] { setPickerDate(DTPicker1, *start); });
        const std::optional<QDate> end = fullDate(rs.field(QStringLiteral("Fine_Rapp")));
        // Without a whole end date the picker stays hidden from the clear, so a save writes 0 for
        // it.
        if (end) {
            DTPicker4->setVisible(true);
            passOver([&] { setPickerDate(DTPicker4, *end); });
        }
        const ado::Field kind = rs.field(QStringLiteral("Tipo"));
        if (!kind.isNull())
            Combo1->setText(kind.text());

        // Sorted newest first, so only the first row, the member's most recent job, is read.
        const ado::Recordset job = ado::Recordset::query(
            QStringLiteral("SELECT Tbl_Operatore.ID_OPERATORE, Tbl_Velkora.Ultima, "
                           "Tbl_Velkora.Manutenzione_Tipo, Tbl_Velkora.Modello, "
                           "Tbl_Velkora.Numerazione FROM Tbl_Velkora INNER JOIN Tbl_Operatore "
                           "ON Tbl_Velkora.ID_OPERATORE = Tbl_Operatore.ID_OPERATORE "
                           "WHERE Tbl_Operatore.ID_OPERATORE = ? ORDER BY Ultima DESC"),
            {key});
        if (job.eof()) {
            Txt_Manutenzione->clear();
            Txt_Modello->clear();
            Txt_Numero->clear();
        } else {
            if (const auto last = fullDate(job.field(QStringLiteral("Ultima")))) {
                DTPicker3->setVisible(true);
                passOver([&] { setPickerDate(DTPicker3, *last); });
            }
            Txt_Manutenzione->setText(job.field(QStringLiteral("Manutenzione_Tipo")).text());
            Txt_Modello->setText(job.field(QStringLiteral("Modello")).text());
            Txt_Numero->setText(job.field(QStringLiteral("Numerazione")).text());
        }

        const QDate today = ado::clock::today();
        if (birth)
            Txt_Eta->setText(yearsBetween(*birth, today));
        if (start)
            Txt_Rapporto->setText(yearsBetween(*start, end ? *end : today));
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text());
    }
}

void Form18::DataGrid1_Click()
{
    // Turns a pending SALVA back into MODIFICA and disables it, so a click on the grid ends adding
    // a new member.
    Cmd_Edit->setCaption(QStringLiteral("MODIFICA"));
    Cmd_Edit->setEnabled(false);
    Cmd_Delete->setEnabled(true);
    Cmd_Add->setEnabled(true);
}

void Form18::Cmd_Dimissioni_Click()
{
    // A hidden end date means the next save writes 0: the member has not left.
    if (!DTPicker4->isHidden()) {
        DTPicker4->setVisible(false);
    } else {
        // Showing the end date sets it to today; hiding it again drops the end date from the next
        // save.
        DTPicker4->setVisible(true);
        DTPicker4->setValue(ado::clock::today());
    }
}

void Form18::Cmd_Vis_All_Click()
{
    // The reload makes a new window, so the caption and repaint go to the window the registry
    // holds now, not to this one; when no window is registered, nothing more happens.
    reloadSelecting(QString());
    if (Form18 *w = qobject_cast<Form18 *>(ui::Registry::loaded(QString::fromLatin1(Name)))) {
        w->DataGrid1->viewport()->update();
        w->Cmd_Print->setCaption(QStringLiteral("Stampa Tutto"));
    }
}

void Form18::Cmd_Info_Click()
{
    app_shell::ShowInfoFile();
}

void Form18::WriteDateFormatHelp()
{
    // Called by the saving code when a picker refuses a date.
    app_shell::ShowDateFormatErrorFile();
}

void Form18::Cmd_Print_Click()
{
    // The print covers every member with jobs, whatever the grid shows; a failure ends
    // it without a message.
    ado::passOver(ado::err::StatementFailed, [] { showStaffList(); });
}

} // namespace plant_registry
