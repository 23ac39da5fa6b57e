/*
 * Lays child windows out in the main window's work area and reopens them there. workArea reads
 * frmMain's menu panel and bottom band at each call, so placement follows a resized main window;
 * placeInWorkArea and reportArea both start from it. ShowInWorkArea shows the window first,
 * because placement needs it loaded, and ReloadInWorkArea unloads it before that so its load step
 * runs again. selectRowWhere moves a recordset's cursor to the first row a predicate accepts.
 */
#include "workarea.h"

#include <ui/window.h>

#include <QStringList>

namespace app_shell {

const QStringList &childWindows()
{
    static const QStringList list = {QStringLiteral("Form2"), QStringLiteral("Form3"),
        QStringLiteral("Form4"), QStringLiteral("Form5"), QStringLiteral("Form7"),
        QStringLiteral("Form8"), QStringLiteral("Form9"), QStringLiteral("Form10"),
        QStringLiteral("Form11"), QStringLiteral("Form13"), QStringLiteral("Form14"),
        QStringLiteral("Form15"), QStringLiteral("Form17"), QStringLiteral("Form18"),
        QStringLiteral("Form19"), QStringLiteral("Form20"), QStringLiteral("frmAbout")};
    return list;
}

void UnloadChildWindows()
{
    for (const QString &name : childWindows())
        ui::Registry::unload(name);
}

WorkArea workArea()
{
    ui::Window &main = ui::Registry::get(QStringLiteral("frmMain"));
    WorkArea area;
    // A missing PicMenu leaves left at 0. With a main window 12000 wide and a menu 2400 wide, left
    // is 2400 and width is 9600.
    if (QWidget *menu = main.control(QStringLiteral("PicMenu")))
        area.left = ui::geometry(menu).width;
    area.width = main.width() - area.left;
    if (QWidget *band = main.control(QStringLiteral("Image2")))
        area.bottom = ui::geometry(band).top;
    return area;
}

void placeInWorkArea(const QString &window, bool extra300)
{
    // A window that is not loaded is not loaded here; the call then does nothing.
    ui::Window *w = ui::Registry::loaded(window);
    if (!w)
        return;
    const WorkArea area = workArea();
    // Each step reads back what the previous one set, as the window's own values.
    w->setLeft(area.left);
    w->setTop(area.top);
    w->setWidth(ui::Registry::get(QStringLiteral("frmMain")).width() - w->left());
    // With bottom 8000 and top 2200 the height is 5800, or 6100 with extra300.
    w->setHeight(area.bottom - w->top() + (extra300 ? 300 : 0));
}

QRectF reportArea(double narrower)
{
    const WorkArea area = workArea();
    return QRectF(area.left, area.top, area.width - narrower, area.bottom - area.top + 300);
}

void showReportInWorkArea(report::Report &report, double narrower)
{
    report.show(&ui::Registry::get(QStringLiteral("frmMain")), report::ShowMode::Modeless,
        reportArea(narrower));
}

void ShowInWorkArea(const QString &window, bool extra300)
{
    ui::Registry::show(
        window, ui::ShowMode::Modeless, &ui::Registry::get(QStringLiteral("frmMain")));
    placeInWorkArea(window, extra300);
}

void ReloadInWorkArea(const QString &window, bool extra300)
{
    ui::Registry::unload(window);
    ShowInWorkArea(window, extra300);
}

void selectRowWhere(
    ado::Recordset rs, int column, const std::function<bool(const QVariant &)> &matches)
{
    if (!rs.isOpen())
        return;
    for (int row = 0; row < rs.recordCount(); ++row) {
        if (matches(rs.valueAt(row, column))) {
            // The recordset's positions count from 1, so a match at row 0 goes to position 1.
            rs.setAbsolutePosition(row + 1);
            return;
        }
    }
}

void selectRowWhere(
    ado::Recordset rs, const QString &field, const std::function<bool(const QVariant &)> &matches)
{
    if (rs.isOpen())
        selectRowWhere(rs, rs.fieldIndex(field), matches);
}

} // namespace app_shell
