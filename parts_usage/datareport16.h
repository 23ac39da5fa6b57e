#pragma once

#include <ado/recordset.h>

#include <QString>
#include <optional>

namespace ui {
class DataControl;
class DataGrid;
class Frame;
} // namespace ui

namespace parts_usage {

// The consumption of one stock item: the report DataReport16 by year and month, and the
// interventions window's panel by year. The report's layout is datareport16.layout beside
// this file.

// A parent row per year of the item, newest first (Anno, Ricambi, Descrizione,
// SommaDiQuantita); its chapter "Dati" holds the year's months, newest first, with the
// quantity fitted on each model, unit and destination.
ado::Recordset partConsumptionSource(int item);

// "STAMPA CONSUMI" for the item whose key the text holds; failures are passed over, and an
// empty key shows an empty report.
void showPartConsumption(const QString &itemKey);

// "CHIUDI": closes the report and hides the panel.
void closePartConsumption(ui::Frame *panel);

// The panel's rows: one per year of the item, newest first (Anno, ID_RICAMBI,
// ID_DESCRIZIONE_RICAMBI, Ricambi, Descrizione, SommaDiQuantita).
ado::Recordset partConsumptionByYear(int item);
// The panel's caption for those rows, "Consumi relativi a [description]"; none without a
// row, the caption then staying as it was.
std::optional<QString> consumptionCaption(const ado::Recordset &rows);

// The panel of the record loader: shows the frame, binds the grid through its data control
// to the item's yearly consumption, sets its six columns (widths, locks, captions) and the
// frame's caption. Failures are passed over, each step on its own.
void ShowPartConsumptionByYear(
    ui::Frame *panel, ui::DataControl *list, ui::DataGrid *grid, const QString &itemKey);

} // namespace parts_usage
