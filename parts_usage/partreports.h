#pragma once

// What the parts reports share: each is bound to its source with the moment of printing
// and shown in the work area, 200 twips narrower.
#include <ado/recordset.h>
#include <ado/values.h>
#include <app_shell/workarea.h>
#include <report/report.h>

namespace parts_usage::detail {

// The preview's width leaves this much of the work area free.
constexpr double kReportNarrower = 200;

inline report::Report &bindWithPrintTime(const QString &name, const ado::Recordset &source)
{
    report::Report &r = report::get(name);
    r.setDataSource(source);
    r.setCaption(
        QStringLiteral("Section4"), QStringLiteral("Label2"), ado::displayText(ado::clock::now()));
    return r;
}

inline void showInWorkArea(report::Report &r)
{
    app_shell::showReportInWorkArea(r, kReportNarrower);
}

} // namespace parts_usage::detail
