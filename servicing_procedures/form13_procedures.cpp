// The assignment window: taking a general procedure into the assignment with its minutes,
// deleting a procedure of the assignment, and the procedure and report sheets.
#include "datareport5.h"
#include "datareport7.h"
#include "form13.h"
#include "form13_p.h"
#include "form9_p.h"
#include "workload.h"

#include <ado/collation.h>
#include <ado/connection.h>
#include <ado/error.h>
#include <ado/values.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <report/report.h>
#include <ui/msgbox.h>

namespace servicing_procedures {

namespace {

// Minutes as the box's text reads as a number: letters and blanks count as nothing.
double minutesOf(const QString &text)
{
    return ado::val(text);
}

// The print commands share their guard: nothing chosen is told; a model without a type,
// or any failure, shows nothing.
void printSheet(const QString &report, const QString &model, const QString &type,
    void (*show)(int, int, double))
{
    try {
        report::unload(report);
        if (model.isEmpty()) {
            nothingToPrint();
            return;
        }
        show(database::toKey(model), database::toKey(type), 100);
    } catch (const ado::Error &) {
        // The sheets have no message of their own: a failure shows nothing.
    }
}

} // namespace

// The new procedure copies the chosen general procedure with the minutes typed. It counts
// at once in the assignment's figures and the schedule's minutes; where the pair is
// already scheduled, the revision of its sheets rises too (found by the pair's
// assignments, not by a code of names that may have changed since the sheet was issued).
void Form13::Cmd_Inserisci_Click()
{
    const double minutes = minutesOf(Txt_Min->text());
    if (Txt_Titolo->text().isEmpty() || Txt_Procedura->text().isEmpty() || Txt_Min->text().isEmpty()
        || minutes == 0) {
        requiredDataMissing(true);
        Txt_Control_Min->setText(QStringLiteral("1"));
        if (minutes == 0 || (Txt_Min->text().isEmpty() && !Txt_Num->text().isEmpty()))
            ui::setBackColor(Frame10, ui::colors::WarningRed);
        return;
    }
    std::optional<double> total;
    try {
        const int model = database::toKey(ID_MOD->text());
        const int type = database::toKey(ID_VELK->text());
        const QVariant num = currentCell(DataGrid3, QStringLiteral("Num"));
        const QVariant title = currentCell(DataGrid3, QStringLiteral("Titolo"));
        const QVariant text = currentCell(DataGrid3, QStringLiteral("Procedura"));
        ado::Transaction transaction;
        ado::Connection connection;
        connection.execute(QStringLiteral("INSERT INTO Tbl_ProcedureM (ID_MODELLO, ID_VELK_TIPO, "
                                          "Num, Titolo, Procedura, Minuti) VALUES (?, ?, ?, ?, "
                                          "?, ?)"),
            {model, type, num, title, text, minutes});
        total = StoreAssignmentWorkload(model, type);
        if (total
            && !ado::Recordset::query(QStringLiteral("SELECT ID FROM Tbl_Velkora WHERE "
                                                     "ID_MODELLO = ? AND ID_VELK_TIPO = ?"),
                {model, type})
                    .eof()) {
            CopyMinutesToSchedule(model, type, *total);
            connection.execute(
                QStringLiteral("UPDATE Tbl_Certif_Proced_Manut SET Rev = Rev + 1, Data_Rev = ? "
                               "WHERE ID_Assegna_M IN (SELECT ID FROM Tbl_Assegna_M WHERE "
                               "ID_MODELLO = ? AND ID_VELK_TIPO = ?)"),
                {ado::clock::today(), model, type});
        }
        transaction.commit();
    } catch (const ado::Error &e) {
        // A grid without a current row has no procedure to take: nothing to tell.
        if (e.number() != ado::err::GridNoCurrentRow)
            reportFailure(e);
        return;
    }
    Cmd_Delete->setEnabled(true);
    Cmd_Add->setEnabled(true);
    Txt_Control_Min->setText(QStringLiteral("0"));
    // A pair whose model or type is missing has no figures: the window stays as it is.
    if (!total)
        return;
    ui::Registry::unload(QString::fromLatin1(Name));
    app_shell::UnloadChildWindows();
    app_shell::ShowInWorkArea(QString::fromLatin1(Name));
    ShowWeeklyWorkload();
}

// The figures and the schedule follow the procedures the pair keeps; with its last one
// gone they come to nothing instead of keeping the minutes of the deleted procedure.
void Form13::Cmd_Delete2_Click()
{
    int id = 0;
    if (!chosenKey(Txt_ID_PROCEDURA->text(), kNoProcedureChosen, id) || !procedureDeleteConfirmed())
        return;
    std::optional<double> total;
    try {
        ado::Transaction transaction;
        // The figures recomputed are those of the procedure's own pair, whatever the
        // pickers now name.
        ado::Recordset procedure = ado::Recordset::query(
            QStringLiteral(
                "SELECT ID_MODELLO, ID_VELK_TIPO FROM Tbl_ProcedureM WHERE ID_Procedura = ?"),
            {id});
        if (procedure.eof())
            throw ado::Error(ado::err::NoCurrentRow,
                QStringLiteral("La Procedura selezionata non è più presente."));
        const int model = database::toKey(procedure.field(QStringLiteral("ID_MODELLO")).value());
        const int type = database::toKey(procedure.field(QStringLiteral("ID_VELK_TIPO")).value());
        ado::Connection connection;
        connection.execute(
            QStringLiteral("DELETE FROM Tbl_ProcedureM WHERE ID_Procedura = ?"), {id});
        total = StoreAssignmentWorkload(model, type);
        if (!total) {
            connection.execute(
                QStringLiteral("UPDATE Tbl_Assegna_M SET Tempo_Minuti = 0, Tempo_Ore = ?, "
                               "Minuti_Sett = 0, Num_Macchine = ?, Tot_Minuti_Sett = 0, "
                               "Tot_Ore_Sett = ? WHERE ID_MODELLO = ? AND ID_VELK_TIPO = ?"),
                {HoursMinutesText(0), assignmentUnits(model, type), HoursMinutesText(0), model,
                    type});
        }
        CopyMinutesToSchedule(model, type, total.value_or(0));
        transaction.commit();
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    Form13 *form = this;
    if (total) {
        Txt_Tot_Min->setText(ado::displayText(*total));
        app_shell::ReloadInWorkArea(QString::fromLatin1(Name));
        form = &ui::form<Form13>();
    } else {
        Txt_Tot_Min->setText(QStringLiteral("0"));
    }
    form->listProceduresOfChosenRow();
    ShowWeeklyWorkload();
}

// The list shows the procedures of the assignment on the current row of the assignment
// list, or of the schedule window's choice while no row is current.
void Form13::listProceduresOfChosenRow()
{
    LoadTypeProcedures();
    try {
        const ado::Recordset rows = DataGrid2->recordset();
        if (rows.isOpen() && rows.currentIndex() >= 0)
            ListTypeProcedures(
                database::toKey(currentCell(DataGrid2, QStringLiteral("ID_Modello"))),
                database::toKey(currentCell(DataGrid2, QStringLiteral("ID_VELK_TIPO"))));
        Frame2->setCaption(QStringLiteral("N° Procedure Manutenzione ") + DataCombo4->text()
            + QLatin1Char(' ')
            + QString::number(
                Adodc1->recordset().isOpen() ? Adodc1->recordset().recordCount() : 0));
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description(), ui::vbOKOnly);
    }
}

void Form13::Cmd_Print_Click()
{
    printSheet(QStringLiteral("DataReport7"), ID_MOD->text(), ID_VELK->text(), &showProcedureSheet);
}

void Form13::Cmd_Print_Rapporto_Click()
{
    printSheet(QStringLiteral("DataReport5"), ID_MOD->text(), ID_VELK->text(), &showReportSheet);
}

} // namespace servicing_procedures
