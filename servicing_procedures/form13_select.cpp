// The assignment window: row choices with the assignment's workload figures, the pickers,
// the new-assignment mode, show all, and the minutes typed into the box or the list.
#include "form13.h"
#include "form13_p.h"
#include "form9_p.h"
#include "workload.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <ui/msgbox.h>

#include <QRegularExpression>

namespace servicing_procedures {

namespace {

// A key of the current row; one that cannot be read counts as 0, which finds nothing.
int keyOf(ui::DataGrid *grid, const QString &caption)
{
    int key = 0;
    goOn([&] { key = database::toKey(currentCell(grid, caption)); });
    return key;
}

} // namespace

// Loads the assignment, lists its procedures and its model's general procedures, and
// brings its figures up to date, minutes typed into the list included. A procedure chosen
// before belongs to the list being replaced: its key goes once the new list is bound, after
// minutes typed into the old one have been written and their procedure chosen again.
void Form13::DataGrid2_RowColChange()
{
    goOn([this] { ClearProcedureFields(); });
    const int id = keyOf(DataGrid2, QStringLiteral("ID"));
    Txt_ID->setText(QString::number(id));
    const int model = keyOf(DataGrid2, QStringLiteral("ID_Modello"));
    ID_MOD->setText(QString::number(model));
    ID_MOD_OLD->setText(QString::number(model));
    const int type = keyOf(DataGrid2, QStringLiteral("ID_VELK_TIPO"));
    ID_VELK->setText(QString::number(type));
    ID_VELK_OLD->setText(QString::number(type));

    goOn([&] { ListTypeProcedures(model, type); });
    Txt_ID_PROCEDURA->clear();
    goOn([&] {
        Frame2->setCaption(QStringLiteral("N° Procedure Manutenzione ")
            + currentText(DataGrid2, QStringLiteral("Manutenzione")) + QLatin1Char(' ')
            + QString::number(Adodc1->recordset().recordCount()));
    });
    goOn([&] { ListGeneralProcedures(model); });
    goOn([&] {
        Frame1->setCaption(QString::number(Adodc6->recordset().recordCount())
            + QStringLiteral(" Procedure Generali ")
            + currentText(DataGrid2, QStringLiteral("Modello")));
    });

    // The pickers' own look-ups run as their texts are written; the row's ids then stand.
    ado::Recordset rs;
    goOn([&] {
        rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Assegna_M WHERE ID= ?"), {id});
    });
    if (!rs.isOpen() || rs.eof())
        return;
    goOn([&] { DataCombo2->setText(rs.field(QStringLiteral("Macchina")).text()); });
    goOn([&] { DataCombo3->setText(rs.field(QStringLiteral("Modello")).text()); });
    goOn([&] { ID_MOD->setText(rs.field(QStringLiteral("ID_MODELLO")).text()); });
    goOn([&] { DataCombo4->setText(rs.field(QStringLiteral("Manutenzione_Tipo")).text()); });
    goOn([&] { ID_VELK->setText(rs.field(QStringLiteral("ID_VELK_TIPO")).text()); });
    goOn([&] { Txt_Tot_Min->setText(rs.field(QStringLiteral("Tempo_Minuti")).text()); });

    storeAssignmentFigures(model, type);
}

// Four of the figures go into the pair's first assignment row; the hours texts follow at
// the next load of the window or the next change of the pair's procedures. An assignment
// without procedures keeps the figures it has. Failures leave the stored figures as they
// were, without a message.
void Form13::storeAssignmentFigures(int model, int type)
{
    std::optional<ProcedureMinutes> sum;
    goOn([&] { sum = assignmentMinutes(model, type); });
    if (!sum) {
        Txt_Tot_Min->setText(QStringLiteral("0"));
        return;
    }
    int units = 0;
    goOn([&] { units = assignmentUnits(model, type); });
    Txt_Tot_Min->setText(QString::number(sum->minutes));
    goOn([&] {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT Tbl_Assegna_M.ID_MODELLO, Tbl_Assegna_M.ID_VELK_TIPO, "
                           "Tbl_Assegna_M.Tempo_Minuti, Tbl_Assegna_M.Minuti_Sett, "
                           "Tbl_Assegna_M.Tot_Ore_Sett, Tbl_Assegna_M.Num_Macchine, "
                           "Tbl_Assegna_M.Tot_Minuti_Sett From Tbl_Assegna_M WHERE "
                           "Tbl_Assegna_M.ID_MODELLO = ? And Tbl_Assegna_M.ID_VELK_TIPO = ? "
                           "ORDER BY Tbl_Assegna_M.ID"),
            {model, type});
        if (rs.eof())
            return;
        rs.field(QStringLiteral("Tempo_Minuti")) = Txt_Tot_Min->text();
        rs.field(QStringLiteral("Minuti_Sett")) = weeklyFigure(sum->minutes * sum->coefficient);
        rs.field(QStringLiteral("Num_Macchine")) = units;
        rs.field(QStringLiteral("Tot_Minuti_Sett"))
            = weeklyFigure(sum->minutes * units * sum->coefficient);
        rs.updateBatch();
    });
}

