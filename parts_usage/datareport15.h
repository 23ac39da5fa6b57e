#pragma once

#include <ado/recordset.h>

namespace parts_usage {

// The consumption of every stock item per year, DataReport15. Its layout is
// datareport15.layout beside this file.

// A parent row per year, newest first (Anno, the number of interventions with a
// description ConteggioDiDescrizione, the summed quantity SommaDiQuantita); its chapter
// "Dati" holds each item of the year by family, then quantity largest first.
ado::Recordset allConsumptionSource();

// "STAMPA TUTTI I CONSUMI": shows the report in the work area; failures are passed over.
void showAllConsumption();

} // namespace parts_usage
