#include "picturefit.h"

#include "controls.h"
#include "geometry.h"

namespace ui {

FittedSize fittedSize(double naturalWidth, double naturalHeight, double boxWidth, double boxHeight)
{
    // Sizes are single-precision twips, as the windows have always computed them.
    const float wp = static_cast<float>(naturalWidth);
    const float hp = static_cast<float>(naturalHeight);
    const float wb = static_cast<float>(boxWidth);
    const float hb = static_cast<float>(boxHeight);
    float width;
    float height;
    if (hb / wb <= hp / wp) {
        height = hb;
        width = hb / (hp / wp);
    } else {
        width = wb;
        height = wb / (wp / hp);
    }
    // Fitting would enlarge it: the picture keeps its own size.
    if (height / hp > 1.0f)
        return {wp, hp, false};
    if (height > hb)
        height = hb;
    return {width, height, true};
}

void fitPicture(PictureBox *picture, double boxWidth, double boxHeight)
{
    if (!picture->hasPicture())
        return;
    const FittedSize size = fittedSize(toTwips(picture->pictureSize().width()),
        toTwips(picture->pictureSize().height()), boxWidth, boxHeight);
    picture->setStretch(size.stretch);
    setWidth(picture, size.width);
    setHeight(picture, size.height);
}

} // namespace ui
