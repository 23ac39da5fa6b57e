// Recording, changing and deleting interventions, with the stock movement of each save, and
// the date-format help of the interventions window.
#include "form14.h"

#include "form14_p.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/recordset.h>
#include <ado/values.h>
#include <app_shell/datehelp.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>

namespace parts_usage {

namespace {

const QString kSave = QStringLiteral("SALVA");

// A figure as a number: the boxes take digits only, but pasted text raises 13.
double figure(const QString &text)
{
    const QVariant value = ado::asNumber(text);
    return value.isNull() ? 0 : value.toDouble();
}

// A stored figure; a stock item without one counts as none.
double storedFigure(const ado::Recordset &rs, const char *field)
{
    const QVariant value = rs.field(QString::fromLatin1(field)).value();
    return value.isNull() ? 0 : value.toDouble();
}

bool itemInCatalogue(const QString &key)
{
    bool isNumber = false;
    const int item = key.trimmed().toInt(&isNumber);
    if (!isNumber)
        return false;
    return !ado::Recordset::query(QStringLiteral("SELECT ID_DESCRIZIONE_RICAMBI FROM "
                                                 "Tbl_Descrizione_Ricambi WHERE "
                                                 "ID_DESCRIZIONE_RICAMBI = ?"),
        {item})
                .eof();
}

// The cause typed, as a key: one the table holds in any letter case is that one, another is
// added as typed. A cause of one letter names none and is not added: the key its picker
// left (none) stays.
QString causeKey(const QString &typed, const QString &picked)
{
    if (typed.size() < 2)
        return picked;
    const ado::Recordset known = ado::Recordset::query(
        QStringLiteral("SELECT ID_CAUSA, Causa_Interv From Tbl_Causa_Intervento WHERE "
                       "Causa_Interv= ?;"),
        {typed});
    if (!known.eof())
        return QString::number(database::toKey(known.field(0).value()));
    ado::Recordset added
        = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Causa_Intervento WHERE 0"));
    added.addNew();
    const QString key = QString::number(database::toKey(added.field(QStringLiteral("ID_CAUSA"))));
    added.field(QStringLiteral("Causa_Interv")) = typed;
    added.updateBatch();
    return key;
}

// What the unit list reads of an intervention: its unit, the copies of the unit's names
// and whether it counts (it names a family).
QVariantList listedFields(const QVariant &record)
{
    const ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT ID_MODELLO, Modello, Numerazione, ID_NUM, ID_RICAMBI IS NULL FROM "
                       "Tbl_Ricerca WHERE ID = ?"),
        {record});
    QVariantList fields;
    for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
        fields << rs.field(i).value();
    return fields;
}

void nothingSelected()
{
    ui::MsgBox(QStringLiteral("Non è stato selezionato nessun dato!"), ui::vbExclamation,
        QStringLiteral("NESSUNA DATO SELEZIONATO"));
}

} // namespace

void Form14::connectSave()
{
    connect(Cmd_Add, &ui::CommandButton::Click, this, [this] { Cmd_Add_Click(); });
    connect(Cmd_Edit, &ui::CommandButton::Click, this, [this] { Cmd_Edit_Click(); });
    connect(Cmd_Delete, &ui::CommandButton::Click, this, [this] { Cmd_Delete_Click(); });
    connect(Cmd_Info, &ui::CommandButton::Click, this, [this] { Cmd_Info_Click(); });
    // Made after the grid's own handler, so the unit is the one just listed.
    connect(DataGrid1, &ui::DataGrid::RowColChange, this, [this] { rememberUnit(); });
}

// The unit is found again by its keys after a save: its place in the list moves when a
// unit is added before it.
void Form14::rememberUnit()
{
    goOn([this] {
        const int model = database::toKey(cellByCaption(DataGrid1, QStringLiteral("ID")));
        const int unit = database::toKey(cellByCaption(DataGrid1, QStringLiteral("ID_NUMER0")));
        m_unitModel = model;
        m_unitNumber = unit;
        m_unitChosen = true;
    });
}

// A Null is passed over; a rejected date shows the date-format help.
void Form14::Cmd_Add_Click()
{
    try {
        ado::passOver({ado::err::InvalidUseOfNull}, [this] { ClearUsageFields(); });
    } catch (const ado::Error &e) {
        if (e.number() == ado::err::InvalidPropertyValue)
            WriteDateFormatHelp();
        else
            ui::MsgBox(e.text());
        return;
    }
    Cmd_Edit->setCaption(kSave);
    Cmd_Edit->setEnabled(true);
    Cmd_Delete->setEnabled(false);
    Cmd_Add->setEnabled(false);
    DTPicker1->show();
}

