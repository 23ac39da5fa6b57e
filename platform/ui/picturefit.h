#pragma once

namespace ui {

class PictureBox;

// Fits a picture control inside a box of the given width and height (twips), keeping the
// picture's aspect ratio and never enlarging it: a picture smaller than the fit shows at
// its natural size, unstretched. Only the size changes; the caller places the control.
// A control without a picture is left as it is.
void fitPicture(PictureBox *picture, double boxWidth, double boxHeight);

} // namespace ui
