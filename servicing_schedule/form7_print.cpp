#include "datareport12.h"
#include "form7.h"
#include "form7_p.h"
#include "openaccessreport.h"

#include <ado/error.h>
#include <ado/layer.h>
#include <ado/values.h>
#include <database/database.h>
#include <ui/msgbox.h>

namespace servicing_schedule {

// This week's report; any failure (a week column the plan lacks) is told by its
// description alone and no report opens.
void Form7::Cmd_Print_Week_Click()
{
    try {
        showWeeklyReport(ado::weekOfYear(ado::clock::today()));
    } catch (const ado::Error &e) {
        ui::MsgBox(e.description());
    }
}

// The plan goes into the report file and the report program prints it from there. Every
// failing step is passed over without a word, as is the outcome.
void Form7::Print_Plan_Click()
{
    // While the report program is open, a second print would only wait behind it.
    if (reportProgramOpen())
        return;
    const QString reportFile = ado::databasePath(ado::Db::Report);
    // The copy attaches the report file, which would create a missing one: a missing file
    // gets no copy, and OpenAccessReport then finds nothing to open.
    if (ado::databaseFileExists(ado::Db::Report))
        goOn([] { database::copyPlanToReportDatabase(); });
    OpenAccessReport(reportFile, QStringLiteral("Rpt_Planned"));
    // A menu click during the wait may have unloaded this window: from here on nothing of
    // it may be touched.
}

} // namespace servicing_schedule
