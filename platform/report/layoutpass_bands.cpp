// The bands of a report's sections, made ready once, and one printing of a band measured:
// the texts that print, broken into lines, and how far each item moves down and grows.
#include "layoutpass_p.h"

#include <ado/layer.h>
#include <ado/values.h>

#include <QDir>
#include <QFileInfo>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace report {

Band Pass::compile(const Section *section)
{
    Band band;
    band.section = section;
    if (!section)
        return band;
    band.items.reserve(section->controls.size());
    for (const Control &c : section->controls) {
        Item item;
        item.control = &c;
        item.chapter = !c.dataMember.isEmpty();
        switch (c.kind) {
        case ControlKind::Label:
            item.style = styleFor(c);
            item.pageTokens = c.caption.contains(kPageNumber) || c.caption.contains(kPageCount);
            break;
        case ControlKind::TextBox:
        case ControlKind::Function:
            item.style = styleFor(c);
            item.pattern = formatPattern(c.format);
            break;
        case ControlKind::Line:
        case ControlKind::Shape:
            item.style = styleFor(c);
            break;
        case ControlKind::Image:
            item.picture = pictureFor(c.picture);
            break;
        }
        if (c.kind == ControlKind::Function) {
            item.accumulator = int(m_accumulators.size());
            m_accumulators.emplace_back();
        }
        band.items.push_back(std::move(item));
    }
    for (size_t i = 0; i < band.items.size(); ++i) {
        band.byTop.push_back(int(i));
        const Control &c = *band.items[i].control;
        if (!c.canGrow)
            continue;
        if (c.kind == ControlKind::Shape)
            band.stretchers.push_back(int(i));
        else if (c.kind == ControlKind::Line)
            band.rules.push_back(int(i));
        else
            band.growers.push_back(int(i));
    }
    std::stable_sort(band.byTop.begin(), band.byTop.end(), [&](int a, int b) {
        return band.items[a].control->rect.top() < band.items[b].control->rect.top();
    });
    // A box of no height after the others with its foot: it pushes only what lies below it.
    band.growersByBottom = band.growers;
    std::stable_sort(band.growersByBottom.begin(), band.growersByBottom.end(), [&](int a, int b) {
        const QRectF &ra = band.items[a].control->rect;
        const QRectF &rb = band.items[b].control->rect;
        return std::pair(ra.bottom(), ra.height() <= 0) < std::pair(rb.bottom(), rb.height() <= 0);
    });
    for (int s : band.stretchers) {
        Item &shape = band.items[s];
        const QRectF frame = shape.control->rect.adjusted(-0.5, -0.5, 0.5, 0.5);
        shape.framedBottom = std::numeric_limits<double>::lowest();
        for (size_t i = 0; i < band.items.size(); ++i) {
            const QRectF &r = band.items[i].control->rect;
            if (int(i) == s || !frame.contains(r))
                continue;
            shape.framed.push_back(int(i));
            shape.framedBottom = std::max(shape.framedBottom, r.bottom());
        }
    }
    for (size_t l = 0; l < band.items.size(); ++l) {
        const Control &c = *band.items[l].control;
        if (!c.level)
            continue;
        std::vector<int> row {int(l)};
        for (size_t i = 0; i < band.items.size(); ++i) {
            const Control &other = *band.items[i].control;
            if (i != l && other.kind == ControlKind::Shape
                && std::abs(other.rect.top() - c.rect.top()) < 0.5
                && std::abs(other.rect.bottom() - c.rect.bottom()) < 0.5)
                row.push_back(int(i));
        }
        band.levelRows.push_back(std::move(row));
    }
    // Totals of a group footer run over its group; those of the report footer over
    // the whole report.
    for (Item &item : band.items) {
        if (item.accumulator < 0)
            continue;
        const bool groupTotal = section->kind == SectionKind::GroupFooter;
        if (item.chapter)
            (groupTotal ? m_groupChapterTotals : m_reportChapterTotals).push_back(&item);
        else
            (groupTotal ? m_groupRowTotals : m_reportRowTotals).push_back(&item);
    }
    return band;
}

