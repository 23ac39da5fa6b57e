#include "datareport8.h"

#include <ado/error.h>
#include <ado/values.h>
#include <app_shell/workarea.h>
#include <report/report.h>
#include <ui/window.h>

namespace plant_registry {

ado::Recordset machineListSource()
{
    return ado::shape(
        QStringLiteral(
            "SELECT Tbl_Macchina.REPARTO, Count(Tbl_Macchina.Macchina) AS ConteggioDiMacchina "
            "FROM Tbl_Macchina GROUP BY Tbl_Macchina.REPARTO"),
        QStringLiteral(
            "SELECT Tbl_Macchina.REPARTO, Tbl_Macchina.Macchina, Tbl_Macchina.Modello, "
            "Tbl_Macchina.Stato, Tbl_Macchina.Costruttore, Tbl_Macchina.Anno FROM Tbl_Macchina "
            "GROUP BY Tbl_Macchina.REPARTO, Tbl_Macchina.Macchina, Tbl_Macchina.Modello, "
            "Tbl_Macchina.Stato, Tbl_Macchina.Costruttore, Tbl_Macchina.Anno "
            "ORDER BY Tbl_Macchina.REPARTO"),
        {{QStringLiteral("Reparto"), QStringLiteral("Reparto")}});
}

void showMachineList()
{
    try {
        report::Report &r = report::get(QStringLiteral("DataReport8"));
        r.setDataSource(machineListSource());
        r.section(QStringLiteral("Section6"))
            .control(QStringLiteral("TextBox1"))
            .setDataField(QStringLiteral("Reparto"));
        r.section(QStringLiteral("Section7"))
            .control(QStringLiteral("TextBox7"))
            .setDataField(QStringLiteral("Reparto"));
        r.section(QStringLiteral("Section4"))
            .control(QStringLiteral("Label2"))
            .setCaption(ado::displayText(ado::clock::now()));
        r.section(QStringLiteral("Section7"))
            .control(QStringLiteral("TextBox8"))
            .setDataField(QStringLiteral("ConteggioDiMAcchina"));
        r.show(&ui::Registry::get(QStringLiteral("frmMain")), report::ShowMode::Modeless,
            app_shell::reportArea(100));
    } catch (const ado::Error &) {
        // The print has no message of its own: a failure shows nothing.
    }
}

} // namespace plant_registry
