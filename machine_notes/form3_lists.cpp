// The notes window: the count of notes per unit, every note under a filter, and what
// choosing a row of these two lists does.
#include "form3.h"

#include "notesorder.h"

#include <ado/error.h>
#include <ado/values.h>
#include <database/database.h>
#include <ui/msgbox.h>
#include <ui/procedures.h>

namespace machine_notes {

namespace {

// The traps of this file pass every error over: the failed statement's effect is missing
// and the next one runs.
constexpr ado::ErrorNumbers kTrap = ado::err::Any;

int keyOrZero(const std::function<QVariant()> &read)
{
    int key = 0;
    ado::passOver(kTrap, [&] { key = database::toKey(read()); });
    return key;
}

// Moves a reloaded list back, in one move, to the row that holds the remembered key; a row
// that has gone leaves the list on its first row. The row is found by its key: a note at
// the end of the list of every note costs no reading of the notes before it.
void returnToRow(ado::Recordset rs, const QStringList &fields, const QVariantList &key)
{
    if (!rs.isOpen() || rs.recordCount() == 0)
        return;
    const int row = rs.findRow(fields, key);
    rs.setAbsolutePosition(row < 0 ? 1 : row + 1);
}

int keyField(const ado::Recordset &rs, const char *field)
{
    return keyOrZero([&] { return rs.field(QString::fromLatin1(field)).value(); });
}

void setupColumns(ui::DataGrid *grid, const QList<QPair<QString, double>> &columns)
{
    for (int i = 0; i < columns.size(); ++i) {
        grid->setColumnCaption(i, columns.at(i).first);
        grid->setColumnWidth(i, columns.at(i).second);
        grid->setColumnVisible(i, columns.at(i).second > 0);
        grid->setColumnLocked(i, true);
    }
}

// The table's columns in the order the list of every note selects them.
const QStringList kNoteFields
    = {QStringLiteral("ID"), QStringLiteral("ID_VELKORA"), QStringLiteral("ID_MODELLO"),
        QStringLiteral("ID_NUM"), QStringLiteral("ID_OPERATORE"), QStringLiteral("Ultima"),
        QStringLiteral("Avvisa"), QStringLiteral("NOTE"), QStringLiteral("Tipo_Nota"),
        QStringLiteral("Tipo_Nota2"), QStringLiteral("Images"), QStringLiteral("Percorso")};

bool hasNoteFields(const ado::Recordset &rs)
{
    if (rs.fieldCount() != kNoteFields.size())
        return false;
    for (int i = 0; i < kNoteFields.size(); ++i)
        if (rs.fieldName(i).compare(kNoteFields.at(i), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

const QString kAllNoteFields = [] {
    QStringList selected;
    for (const QString &field : kNoteFields)
        selected << QStringLiteral("Tbl_Velkora_Note.") + field;
    return QStringLiteral("SELECT ") + selected.join(QStringLiteral(", "))
        + QStringLiteral(" From Tbl_Velkora_Note ");
}();

} // namespace

// A unit is listed with its model only while both still exist: general notes and the
// notes of a deleted unit are not counted.
void Form3::LoadUnitNoteCounts()
{
    ado::passOver(kTrap, [&] {
        Adodc2->setRecordSource(QStringLiteral(
            "SELECT Tbl_Macchina.Modello, Tbl_Numerazione.Numerazione, "
            "Count(Tbl_Velkora_Note.Ultima) AS ConteggioDiUltima, Tbl_Macchina.ID_MODELLO, "
            "Tbl_Numerazione.ID_NUM FROM (Tbl_Numerazione INNER JOIN Tbl_Macchina ON "
            "Tbl_Numerazione.ID_MODELLO = Tbl_Macchina.ID_MODELLO) INNER JOIN Tbl_Velkora_Note "
            "ON (Tbl_Velkora_Note.ID_NUM = Tbl_Numerazione.ID_NUM) AND "
            "(Tbl_Numerazione.ID_MODELLO = Tbl_Velkora_Note.ID_MODELLO) GROUP BY "
            "Tbl_Macchina.Modello, Tbl_Numerazione.Numerazione, Tbl_Macchina.ID_MODELLO, "
            "Tbl_Numerazione.ID_NUM ORDER BY Tbl_Macchina.Modello, Tbl_Numerazione.Numerazione, "
            "Count(Tbl_Velkora_Note.Ultima);"));
    });
    ado::passOver(kTrap, [&] { DataGrid2->setDataSource(Adodc2); });
    ado::passOver(kTrap, [&] { Adodc2->refresh(); });
    ado::passOver(kTrap, [&] {
        setupColumns(DataGrid2,
            {{QStringLiteral("Modello"), 2900}, {QStringLiteral("N°"), 500},
                {QStringLiteral("Note"), 500}, {QStringLiteral("ID_MODELLO"), 0},
                {QStringLiteral("ID_NUM"), 0}});
    });
    ado::passOver(kTrap, [&] {
        Frame3->setCaption(
            QStringLiteral("NOTE MACCHINE: ") + QString::number(Adodc2->recordset().recordCount()));
    });
}

// The search looks for the whole text as typed, blanks included; a classification must
// equal the stored one whole.
void Form3::LoadAllNotes()
{
    if (allNotesHeld > 0) {
        allNotesAsked = true;
        return;
    }
    buildAllNotes();
}

void Form3::buildAllNotes()
{
    allNotesAsked = false;
    const QString order = QStringLiteral("ORDER BY ") + newestFirst(QStringLiteral("Ultima"));
    ado::passOver(kTrap, [&] {
        switch (database::toKey(Txt_Specifica_Note->text())) {
        case 0:
            Adodc3->setRecordSource(kAllNoteFields + order);
            break;
        case 1:
            Adodc3->setRecordSource(kAllNoteFields + QStringLiteral("WHERE Tipo_Nota = ? ") + order,
                {DataCombo5->text()});
            break;
        case 2:
            Adodc3->setRecordSource(
                kAllNoteFields + QStringLiteral("WHERE Tipo_Nota2 = ? ") + order,
                {DataCombo4->text()});
            break;
        case 3:
            Adodc3->setRecordSource(
                kAllNoteFields + QStringLiteral("WHERE NOTE Like '%' || ? || '%' ") + order,
                {Txt_Search->text()});
            break;
        default:
            break;
        }
    });
    ado::passOver(kTrap, [&] { DataGrid3->setDataSource(Adodc3); });
    if (!takeEveryNote())
        ado::passOver(kTrap, [&] { Adodc3->refresh(); });
    ado::passOver(kTrap, [&] {
        setupColumns(DataGrid3,
            {{QStringLiteral("ID"), 0}, {QStringLiteral("ID_VELKORA"), 0},
                {QStringLiteral("ID_MODELLO"), 0}, {QStringLiteral("ID_NUM"), 0},
                {QStringLiteral("ID_OPERATORE"), 0}, {QStringLiteral("Ultima"), 1150},
                {QStringLiteral("Avvisa"), 0}, {QStringLiteral("NOTE"), 3000},
                {QStringLiteral("Nota Tipo"), 1000}, {QStringLiteral("Tipo_Nota2"), 0},
                {QStringLiteral("Images"), 0}, {QStringLiteral("Percorso"), 0}});
    });
    ado::passOver(kTrap, [&] {
        Frame2->setCaption(
            QStringLiteral("TUTTE LE NOTE: ") + QString::number(Adodc3->recordset().recordCount()));
    });
}

// Unfiltered, the list shows what the notes grid read at the load step, in the same order:
// it takes those rows instead of reading every note again, if nothing was written since
// and the table's columns stand where the list selects them (an older database has the
// columns added to it last). Either way they are taken only once.
bool Form3::takeEveryNote()
{
    const std::optional<EveryNote> kept = std::exchange(everyNote, std::nullopt);
    if (!kept || Txt_Specifica_Note->text() != QLatin1String("0"))
        return false;
    bool taken = false;
    ado::passOver(kTrap, [&] {
        if (!kept->rows.isOpen() || !hasNoteFields(kept->rows) || ado::writeStamp() != kept->read)
            return;
        // The list keeps its own statement, which a later refresh reads.
        const QString source = Adodc3->recordSource();
        taken = Adodc3->setRecordset(kept->rows.clone());
        Adodc3->setRecordSource(source);
    });
    return taken;
}

void Form3::holdAllNotes()
{
    ++allNotesHeld;
}

void Form3::releaseAllNotes()
{
    if (allNotesHeld > 0 && --allNotesHeld == 0 && allNotesAsked)
        LoadAllNotes();
}

// The field changed last decides the filter; emptying any of them lifts it.
void Form3::setFilterMode(const QString &text, const char *mode)
{
    Txt_Specifica_Note->setText(text.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(mode));
    LoadAllNotes();
}

void Form3::DataCombo5_Change()
{
    setFilterMode(DataCombo5->text(), "1");
}

void Form3::DataCombo4_Change()
{
    setFilterMode(DataCombo4->text(), "2");
}

void Form3::Txt_Search_Change()
{
    setFilterMode(Txt_Search->text(), "3");
}

void Form3::Txt_Search_KeyUp()
{
    try {
        LoadAllNotes();
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description(), 0);
    }
}

void Form3::Txt_Search_GotFocus()
{
    Frame5->setVisible(false);
}

// Entering the notes grid empties the editor and the picture.
void Form3::DataGrid1_GotFocus()
{
    ado::passOver(kTrap, [&] {
        ClearPictureFields();
        ClearNoteFields();
    });
}

// A unit chosen: all its notes, of any date, in the notes grid; both lists reloaded with
// the unit still chosen, found again by its keys.
void Form3::DataGrid2_RowColChange()
{
    Frame5->setVisible(false);
    Cmd_Add_Note->setCaption(QStringLiteral("INSERISCI NOTA"));
    ado::passOver(kTrap, [&] { ClearPictureFields(); });
    ado::passOver(kTrap, [&] { ClearNoteFields(); });
    const int m = keyOrZero([this] { return DataGrid2->value(QStringLiteral("ID_MODELLO")); });
    const int n = keyOrZero([this] { return DataGrid2->value(QStringLiteral("ID_NUM")); });

    ado::passOver(kTrap, [&] {
        Adodc1->setRecordSource(
            QStringLiteral("SELECT * FROM Tbl_Velkora_Note WHERE ID_MODELLO= ? AND ID_NUM= ? "
                           "Order by ")
                + newestFirst(QStringLiteral("Ultima")),
            {m, n});
    });
    ado::passOver(kTrap, [&] { DataGrid1->setDataSource(Adodc1); });
    ado::passOver(kTrap, [&] { Adodc1->refresh(); });
    ado::passOver(kTrap, [&] { SetupNotesGrid(); });

    LoadAllNotes();
    LoadUnitNoteCounts();
    ado::passOver(kTrap, [&] {
        returnToRow(
            Adodc2->recordset(), {QStringLiteral("ID_MODELLO"), QStringLiteral("ID_NUM")}, {m, n});
    });
    ResolveNoteKind(m, n);
}

// A note chosen: alone in the notes grid, under the picker's date; the filters are
// emptied, so the list shows every note again.
void Form3::DataGrid3_RowColChange()
{
    Frame5->setVisible(false);
    Cmd_Add_Note->setCaption(QStringLiteral("INSERISCI NOTA"));
    const int id = keyOrZero([this] { return DataGrid3->value(QStringLiteral("ID")); });

    ado::passOver(kTrap, [&] {
        Adodc1->setRecordSource(
            QStringLiteral("SELECT * FROM Tbl_Velkora_Note WHERE ID= ? Order by ")
                + newestFirst(QStringLiteral("Ultima")),
            {id});
    });
    ado::passOver(kTrap, [&] { DataGrid1->setDataSource(Adodc1); });
    ado::passOver(kTrap, [&] { Adodc1->refresh(); });
    ado::passOver(kTrap, [&] {
        setupColumns(DataGrid1,
            {{QStringLiteral("ID"), 0}, {QStringLiteral("ID_VELKORA"), 0},
                {QStringLiteral("ID_MODELLO"), 0}, {QStringLiteral("ID_NUM"), 0},
                {QStringLiteral("ID_OPERATORE"), 0}, {QStringLiteral("Ultima"), 1150},
                {QStringLiteral("Avvisa"), 0}, {QStringLiteral("NOTE"), 8800},
                {QStringLiteral("Tipo_Nota"), 0}, {QStringLiteral("Tipo_Nota2"), 0},
                {QStringLiteral("Images"), 0}, {QStringLiteral("Percorso"), 0}});
    });
    ado::passOver(kTrap, [&] {
        Frame1->setCaption(QStringLiteral("N° ")
            + QString::number(Adodc1->recordset().recordCount()) + QStringLiteral(" Note ")
            + ado::dateText(DTPicker2->value()));
    });

    LoadAllNotes();
    LoadUnitNoteCounts();
    ado::passOver(kTrap, [&] { returnToRow(Adodc3->recordset(), {QStringLiteral("ID")}, {id}); });
    ado::passOver(kTrap, [&] { ClearPictureFields(); });
    ado::passOver(kTrap, [&] { ClearNoteFields(); });

    Txt_ID->setText(QString::number(id));
    // A value the note lacks is not written: its box stays as the clearing left it.
    ado::passOver(kTrap, [&] {
        const ado::Recordset note = Adodc1->recordset();
        if (!note.isOpen() || note.eof())
            return;
        if (!note.field(QStringLiteral("Percorso")).isNull())
            Txt_Percorso->setText(note.field(QStringLiteral("Percorso")).text());
        if (!note.field(QStringLiteral("Images")).isNull())
            Txt_Images->setText(note.field(QStringLiteral("Images")).text());
    });
    ResolveNoteKind(id);
}

void Form3::ResolveNoteKind(int model, int unit)
{
    ID_NUM->setText(QString::number(unit));
    Txt_Grid->setText(unit == 0 || model == 0 ? QStringLiteral("1") : QStringLiteral("0"));
}

// The chosen note's own model and unit, read from the database.
void Form3::ResolveNoteKind(int note)
{
    ado::passOver(kTrap, [&] {
        const ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("Select * from Tbl_Velkora_Note WHERE ID= ?"), {note});
        if (rs.eof())
            return;
        ResolveNoteKind(keyField(rs, "ID_MODELLO"), keyField(rs, "ID_NUM"));
    });
}

} // namespace machine_notes
