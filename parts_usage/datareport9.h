#pragma once

#include <ado/recordset.h>

#include <QString>

namespace parts_usage {

// The interventions of one unit, DataReport9 "RICAMBI", filtered like the interventions
// window's active search box. Its layout is datareport9.layout beside this file.

// The texts of the interventions window's four search boxes.
struct SearchBoxes
{
    QString model; // plays no part: every intervention of the unit belongs to a model found
    QString family;
    QString description;
    QString destination;
};

// The unit's machine, model and number as the parent row; its chapter "Dati" holds the
// distinct date, family, description, destination and quantity lines, newest first. Of
// the family, description and destination boxes the last that holds text filters its
// field (the text found anywhere inside it); with none of them, every line.
ado::Recordset unitListSource(int unit, const SearchBoxes &boxes);

// "STAMPA LISTA SELEZIONATA": with no unit (an empty key or 0) says so and shows nothing;
// otherwise shows the list in the work area. A failure ends it silently.
void showUnitList(const QString &unitKey, const SearchBoxes &boxes);

// Closes the list's preview (another unit chosen).
void unloadUnitList();

} // namespace parts_usage
