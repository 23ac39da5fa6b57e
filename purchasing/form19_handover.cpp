/*
 * Copies a chosen part into the order window, found by its registered name, then brings that
 * window forward; each of the six steps is attempted on its own.
 */
#include "form19_handover.h"

#include "form19.h"

#include <ado/error.h>
#include <app_shell/product.h>
#include <app_shell/workarea.h>
#include <ui/window.h>

namespace purchasing {

void handOverToOrders(const OrderPart &part)
{
    const QString orders = QString::fromLatin1(Form19::Name);
    // Kept in this order so both keys are in place before the combo texts are written.
    const std::pair<const char *, QString> writes[] = {
        {"Txt_ID_Ricambi", part.familyKey},
        {"Txt_ID_DESCRIZIONE_RIC", part.itemKey},
        {"DataCombo1", part.family},
        {"DataCombo2", part.description},
    };
    // Each write is passed over separately, so one failing control leaves the others still
    // written.
    for (const auto &[control, text] : writes)
        ado::passOver(ado::err::Any,
            [&] { ui::Registry::setControlText(orders, QString::fromLatin1(control), text); });
    ado::passOver(ado::err::Any, [&] { app_shell::ShowInWorkArea(orders); });
    ado::passOver(ado::err::Any, [&] {
        ui::Registry::get(QStringLiteral("frmMain"))
            .setCaption(app_shell::captionWith(ui::Registry::get(orders).caption()));
    });
}

} // namespace purchasing
