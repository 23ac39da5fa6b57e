// The notes window's editor: saving a note, loading the note chosen in the notes grid,
// the machine-model-unit cascade, the signs and the notepad file.
#include "form3.h"

#include <ado/error.h>
#include <ado/values.h>
#include <app_shell/textfiles.h>
#include <database/database.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

#include <QFile>
#include <QScopeGuard>

namespace machine_notes {

namespace {

const QString kMissingTitle = QStringLiteral("MANCANO LE INFORMAZIONI BASE");

// An id box, a key cell or a kept position that is not a number counts as 0.
int numberOrZero(const QVariant &value)
{
    int number = 0;
    ado::passOver({ado::err::TypeMismatch}, [&] { number = database::toKey(value); });
    return number;
}

// A field without a value loads as empty, and loading goes on. Fields are read by
// position: a column of a parenthesised join may come back named with its table.
QString fieldText(const ado::Recordset &rs, int ordinal)
{
    const ado::Field field = rs.field(ordinal);
    return field.isNull() ? QString() : field.text();
}

QString cellText(const ui::DataGrid *grid, const char *name)
{
    const QVariant value = grid->value(QString::fromLatin1(name));
    return value.isNull() ? QString() : ado::displayText(value);
}

// The cascade's handlers pass a Null value and a rejected property over; any other
// failure is shown and ends the handler.
constexpr ado::ErrorNumbers kCascadeTrap
    = {ado::err::InvalidUseOfNull, ado::err::InvalidPropertyValue};

template<typename Body>
void cascadeStep(Body &&body)
{
    try {
        ado::passOver(kCascadeTrap, std::forward<Body>(body));
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly);
        throw;
    }
}

template<typename Body>
void cascadeHandler(Body &&body)
{
    // A failure has been shown by the step that met it; the handler just ends.
    ado::passOver(ado::err::Any, std::forward<Body>(body));
}

const QString kUnitNoteQuery = QStringLiteral(
    "SELECT Tbl_Velkora_Note.ID, Tbl_Macchina.Macchina, Tbl_Macchina.Modello, "
    "Tbl_Numerazione.Numerazione, Tbl_Velkora_Note.Ultima, Tbl_Velkora_Note.NOTE, "
    "Tbl_Velkora_Note.Tipo_Nota, Tbl_Velkora_Note.Tipo_Nota2, Tbl_Velkora_Note.Images, "
    "Tbl_Velkora_Note.Percorso, Tbl_Velkora_Note.ID_MODELLO, Tbl_Velkora_Note.ID_NUM FROM "
    "Tbl_Numerazione INNER JOIN (Tbl_Macchina INNER JOIN Tbl_Velkora_Note ON "
    "Tbl_Macchina.ID_MODELLO = Tbl_Velkora_Note.ID_MODELLO) ON (Tbl_Numerazione.ID_NUM = "
    "Tbl_Velkora_Note.ID_NUM) AND (Tbl_Numerazione.ID_MODELLO = Tbl_Velkora_Note.ID_MODELLO) "
    "Where (Tbl_Velkora_Note.ID) = ?");
const QString kGeneralNoteQuery = QStringLiteral(
    "SELECT Tbl_Velkora_Note.ID, Tbl_Velkora_Note.Ultima, Tbl_Velkora_Note.NOTE, "
    "Tbl_Velkora_Note.Tipo_Nota, Tbl_Velkora_Note.Tipo_Nota2, Tbl_Velkora_Note.Images, "
    "Tbl_Velkora_Note.Percorso, Tbl_Velkora_Note.ID_MODELLO, Tbl_Velkora_Note.ID_NUM From "
    "Tbl_Velkora_Note Where Tbl_Velkora_Note.ID = ?");

} // namespace

// Blanks count as content: only an empty text is missing. With a machine the note needs
// the model and unit that the cascade found, not just texts in their combos.
bool Form3::checkNoteFields()
{
    const auto refuse = [](const char *text) {
        ui::MsgBox(QString::fromUtf8(text), ui::vbExclamation, kMissingTitle);
        return false;
    };
    if (Txt_Nota->text().isEmpty())
        return refuse("Inserisci la l'Annotazione ...");
    if (DataCombo5->text().isEmpty())
        return refuse("Selezionare o inserisci il Tipo Nota...");
    if (DataCombo4->text().isEmpty())
        return refuse("Selezionare o inserisci il Tipo Nota2...");
    if (DataCombo3->text().isEmpty())
        return true;
    if (DataCombo2->text().isEmpty() || ID_MOD->text().isEmpty())
        return refuse("Selezionare IL Modello...");
    if (DataCombo1->text().isEmpty() || ID_NUM->text().isEmpty())
        return refuse("Selezionare il Numero della Macchina...");
    return true;
}

