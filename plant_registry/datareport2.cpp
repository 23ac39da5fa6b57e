/*
 * Feeds and prints the staff list: a shaped recordset pairs a parent query of members with a child
 * query of their jobs, related on ID_OPERATORE, and DataReport2 is bound to it before the preview
 * opens.
 */
#include "datareport2.h"

#include <ado/values.h>
#include <app_shell/workarea.h>
#include <report/report.h>

namespace plant_registry {

// The parent's INNER JOIN drops members with no schedule rows; the child's LEFT JOIN would give
// such a member one row of Null job columns, but with no parent row it is never shown. Count of
// the column skips schedule rows whose Manutenzione_Tipo is Null.
ado::Recordset staffListSource()
{
    // The count counts every schedule row of the member, while the chapter groups equal
    // jobs into one line.
    return ado::shape(
        QStringLiteral(
            "SELECT Tbl_Operatore.Qualifica AS Qualifica, Tbl_Operatore.Data_Nascita AS "
            "Data_Nascita, Tbl_Operatore.Inizio_Rapp AS Inizio_Rapp, Tbl_Operatore.Tipo AS Tipo, "
            "Tbl_Operatore.ID_OPERATORE AS ID_OPERATORE, Tbl_Operatore.Operatore AS Operatore, "
            "Count(Tbl_Velkora.Manutenzione_Tipo) AS ConteggioDiManutenzione_Tipo "
            "FROM Tbl_Operatore INNER JOIN Tbl_Velkora "
            "ON Tbl_Operatore.ID_OPERATORE = Tbl_Velkora.ID_OPERATORE "
            "GROUP BY Tbl_Operatore.Qualifica, Tbl_Operatore.Data_Nascita, "
            "Tbl_Operatore.Inizio_Rapp, Tbl_Operatore.Tipo, Tbl_Operatore.ID_OPERATORE, "
            "Tbl_Operatore.Operatore ORDER BY Tbl_Operatore.Qualifica"),
        QStringLiteral(
            "SELECT Tbl_Operatore.ID_OPERATORE AS ID_OPERATORE, Tbl_Velkora.Ultima AS Ultima, "
            "Tbl_Velkora.Modello AS Modello, Tbl_Velkora.Numerazione AS Numerazione, "
            "Tbl_Velkora.Manutenzione_Tipo AS Manutenzione_Tipo "
            "FROM Tbl_Operatore LEFT JOIN Tbl_Velkora "
            "ON Tbl_Velkora.ID_OPERATORE = Tbl_Operatore.ID_OPERATORE "
            "GROUP BY Tbl_Operatore.ID_OPERATORE, Tbl_Velkora.Ultima, Tbl_Velkora.Modello, "
            "Tbl_Velkora.Numerazione, Tbl_Velkora.Manutenzione_Tipo "
            "ORDER BY Tbl_Velkora.Ultima DESC, Tbl_Velkora.Modello"),
        {{QStringLiteral("ID_OPERATORE"), QStringLiteral("ID_OPERATORE")}});
}

void showStaffList()
{
    report::Report &r = report::get(QStringLiteral("DataReport2"));
    r.setDataSource(staffListSource());
    // TextBox1 of Section6 takes the member's name from the parent row.
    r.setDataField(
        QStringLiteral("Section6"), QStringLiteral("TextBox1"), QStringLiteral("Operatore"));
    r.setCaption(
        QStringLiteral("Section4"), QStringLiteral("Label2"), ado::displayText(ado::clock::now()));
    // TextBox12 of Section7 shows the parent's job count, named by its alias in the parent query.
    r.setDataField(QStringLiteral("Section7"), QStringLiteral("TextBox12"),
        QStringLiteral("ConteggioDiManutenzione_Tipo"));
    app_shell::showReportInWorkArea(r, 200);
}

} // namespace plant_registry
