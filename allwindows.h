// Every window of the program, reachable by name, as the program registers them at start.
// Shared by the program, the plant simulation and the benchmarks, which run it whole.
#pragma once

#include <app_shell/windows.h>
#include <machine_notes/windows.h>
#include <parts_usage/windows.h>
#include <plant_registry/windows.h>
#include <purchasing/windows.h>
#include <servicing_procedures/windows.h>
#include <servicing_schedule/windows.h>
#include <spare_parts_catalogue/windows.h>

inline void registerAllWindows()
{
    app_shell::registerWindows();
    plant_registry::registerWindows();
    servicing_procedures::registerWindows();
    servicing_schedule::registerWindows();
    spare_parts_catalogue::registerWindows();
    purchasing::registerWindows();
    machine_notes::registerWindows();
    parts_usage::registerWindows();
}