// Every check comes before the question, and the question before the transaction: a save
// that fails writes nothing, shows why, and leaves the window as it is.
void Form14::Cmd_Edit_Click()
{
    const bool comboEmpty = DataCombo3->text().isEmpty() || DataCombo2->text().isEmpty()
        || DataCombo4->text().isEmpty() || DataCombo1->text().isEmpty()
        || DataCombo6->text().isEmpty() || DataCombo7->text().isEmpty();
    // A machine, model or number that names no unit leaves its key empty: such a record
    // would belong to no unit.
    if (comboEmpty || ID_MODELLO->text().isEmpty() || Txt_ID_NUM->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Inserisci i dati Richiesti!"), ui::vbExclamation,
            QStringLiteral("MANCANZA DATI!!"));
        return;
    }
    // An item deleted from the catalogue after it was chosen is as unknown as one never
    // there: its stock cannot move.
    bool known = false;
    try {
        known = itemInCatalogue(Txt_ID_DESCRIZIONE_RIC->text());
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text());
        return;
    }
    if (!known) {
        ui::MsgBox(QStringLiteral("Questo Ricambio non è presente nella Lista !! Inserisci in "
                                  "'Descrizione Ricambi' [")
                + DataCombo1->text() + QStringLiteral(": ") + DataCombo5->text()
                + QStringLiteral("] "),
            ui::vbExclamation, QStringLiteral("RICAMBIO MANCANTE"));
        return;
    }

    const bool insert = Cmd_Edit->caption() == kSave;
    if (!insert) {
        if (txtID->text().isEmpty()) {
            nothingSelected();
            return;
        }
        if (ui::MsgBox(QStringLiteral("Stai per eseguire una Modifica, Controlla la 'Giacenza' "
                                      "e la 'Scorta Min', Vuoi Procedere??"),
                ui::vbYesNo + ui::vbQuestion, QStringLiteral("MODIFICA DATI"))
            != ui::vbYes)
            return;
    }

    // A change that leaves every field the unit list reads as it was, with nothing else
    // written since the list was read, leaves the list as it was: the reload shows it again
    // instead of grouping every intervention anew. An insert adds to a unit's count. One
    // reading of where the writes stand both finds the list current and is the one the
    // save's own writes are measured from, so that a commit by another program at any moment
    // after it shows in the reading after the save.
    const std::optional<ado::WriteStamp> before = writesNow();
    bool unitListStands = !insert && unitListCurrent(before);
    std::optional<ado::WriteStamp> unitListStandsAt;
    try {
        {
            ado::Transaction transaction;
            storeEntry(insert, unitListStands);
        }
        const std::optional<ado::WriteStamp> after = writesNow();
        if (unitListStands && before && after && after->generation == before->generation
            && after->otherCommits == before->otherCommits)
            unitListStandsAt = after;
    } catch (const ado::Error &e) {
        if (e.number() == ado::err::InvalidPropertyValue)
            WriteDateFormatHelp();
        else
            ui::MsgBox(e.text());
        return;
    }

    ui::MsgBox(QStringLiteral("Aggiornato Magazzino Ricambi [") + DataCombo1->text()
            + QStringLiteral("] Tipo [") + DataCombo5->text() + QStringLiteral("] !!!"),
        ui::vbExclamation, QStringLiteral("MAGAZZINO RICAMBI AGGIORNATO"));
    if (insert) {
        Cmd_Edit->setCaption(QStringLiteral("MODIFICA"));
        Cmd_Delete->setEnabled(true);
        Cmd_Add->setEnabled(true);
    }
    reloadAfterSave(unitListStandsAt);
}

// The record, a new cause and the stock it moves, inside the caller's transaction. A key
// box left empty (a cause of one letter) leaves a new record's key empty and keeps a
// changed record's stored key.
void Form14::storeEntry(bool insert, bool &unitListStands)
{
    ado::Recordset rs;
    int oldItem = 0;
    double oldQuantity = 0;
    QVariantList listed;
    if (insert) {
        rs = ado::Recordset::query(QStringLiteral("Select * from Tbl_Ricerca WHERE 0"));
        rs.addNew();
    } else {
        rs = ado::Recordset::query(QStringLiteral("Select * from Tbl_Ricerca where ID = ?"),
            {database::toKey(txtID->text())});
        if (unitListStands)
            listed = listedFields(database::toKey(txtID->text()));
        // What the record took before is what goes back: its stored quantity and item.
        oldQuantity = storedFigure(rs, "Quantita");
        const QVariant item = rs.field(QStringLiteral("ID_DESCRIZIONE_RICAMBI")).value();
        oldItem = item.isNull() ? 0 : database::toKey(item);
    }
    const QString cause = causeKey(DataCombo7->text(), Txt_ID_CAUSA->text());

    const auto key = [&](const char *field, const QString &text) {
        if (!text.isEmpty() || insert)
            rs.field(QString::fromLatin1(field)) = text;
    };
    const auto text = [&](const char *field, const QString &value) {
        rs.field(QString::fromLatin1(field)) = value;
    };
    rs.field(QStringLiteral("Data")) = DTPicker1->value();
    key("ID_MODELLO", ID_MODELLO->text());
    text("Macchina", DataCombo3->text());
    text("Modello", DataCombo2->text());
    key("ID_NUM", Txt_ID_NUM->text());
    text("Numerazione", DataCombo4->text());
    key("ID_DESCRIZIONE_RICAMBI", Txt_ID_DESCRIZIONE_RIC->text());
    text("Descrizione", DataCombo5->text());
    key("ID_RICAMBI", Txt_ID_Ricambi->text());
    text("Ricambi", DataCombo1->text());
    text("Quantita", Txt_prelievo->text());
    text("Destinazione", DataCombo6->text());
    key("ID_CAUSA", cause);
    rs.updateBatch();
    unitListStands = unitListStands && !listed.isEmpty()
        && listedFields(database::toKey(txtID->text())) == listed;

    UpdatePartStock(oldItem, oldQuantity);
}

