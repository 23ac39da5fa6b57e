#pragma once

// Pictures for the picture tests: one-colour JPEGs of any size written straight to disk
// (a camera photo's size without holding its pixels), and the colour a picture control
// shows once painted.
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QSize>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace picturesupport {

namespace detail {

// Entropy-coded bits, with a zero byte stuffed after every 0xFF.
class BitWriter
{
public:
    explicit BitWriter(QByteArray &out)
        : m_out(out)
    { }
    void put(unsigned bits, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = (m_byte << 1) | ((bits >> i) & 1u);
            if (++m_count == 8)
                flushByte();
        }
    }
    void finish()
    {
        while (m_count != 0)
            put(1, 1);
    }

private:
    void flushByte()
    {
        m_out.append(char(m_byte));
        if (m_byte == 0xFF)
            m_out.append('\0');
        m_byte = 0;
        m_count = 0;
    }
    QByteArray &m_out;
    unsigned m_byte = 0;
    int m_count = 0;
};

inline void segment(QByteArray &out, unsigned char marker, const QByteArray &body)
{
    out.append(char(0xFF));
    out.append(char(marker));
    const int length = body.size() + 2;
    out.append(char(length >> 8));
    out.append(char(length & 0xFF));
    out.append(body);
}

inline int clampByte(double v)
{
    return std::clamp(int(std::lround(v)), 0, 255);
}

} // namespace detail

// Writes a baseline JPEG of that size filled with one colour (YCbCr 4:2:0, every
// coefficient but the first DC zero, Huffman codes of one bit for "no change" and "end of
// block"): 12 bits per 16 x 16 pixels, so 8000 x 8000 takes about 375 kB.
inline bool writeOneColourJpeg(const QString &path, QSize size, QColor colour)
{
    using namespace detail;
    const double r = colour.red();
    const double g = colour.green();
    const double b = colour.blue();
    const int samples[3] = {clampByte(0.299 * r + 0.587 * g + 0.114 * b),
        clampByte(128 - 0.168736 * r - 0.331264 * g + 0.5 * b),
        clampByte(128 + 0.5 * r - 0.418688 * g - 0.081312 * b)};

    QByteArray out;
    out.append("\xFF\xD8", 2);
    segment(out, 0xE0, QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
    // One quantisation table of ones: the DC coefficient is 8 x (sample - 128).
    segment(out, 0xDB, QByteArray(1, '\0') + QByteArray(64, '\x01'));
    QByteArray frame;
    frame.append(char(8));
    frame.append(char(size.height() >> 8)).append(char(size.height() & 0xFF));
    frame.append(char(size.width() >> 8)).append(char(size.width() & 0xFF));
    frame.append(char(3));
    frame.append("\x01\x22\x00\x02\x11\x00\x03\x11\x00", 9);
    segment(out, 0xC0, frame);
    // DC: category 0 is "0", categories 1 to 11 have five-bit codes 10000 to 11010.
    QByteArray dc(1, '\0');
    QByteArray counts(16, '\0');
    counts[0] = 1;
    counts[4] = 11;
    dc.append(counts);
    for (int category = 0; category <= 11; ++category)
        dc.append(char(category));
    segment(out, 0xC4, dc);
    // AC: end of block only, "0".
    QByteArray ac(1, '\x10');
    QByteArray acCounts(16, '\0');
    acCounts[0] = 1;
    ac.append(acCounts);
    ac.append('\0');
    segment(out, 0xC4, ac);
    segment(out, 0xDA, QByteArray("\x03\x01\x00\x02\x00\x03\x00\x00\x3F\x00", 10));

    BitWriter bits(out);
    const auto block = [&bits](int diff) {
        if (diff == 0) {
            bits.put(0, 1);
        } else {
            int category = 0;
            for (int m = std::abs(diff); m != 0; m >>= 1)
                ++category;
            bits.put(0x10 + unsigned(category - 1), 5);
            const int extra = diff > 0 ? diff : diff + (1 << category) - 1;
            bits.put(unsigned(extra), category);
        }
        bits.put(0, 1); // end of block
    };
    const int mcus = ((size.width() + 15) / 16) * ((size.height() + 15) / 16);
    for (int m = 0; m < mcus; ++m) {
        const bool first = m == 0;
        for (int y = 0; y < 4; ++y)
            block(first && y == 0 ? 8 * (samples[0] - 128) : 0);
        block(first ? 8 * (samples[1] - 128) : 0);
        block(first ? 8 * (samples[2] - 128) : 0);
    }
    bits.finish();
    out.append("\xFF\xD9", 2);

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

// Writes a JPEG as a camera would take of a press in a workshop: gradients, edges, a
// label and sensor noise, so that it decodes as slowly as a real photo of that size.
// Holds the full picture while it is drawn (4 bytes a pixel).
inline bool writePhotoJpeg(const QString &path, QSize size, int quality = 90)
{
    QImage photo(size, QImage::Format_RGB32);
    if (photo.isNull())
        return false;
    {
        QPainter p(&photo);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn on a 1000-unit grid, whatever the pixel size.
        p.scale(size.width() / 1000.0, size.height() / 1000.0);
        QLinearGradient wall(0, 0, 0, 620);
        wall.setColorAt(0, QColor(190, 200, 205));
        wall.setColorAt(1, QColor(120, 128, 130));
        p.fillRect(QRectF(0, 0, 1000, 620), wall);
        QLinearGradient floor(0, 620, 0, 1000);
        floor.setColorAt(0, QColor(95, 90, 80));
        floor.setColorAt(1, QColor(55, 52, 48));
        p.fillRect(QRectF(0, 620, 1000, 380), floor);
        // The press: frame, ram, flywheel and its bolts.
        p.setPen(QPen(QColor(30, 30, 30), 3));
        QLinearGradient body(180, 0, 620, 0);
        body.setColorAt(0, QColor(40, 90, 150));
        body.setColorAt(0.5, QColor(70, 130, 190));
        body.setColorAt(1, QColor(30, 70, 120));
        p.setBrush(body);
        p.drawRect(QRectF(200, 180, 400, 560));
        p.setBrush(QColor(60, 60, 65));
        p.drawRect(QRectF(260, 420, 280, 90));
        p.setBrush(QColor(200, 170, 40));
        p.drawRect(QRectF(200, 560, 400, 30));
        QRadialGradient wheel(760, 330, 150);
        wheel.setColorAt(0, QColor(170, 170, 175));
        wheel.setColorAt(1, QColor(70, 70, 75));
        p.setBrush(wheel);
        p.drawEllipse(QPointF(760, 330), 150, 150);
        p.setBrush(QColor(40, 40, 40));
        p.drawEllipse(QPointF(760, 330), 30, 30);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawEllipse(QPointF(760 + 95 * std::cos(a), 330 + 95 * std::sin(a)), 9, 9);
        }
        p.setPen(QPen(QColor(25, 25, 25), 14));
        p.drawLine(QPointF(600, 300), QPointF(760, 330));
        p.setPen(QColor(240, 240, 240));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(40);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(200, 200, 400, 60), Qt::AlignCenter, QStringLiteral("PI 250"));
    }
    // Sensor noise, up to eight levels either way.
    quint32 seed = 12345;
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int(seed >> 28) - 8;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    QImageWriter writer(path, "jpg");
    writer.setQuality(quality);
    return writer.write(photo);
}

// The colour painted at the middle of a control.
inline QColor paintedColour(QWidget *widget)
{
    const QImage painted = widget->grab().toImage();
    return painted.pixelColor(painted.width() / 2, painted.height() / 2);
}

inline bool nearColour(QColor a, QColor b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace picturesupport
