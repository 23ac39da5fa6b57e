#pragma once

#include <ado/recordset.h>

namespace spare_parts_catalogue {

// The list of every part description DataReport4, its layout datareport4.layout beside
// this file.

// Every description, by category, description, stock and cost.
ado::Recordset partListSource();

// Shows the list in the work area, 200 twips narrower than a window.
void showPartList();

} // namespace spare_parts_catalogue
