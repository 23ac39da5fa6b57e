// The menu of the main window: the entries, the hover underline, the user guide label.
#include "frmmain.h"

#include "product.h"
#include "startup.h"
#include "userguide.h"
#include "workarea.h"

#include <ui/geometry.h>

#include <QMouseEvent>
#include <ado/error.h>

namespace app_shell {

namespace {

void setUnderline(QWidget *label, bool on)
{
    QFont f = label->font();
    f.setUnderline(on);
    label->setFont(f);
}

void setBold(QWidget *label, bool on)
{
    QFont f = label->font();
    f.setBold(on);
    label->setFont(f);
}

} // namespace

void frmMain::openFromMenu(ui::Label *entry, const QString &window,
    const std::function<void()> &beforeShow, const std::function<void()> &afterShow)
{
    // A step that fails is passed over: the caption and the indicator follow even when
    // the window's own load step fails.
    ado::passOver(ado::err::Any, [] { UnloadChildWindows(); });
    if (beforeShow)
        beforeShow();
    // A window that is not built yet has nothing to show; the rest of the entry still runs.
    if (ui::Registry::isBuilt(window)) {
        ado::passOver(
            ado::err::Any, [&] { ui::Registry::show(window, ui::ShowMode::Modeless, this); });
        if (afterShow)
            afterShow();
        ado::passOver(ado::err::Any, [&] { placeInWorkArea(window); });
    }
    ado::passOver(ado::err::Any, [&] { setCaption(captionWith(entry->caption())); });
    ado::passOver(ado::err::Any, [&] { Img_Indicatore->show(); });
    ado::passOver(ado::err::Any, [&] { ui::setTop(Img_Indicatore, ui::geometry(entry).top + 40); });
}

void frmMain::LblManutenzioni_Click()
{
    openFromMenu(LblManutenzioni, QStringLiteral("Form7"));
}

// The assignment window opens with no model and no type taken over from the schedule
// window, so it lists every assignment.
void frmMain::lblAss_Manut_Click()
{
    const QString form13 = QStringLiteral("Form13");
    const auto setText = [](const QString &window, const char *control) {
        ado::passOver(ado::err::Any,
            [&] { ui::Registry::setControlText(window, QString::fromLatin1(control), QString()); });
    };
    openFromMenu(
        lblAss_Manut, form13,
        [&] {
            ado::passOver(ado::err::Any, [&] { ui::Registry::unload(form13); });
            for (const char *box : {"ID_MOD", "ID_VELK", "DataCombo4"})
                setText(QStringLiteral("Form7"), box);
        },
        [&] {
            for (const char *box : {"Txt_ID_MODELLO", "Txt_ID_VELK_TIPO"})
                setText(form13, box);
        });
}

void frmMain::lblWrite_Manut_Click()
{
    openFromMenu(lblWrite_Manut, QStringLiteral("Form9"));
}

void frmMain::lblMacc_Click()
{
    openFromMenu(lblMacc, QStringLiteral("Form5"));
}

void frmMain::lblNum_Macc_Click()
{
    openFromMenu(lblNum_Macc, QStringLiteral("Form10"));
}

void frmMain::lblReparto_Click()
{
    openFromMenu(lblReparto, QStringLiteral("Form4"));
}

void frmMain::lblNoteBooks_Click()
{
    openFromMenu(lblNoteBooks, QStringLiteral("Form3"));
}

void frmMain::lblRicambi_Click()
{
    openFromMenu(lblRicambi, QStringLiteral("Form15"));
}

void frmMain::lblDescRicambi_Click()
{
    openFromMenu(lblDescRicambi, QStringLiteral("Form2"));
}

void frmMain::lblInterventi_Click()
{
    openFromMenu(lblInterventi, QStringLiteral("Form14"));
}

void frmMain::lblFornitori_Click()
{
    openFromMenu(lblFornitori, QStringLiteral("Form17"));
}

void frmMain::lblOperatore_Click()
{
    openFromMenu(lblOperatore, QStringLiteral("Form18"));
}

void frmMain::lblExit_Click()
{
    // At once: no unload step runs, so this run leaves no register row.
    endProgram();
}

void frmMain::Lbl_Procedure_Click()
{
    writeUserGuide();
}

// ---------------------------------------------------------------------------------------------
// Hover: the entry under the mouse is underlined; the bare panel or window clears them.

void frmMain::MouseMove()
{
    for (ui::Label *entry : menuEntries())
        ado::passOver(ado::err::Any, [&] { setUnderline(entry, false); });
}

void frmMain::menuEntry_MouseMove(ui::Label *entry)
{
    ado::passOver(ado::err::Any, [&] { setUnderline(entry, true); });
}

void frmMain::PicMenu_MouseMove()
{
    MouseMove();
}

void frmMain::Lbl_Procedure_MouseMove()
{
    setBold(Lbl_Procedure, true);
}

void frmMain::mouseMoveEvent(QMouseEvent *event)
{
    ui::Window::mouseMoveEvent(event);
    // A move its controls pass on is not a move over the bare window.
    if (childAt(event->position().toPoint()))
        return;
    ado::passOver(ado::err::Any, [&] { setBold(Lbl_Procedure, false); });
    MouseMove();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PicMenu && event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        if (!PicMenu->childAt(move->position().toPoint()))
            PicMenu_MouseMove();
    }
    return ui::Window::eventFilter(watched, event);
}

} // namespace app_shell
