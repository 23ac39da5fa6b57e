#include "picturefit.h"

#include "controls.h"
#include "geometry.h"

namespace ui {

void fitPicture(PictureBox *picture, double boxWidth, double boxHeight)
{
    if (!picture->hasPicture())
        return;
    // Sizes are single-precision twips, as the windows have always computed them.
    const float wp = static_cast<float>(toTwips(picture->pictureSize().width()));
    const float hp = static_cast<float>(toTwips(picture->pictureSize().height()));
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
    if (height / hp > 1.0f) {
        // Fitting would enlarge it: the picture keeps its own size.
        picture->setStretch(false);
        setWidth(picture, wp);
        setHeight(picture, hp);
        return;
    }
    if (height > hb)
        height = hb;
    picture->setStretch(true);
    setWidth(picture, width);
    setHeight(picture, height);
}

} // namespace ui