void Form3::Cmd_Add_Note_Click()
{
    if (!checkNoteFields())
        return;
    // A note goes on the unit the combos show or is a general note: without a machine
    // text, whatever the id boxes still hold is not a unit.
    const bool onUnit = !DataCombo3->text().isEmpty();
    const int model = onUnit ? numberOrZero(ID_MOD->text()) : 0;
    const int unit = onUnit ? numberOrZero(ID_NUM->text()) : 0;
    const int staff = numberOrZero(ID_OPERATORE->text());
    const auto writeFields = [&](ado::Recordset &rs) {
        rs.field(QStringLiteral("ID_MODELLO")) = model;
        rs.field(QStringLiteral("ID_NUM")) = unit;
        rs.field(QStringLiteral("ID_OPERATORE")) = staff;
        rs.field(QStringLiteral("NOTE")) = Txt_Nota->text();
        rs.field(QStringLiteral("Tipo_Nota")) = DataCombo5->text();
        rs.field(QStringLiteral("Tipo_Nota2")) = DataCombo4->text();
    };

    const QString mode = Cmd_Add_Note->caption();
    try {
        if (mode == QStringLiteral("MODIFICA NOTA")) {
            // The row of a note another program deleted shows no key: it names no note.
            const QVariant cell = DataGrid1->value(QStringLiteral("ID"));
            if (cell.isNull())
                return;
            const int key = numberOrZero(cell);
            ado::Recordset rs = ado::Recordset::query(
                QStringLiteral("Select * from Tbl_Velkora_Note where ID = ?"), {key});
            if (rs.eof())
                return;
            rs.field(QStringLiteral("Ultima")) = ado::dateText(DTPicker2->value());
            writeFields(rs);
            rs.updateBatch();
            rs.close();
            Adodc1->refresh();
            SetupNotesGrid();
        } else if (mode == QStringLiteral("INSERISCI NOTA")) {
            // Opened for adding only: the new row needs none of the others.
            ado::Recordset rs
                = ado::Recordset::query(QStringLiteral("Select * from Tbl_Velkora_Note WHERE 0"));
            rs.addNew();
            rs.field(QStringLiteral("Ultima")) = ado::dateText(ado::clock::today());
            writeFields(rs);
            rs.updateBatch();
            ClearNoteFields();
        } else {
            return;
        }
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly);
        return;
    }
    reloadListsAfterSave();
}

// Both other lists show the new state; the unit chosen in the count list before the save
// becomes current again, by its keys, and that move is a row change like a user's.
void Form3::reloadListsAfterSave()
{
    const bool unitChosen = DataGrid2->rowChosen();
    int model = 0;
    int unit = 0;
    if (unitChosen) {
        ado::passOver(ado::err::Any, [&] {
            Txt_Posizione->setText(QString::number(Adodc2->recordset().absolutePosition()));
            model = numberOrZero(DataGrid2->value(QStringLiteral("ID_MODELLO")));
            unit = numberOrZero(DataGrid2->value(QStringLiteral("ID_NUM")));
        });
    }
    LoadAllNotes();
    LoadUnitNoteCounts();
    if (!unitChosen)
        return;
    ado::passOver(ado::err::Any, [&] {
        ado::Recordset rs = Adodc2->recordset();
        const int modelField = rs.fieldIndex(QStringLiteral("ID_MODELLO"));
        const int unitField = rs.fieldIndex(QStringLiteral("ID_NUM"));
        for (int r = 0; r < rs.recordCount(); ++r) {
            if (numberOrZero(rs.valueAt(r, modelField)) == model
                && numberOrZero(rs.valueAt(r, unitField)) == unit) {
                rs.setAbsolutePosition(r + 1);
                return;
            }
        }
    });
}

