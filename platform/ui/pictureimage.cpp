#include "pictureimage.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>

namespace ui {

namespace {

// A picture decoded whole before it is scaled down may pass the reader's allocation limit
// up to this size, for that one picture.
constexpr qint64 kWholePictureLimitMb = 1024;

// Qt's widest pixels: four floats.
constexpr qint64 kWidestPixelBits = 128;

qint64 megabytesAt(QSize natural, qint64 bitsPerPixel)
{
    const qint64 bytesPerLine = (natural.width() * bitsPerPixel + 31) / 32 * 4;
    return bytesPerLine * natural.height() / (1024 * 1024) + 1;
}

// What the reader counts the whole picture at: every pixel at 32 bits at least, whatever the
// format it reports (a PNG of 16-bit grey counts as one of 32), and at the format's own width
// above that (a PNG of 16 bits a channel takes twice what one of 8 bits does).
qint64 wholeMegabytes(const QString &path, QSize natural)
{
    const QImage::Format format = QImageReader(path).imageFormat();
    const qint64 bits
        = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    return megabytesAt(natural, std::max<qint64>(bits, 32));
}

// What the picture takes in the widest pixels, or the most it is let past the limit.
qint64 widestMegabytes(QSize natural)
{
    return std::min(megabytesAt(natural, kWidestPixelBits), kWholePictureLimitMb);
}

bool aboveReaderLimit(qint64 megabytes)
{
    const int limit = QImageReader::allocationLimit();
    return limit != 0 && megabytes > limit;
}

// One read with the reader's limit raised to `megabytes` when it is lower, and put back after.
QImage readWithin(const QString &path, qint64 megabytes)
{
    QImageReader reader(path);
    if (!aboveReaderLimit(megabytes))
        return reader.read();
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(int(megabytes));
    QImage image = reader.read();
    QImageReader::setAllocationLimit(limit);
    return image;
}

// The whole picture, let past the reader's limit for this one read when it needs to be. A
// decoder may allocate pixels wider than the format it reports: refused, the picture is read
// once more with room for the widest pixels, within the same bound.
QImage readWholePicture(const QString &path, QSize natural)
{
    const qint64 wholeMb = wholeMegabytes(path, natural);
    if (wholeMb > kWholePictureLimitMb)
        return QImageReader(path).read();
    QImage image = readWithin(path, wholeMb);
    const qint64 widestMb = widestMegabytes(natural);
    if (image.isNull() && widestMb > wholeMb && aboveReaderLimit(widestMb))
        image = readWithin(path, widestMb);
    return image;
}

// Qt scales 32 and 64-bit colour pixels as they are and converts any others again for each
// scaling, a 16-bit grey picture to 64 bits: such a picture is converted once, to the 32 bits
// a screen shows.
QImage scalable(QImage whole)
{
    switch (whole.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64_Premultiplied:
        return whole;
    default: {
        const QImage::Format format
            = whole.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        return std::move(whole).convertToFormat(format);
    }
    }
}

bool cutByBox(QSize natural, QSize box)
{
    return natural.width() > box.width() || natural.height() > box.height();
}

// A view of a picture decoded whole, as the reader would have given it decoding for it.
QImage viewOf(const QImage &whole, const PictureView &view)
{
    if (whole.isNull())
        return QImage();
    if (view.stretched)
        return whole.scaled(view.box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (cutByBox(whole.size(), view.box))
        return whole.copy(QRect(QPoint(0, 0), whole.size().boundedTo(view.box)));
    return whole;
}

} // namespace

QSize pictureFileSize(const QString &path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return QSize();
    QImageReader reader(path);
    if (!reader.canRead())
        return QSize();
    const QSize size = reader.size();
    if (size.isValid())
        return size;
    // A format that tells its size only by decoding: small by nature (icons, cursors).
    QImageReader whole(path);
    return whole.read().size();
}

QList<QImage> readShownPictures(const QString &path, QSize natural, const QList<PictureView> &views)
{
    if (views.isEmpty())
        return {};
    const PictureView &first = views.constFirst();
    QImageReader reader(path);
    QImageIOHandler::ImageOption reduced = QImageIOHandler::ScaledSize;
    bool decodesReduced = true;
    if (first.stretched) {
        reader.setScaledSize(first.box);
    } else if (cutByBox(natural, first.box)) {
        reader.setClipRect(QRect(QPoint(0, 0), natural.boundedTo(first.box)));
        reduced = QImageIOHandler::ClipRect;
    } else {
        decodesReduced = false; // shown whole: the natural size is the shown size
    }
    if (decodesReduced && reader.supportsOption(reduced)) {
        const QImage image = reader.read();
        // A reader may say it decodes reduced and still need the whole picture first (an
        // interlaced PNG, or one of 16 bits a channel or of grey): then the limit refuses a
        // large one.
        if (!image.isNull() || !aboveReaderLimit(widestMegabytes(natural)))
            return {image};
    }
    QImage whole = readWholePicture(path, natural);
    if (std::any_of(views.cbegin(), views.cend(), [](const PictureView &v) { return v.stretched; }))
        whole = scalable(std::move(whole));
    QList<QImage> shown;
    shown.reserve(views.size());
    for (const PictureView &view : views)
        shown.append(viewOf(whole, view));
    return shown;
}

} // namespace ui
