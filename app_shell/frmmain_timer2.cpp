// The main window's blink of the minimum-stock box of the interventions window.
#include "frmmain.h"

#include <ado/values.h>
#include <ui/controls.h>

#include <cmath>
#include <optional>

namespace app_shell {

namespace {

// A figure of the interventions window as a number; none when its text is not one.
std::optional<double> figureOf(const QString &window, const char *box)
{
    return ado::parseNumber(ui::Registry::controlText(window, QString::fromLatin1(box)));
}

} // namespace

// Reading the stock loads the interventions window hidden when it is not loaded, so its
// load step runs. The blink only alternates the colours the window's own stock rule
// paints, recognised by their exact values: a box of any other colour (the focus orange
// is the warning orange) is left as it is, and so are figures that are not numbers.
void frmMain::Timer2_Timer()
{
    const QString form14 = QStringLiteral("Form14");
    const std::optional<double> stock = figureOf(form14, "Txt_Giac");
    const std::optional<double> minimum = figureOf(form14, "Txt_Scorta");
    if (!stock || !minimum || (*stock == 0 && *minimum == 0))
        return;
    QWidget *box = ui::Registry::get(form14).control(QStringLiteral("Txt_Scorta"));
    if (!box)
        return;
    const double d = std::nearbyint(*stock - *minimum);
    const QColor black(0, 0, 0);
    const QColor now = ui::backColor(box);
    const auto paint = [box](const QColor &back, const QColor &text) {
        ui::setBackColor(box, back);
        ui::setForeColor(box, text);
    };
    if (d <= 0) {
        if (now == ui::colors::WarningRed)
            paint(ui::colors::White, black);
        else if (now == ui::colors::White)
            paint(ui::colors::WarningRed, ui::colors::White);
    } else if (d == 1) {
        if (now == ui::colors::FocusOrange)
            paint(ui::colors::White, black);
        else if (now == ui::colors::White)
            paint(ui::colors::FocusOrange, ui::colors::White);
    } else if (now == ui::colors::WarningRed || now == ui::colors::FocusOrange) {
        paint(ui::colors::White, black);
    }
}

} // namespace app_shell