// Every change of the current cell reloads the note, so unsaved edits are replaced. The
// note's own ids decide whether it is read with its unit or as a general note.
void Form3::DataGrid1_RowColChange()
{
    Frame5->setVisible(false);
    Cmd_Add_Note->setCaption(QStringLiteral("MODIFICA NOTA"));
    // Emptying the classifications and setting them to the note's own each rebuild the
    // list of every note; only the last of these lists is ever seen.
    holdAllNotes();
    const auto release = qScopeGuard([this] { releaseAllNotes(); });
    ado::passOver(ado::err::Any, [&] {
        ClearPictureFields();
        ClearNoteFields();
    });

    int key = 0;
    try {
        key = numberOrZero(DataGrid1->value(QStringLiteral("ID")));
    } catch (const ado::Error &e) {
        // A notes grid without a row to read.
        if (e.number() != ado::err::GridNoCurrentRow)
            return;
        ui::MsgBox(e.text(), ui::vbInformation, QStringLiteral("NON CI SONO NOTE"));
    }

    // Any other failure ends the loading without a message.
    ado::passOver(ado::err::Any, [&] {
        const ado::Recordset own = ado::Recordset::query(
            QStringLiteral("SELECT ID_MODELLO, ID_NUM FROM Tbl_Velkora_Note WHERE ID = ?"), {key});
        if (own.eof())
            return;
        const bool onUnit = numberOrZero(own.field(QStringLiteral("ID_MODELLO")).value()) != 0
            && numberOrZero(own.field(QStringLiteral("ID_NUM")).value()) != 0;
        const ado::Recordset rs
            = ado::Recordset::query(onUnit ? kUnitNoteQuery : kGeneralNoteQuery, {key});
        if (rs.eof())
            return;
        // The unit query has machine, model and unit number after the key.
        const int shift = onUnit ? 3 : 0;
        if (onUnit) {
            // Each combo's change runs the cascade, which finds the ids a change saves.
            DataCombo3->setText(fieldText(rs, 1));
            DataCombo2->setText(fieldText(rs, 2));
            DataCombo1->setText(fieldText(rs, 3));
        }
        DataCombo5->setText(fieldText(rs, 3 + shift));
        DataCombo4->setText(fieldText(rs, 4 + shift));
        Txt_Nota->setText(fieldText(rs, 2 + shift));
        Txt_ID->setText(QString::number(key));
        Txt_Images->setText(cellText(DataGrid1, "Images"));
        Txt_Percorso->setText(cellText(DataGrid1, "Percorso"));
    });
}

// A new machine empties the model and unit with their ids: a note is saved on the unit
// shown or on none. Names shorter than three characters list no models.
void Form3::DataCombo3_Change()
{
    cascadeHandler([&] {
        cascadeStep([&] {
            DataCombo1->setText(QString());
            DataCombo2->setText(QString());
            DataCombo1->setEnabled(false);
            DataCombo2->setEnabled(false);
            ID_MOD->clear();
            ID_NUM->clear();
        });
        const QString machine = DataCombo3->text();
        if (machine.size() < 3)
            return;
        bool found = false;
        cascadeStep([&] {
            Adodc5->setRecordSource(
                QStringLiteral("SELECT Tbl_Macchina.Macchina, Tbl_Macchina.ID_MODELLO, "
                               "Tbl_Macchina.Modello From Tbl_Macchina WHERE "
                               "(Tbl_Macchina.Macchina)= ? GROUP BY Tbl_Macchina.Macchina, "
                               "Tbl_Macchina.ID_MODELLO, Tbl_Macchina.Modello ORDER BY "
                               "Tbl_Macchina.Modello;"),
                {machine});
            Adodc5->refresh();
            DataCombo2->setRowSource(Adodc5, QStringLiteral("Modello"));
            const ado::Recordset models = Adodc5->recordset();
            if (models.recordCount() == 0)
                return;
            ID_MOD->setText(QString::number(
                numberOrZero(models.valueAt(0, models.fieldIndex(QStringLiteral("ID_MODELLO"))))));
            found = true;
        });
        if (found)
            DataCombo2->setEnabled(true);
    });
}

