#include "datareport5.h"
#include "datareport7.h"

#include <app_shell/workarea.h>
#include <report/report.h>

namespace servicing_procedures {

// The title stays the layout's: this sheet carries no date of printing.
void showReportSheet(int modelKey, int typeKey, double narrower)
{
    report::Report &r = boundProcedureSheet(
        QStringLiteral("DataReport5"), QStringLiteral("TextBox5"), modelKey, typeKey);
    app_shell::showReportInWorkArea(r, narrower);
}

} // namespace servicing_procedures