// The machine and model of a chosen assignment are not changed from the pickers.
void Form13::DataGrid2_Click()
{
    startChanging(Cmd_Edit, Cmd_Delete, Cmd_Add);
    DataCombo3->setEnabled(false);
    DataCombo2->setEnabled(false);
}

void Form13::DataGrid1_RowColChange()
{
    Txt_ID_PROCEDURA->clear();
    goOn([this] { Txt_Grid_Modello->setText(currentText(DataGrid1, QStringLiteral("Modello"))); });
    goOn([this] {
        Txt_Grid_Manutenzione->setText(currentText(DataGrid1, QStringLiteral("Manutenzione")));
    });
    Cmd_Edit->setEnabled(true);
    goOn([this] {
        const int id = database::toKey(currentCell(DataGrid1, QStringLiteral("ID_Procedura")));
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_ProcedureM WHERE ID_Procedura= ?"), {id});
        if (!rs.eof())
            Txt_ID_PROCEDURA->setText(QString::number(id));
    });
}

void Form13::DataGrid1_Click()
{
    Cmd_Delete2->setEnabled(true);
}

// The minutes of a general procedure are not proposed: they stay "0" until typed.
void Form13::DataGrid3_RowColChange()
{
    goOn([this] { ClearProcedureFields(); });
    Txt_ID_PROCEDURA_General->clear();
    Cmd_Edit->setEnabled(true);
    ado::Recordset rs;
    goOn([&] {
        rs = ado::Recordset::query(
            QStringLiteral("SELECT * FROM Tbl_Proc_General WHERE ID_Procedura= ?"),
            {database::toKey(currentCell(DataGrid3, QStringLiteral("ID_Procedura")))});
    });
    if (!rs.isOpen() || rs.eof())
        return;
    goOn([&] {
        Txt_ID_PROCEDURA_General->setText(rs.field(QStringLiteral("ID_Procedura")).text());
    });
    goOn([&] { Txt_Titolo->setText(rs.field(QStringLiteral("Titolo")).text()); });
    goOn([&] { Txt_Procedura->setText(rs.field(QStringLiteral("Procedura")).text()); });
    goOn([&] { Txt_Num->setText(rs.field(QStringLiteral("Num")).text()); });
}

// A machine name of three characters or more narrows the model picker to that machine's
// registered models, matched whole. A Null or a value the combo refuses is passed over;
// any other failure is shown and ends the handler.
void Form13::DataCombo2_Change()
{
    const QString machine = DataCombo2->text();
    if (machine.size() >= 3) {
        try {
            Adodc3->setRecordSource(
                QStringLiteral("SELECT Tbl_Proc_General_Macc.ID_MODELLO, "
                               "Tbl_Proc_General_Macc.Macchina, Tbl_Proc_General_Macc.Modello "
                               "From Tbl_Proc_General_Macc WHERE Tbl_Proc_General_Macc.Macchina "
                               "= ? GROUP BY Tbl_Proc_General_Macc.ID_MODELLO, "
                               "Tbl_Proc_General_Macc.Macchina, Tbl_Proc_General_Macc.Modello "
                               "ORDER BY Tbl_Proc_General_Macc.Modello;"),
                {machine});
            DataCombo3->setRowSource(Adodc3, QStringLiteral("Modello"));
            Adodc3->refresh();
        } catch (const ado::Error &e) {
            if (e.number() != ado::err::InvalidUseOfNull
                && e.number() != ado::err::InvalidPropertyValue) {
                ui::MsgBox(e.text(), ui::vbOKOnly);
                return;
            }
        }
    }
    LookUpModel();
}