// The model is looked up at every change, whatever its length, among the models of the
// machine shown; a text that names none empties the model id.
void Form3::DataCombo2_Change()
{
    cascadeHandler([&] {
        const QString model = DataCombo2->text();
        cascadeStep([&] {
            DataCombo1->setText(QString());
            ID_NUM->clear();
            ID_OPERATORE->clear();
            DataCombo1->setEnabled(!model.isEmpty());
        });
        int id = 0;
        cascadeStep([&] {
            const ado::Recordset rs = ado::Recordset::query(
                QStringLiteral("SELECT Tbl_Macchina.ID_MODELLO, Tbl_Macchina.Modello FROM "
                               "Tbl_Macchina WHERE Tbl_Macchina.Modello = ? AND "
                               "Tbl_Macchina.Macchina = ? GROUP BY Tbl_Macchina.ID_MODELLO, "
                               "Tbl_Macchina.Modello"),
                {model, DataCombo3->text()});
            if (!rs.eof())
                id = numberOrZero(rs.field(QStringLiteral("ID_MODELLO")).value());
        });
        if (model.isEmpty() || id == 0) {
            ID_MOD->clear();
            return;
        }
        ID_MOD->setText(QString::number(id));
        cascadeStep([&] {
            Adodc6->setRecordSource(
                QStringLiteral("SELECT Tbl_Macchina.Modello, Tbl_Numerazione.ID_NUM, "
                               "Tbl_Numerazione.Numerazione, Tbl_Macchina.ID_MODELLO FROM "
                               "Tbl_Numerazione INNER JOIN Tbl_Macchina ON "
                               "Tbl_Numerazione.ID_MODELLO = Tbl_Macchina.ID_MODELLO "
                               "WHERE (Tbl_Macchina.ID_MODELLO) = ? GROUP BY "
                               "Tbl_Macchina.Modello, Tbl_Numerazione.ID_NUM, "
                               "Tbl_Numerazione.Numerazione, Tbl_Macchina.ID_MODELLO"),
                {id});
            Adodc6->refresh();
            DataCombo1->setRowSource(Adodc6, QStringLiteral("Numerazione"));
        });
    });
}

// A unit number that names no unit of the model empties the unit id.
void Form3::DataCombo1_Change()
{
    cascadeHandler([&] {
        const int model = numberOrZero(ID_MOD->text());
        int unit = 0;
        cascadeStep([&] {
            const ado::Recordset rs = ado::Recordset::query(
                QStringLiteral(
                    "SELECT Tbl_Macchina.ID_MODELLO, Tbl_Numerazione.ID_NUM, "
                    "Tbl_Numerazione.Numerazione FROM Tbl_Numerazione INNER JOIN Tbl_Macchina ON "
                    "Tbl_Numerazione.ID_MODELLO = Tbl_Macchina.ID_MODELLO GROUP BY "
                    "Tbl_Macchina.ID_MODELLO, Tbl_Numerazione.ID_NUM, Tbl_Numerazione.Numerazione "
                    "HAVING (((Tbl_Macchina.ID_MODELLO)= ?) AND "
                    "((Tbl_Numerazione.Numerazione)= ?));"),
                {model, DataCombo1->text()});
            if (!rs.eof())
                unit = numberOrZero(rs.field(QStringLiteral("ID_NUM")).value());
        });
        if (unit == 0)
            ID_NUM->clear();
        else
            ID_NUM->setText(QString::number(unit));
    });
}

// The caret and the text as the box reports them after each change or click: a sign
// goes there, even after the focus has moved to the sign's button.
void Form3::Txt_Nota_Change()
{
    Txt_Len->setText(QString::number(Txt_Nota->textCursor().selectionStart()));
    txt_Lunghezza->setText(Txt_Nota->text());
}

void Form3::insertSign(const QString &sign)
{
    const QString current = Txt_Nota->text();
    if (Txt_Len->text().isEmpty()) {
        // The box has reported nothing yet: the sign is appended.
        Txt_Nota->setText(current + sign);
        return;
    }
    const QString kept = txt_Lunghezza->text();
    const int p = qBound(0, numberOrZero(Txt_Len->text()), int(kept.size()));
    Txt_Nota->setText(current.left(p) + sign + kept.right(kept.size() - p));
}

// The notepad file is created empty when missing and left as it is otherwise.
void Form3::Cmd_Apri_Txt_Click()
{
    const QString path = app_shell::programFile(QStringLiteral("Note.txt"));
    QFile file(path);
    if (!file.open(QIODevice::Append)) {
        ui::MsgBox(QStringLiteral("75 ") + app_shell::writeErrorDescription(), ui::vbOKOnly);
        return;
    }
    file.close();
    ui::OpenFile(path);
}

} // namespace machine_notes
