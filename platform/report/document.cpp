/*
 * Turns a laid-out Document into images, PDF pages or printed sheets. Every path goes through
 * PagePainter, which keeps font metrics for each style and caches glyph runs for short lines. It
 * sorts a page's items into pictures, strokes grouped by colour and glyphs grouped by style and
 * font, then draws each group in one call. beginPage scales the painter from twips to device dots
 * for each page, and print also applies fitInto. writePdf and print take their pages through a
 * PageFeed callback and hold a KeepFreedMemory for the whole job.
 */
#include "document.h"

#include "layout.h"

#include <ado/error.h>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace report {

namespace {

// Rules print one screen pixel wide, and never thinner than a device dot.
constexpr double kRuleWidth = 15.0;

// Short lines (codes, dates, names, figures) repeat down a report's columns and keep
// their glyphs; longer ones (notes, procedures) seldom come back and are shaped each time.
constexpr qsizetype kShapedLength = 32;
// When a style's table reaches this size it is emptied whole, not trimmed entry by entry.
constexpr qsizetype kShapedTexts = 16384; // for each style

// The substitution is added only when it is not already listed, ignoring case, so repeated calls
// add no duplicates.
void addSubstitute(const QString &family, const QString &substitute)
{
    if (!QFont::substitutes(family).contains(substitute, Qt::CaseInsensitive))
        QFont::insertSubstitution(family, substitute);
}

// While a document is written, freed memory stays with the program. Qt's PDF writer
// builds every page in buffers of a few hundred kilobytes and frees them again; left to
// its defaults the allocator hands that memory back to the system after each page and asks
// for it anew on the next, a page fault for every 4 KB, which was most of a long print's
// time. At the end the usual limits come back and what is kept is handed back.
class KeepFreedMemory
{
public:
    // Raising the mmap threshold keeps page buffers inside the heap instead of in separate
    // mappings, and raising the trim threshold stops freed heap memory from going back. On other C
    // libraries both the constructor and the destructor do nothing.
    KeepFreedMemory()
    {
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
    }
    ~KeepFreedMemory()
    {
#ifdef __GLIBC__
        // Both thresholds are set to kUsualLimit, and malloc_trim(0) then releases what the heap
        // kept during the job.
        mallopt(M_MMAP_THRESHOLD, kUsualLimit);
        mallopt(M_TRIM_THRESHOLD, kUsualLimit);
        malloc_trim(0);
#endif
    }
    // With copying deleted, each instance changes and restores the settings exactly once.
    KeepFreedMemory(const KeepFreedMemory &) = delete;
    KeepFreedMemory &operator=(const KeepFreedMemory &) = delete;

private:
    static constexpr int kUsualLimit = 128 * 1024; // the allocator's own starting limits
};

// The picture is scaled to fit inside the box with its aspect kept, then centred: a 200×100 image
// in a 100×100 box becomes 100×50 at a top offset of 25.
QRectF fitted(const QRectF &box, const QSizeF &picture)
{
    QSizeF size = picture;
    size.scale(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.left() + (box.width() - size.width()) / 2,
        box.top() + (box.height() - size.height()) / 2, size.width(), size.height());
}

} // namespace

