/*
 * Builds the shaped data source for the procedure sheets and binds it to a report by name:
 * DataReport7 here, and DataReport5 through boundProcedureSheet. procedureSheetSource pairs a
 * parent query of certificate sheets with a child query of procedures. Both queries are filtered
 * by the model and type keys and related on ID_MODELLO and ID_VELK_TIPO. boundProcedureSheet
 * reloads the named report, attaches that source and binds the shared header fields.
 * showProcedureSheet then adds the printing timestamp and shows the report in the work area.
 */
#include "datareport7.h"

#include <app_shell/workarea.h>
#include <report/report.h>

#include <ado/values.h>

namespace servicing_procedures {

// Each query gets the key pair for its two placeholders, model first. Grouping by the
// certificate's rowid keeps one parent row per certificate sheet, even when two sheets share code
// and revision.
ado::Recordset procedureSheetSource(int modelKey, int typeKey)
{
    // Related by the pair's ids rather than by the model and type names, so the assignments
    // of another machine's model of the same name keep their procedures to themselves.
    return ado::shape(
        QStringLiteral(
            "SELECT Tbl_Assegna_M.Macchina AS Macchina, Tbl_Assegna_M.Modello AS Modello, "
            "Tbl_Velk_Tipo.Velk_Tipo AS Velk_Tipo, Sum(Tbl_ProcedureM.Minuti) AS SommaDiMinuti, "
            "Tbl_Assegna_M.Tempo_Ore AS Ore, Tbl_Certif_Proced_Manut.Scheda AS Scheda, "
            "Tbl_Certif_Proced_Manut.Data_Scheda AS Data_Scheda, Tbl_Certif_Proced_Manut.Rev AS "
            "Rev, Tbl_Certif_Proced_Manut.Data_Rev AS Data_Rev, Tbl_ProcedureM.ID_MODELLO AS "
            "ID_MODELLO, Tbl_ProcedureM.ID_VELK_TIPO AS ID_VELK_TIPO FROM "
            "Tbl_Certif_Proced_Manut INNER JOIN Tbl_Assegna_M ON "
            "Tbl_Certif_Proced_Manut.ID_Assegna_M = Tbl_Assegna_M.ID INNER JOIN Tbl_ProcedureM "
            "ON Tbl_Assegna_M.ID_VELK_TIPO = Tbl_ProcedureM.ID_VELK_TIPO AND "
            "Tbl_Assegna_M.ID_MODELLO = Tbl_ProcedureM.ID_MODELLO INNER JOIN Tbl_Velk_Tipo ON "
            "Tbl_Velk_Tipo.ID_VELK_TIPO = Tbl_ProcedureM.ID_VELK_TIPO WHERE "
            "Tbl_ProcedureM.ID_MODELLO = ? AND Tbl_ProcedureM.ID_VELK_TIPO = ? GROUP BY "
            "Tbl_Certif_Proced_Manut.rowid, Tbl_Assegna_M.Macchina, Tbl_Assegna_M.Modello, "
            "Tbl_Velk_Tipo.Velk_Tipo, Tbl_Assegna_M.Tempo_Ore, Tbl_ProcedureM.ID_MODELLO, "
            "Tbl_ProcedureM.ID_VELK_TIPO, Tbl_Certif_Proced_Manut.Scheda, "
            "Tbl_Certif_Proced_Manut.Data_Scheda, Tbl_Certif_Proced_Manut.Rev, "
            "Tbl_Certif_Proced_Manut.Data_Rev"),
        QStringLiteral("SELECT ID_MODELLO, ID_VELK_TIPO, Num, Titolo, Procedura, Minuti FROM "
                       "Tbl_ProcedureM WHERE ID_MODELLO = ? AND ID_VELK_TIPO = ? ORDER BY Num, "
                       "ID_Procedura"),
        {{QStringLiteral("ID_MODELLO"), QStringLiteral("ID_MODELLO")},
            {QStringLiteral("ID_VELK_TIPO"), QStringLiteral("ID_VELK_TIPO")}},
        ado::Db::Main, {modelKey, typeKey}, {modelKey, typeKey});
}

report::Report &boundProcedureSheet(
    const QString &name, const QString &typeBox, int modelKey, int typeKey)
{
    // The report is unloaded before get, so each call binds a freshly loaded report rather than
    // one still bound to an earlier pair.
    report::unload(name);
    report::Report &r = report::get(name);
    r.setDataSource(procedureSheetSource(modelKey, typeKey));
    const QString header = QStringLiteral("Section6");
    r.setDataField(header, QStringLiteral("TextBox11"), QStringLiteral("Macchina"));
    r.setDataField(header, QStringLiteral("TextBox4"), QStringLiteral("Modello"));
    // This box name is the only one that differs between the layouts: TextBox6 for DataReport7 and
    // TextBox5 for DataReport5.
    r.setDataField(header, typeBox, QStringLiteral("Velk_Tipo"));
    r.setDataField(header, QStringLiteral("TextBox7"), QStringLiteral("SommaDiMinuti"));
    r.setDataField(header, QStringLiteral("TextBox1"), QStringLiteral("Ore"));
    return r;
}

void showProcedureSheet(int modelKey, int typeKey, double narrower)
{
    report::Report &r = boundProcedureSheet(
        QStringLiteral("DataReport7"), QStringLiteral("TextBox6"), modelKey, typeKey);
    // Label2 in Section4 gets the current date and time as text; DataReport5 leaves this caption
    // as its layout has it.
    r.setCaption(
        QStringLiteral("Section4"), QStringLiteral("Label2"), ado::displayText(ado::clock::now()));
    app_shell::showReportInWorkArea(r, narrower);
}

} // namespace servicing_procedures