// The stock moves from the figures stored now, read in the save's transaction: a receipt
// since the item was shown counts, and another item of the same description is not
// touched. A stock or minimum the user typed over since the window filled it is the
// correction to store instead. The item the record named before gets its quantity back.
void Form14::UpdatePartStock(int oldItem, double oldQuantity)
{
    const int item = database::toKey(Txt_ID_DESCRIZIONE_RIC->text());
    const double taken = figure(Txt_prelievo->text());
    ado::Recordset chosen = ado::Recordset::query(
        QStringLiteral("Select * from Tbl_Descrizione_Ricambi WHERE ID_DESCRIZIONE_RICAMBI = ?"),
        {item});
    double stock
        = Txt_Giac->isModified() ? figure(Txt_Giac->text()) : storedFigure(chosen, "Giacenza");
    if (oldItem == item) {
        stock += oldQuantity;
    } else if (oldItem != 0) {
        ado::Recordset before = ado::Recordset::query(
            QStringLiteral(
                "Select * from Tbl_Descrizione_Ricambi WHERE ID_DESCRIZIONE_RICAMBI = ?"),
            {oldItem});
        if (!before.eof()) {
            before.field(QStringLiteral("Giacenza"))
                = storedFigure(before, "Giacenza") + oldQuantity;
            before.updateBatch();
        }
    }
    chosen.field(QStringLiteral("Giacenza")) = stock - taken;
    if (Txt_Scorta->isModified())
        chosen.field(QStringLiteral("Scorta")) = Txt_Scorta->text();
    chosen.updateBatch();
}

// The window comes back with every list rebuilt, on the unit chosen before. A unit list
// that the save left as it was, with nothing written since, is handed to the reloaded
// window together with where the writes stood, for its fill to check again; this window
// lets go of it first, so that the reload's row choice reaches only the new grid.
void Form14::reloadAfterSave(const std::optional<ado::WriteStamp> &unitListStands)
{
    const bool chosen = m_unitChosen;
    const int model = m_unitModel;
    const int unit = m_unitNumber;
    const QString name = QString::fromLatin1(Name);
    goOn([&] {
        const std::optional<ado::WriteStamp> now = writesNow();
        if (!unitListStands || now != unitListStands)
            return;
        ado::Recordset rows = Adodc6->recordset();
        DataGrid1->setDataSource(static_cast<ui::DataControl *>(nullptr));
        rows.moveFirst();
        handOverUnitList(rows, *now);
    });
    app_shell::ReloadInWorkArea(name);
    // Dropped when no fill took it.
    takeHandedUnitList();
    auto *w = qobject_cast<Form14 *>(ui::Registry::loaded(name));
    if (!chosen || !w)
        return;
    goOn([&] {
        ado::Recordset units = w->Adodc6->recordset();
        const int modelColumn = units.fieldIndex(QStringLiteral("ID_MODELLO"));
        const int unitColumn = units.fieldIndex(QStringLiteral("ID_NUM"));
        for (int row = 0; row < units.recordCount(); ++row) {
            if (database::toKey(units.valueAt(row, modelColumn)) == model
                && database::toKey(units.valueAt(row, unitColumn)) == unit) {
                units.setAbsolutePosition(row + 1);
                return;
            }
        }
    });
}

// A failed delete is reported and the window stays as it is. The stock the record took
// is not given back, and its cause stays.
void Form14::Cmd_Delete_Click()
{
    if (txtID->text().isEmpty()) {
        nothingSelected();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Vuoi Veramente eliminare il Dato Selezionato?"),
            ui::vbYesNo + ui::vbQuestion, QStringLiteral("ELIMINAZIONE DATI"))
        != ui::vbYes)
        return;
    try {
        ado::Connection().execute(QStringLiteral("Delete from Tbl_Ricerca WHERE ID  = ?"),
            {database::toKey(txtID->text())});
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text());
        return;
    }
    app_shell::ReloadInWorkArea(QString::fromLatin1(Name));
}

void Form14::Cmd_Info_Click()
{
    app_shell::ShowInfoFile();
}

void Form14::WriteDateFormatHelp()
{
    app_shell::ShowDateFormatErrorFile();
}

} // namespace parts_usage
