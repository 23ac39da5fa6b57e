#include "pictureimage.h"

#include <QFile>
#include <QImageReader>

namespace ui {

namespace {

// A picture decoded whole before it is scaled down may pass the reader's allocation limit
// up to this size, for that one picture.
constexpr qint64 kWholePictureLimitMb = 1024;

// What the reader allocates for the whole picture, in the pixel format it decodes to (a PNG
// of 16 bits a channel takes twice what one of 8 bits does).
qint64 wholeMegabytes(const QString &path, QSize natural)
{
    const QImage::Format format = QImageReader(path).imageFormat();
    const qint64 bits
        = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytesPerLine = (natural.width() * bits + 31) / 32 * 4;
    return bytesPerLine * natural.height() / (1024 * 1024) + 1;
}

bool aboveReaderLimit(qint64 megabytes)
{
    const int limit = QImageReader::allocationLimit();
    return limit != 0 && megabytes > limit;
}

// The whole picture, let past the reader's limit for this one read when it needs to be.
QImage readWholePicture(const QString &path, QSize natural)
{
    const qint64 wholeMb = wholeMegabytes(path, natural);
    QImageReader reader(path);
    if (!aboveReaderLimit(wholeMb) || wholeMb > kWholePictureLimitMb)
        return reader.read();
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(int(wholeMb));
    QImage image = reader.read();
    QImageReader::setAllocationLimit(limit);
    return image;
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
        // interlaced PNG, or one of 16 bits a channel): then the limit refuses a large one.
        if (!image.isNull() || !aboveReaderLimit(wholeMegabytes(path, natural)))
            return {image};
    }
    const QImage whole = readWholePicture(path, natural);
    QList<QImage> shown;
    shown.reserve(views.size());
    for (const PictureView &view : views)
        shown.append(viewOf(whole, view));
    return shown;
}

} // namespace ui
