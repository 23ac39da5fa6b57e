#include "form10.h"
#include "listkeys.h"

#include <ado/error.h>
#include <ado/recordset.h>
#include <database/database.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

namespace plant_registry {

namespace {

const QString kModify = QStringLiteral("MODIFICA");
const QString kSave = QStringLiteral("SALVA");

// A stored name as a pattern of LIKE that matches it literally, wherever it stands: its
// own % and _ are no wildcards.
QString containing(const QString &name)
{
    const QString escape = QStringLiteral("\\");
    QString escaped = name;
    for (const QString &special : {escape, QStringLiteral("%"), QStringLiteral("_")})
        escaped.replace(special, escape + special);
    return QStringLiteral("%") + escaped + QStringLiteral("%");
}

void missingNumbering(const QString &name)
{
    ui::MsgBox(QStringLiteral("Non è stata trovata nessuna Numerazione per la Macchina [") + name
            + QStringLiteral("]!!!"),
        ui::vbExclamation, QStringLiteral("NUMERAZIONE [") + name + QStringLiteral("] MANCANTE!!"));
}

} // namespace

Form10::Form10()
    : ui::Window(QString::fromLatin1(Name))
{
    setCaption(QStringLiteral("NUMERAZIONE MACCHINE"));
    move(0, 0, 9900, 8200);
    ui::setFont(this, QStringLiteral("Verdana"), 8.25);

    // The frames come first so the lists and fields they frame lie above them.
    Frame3 = new ui::Frame(this, QStringLiteral("Frame3"),
        QStringLiteral("MACCHINE PRESENTI") + QString(14, QLatin1Char(' ')), 720, 0, 4455, 3735);
    Frame1 = new ui::Frame(
        this, QStringLiteral("Frame1"), QStringLiteral("MODELLO MACCHINA"), 720, 3720, 4455, 3975);
    Frame2 = new ui::Frame(this, QStringLiteral("Frame2"), QStringLiteral("NUMERAZIONE MACCHINE"),
        5400, 0, 4095, 4575);
    Frame4 = new ui::Frame(
        this, QStringLiteral("Frame4"), QStringLiteral("INSERISCI"), 5400, 4680, 4095, 3015);
    Frame5 = new ui::Frame(
        this, QStringLiteral("Frame5"), QStringLiteral("Modello"), 5520, 4920, 3855, 690);
    Frame6 = new ui::Frame(
        this, QStringLiteral("Frame6"), QStringLiteral("Numerazione"), 5520, 5640, 3855, 690);

    // The count sits on the frame's title line, in the room the title's blanks leave.
    Label2
        = new ui::Label(Frame3, QStringLiteral("Label2"), QStringLiteral("0"), 2280, 0, 600, 240);
    Label2->setAutoFillBackground(true);

    List1 = new ui::ListBox(this, QStringLiteral("List1"), 840, 240, 4215, 3345, 0);
    List2 = new ui::ListBox(this, QStringLiteral("List2"), 840, 3960, 4215, 3540, 0);
    List3 = new ui::ListBox(this, QStringLiteral("List3"), 5520, 240, 3855, 4230, 0);

    Txt_Modello = new ui::TextBox(this, QStringLiteral("Txt_Modello"), 5640, 5160, 3615, 375);
    Txt_Num = new ui::TextBox(this, QStringLiteral("Txt_Num"), 5640, 5880, 3615, 375);

    Cmd_Add = new ui::CommandButton(
        this, QStringLiteral("Cmd_Add"), QStringLiteral("INSERISCI"), 5520, 6480, 1935, 495);
    Cmd_Edit
        = new ui::CommandButton(this, QStringLiteral("Cmd_Edit"), kModify, 7440, 6480, 1935, 495);
    Cmd_Delete = new ui::CommandButton(
        this, QStringLiteral("Cmd_Delete"), QStringLiteral("ELIMINA"), 5520, 6960, 1935, 495);
    Cmd_Aggiorna = new ui::CommandButton(
        this, QStringLiteral("Cmd_Aggiorna"), QStringLiteral("AGGIORNA"), 7440, 6960, 1935, 495);

    Text1 = new ui::TextBox(this, QStringLiteral("Text1"), 120, 120, 495, 285);
    Txt_ID_NUM = new ui::TextBox(this, QStringLiteral("Txt_ID_NUM"), 120, 480, 495, 285);
    ID_MODELLO = new ui::TextBox(this, QStringLiteral("ID_MODELLO"), 120, 840, 495, 285);
    for (ui::TextBox *hidden : {Text1, Txt_ID_NUM, ID_MODELLO})
        hidden->setVisible(false);

    Image3 = new ui::PictureBox(this, QStringLiteral("Image3"), 120, 7080, 480, 480, true);

    connect(List1, &ui::ListBox::Click, this, &Form10::List1_Click);
    connect(List2, &ui::ListBox::Click, this, &Form10::List2_Click);
    connect(List3, &ui::ListBox::Click, this, &Form10::List3_Click);
    connect(Cmd_Add, &QPushButton::clicked, this, &Form10::Cmd_Add_Click);
    connect(Cmd_Edit, &QPushButton::clicked, this, &Form10::Cmd_Edit_Click);
    connect(Cmd_Delete, &QPushButton::clicked, this, &Form10::Cmd_Delete_Click);
    connect(Cmd_Aggiorna, &QPushButton::clicked, this, &Form10::Cmd_Aggiorna_Click);
    ui::HighlightOnFocus(Txt_Modello);
    ui::HighlightOnFocus(Txt_Num);
}

void Form10::Form_Load()
{
    move((ui::screen::width() - width()) / 2, (ui::screen::height() - height()) / 2, width(),
        height());
    // Empty while the schedule window holds no model: then every machine is listed.
    ID_MODELLO->setText(
        ui::Registry::controlText(QStringLiteral("Form7"), QStringLiteral("ID_MOD")));
    if (!ID_MODELLO->text().isEmpty())
        ListMachineOfModel();
    else
        ListMachineNames();
}

void Form10::setBrowseMode()
{
    Cmd_Add->setEnabled(true);
    Cmd_Edit->setCaption(kModify);
}

void Form10::ListMachineNames()
{
    List1->clear();
    List2->clear();
    List3->clear();
    Txt_Modello->clear();
    Txt_Num->clear();
    // A unit chosen before the lists were rebuilt is no longer the one on screen.
    Txt_ID_NUM->clear();
    try {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT Tbl_Macchina.Macchina FROM Tbl_Macchina GROUP BY "
                           "Tbl_Macchina.Macchina HAVING Tbl_Macchina.Macchina <> '' "
                           "ORDER BY Tbl_Macchina.Macchina"));
        // An empty table leaves the count and the mode as they were.
        if (rs.eof())
            return;
        fillMachineList(rs);
    } catch (const ado::Error &) {
        // The lists keep what was added so far, without a message.
    }
}

