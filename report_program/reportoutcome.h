#pragma once

// How the report program tells the program that started it how it ended: its exit code,
// and for a failure the error on its standard error.
namespace report_program {

enum ExitCode : int {
    // The user closed the preview (or the PDF file was written).
    Closed = 0,
    // Any other failure: the last line on standard error holds the data layer's error
    // number, a blank and the error's description.
    Failed = 1,
    // Another program holds the database file exclusively.
    DatabaseInUse = 2,
    // The database holds no report of that name.
    ReportNotFound = 3,
};

// The one report the program knows.
inline constexpr const char *kPlanReport = "Rpt_Planned";

} // namespace report_program
