#include "document.h"

#include "layout.h"

#include <ado/error.h>

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <optional>

namespace report {

namespace {

// Rules print one screen pixel wide, and never thinner than a device dot.
constexpr double kRuleWidth = 15.0;

void addSubstitute(const QString &family, const QString &substitute)
{
    if (!QFont::substitutes(family).contains(substitute, Qt::CaseInsensitive))
        QFont::insertSubstitution(family, substitute);
}

QRectF fitted(const QRectF &box, const QSizeF &picture)
{
    QSizeF size = picture;
    size.scale(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.left() + (box.width() - size.width()) / 2,
        box.top() + (box.height() - size.height()) / 2, size.width(), size.height());
}

} // namespace

void installFontSubstitutes()
{
    addSubstitute(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    addSubstitute(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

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
    if (page < 0 || page >= pageCount())
        return out;
    for (const PageItem &item : pages[page].items)
        if (item.kind == PageItem::Kind::Text)
            out.append(item.text);
    return out;
}

void Document::beginPage(QPainter &painter, double dotsPerInch)
{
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
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setBrush(Qt::NoBrush);

    const double scale = std::max(1e-9, std::abs(painter.worldTransform().m11()));
    const double ruleWidth = std::max(kRuleWidth, 1.0 / scale);
    std::vector<std::optional<QFontMetricsF>> metrics(styles.size());
    int currentFont = -1;

    for (const PageItem &item : page.items) {
        const TextStyle *style = item.style >= 0 ? &styles[item.style] : nullptr;
        const QColor color = style ? style->color : QColor(Qt::black);
        switch (item.kind) {
        case PageItem::Kind::Text: {
            if (!style)
                break;
            if (currentFont != item.style) {
                painter.setFont(style->font);
                currentFont = item.style;
            }
            if (!metrics[item.style])
                metrics[item.style].emplace(style->font);
            const QFontMetricsF &fm = *metrics[item.style];
            painter.setPen(color);
            double baseline = item.rect.top() + fm.ascent();
            for (const QString &line : item.text.split(QLatin1Char('\n'))) {
                double x = item.rect.left();
                if (style->alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
                    const double spare = item.rect.width() - fm.horizontalAdvance(line);
                    x += (style->alignment & Qt::AlignRight) ? spare : spare / 2;
                }
                painter.drawText(QPointF(x, baseline), line);
                baseline += fm.lineSpacing();
            }
            if (item.framed) {
                painter.setPen(QPen(color, ruleWidth));
                painter.drawRect(item.rect);
            }
            break;
        }
        case PageItem::Kind::Line:
            painter.setPen(QPen(color, ruleWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case PageItem::Kind::Box:
            painter.setPen(QPen(color, ruleWidth));
            painter.drawRect(item.rect);
            break;
        case PageItem::Kind::Picture: {
            const QImage &image = pictures[item.picture];
            painter.drawImage(fitted(item.rect, image.size()), image);
            break;
        }
        }
    }
    painter.restore();
}

QImage Document::render(int page, double dotsPerInch) const
{
    return render(page >= 0 && page < pageCount() ? pages[page] : Page(), dotsPerInch);
}

QImage Document::render(const Page &page, double dotsPerInch) const
{
    const double scale = dotsPerInch / kTwipsPerInch;
    QImage image(qRound(paperSize.width() * scale), qRound(paperSize.height() * scale),
        QImage::Format_RGB32);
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

void Document::writePdf(const QString &path, int pageCount, const PageFeed &feed) const
{
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    writer.setResolution(int(kTwipsPerInch));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Velkora"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ado::Error(
            ado::err::Unavailable, QStringLiteral("Impossibile scrivere il file '%1'.").arg(path));
    if (pageCount > 0)
        feed(0, pageCount - 1, [&](int i, const Page &page) {
            if (i > 0)
                writer.newPage();
            painter.save();
            beginPage(painter, writer.resolution());
            paint(painter, page);
            painter.restore();
        });
    painter.end();
}

QTransform Document::fitInto(const QRectF &printable) const
{
    const QRectF area = printedArea.isEmpty() ? QRectF(QPointF(), paperSize) : printedArea;
    if (area.isEmpty() || printable.isEmpty())
        return {};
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
    bool firstSheet = true;
    for (int copy = 0; copy < copies; ++copy) {
        feed(first - 1, last - 1, [&](int, const Page &page) {
            if (!firstSheet)
                printer.newPage();
            firstSheet = false;
            painter.save();
            beginPage(painter, printer.resolution());
            painter.setTransform(fit, true);
            paint(painter, page);
            painter.restore();
        });
    }
    painter.end();
}

} // namespace report