int Pass::styleFor(const Control &c)
{
    const QString family = c.font.family.isEmpty() ? m_layout.font.family : c.font.family;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(family)
                            .arg(c.font.size)
                            .arg(int(c.font.bold) + 2 * int(c.font.italic))
                            .arg(c.color.rgba())
                            .arg(int(c.alignment));
    const auto found = m_styleIndex.constFind(key);
    if (found != m_styleIndex.constEnd())
        return *found;
    TextStyle style;
    style.font = QFont(family);
    style.font.setPixelSize(std::max(1, int(std::lround(c.font.size * kTwipsPerPoint))));
    style.font.setBold(c.font.bold);
    style.font.setItalic(c.font.italic);
    // Unhinted advances keep line breaks the same at every resolution.
    style.font.setHintingPreference(QFont::PreferNoHinting);
    style.color = c.color;
    style.alignment = c.alignment;
    m_doc.styles.push_back(style);
    m_metrics.emplace_back(style.font);
    const int index = int(m_doc.styles.size()) - 1;
    m_styleIndex.insert(key, index);
    return index;
}

int Pass::pictureFor(const QString &path)
{
    if (path.isEmpty())
        return -1;
    QString file = path;
    if (!path.startsWith(QLatin1Char(':')) && QFileInfo(path).isRelative()
        && !ado::programFolder().isEmpty())
        file = QDir(ado::programFolder()).filePath(path);
    // A picture that cannot be read prints nothing.
    const QImage image(file);
    if (image.isNull())
        return -1;
    m_doc.pictures.push_back(image);
    return int(m_doc.pictures.size()) - 1;
}

QVariant Pass::value(Item &item)
{
    ado::Recordset &rs = item.chapter ? m_chapter : m_source;
    if (item.field == -2)
        item.field = rs.fieldIndex(item.control->dataField);
    // A field the source lacks prints empty.
    if (item.field < 0 || rs.eof())
        return {};
    return rs.field(item.field).value();
}

QString Pass::text(const QVariant &v, const Item &item) const
{
    return item.pattern.isEmpty() ? ado::displayText(v) : ado::format(v, item.pattern);
}

// As wrap, remembering short texts, which repeat down a column.
QString Pass::brokenText(const QString &raw, Item &item, int *lineCount) const
{
    // Most cells of a wide table are empty.
    if (raw.isEmpty()) {
        *lineCount = 1;
        return raw;
    }
    if (raw.size() > kRememberedLength)
        return wrap(raw, item, lineCount);
    const auto found = item.broken.constFind(raw);
    if (found != item.broken.constEnd()) {
        *lineCount = found->lines;
        return found->text;
    }
    if (item.broken.size() >= kRememberedTexts)
        item.broken.clear();
    Broken b;
    b.text = wrap(raw, item, &b.lines);
    item.broken.insert(raw, b);
    *lineCount = b.lines;
    return b.text;
}

// Breaks a text into the lines that print in a box of the control's width: at word
// boundaries, inside a word only when it is wider than the box. A box that does not
// grow keeps the lines its height holds, at least one.
QString Pass::wrap(const QString &raw, const Item &item, int *lineCount) const
{
    const Control &c = *item.control;
    const QFontMetricsF &fm = m_metrics[item.style];
    *lineCount = 1;
    if (raw.isEmpty())
        return raw;
    const bool breaks = raw.contains(QLatin1Char('\n')) || raw.contains(QLatin1Char('\r'));
    if (!breaks && fm.horizontalAdvance(raw) <= c.rect.width())
        return raw;

    QString text = raw;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const int maxLines = c.canGrow ? std::numeric_limits<int>::max() : linesHeld(item);

    QTextLayout layout(text, m_doc.styles[item.style].font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(c.rect.width());
        if (lines.size() < maxLines) {
            QString part = text.mid(line.textStart(), line.textLength());
            while (
                !part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator))
                part.chop(1);
            lines.append(part);
        }
    }
    layout.endLayout();
    *lineCount = std::max<int>(1, lines.size());
    return lines.join(QLatin1Char('\n'));
}

// The lines a box's drawn height holds, one at least: a single line prints even where the
// font's line is a little taller than the box.
int Pass::linesHeld(const Item &item) const
{
    const double spacing = m_metrics[item.style].lineSpacing();
    return std::max(1, int(std::floor((item.control->rect.height() + 0.5) / spacing)));
}

