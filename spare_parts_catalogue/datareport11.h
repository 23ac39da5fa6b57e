#pragma once

#include <ado/recordset.h>

namespace spare_parts_catalogue {

// The catalogue by category DataReport11, its layout datareport11.layout beside this file.

// One parent row per category name, by name, with its count "ConteggioDiRicambi", lowest
// and highest cost "MinDiCosto" and "MaxDiCosto" (numbers), "SommaDiCosto" and total stock
// "SommaDiGiacenza"; the chapter "Dati" holds its distinct descriptions by cost,
// description and stock.
ado::Recordset partGroupsSource();

// Shows the report in the work area, 200 twips narrower than a window.
void showPartGroups();

} // namespace spare_parts_catalogue
