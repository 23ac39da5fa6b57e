#pragma once

namespace ui {

class PictureBox;

// The size a picture of that natural size takes in a box (all twips), keeping its aspect
// ratio and never enlarging it; stretch is false when it keeps its natural size.
struct FittedSize
{
    double width = 0;
    double height = 0;
    bool stretch = false;
};
FittedSize fittedSize(double naturalWidth, double naturalHeight, double boxWidth, double boxHeight);

// Fits a picture control inside a box of the given width and height (twips), keeping the
// picture's aspect ratio and never enlarging it: a picture smaller than the fit shows at
// its natural size, unstretched. Only the size changes; the caller places the control.
// A control without a picture is left as it is.
void fitPicture(PictureBox *picture, double boxWidth, double boxHeight);

} // namespace ui
