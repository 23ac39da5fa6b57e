#pragma once

// Pictures for the picture tests: one-colour JPEGs and PNGs of any size written straight to
// disk (a camera photo's size without holding its pixels), and the colour a picture control
// shows once painted.
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QList>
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

namespace detail {

// A zlib stream of one deflate block with the fixed codes, taking literal bytes and copies
// of the bytes just written: a picture of one colour fits in a few megabytes however large.
class FlatDeflate
{
public:
    FlatDeflate()
    {
        m_out.append("\x78\x01", 2);
        bits(1, 1); // the last block
        bits(1, 2); // fixed codes
    }
    void literal(unsigned char byte)
    {
        if (byte < 144)
            code(0x30 + byte, 8);
        else
            code(0x190 + byte - 144, 9);
        account(byte);
    }
    // `count` more bytes, each a copy of the byte `distance` back (1 to 8).
    void repeat(int distance, qint64 count)
    {
        const qint64 copies = count / 258;
        for (qint64 i = 0; i < copies; ++i) {
            code(0xC5, 8); // length 258
            if (distance <= 4) {
                code(unsigned(distance - 1), 5);
            } else {
                code(distance <= 6 ? 4 : 5, 5);
                bits(unsigned((distance - 1) & 1), 1);
            }
        }
        if (distance == 1) {
            accountRun(m_recent[(m_next + 7) % 8], copies * 258);
        } else {
            for (qint64 i = 0; i < copies * 258; ++i)
                account(m_recent[(m_next + 8 - distance) % 8]);
        }
        for (qint64 i = copies * 258; i < count; ++i)
            literal(m_recent[(m_next + 8 - distance) % 8]);
    }
    QByteArray finish()
    {
        code(0, 7); // end of block
        if (m_count != 0)
            m_out.append(char(m_byte));
        const quint32 adler = (m_b << 16) | m_a;
        for (int shift = 24; shift >= 0; shift -= 8)
            m_out.append(char((adler >> shift) & 0xFF));
        return m_out;
    }

private:
    // Huffman codes go most significant bit first, other fields least significant first.
    void code(unsigned value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            bits((value >> i) & 1u, 1);
    }
    void bits(unsigned value, int count)
    {
        for (int i = 0; i < count; ++i) {
            m_byte |= ((value >> i) & 1u) << m_count;
            if (++m_count == 8) {
                m_out.append(char(m_byte));
                m_byte = 0;
                m_count = 0;
            }
        }
    }
    // The bytes written, for the stream's check sum and the copies.
    void account(unsigned char byte)
    {
        m_recent[m_next] = byte;
        m_next = (m_next + 1) % 8;
        m_a = (m_a + byte) % 65521;
        m_b = (m_b + m_a) % 65521;
    }
    void accountRun(unsigned char byte, qint64 count)
    {
        for (unsigned char &recent : m_recent)
            recent = byte;
        m_b = quint32((m_b + count * m_a + byte * (count * (count + 1) / 2)) % 65521);
        m_a = quint32((m_a + count * byte) % 65521);
    }
    QByteArray m_out;
    unsigned m_byte = 0;
    int m_count = 0;
    unsigned char m_recent[8] = {};
    int m_next = 0;
    quint32 m_a = 1;
    quint32 m_b = 0;
};

inline quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void appendBigEndian(QByteArray &out, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

inline void pngChunk(QByteArray &out, const char *type, const QByteArray &body)
{
    appendBigEndian(out, quint32(body.size()));
    const QByteArray typed = QByteArray(type, 4) + body;
    out.append(typed);
    appendBigEndian(out, crc32(typed));
}

} // namespace detail

// How a PNG of one colour is written: the kinds Qt's reader decodes whole even when asked
// for a reduced size, and the plain kind it reduces as it reads. A grey one is of 16 bits.
enum class PngKind { Plain, Interlaced, SixteenBits, SixteenBitsGrey };

// The grey a grey PNG of that colour holds.
inline QColor greyOf(QColor colour)
{
    const int level = qGray(colour.rgb());
    return QColor(level, level, level);
}

// Writes an RGB PNG (or a grey one, of the colour's grey) of that size filled with one colour,
// straight to disk: every row after the first of each pass repeats the one above, so 10000 x
// 8000 takes about 2 MB and is never held as pixels.
inline bool writeOneColourPng(const QString &path, QSize size, QColor colour, PngKind kind)
{
    using namespace detail;
    const bool grey = kind == PngKind::SixteenBitsGrey;
    const bool wide = kind == PngKind::SixteenBits || grey;
    QByteArray pixel;
    const QList<int> samples = grey ? QList<int> {qGray(colour.rgb())}
                                    : QList<int> {colour.red(), colour.green(), colour.blue()};
    for (const int value : samples) {
        pixel.append(char(value));
        if (wide)
            pixel.append(char(value)); // value x 257: the same byte twice
    }
    const int pixelBytes = int(pixel.size());
    QByteArray header;
    appendBigEndian(header, quint32(size.width()));
    appendBigEndian(header, quint32(size.height()));
    header.append(char(wide ? 16 : 8)).append(char(grey ? 0 : 2)).append('\0').append('\0');
    header.append(char(kind == PngKind::Interlaced ? 1 : 0));

    // The passes of the interlacing: first column and row, then their steps.
    struct Pass
    {
        int x0, y0, dx, dy;
    };
    const QList<Pass> passes = kind == PngKind::Interlaced
        ? QList<Pass> {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4},
            {1, 0, 2, 2}, {0, 1, 1, 2}}
        : QList<Pass> {{0, 0, 1, 1}};
    FlatDeflate deflate;
    for (const Pass &pass : passes) {
        const qint64 columns = (size.width() - pass.x0 + pass.dx - 1) / pass.dx;
        const qint64 rows = (size.height() - pass.y0 + pass.dy - 1) / pass.dy;
        if (columns <= 0 || rows <= 0)
            continue;
        deflate.literal(0); // no filter: the pixels as they are
        for (const char c : pixel)
            deflate.literal(quint8(c));
        deflate.repeat(pixelBytes, (columns - 1) * pixelBytes);
        for (qint64 row = 1; row < rows; ++row) {
            deflate.literal(2); // each byte the same as the one above
            deflate.literal(0);
            deflate.repeat(1, columns * pixelBytes - 1);
        }
    }
    QByteArray out("\x89PNG\r\n\x1A\n", 8);
    pngChunk(out, "IHDR", header);
    pngChunk(out, "IDAT", deflate.finish());
    pngChunk(out, "IEND", QByteArray());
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
