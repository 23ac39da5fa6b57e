#include "controls.h"

#include "controls_p.h"
#include "pictureimage.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

PictureBox::PictureBox(QWidget *parent, const QString &name, double left, double top, double width,
    double height, bool stretch, Stacking stacking)
    : QLabel(parent)
    , m_stretch(stretch)
{
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(this, left, top, width, height);
    setStacking(this, stacking);
}

bool PictureBox::loadPicture(const QString &path)
{
    m_picture = QPixmap();
    m_path = path;
    m_natural = pictureFileSize(path);
    m_shown = QPixmap();
    m_shownFor = QSize();
    refresh();
    return hasPicture();
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_path.clear();
    m_picture = picture;
    m_natural = picture.size();
    m_shown = QPixmap();
    m_shownFor = QSize();
    refresh();
}

void PictureBox::clearPicture()
{
    m_path.clear();
    m_picture = QPixmap();
    m_natural = QSize();
    m_shown = QPixmap();
    m_shownFor = QSize();
    refresh();
}

void PictureBox::setStretch(bool stretch)
{
    m_stretch = stretch;
    refresh();
}

// A file's picture is painted by paintEvent; a picture given whole is the label's own.
void PictureBox::refresh()
{
    if (m_picture.isNull()) {
        QLabel::clear();
        update();
        return;
    }
    setPixmap(m_stretch ? m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        : m_picture);
}

// The box in pixels the picture is shown in: device pixels when stretched to it.
QSize PictureBox::shownBox() const
{
    return m_stretch ? (QSizeF(size()) * devicePixelRatioF()).toSize() : size();
}

bool PictureBox::shownIsCurrent() const
{
    return shownBox() == m_shownFor && m_stretch == m_shownStretched;
}

void PictureBox::takeShown(const QImage &image)
{
    m_shownFor = shownBox();
    m_shownStretched = m_stretch;
    m_shown = QPixmap::fromImage(image);
    if (m_stretch)
        m_shown.setDevicePixelRatio(devicePixelRatioF());
}

// Decoded again only when the box or the stretching changed since the last paint; a file
// that fails to decode is not tried again until then. A picture that must be decoded whole
// is decoded once for every box of the window that shows the same file and has not been
// decoded for its size: the thumbnail's decode serves the large view as well.
const QPixmap &PictureBox::shownPicture()
{
    if (shownIsCurrent())
        return m_shown;
    m_shown = QPixmap(); // let the old one go before the new one is decoded
    const QSize box = shownBox();
    if (box.isEmpty()) {
        takeShown(QImage());
        return m_shown;
    }
    QList<PictureBox *> others;
    QList<PictureView> views {{box, m_stretch}};
    const QList<PictureBox *> boxes = window()->findChildren<PictureBox *>();
    for (PictureBox *other : boxes) {
        if (other == this || other->m_path != m_path || other->m_natural != m_natural
            || other->shownIsCurrent() || other->shownBox().isEmpty())
            continue;
        others.append(other);
        views.append({other->shownBox(), other->m_stretch});
    }
    const QList<QImage> shown = readShownPictures(m_path, m_natural, views);
    takeShown(shown.value(0));
    for (int i = 1; i < shown.size(); ++i)
        others.at(i - 1)->takeShown(shown.at(i));
    return m_shown;
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (m_path.isEmpty() || m_natural.isEmpty())
        return;
    const QPixmap &shown = shownPicture();
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, shown);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    m_doubleClick = false;
    QLabel::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (endsClick(event, this, m_doubleClick))
        emit Click();
    QLabel::mouseReleaseEvent(event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class hands the event on as a press, which clears the flag: set it after.
    QLabel::mouseDoubleClickEvent(event);
    m_doubleClick = true;
    emit DblClick();
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove();
    QLabel::mouseMoveEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (m_stretch)
        refresh();
}

} // namespace ui
