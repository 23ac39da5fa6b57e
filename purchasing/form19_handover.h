#pragma once

#include <QString>

namespace purchasing {

// The part chosen in the interventions window, as its boxes hold it.
struct OrderPart
{
    QString familyKey; // Txt_ID_Ricambi
    QString itemKey; // Txt_ID_DESCRIZIONE_RIC
    QString family; // the family combo's text
    QString description; // the description combo's text
};

// "PROMEMORIA ORDINI": writes the part into the order window's boxes, the two keys first and
// then the family and the description, whose lookups run as typing would (the first write
// loads the window hidden, so its load step has run); then shows the window in the work area
// and names it in the main window's caption. Whatever fails is passed over.
void handOverToOrders(const OrderPart &part);

} // namespace purchasing
