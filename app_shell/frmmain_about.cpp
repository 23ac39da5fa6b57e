// The main window and the about window: its showing at start-up and the logo.
#include "frmmain.h"

#include "workarea.h"

#include <ado/error.h>
#include <ui/geometry.h>

namespace app_shell {

namespace {

const QString kAbout = QStringLiteral("frmAbout");

} // namespace

// The about window's load step, with the start-up warnings and their answers, runs to its
// end inside this showing: the start time of the run is taken after them.
void frmMain::ShowAboutWindow()
{
    ui::Registry::show(kAbout, ui::ShowMode::Modeless, this);
}

// Like a task window, but reaching only down to the bottom band.
void frmMain::PlaceAboutWindow()
{
    placeInWorkArea(kAbout, false);
}

// A task window that is open stays loaded beneath the about window, and the caption still
// names it. The main window is visible, so no warnings come.
void frmMain::Image6_Click()
{
    ado::passOver(
        ado::err::Any, [this] { ui::Registry::show(kAbout, ui::ShowMode::Modeless, this); });
    ui::Window *about = ui::Registry::loaded(kAbout);
    if (about) {
        // The about window keeps its own height.
        ado::passOver(ado::err::Any, [&] { about->setLeft(ui::geometry(PicMenu).width); });
        ado::passOver(ado::err::Any, [&] { about->setTop(2200); });
        ado::passOver(ado::err::Any, [&] { about->setWidth(width() - about->left()); });
    }
    ado::passOver(ado::err::Any, [this] { Img_Indicatore->hide(); });
}

} // namespace app_shell