// This can be called more than once; later calls add nothing.
void installFontSubstitutes()
{
    addSubstitute(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    addSubstitute(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

// Collects the text of every item of that control, of any kind, page by page in item order.
QStringList Document::printed(const QString &control) const
{
    QStringList out;
    for (const Page &page : pages)
        for (const PageItem &item : page.items)
            if (item.control == control)
                out << item.text;
    return out;
}

QStringList Document::texts(int page) const
{
    QStringList out;
    // A page number out of range gives an empty list rather than throwing.
    if (page < 0 || page >= pageCount())
        return out;
    for (const PageItem &item : pages[page].items)
        if (item.kind == PageItem::Kind::Text)
            out.append(item.text);
    return out;
}

void Document::beginPage(QPainter &painter, double dotsPerInch)
{
    // Page coordinates are twips; this scale is multiplied onto the painter's current transform,
    // so callers save and restore around each page.
    const double scale = dotsPerInch / kTwipsPerInch;
    painter.scale(scale, scale);
}

void Document::paint(QPainter &painter, int pageIndex) const
{
    if (pageIndex < 0 || pageIndex >= pageCount())
        return;
    paint(painter, pages[pageIndex]);
}

void Document::paint(QPainter &painter, const Page &page) const
{
    // A fresh PagePainter is made on every call, so no shaped text carries over between calls;
    // writePdf and print instead keep one for all their pages.
    PagePainter(*this).paint(painter, page);
}

// m_shaped and m_metrics both hold one entry per style, indexed like document.styles.
PagePainter::PagePainter(const Document &document)
    : m_document(document)
    , m_shaped(document.styles.size())
{
    m_metrics.reserve(document.styles.size());
    for (const TextStyle &style : document.styles)
        m_metrics.emplace_back(style.font);
}

PagePainter::~PagePainter() = default;

// Lines of up to kShapedLength characters are cached per style. Longer ones are shaped into
// m_once, which the next long line overwrites. A reference returned here is valid only until the
// next call. Glyph positions are moved up by the line's ascent so they become offsets from the
// baseline.
const PagePainter::Shaped &PagePainter::shaped(int style, const QString &line)
{
    QHash<QString, Shaped> &known = m_shaped[style];
    const bool keep = line.size() <= kShapedLength;
    if (keep) {
        const auto found = known.constFind(line);
        if (found != known.constEnd())
            return *found;
        if (known.size() >= kShapedTexts)
            known.clear();
    }
    Shaped out;
    QTextLayout layout(line, m_document.styles[style].font);
    layout.beginLayout();
    QTextLine row = layout.createLine();
    layout.endLayout();
    // The ascent falls back to 0 when no valid line could be created.
    const double ascent = row.isValid() ? row.ascent() : 0;
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF &p : positions)
            p.ry() -= ascent;
        run.setPositions(positions);
        out.runs.push_back(std::move(run));
    }
    out.advance = m_metrics[style].horizontalAdvance(line);
    if (!keep) {
        m_once = std::move(out);
        return m_once;
    }
    return *known.insert(line, std::move(out));
}

void PagePainter::paint(QPainter &painter, const Page &page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setBrush(Qt::NoBrush);

    // The world transform's horizontal scale is the number of device dots per page unit, kept away
    // from zero. Rules are kRuleWidth wide but never under one dot: at a scale of 0.05, 1/scale is
    // 20, so rules become 20 units wide.
    const double scale = std::max(1e-9, std::abs(painter.worldTransform().m11()));
    const double ruleWidth = std::max(kRuleWidth, 1.0 / scale);
    const std::vector<TextStyle> &styles = m_document.styles;

    // Pictures first, then the strokes of each colour, then the texts of each style over
    // them.
    struct Strokes
    {
        QColor color;
        QList<QLineF> lines;
        QList<QRectF> boxes;
    };
    std::vector<Strokes> strokes;
    // The first use of a colour appends a group, so colours are stroked in the order they first
    // appear on the page.
    auto strokesOf = [&](const QColor &color) -> Strokes & {
        for (Strokes &s : strokes)
            if (s.color == color)
                return s;
        strokes.push_back({color, {}, {}});
        return strokes.back();
    };
    struct Glyphs
    {
        QRawFont font;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    std::vector<std::vector<Glyphs>> texts(styles.size());

    for (const PageItem &item : page.items) {
        const TextStyle *style = item.style >= 0 ? &styles[item.style] : nullptr;
        const QColor color = style ? style->color : QColor(Qt::black);
        switch (item.kind) {
        case PageItem::Kind::Text: {
            // An unstyled text item draws nothing, not even its frame.
            if (!style)
                break;
            const QFontMetricsF &fm = m_metrics[item.style];
            double baseline = item.rect.top() + fm.ascent();
            qsizetype from = 0;
            // Using <= makes empty text one empty line, and a trailing newline adds a final empty
            // line; each line moves the baseline down by the style's line spacing.
            while (from <= item.text.size()) {
                qsizetype to = item.text.indexOf(QLatin1Char('\n'), from);
                if (to < 0)
                    to = item.text.size();
                const Shaped &line = shaped(item.style, item.text.mid(from, to - from));
                double x = item.rect.left();
                // For a 1000-wide rect and a 400 advance, right alignment adds 600 and centring
                // adds 300.
                if (style->alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
                    const double spare = item.rect.width() - line.advance;
                    x += (style->alignment & Qt::AlignRight) ? spare : spare / 2;
                }
                for (const QGlyphRun &run : line.runs) {
                    std::vector<Glyphs> &byFont = texts[item.style];
                    // Glyphs are grouped by raw font within each style, since one line can be
                    // shaped with more than one font.
                    auto it = std::find_if(byFont.begin(), byFont.end(),
                        [&](const Glyphs &g) { return g.font == run.rawFont(); });
                    if (it == byFont.end()) {
                        byFont.push_back({run.rawFont(), {}, {}});
                        it = byFont.end() - 1;
                    }
                    it->indexes.append(run.glyphIndexes());
                    for (const QPointF &p : run.positions())
                        it->positions.append(QPointF(p.x() + x, p.y() + baseline));
                }
                baseline += fm.lineSpacing();
                from = to + 1;
            }
            if (item.framed)
                strokesOf(color).boxes.append(item.rect);
            break;
        }
        case PageItem::Kind::Line:
            strokesOf(color).lines.append(QLineF(item.rect.topLeft(), item.rect.bottomRight()));
            break;
        case PageItem::Kind::Box:
            strokesOf(color).boxes.append(item.rect);
            break;
        case PageItem::Kind::Picture: {
            // Pictures are drawn at once, so they sit under every stroke and text whatever their
            // order on the page.
            const QImage &image = m_document.pictures[item.picture];
            painter.drawImage(fitted(item.rect, image.size()), image);
            break;
        }
        }
    }
    for (const Strokes &s : strokes) {
        if (!s.boxes.isEmpty()) {
            painter.setPen(QPen(s.color, ruleWidth));
            painter.drawRects(s.boxes.constData(), int(s.boxes.size()));
        }
        if (!s.lines.isEmpty()) {
            // Lines use flat caps so their ends stop at the endpoints; boxes keep the default pen.
            painter.setPen(QPen(s.color, ruleWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLines(s.lines.constData(), int(s.lines.size()));
        }
    }
    for (size_t style = 0; style < texts.size(); ++style) {
        if (texts[style].empty())
            continue;
        painter.setPen(styles[style].color);
        for (const Glyphs &g : texts[style]) {
            QGlyphRun run;
            run.setRawFont(g.font);
            run.setGlyphIndexes(g.indexes);
            run.setPositions(g.positions);
            painter.drawGlyphRun(QPointF(), run);
        }
    }
    painter.restore();
}

QImage Document::render(int page, double dotsPerInch) const
{
    // A page number out of range renders a blank sheet of the full paper size.
    return render(page >= 0 && page < pageCount() ? pages[page] : Page(), dotsPerInch);
}

QImage Document::render(const Page &page, double dotsPerInch) const
{
    const double scale = dotsPerInch / kTwipsPerInch;
    QImage image(qRound(paperSize.width() * scale), qRound(paperSize.height() * scale),
        QImage::Format_RGB32);
    // The image records its resolution in dots per metre, and it is filled white because a new
    // RGB32 image holds undefined pixels.
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    beginPage(painter, dotsPerInch);
    paint(painter, page);
    return image;
}

void Document::writePdf(const QString &path) const
{
    writePdf(path, pageCount(),
        [this](int first, int last, const std::function<void(int, const Page &)> &take) {
            for (int i = first; i <= last; ++i)
                take(i, pages[i]);
        });
}

// Pages go onto A4 portrait with no margins. The resolution is set to kTwipsPerInch, so
// beginPage's scale is 1 when that constant is whole, and the painter works in twips.
void Document::writePdf(const QString &path, int pageCount, const PageFeed &feed) const
{
    const KeepFreedMemory keep;
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    writer.setResolution(int(kTwipsPerInch));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Velkora"));
    QPainter painter;
    // If painting cannot begin, the path is named in the error; keep is already alive, so its
    // destructor still restores the allocator.
    if (!painter.begin(&writer))
        throw ado::Error(
            ado::err::Unavailable, QStringLiteral("Impossibile scrivere il file '%1'.").arg(path));
    PagePainter ink(*this);
    if (pageCount > 0)
        feed(0, pageCount - 1, [&](int i, const Page &page) {
            // The writer starts with one page, so a new page is added only before each page after
            // the first.
            if (i > 0)
                writer.newPage();
            // Save and restore stop the beginPage scales from piling up from one page to the next.
            painter.save();
            beginPage(painter, writer.resolution());
            ink.paint(painter, page);
            painter.restore();
        });
    painter.end();
}

QTransform Document::fitInto(const QRectF &printable) const
{
    // An empty printedArea means the whole sheet; with an empty area or printable rect the
    // identity transform is returned.
    const QRectF area = printedArea.isEmpty() ? QRectF(QPointF(), paperSize) : printedArea;
    if (area.isEmpty() || printable.isEmpty())
        return {};
    // The scale only ever shrinks, never enlarges: a 12000-wide area on a 10000-wide printable
    // rect gets about 0.833.
    const double scale
        = std::min({1.0, printable.width() / area.width(), printable.height() / area.height()});
    // Moved in only as far as the edge it crosses, so a report that fits keeps its place.
    const double left = std::max(
        printable.left(), std::min(area.left(), printable.right() - area.width() * scale));
    const double top = std::max(
        printable.top(), std::min(area.top(), printable.bottom() - area.height() * scale));
    QTransform transform;
    transform.translate(left, top);
    transform.scale(scale, scale);
    transform.translate(-area.left(), -area.top());
    return transform;
}

QRectF Document::printableArea(const QPrinter &printer)
{
    // The larger of the chosen and the device margins is taken on each side, and the result is
    // converted to twips; margins that leave no area give the whole sheet.
    QPageLayout page = printer.pageLayout();
    page.setUnits(QPageLayout::Point);
    const QRectF sheet = page.fullRect(QPageLayout::Point);
    const QMarginsF given = page.margins();
    const QMarginsF device = page.minimumMargins();
    const QMarginsF margins(std::max(given.left(), device.left()),
        std::max(given.top(), device.top()), std::max(given.right(), device.right()),
        std::max(given.bottom(), device.bottom()));
    const QRectF area = sheet.marginsRemoved(margins);
    if (area.width() <= 0 || area.height() <= 0)
        return QRectF(QPointF(), sheet.size() * kTwipsPerPoint);
    return QRectF(area.topLeft() * kTwipsPerPoint, area.size() * kTwipsPerPoint);
}

void Document::print(QPrinter &printer) const
{
    print(printer, pageCount(),
        [this](int first, int last, const std::function<void(int, const Page &)> &take) {
            for (int i = first; i <= last; ++i)
                take(i, pages[i]);
        });
}

void Document::print(QPrinter &printer, int pageCount, const PageFeed &feed) const
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    if (printer.docName().isEmpty())
        printer.setDocName(title);
    // The painter stands on the whole sheet; what the printer cannot reach would be cut off.
    const QTransform fit = fitInto(printableArea(printer));

    // The printer's range counts pages from 1 while the feed counts from 0; a toPage of 0 keeps
    // the last page, and a larger one is cut to pageCount.
    int first = 1;
    int last = pageCount;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last)
        return;
    // Where the print system cannot make copies itself, each copy is sent in full.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());

    QPainter painter;
    if (!painter.begin(&printer))
        throw ado::Error(ado::err::Unavailable, QStringLiteral("Impossibile avviare la stampa."));
    // keep is created only after begin succeeds, so a failed start leaves the allocator untouched.
    const KeepFreedMemory keep;
    PagePainter ink(*this);
    bool firstSheet = true;
    for (int copy = 0; copy < copies; ++copy) {
        feed(first - 1, last - 1, [&](int, const Page &page) {
            // firstSheet spans every copy, so each later copy also starts on a new sheet.
            if (!firstSheet)
                printer.newPage();
            firstSheet = false;
            painter.save();
            beginPage(painter, printer.resolution());
            // With combine set, fit runs before the dot scale, moving page twips into the
            // printable twips that printableArea returned.
            painter.setTransform(fit, true);
            ink.paint(painter, page);
            painter.restore();
        });
    }
    painter.end();
}

} // namespace report