// Works out one printing of a band: the texts (all of them to place it, only those of
// its growing boxes to know its height) and how far each item moves and grows;
// returns the band's height.
double Pass::measure(Band &band, bool texts)
{
    const size_t n = band.items.size();
    band.text.resize(n);
    band.lines.assign(n, 1);
    band.shift.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        Item &item = band.items[i];
        const Control &c = *item.control;
        if (!texts && !c.canGrow)
            continue;
        switch (c.kind) {
        case ControlKind::Label:
            if (item.pageTokens) {
                QString caption = c.caption;
                // Numbered here once the count is known, else when the last page is.
                if (m_pageCount >= 0)
                    caption.replace(kPageCount, QString::number(m_pageCount))
                        .replace(kPageNumber, QString::number(m_page + 1));
                band.text[i] = wrap(caption, item, &band.lines[i]);
            } else {
                if (!item.hasCachedText) {
                    item.cachedText = wrap(c.caption, item, &item.cachedLines);
                    item.hasCachedText = true;
                }
                band.text[i] = item.cachedText;
                band.lines[i] = item.cachedLines;
            }
            break;
        case ControlKind::TextBox:
            band.text[i] = brokenText(text(value(item), item), item, &band.lines[i]);
            break;
        case ControlKind::Function:
            band.text[i]
                = brokenText(text(m_accumulators[item.accumulator].result(c.aggregate), item), item,
                    &band.lines[i]);
            break;
        default:
            band.text[i].clear();
            break;
        }
    }
    const double height = band.section->height;
    if (band.growers.empty()) {
        band.growth.clear();
        return height;
    }

    // A growing box pushes down what lies wholly below it, and the section's bottom
    // with it; what stands beside it keeps its place.
    band.growth.assign(n, 0.0);
    // A box grows only for the lines its drawn height does not hold, so a row whose texts
    // each take one line keeps the height it is drawn with.
    bool grown = false;
    for (int g : band.growers) {
        const Item &item = band.items[g];
        if (band.lines[g] <= linesHeld(item))
            continue;
        const double needed = band.lines[g] * m_metrics[item.style].lineSpacing();
        band.growth[g] = std::max(0.0, needed - item.control->rect.height());
        grown |= band.growth[g] > 0;
    }
    if (grown)
        pushDown(band);
    double bottom = height;
    for (int g : band.growers) {
        const QRectF &gr = band.items[g].control->rect;
        bottom = std::max(bottom, height + band.shift[g] + band.growth[g]);
        bottom = std::max(bottom, gr.bottom() + band.shift[g] + band.growth[g]);
    }
    // A rule that follows the section reaches as far below its drawn foot as the section
    // grew.
    for (int r : band.rules)
        band.growth[r] = bottom - height - band.shift[r];
    return bottom;
}

// Moves down what lies below the boxes that grew and stretches the shapes around them.
void Pass::pushDown(Band &band) const
{
    // Walking down the items, each takes the push of every growing box whose foot lies above
    // its top (a box of no height: below its top), the feet taken in order, so a wide band of
    // many growing boxes is measured in one pass.
    double push = 0;
    size_t next = 0;
    for (int i : band.byTop) {
        const double top = band.items[i].control->rect.top();
        for (; next < band.growersByBottom.size(); ++next) {
            const int g = band.growersByBottom[next];
            const QRectF &gr = band.items[g].control->rect;
            if (gr.bottom() > top || (gr.height() <= 0 && gr.bottom() >= top))
                break;
            push = std::max(push, band.shift[g] + band.growth[g]);
        }
        band.shift[i] = push;
    }
    // A stretching shape keeps the room it left under the lowest item it frames.
    for (int s : band.stretchers) {
        const Item &shape = band.items[s];
        double bottom = shape.control->rect.bottom() + band.shift[s];
        for (int i : shape.framed)
            bottom = std::max(bottom,
                band.items[i].control->rect.bottom() + band.shift[i] + band.growth[i]
                    + shape.control->rect.bottom() - shape.framedBottom);
        band.growth[s] = bottom - shape.control->rect.bottom() - band.shift[s];
    }
    // A shape kept level reaches as low as the lowest of its row.
    for (const std::vector<int> &row : band.levelRows) {
        const int l = row.front();
        const double drawn = band.items[l].control->rect.bottom() + band.shift[l];
        double bottom = drawn + band.growth[l];
        for (int s : row)
            bottom = std::max(
                bottom, band.items[s].control->rect.bottom() + band.shift[s] + band.growth[s]);
        band.growth[l] = bottom - drawn;
    }
}

} // namespace report
