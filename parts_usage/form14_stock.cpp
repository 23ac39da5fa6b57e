// The stock figures of the interventions window: stock, minimum and quantity stay whole
// numbers and never empty, and the minimum box warns while the stock is at or near it.
#include "form14.h"

#include <ado/values.h>
#include <ui/procedures.h>

#include <cmath>

namespace parts_usage {

namespace {

// An emptied figure shows 0 at once. A box the user emptied still counts as typed, so a
// stock cleared to 0 by hand is the correction the save stores. True when it wrote the 0.
bool refillEmpty(ui::TextBox *box)
{
    if (!box->text().isEmpty())
        return false;
    const bool typed = box->isModified();
    box->setText(QStringLiteral("0"));
    box->setModified(typed);
    return true;
}

} // namespace

void Form14::connectStock()
{
    connect(Txt_Giac, &ui::TextBox::Change, this, [this] { Txt_Giac_Change(); });
    connect(Txt_Scorta, &ui::TextBox::Change, this, [this] { Txt_Scorta_Change(); });
    connect(Txt_prelievo, &ui::TextBox::Change, this, [this] { Txt_prelievo_Change(); });
    for (ui::TextBox *box : {Txt_Giac, Txt_Scorta, Txt_prelievo}) {
        ui::DigitsOnlyFilter(box);
        ui::HighlightOnFocus(box);
        connect(box, &ui::TextBox::GotFocus, List1, &QWidget::hide);
    }
}

// Only a change of the stock paints the warning at once; the main window's timer makes it
// blink. Both figures at 0 (an empty entry) leave the colours as they were, and so does a
// figure that is not a number (pasted text).
void Form14::Txt_Giac_Change()
{
    if (refillEmpty(Txt_Giac))
        return; // writing the 0 ran this handler for it
    const std::optional<double> stock = ado::parseNumber(Txt_Giac->text());
    const std::optional<double> minimum = ado::parseNumber(Txt_Scorta->text());
    if (!stock || !minimum || (*stock == 0 && *minimum == 0))
        return;
    const double d = std::nearbyint(*stock - *minimum);
    if (d <= 0) {
        ui::setBackColor(Txt_Scorta, ui::colors::WarningRed);
        ui::setForeColor(Txt_Scorta, ui::colors::White);
    } else if (d == 1) {
        ui::setBackColor(Txt_Scorta, ui::colors::FocusOrange);
        ui::setForeColor(Txt_Scorta, ui::colors::White);
    } else {
        ui::setBackColor(Txt_Scorta, ui::colors::White);
        ui::setForeColor(Txt_Scorta, QColor(0, 0, 0));
    }
}

void Form14::Txt_Scorta_Change()
{
    refillEmpty(Txt_Scorta);
}

void Form14::Txt_prelievo_Change()
{
    refillEmpty(Txt_prelievo);
}

} // namespace parts_usage
