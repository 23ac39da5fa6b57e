#include "datareport6.h"

#include <app_shell/workarea.h>
#include <report/report.h>

#include <ado/values.h>

namespace servicing_procedures {

ado::Recordset generalProceduresSource(int modelKey)
{
    // Related by the model's key rather than by its name, and without the registrations in
    // the chapter's query, so another model of the same name and a second registration of
    // this one do not bring their procedures in again.
    return ado::shape(
        QStringLiteral(
            "SELECT Tbl_Proc_General_Macc.Macchina, Tbl_Proc_General_Macc.Modello, "
            "Tbl_Proc_General.ID_MODELLO FROM Tbl_Proc_General_Macc INNER JOIN Tbl_Proc_General "
            "ON Tbl_Proc_General_Macc.ID_MODELLO = Tbl_Proc_General.ID_MODELLO "
            "GROUP BY Tbl_Proc_General_Macc.Macchina, Tbl_Proc_General_Macc.Modello, "
            "Tbl_Proc_General.ID_MODELLO HAVING Tbl_Proc_General.ID_MODELLO = ?"),
        QStringLiteral("SELECT ID_MODELLO, Num, Titolo, Procedura FROM Tbl_Proc_General "
                       "WHERE ID_MODELLO = ? ORDER BY ID_Procedura"),
        {{QStringLiteral("ID_MODELLO"), QStringLiteral("ID_MODELLO")}}, ado::Db::Main, {modelKey},
        {modelKey});
}

void showGeneralProceduresReport(int modelKey, double narrower)
{
    report::unload(QStringLiteral("DataReport6"));
    report::Report &r = report::get(QStringLiteral("DataReport6"));
    r.setDataSource(generalProceduresSource(modelKey));
    r.setDataField(
        QStringLiteral("Section6"), QStringLiteral("TextBox11"), QStringLiteral("Macchina"));
    r.setDataField(
        QStringLiteral("Section6"), QStringLiteral("TextBox4"), QStringLiteral("Modello"));
    r.setCaption(
        QStringLiteral("Section4"), QStringLiteral("Label2"), ado::displayText(ado::clock::now()));
    app_shell::showReportInWorkArea(r, narrower);
}

} // namespace servicing_procedures