void Form13::DataCombo3_Change()
{
    LookUpModel();
}

// Two machines may each have a model of the same name: the model is the one the machine
// and model texts name together, whole and ignoring case. A pair that names no model
// leaves no model behind.
void Form13::LookUpModel()
{
    ID_MOD->setText(modelIdNamed(DataCombo2->text(), DataCombo3->text()));
}

// The type is found by its whole name at every change; a name of no type leaves no type.
void Form13::DataCombo4_Change()
{
    QString type;
    goOn([&] {
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT * From Tbl_Velk_Tipo WHERE Tbl_Velk_Tipo.Velk_Tipo = ?;"),
            {DataCombo4->text()});
        if (!rs.eof())
            type = rs.field(QStringLiteral("ID_VELK_TIPO")).text();
    });
    ID_VELK->setText(type);
}

// The ids of the new assignment come from the pickers as they are chosen.
void Form13::Cmd_Add_Click()
{
    ClearAssignmentFields();
    DataCombo3->setEnabled(true);
    DataCombo2->setEnabled(true);
    startAdding(Cmd_Edit, Cmd_Delete, Cmd_Add);
}

// The window is placed down to the bottom band, without the extra 300 twips of a window
// opened from the menu.
void Form13::Cmd_Vis_All_Click()
{
    reshowUnfiltered(QString::fromLatin1(Name));
}

void Form13::Txt_Min_Change()
{
    if (Txt_Min->text().isEmpty())
        Txt_Min->setText(QStringLiteral("0"));
}

// The list's rows come from several tables and cannot be written through; the window
// writes the minutes of the procedure itself, by the key its row held when the cell was
// left: the list may show another assignment's procedures by the time this is told.
// Anything but a whole number of at most three digits is refused as a type mismatch, and
// the cell shows what is stored.
void Form13::DataGrid1_EditRefused(const ui::RefusedEdit &edit)
{
    if (edit.field.compare(QStringLiteral("Minuti"), Qt::CaseInsensitive)) {
        ui::MsgBox(edit.error.text(), ui::vbOKOnly);
        return;
    }
    static const QRegularExpression minutes(QStringLiteral("^[0-9]{1,3}$"));
    if (!minutes.match(edit.text).hasMatch()) {
        ui::MsgBox(
            ado::Error(ado::err::TypeMismatch, QStringLiteral("Tipo non corrispondente")).text(),
            ui::vbOKOnly);
        return;
    }
    try {
        ado::Connection().execute(
            QStringLiteral("UPDATE Tbl_ProcedureM SET Minuti = ? WHERE ID_Procedura = ?"),
            {edit.text.toInt(), database::toKey(edit.cell(QStringLiteral("ID_Procedura")))});
        // The list is read again to show what is stored; the procedure chosen in it, if
        // any, stays chosen, found again by its key.
        ado::Recordset rows = DataGrid1->recordset();
        if (!rows.isOpen())
            return;
        QVariant chosen;
        if (DataGrid1->rowChosen() && rows.currentIndex() >= 0)
            chosen = rows.valueAt(
                rows.currentIndex(), rows.fieldIndex(QStringLiteral("ID_Procedura")));
        rows.requery();
        if (!chosen.isNull())
            app_shell::selectRowWhere(rows, QStringLiteral("ID_Procedura"),
                [&chosen](const QVariant &value) { return value == chosen; });
    } catch (const ado::Error &e) {
        ui::MsgBox(e.text(), ui::vbOKOnly);
    }
}

} // namespace servicing_procedures