void Form10::fillMachineList(ado::Recordset &rs)
{
    int count = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Shown in upper case, which may change the name's length ("Straße"): the item
        // keeps the name as stored.
        const QString machine = rs.field(QStringLiteral("Macchina")).text();
        addKeyedItem(List1, machine.toUpper(), machine);
        ++count;
    }
    Label2->setCaption(QString::number(count));
    setBrowseMode();
}

void Form10::ListMachineOfModel()
{
    List1->clear();
    Txt_ID_NUM->clear();
    ado::passOver(ado::err::StatementFailed + ado::ErrorNumbers {ado::err::TypeMismatch}, [&] {
        const int key = database::toKey(ID_MODELLO->text());
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Macchina WHERE ID_MODELLO = ? ORDER BY Macchina"),
            {key});
        // A handed-over model that no longer exists leaves the list empty.
        if (rs.eof())
            return;
        fillMachineList(rs);
    });
}

void Form10::List1_Click(int)
{
    Txt_Num->clear();
    Txt_Modello->clear();
    List3->clear();
    // The unit chosen before belongs to another machine.
    Txt_ID_NUM->clear();
    const QVariant chosen = chosenKey(List1);
    if (!chosen.isValid())
        return;
    try {
        // The first model of that machine, in order of machine name.
        ado::Recordset rs
            = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Macchina WHERE Macchina = ? "
                                                   "ORDER BY Tbl_Macchina.Macchina"),
                {chosen.toString()});
        const QString machine = rs.field(QStringLiteral("Macchina")).text();
        Text1->setText(
            QString::number(database::toKey(rs.field(QStringLiteral("ID_MODELLO")).value())));
        if (machine.isEmpty())
            return;

        // Every machine whose name holds the chosen one: PRESSA lists PRESSA 2's models too.
        ado::Recordset models = ado::Recordset::query(
            QStringLiteral(
                "SELECT * FROM Tbl_Macchina WHERE Macchina LIKE ? ESCAPE '\\' ORDER BY Modello"),
            {containing(machine)});
        if (models.eof()) {
            missingNumbering(machine);
            List2->clear();
            return;
        }
        List2->clear();
        for (; !models.eof(); models.moveNext())
            addKeyedItem(List2, models.field(QStringLiteral("Modello")).text(),
                models.field(QStringLiteral("ID_MODELLO")).value());
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbExclamation);
    }
}

void Form10::List2_Click(int)
{
    Txt_Num->clear();
    // The unit chosen before belongs to another model.
    Txt_ID_NUM->clear();
    const QVariant chosen = chosenKey(List2);
    if (!chosen.isValid())
        return;
    try {
        // Another machine's model with the same name must not be the one numbered.
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Macchina WHERE ID_MODELLO = ?"),
            {database::toKey(chosen)});
        const int key = database::toKey(rs.field(QStringLiteral("ID_MODELLO")).value());
        Text1->setText(QString::number(key));
        const QString model = rs.field(QStringLiteral("Modello")).text();
        if (model.isEmpty()) {
            Txt_Modello->clear();
        } else {
            Txt_Modello->setText(model);
            setBrowseMode();
        }

        ado::Recordset units = ado::Recordset::query(
            QStringLiteral(
                "SELECT * FROM Tbl_Numerazione WHERE ID_MODELLO = ? ORDER BY VAL(Numerazione)"),
            {key});
        if (units.eof()) {
            missingNumbering(model);
            List3->clear();
            return;
        }
        List3->clear();
        for (; !units.eof(); units.moveNext())
            addKeyedItem(List3, units.field(QStringLiteral("Numerazione")).text(),
                units.field(QStringLiteral("ID_NUM")).value());
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbExclamation);
    }
}

void Form10::List3_Click(int)
{
    Txt_ID_NUM->clear();
    Txt_Num->setText(List3->text());
    const QVariant chosen = chosenKey(List3);
    if (!chosen.isValid())
        return;
    try {
        // Numbers of one model may differ only in case: the unit is the item's own.
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Numerazione WHERE ID_NUM = ?"),
            {database::toKey(chosen)});
        Txt_ID_NUM->setText(
            QString::number(database::toKey(rs.field(QStringLiteral("ID_NUM")).value())));
        setBrowseMode();
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbExclamation);
    }
}

void Form10::Cmd_Add_Click()
{
    // Insert mode only: the chosen model stays, and the typed number is saved by "SALVA".
    Cmd_Edit->setCaption(kSave);
    Cmd_Add->setEnabled(false);
}

void Form10::Cmd_Aggiorna_Click()
{
    ListMachineNames();
}

} // namespace plant_registry
