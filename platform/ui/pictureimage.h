#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace ui {

// How a box shows a picture file: its size in device pixels, and whether the picture is
// stretched to it or shown at its natural size from the top left corner, cut at its edges.
struct PictureView
{
    QSize box;
    bool stretched = false;
};

// A picture file's natural size, read from its header; empty when it is no picture.
QSize pictureFileSize(const QString &path);

// The picture of a file as each view shows it, in the order of the views; a null image where
// it cannot be read. A format that decodes at the size shown (JPEG) gives the first view
// only: the others are decoded at their own size when they are shown. A picture that must be
// decoded whole (BMP, GIF, a PNG the reader cannot reduce as it reads) is decoded once, past
// the reader's allocation limit when it needs to be, and every view is scaled or cut from it.
QList<QImage> readShownPictures(
    const QString &path, QSize natural, const QList<PictureView> &views);

} // namespace ui
