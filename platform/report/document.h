#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <functional>
#include <vector>

class QPainter;
class QPrinter;

namespace report {

struct TextStyle
{
    QFont font; // sized in twips (pixel size), so one layout serves every device
    QColor color;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// One positioned thing on a page, in twips from the sheet's top left corner.
struct PageItem
{
    enum class Kind : quint8 { Text, Line, Box, Picture };
    Kind kind = Kind::Text;
    bool framed = false; // a text with a border drawn round its box
    int style = -1; // text style, or the colour of a line or box
    int picture = -1;
    QRectF rect;
    QString text; // already broken into the lines that print, joined by '\n'
    QString control; // the layout's name of the control that printed it
};

struct Page
{
    std::vector<PageItem> items;
};

// Hands the pages first to last (0-based) over one at a time, in order, each to take
// before the next is made.
using PageFeed = std::function<void(
    int first, int last, const std::function<void(int index, const Page &page)> &take)>;

// The outcome of the layout pass: every page with its items, the page count known.
// Painting needs nothing else, so a preview, a printer, a PDF file and a test image all
// show the same pages.
class Document
{
public:
    QString title;
    QSizeF paperSize; // twips
    // The part of the sheet the report prints on, inside its margins (twips).
    QRectF printedArea;
    std::vector<TextStyle> styles;
    std::vector<QImage> pictures;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }

    // The texts of a page in print order (tests and searches).
    QStringList texts(int page) const;
    // What one control printed, in print order over every page.
    QStringList printed(const QString &control) const;

    // Draws a page with a painter already mapped to twips on the sheet (see beginPage).
    void paint(QPainter &painter, int page) const;
    // The same for a page laid out apart, painted with this document's styles and pictures.
    void paint(QPainter &painter, const Page &page) const;

    // Maps a painter on a whole sheet of the given resolution to twips.
    static void beginPage(QPainter &painter, double dotsPerInch);

    QImage render(int page, double dotsPerInch = 96) const;
    QImage render(const Page &page, double dotsPerInch = 96) const;
    // Raises -2147467259 when the file cannot be written.
    void writePdf(const QString &path) const;
    // Prints the printer's page range (every page when it has none); the printer is set
    // to A4 portrait on the whole sheet first. A report wider or taller than the part of
    // the sheet the printer can print on is scaled down to fit it.
    void print(QPrinter &printer) const;
    // The same for pages the feed lays out one at a time, pageCount of them, painted with
    // this document's styles and pictures: only one page is held at a time.
    void writePdf(const QString &path, int pageCount, const PageFeed &feed) const;
    void print(QPrinter &printer, int pageCount, const PageFeed &feed) const;

    // Maps the sheet onto itself so that the printed area lies whole inside the given
    // part of the sheet (twips): left where it is when it fits, else scaled down evenly
    // and moved in no further than needed.
    QTransform fitInto(const QRectF &printable) const;
    // The part of the printer's sheet it prints on (twips): inside the margins it is
    // given, and never beyond what the device itself can reach.
    static QRectF printableArea(const QPrinter &printer);
};

// Paints the pages of one document one after another. Rules and boxes go down first, one
// stroke colour at a time, then the texts, one style at a time, so a page costs a few
// drawing calls however many items it holds; a word is shaped once and kept for the next
// page that prints it.
class PagePainter
{
public:
    explicit PagePainter(const Document &document);
    ~PagePainter();
    PagePainter(const PagePainter &) = delete;
    PagePainter &operator=(const PagePainter &) = delete;

    // With a painter mapped to twips on the sheet, as Document::paint.
    void paint(QPainter &painter, const Page &page);

private:
    struct Shaped
    {
        std::vector<QGlyphRun> runs; // glyph positions from the start of the baseline
        double advance = 0;
    };
    const Shaped &shaped(int style, const QString &line);

    const Document &m_document;
    std::vector<QHash<QString, Shaped>> m_shaped; // by style
    Shaped m_once; // a line shaped without being kept
    std::vector<QFontMetricsF> m_metrics;
};

// The program's font mapping: Verdana and Arial are not on the machine, so they are
// taken from fonts with the same proportions wherever the program lays out text.
void installFontSubstitutes();

} // namespace report
