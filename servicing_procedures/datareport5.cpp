#include "datareport5.h"
#include "datareport7.h"

#include <app_shell/workarea.h>
#include <report/report.h>

namespace servicing_procedures {

// The title stays the layout's: this sheet carries no date of printing.
void showReportSheet(int modelKey, int typeKey, double narrower)
{
    report::unload(QStringLiteral("DataReport5"));
    report::Report &r = report::get(QStringLiteral("DataReport5"));
    r.setDataSource(procedureSheetSource(modelKey, typeKey));
    const QString header = QStringLiteral("Section6");
    r.setDataField(header, QStringLiteral("TextBox11"), QStringLiteral("Macchina"));
    r.setDataField(header, QStringLiteral("TextBox4"), QStringLiteral("Modello"));
    r.setDataField(header, QStringLiteral("TextBox5"), QStringLiteral("Velk_Tipo"));
    r.setDataField(header, QStringLiteral("TextBox7"), QStringLiteral("SommaDiMinuti"));
    r.setDataField(header, QStringLiteral("TextBox1"), QStringLiteral("Ore"));
    app_shell::showReportInWorkArea(r, narrower);
}

} // namespace servicing_procedures
