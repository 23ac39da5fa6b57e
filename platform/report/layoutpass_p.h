#pragma once

// The layout pass's own pieces, shared by the files that make it up: running the report's
// sections over its source (layoutpass.cpp), making each section's bands and measuring one
// printing of them (layoutpass_bands.cpp), and placing them on pages (layoutpass_pages.cpp).
#include "layoutpass.h"

#include <QFontMetricsF>
#include <QHash>
#include <functional>
#include <vector>

namespace report {

inline const QString kChapter = QStringLiteral("Dati");
inline const QString kPageNumber = QStringLiteral("%p");
inline const QString kPageCount = QStringLiteral("%P");

// Texts up to this length keep their broken lines for the next row that prints them: codes,
// dates, names and figures repeat down a column.
inline constexpr int kRememberedLength = 64;
inline constexpr int kRememberedTexts = 16384;

struct Accumulator
{
    double sum = 0;
    qlonglong count = 0;

    void add(const QVariant &value)
    {
        if (!value.isValid() || value.isNull())
            return;
        ++count;
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            sum += value.toDouble();
            break;
        case QMetaType::QString:
            // Totals over figures a query already formatted as text ("1.234,50").
            if (const auto n = ado::parseNumber(value.toString()))
                sum += *n;
            break;
        default:
            break;
        }
    }

    QVariant result(Aggregate aggregate) const
    {
        if (aggregate == Aggregate::Count)
            return QVariant::fromValue(count);
        return sum;
    }
};

struct Broken
{
    QString text;
    int lines = 1;
};

// A control of the layout made ready to print: its style resolved, its format in the
// data layer's notation, its field found in the source on first use.
struct Item
{
    const Control *control = nullptr;
    int style = -1;
    int picture = -1;
    int accumulator = -1;
    int field = -2; // -2 not looked up yet, -1 not in the source
    bool chapter = false;
    bool pageTokens = false;
    bool hasCachedText = false;
    QString pattern;
    QString cachedText;
    int cachedLines = 1;
    QHash<QString, Broken> broken; // short texts already broken into lines
    std::vector<int> framed; // a stretching shape: the items inside it
    double framedBottom = 0; // the lowest bottom of those items in the design
};

struct Band
{
    const Section *section = nullptr;
    std::vector<Item> items;
    std::vector<int> byTop; // item indexes from the highest control down
    std::vector<int> growers;
    std::vector<int> growersByBottom; // the growers from the highest foot down
    std::vector<int> stretchers;
    std::vector<int> rules; // vertical rules that stretch with the band
    // Each shape kept level with its row, first, then the other shapes of that row.
    std::vector<std::vector<int>> levelRows;

    // What the band's last measuring found, item by item: the text that prints, its
    // lines, how far the item moves down and how much taller it grows.
    std::vector<QString> text;
    std::vector<int> lines;
    std::vector<double> shift;
    std::vector<double> growth;

    bool absent() const { return !section || (section->height <= 0 && section->controls.empty()); }
    // A section without controls only makes room: on a page of its own nobody sees it.
    bool blank() const { return !section || section->controls.empty(); }
};

// Where the report stands: the section it is about to print and the rows it prints from.
enum class Step : quint8 { GroupHeader, Detail, GroupFooter, ReportFooter, End };

// What must share the page with a section.
enum class Keep : quint8 { Nothing, GroupStart, GroupFooter };

// Where a page begins, so it can be laid out again on its own: the section it begins with,
// the parent row and chapter row it prints, the first piece of a section begun on the
// page before (a section taller than a page) and the totals as they stood.
struct Mark
{
    Step step = Step::End;
    int row = 0;
    int child = 0;
    int piece = -1;
    double start = 0;
    std::vector<Accumulator> totals;
};

struct PendingPageText
{
    int page;
    size_t item;
    const Item *source;
};

class Pass
{
public:
    Pass(const Layout &layout, ado::Recordset source);

    const Document &sheet() const { return m_doc; }
    int pageCount() const { return m_pageCount; }

    void count();
    void pages(int first, int last, const std::function<void(int, const Page &)> &take);
    Document all();

private:
    // Running the sections (layoutpass.cpp).
    void run(int first, int last, const std::function<void(int, Page &)> &take);
    void resume(const Mark &mark, bool hasRows);
    void go(bool resumed);
    void restore(int position);

    // The bands and one printing of them (layoutpass_bands.cpp).
    Band compile(const Section *section);
    int styleFor(const Control &c);
    int pictureFor(const QString &path);
    QVariant value(Item &item);
    QString text(const QVariant &v, const Item &item) const;
    QString brokenText(const QString &raw, Item &item, int *lineCount) const;
    QString wrap(const QString &raw, const Item &item, int *lineCount) const;
    int linesHeld(const Item &item) const;
    double measure(Band &band, bool texts);
    void pushDown(Band &band) const;

    // Placing on pages (layoutpass_pages.cpp).
    void put(const Band &band, double top);
    void putItem(const Item &item, const QRectF &rect, const QString &text);
    double firstLineBottom(const Band &band) const;
    bool taller(const Band &band, double height) const;
    double keptAfter(Keep keep, double height);
    void placeAcrossPages(const Band &band, int firstPiece, double start, double tail);
    double placeFixed(Band &band, double top);
    void placeBody(Band &band, Keep keep);
    void startPage(int index);
    void finishPage();
    bool newPage();

    const Layout m_layout;
    ado::Recordset m_source;
    ado::Recordset m_chapter;
    Document m_doc; // the sheet, styles and pictures; no pages
    bool m_grouped = false;
    std::vector<QFontMetricsF> m_metrics;
    QHash<QString, int> m_styleIndex;
    std::vector<Accumulator> m_accumulators;
    std::vector<Item *> m_groupRowTotals, m_groupChapterTotals;
    std::vector<Item *> m_reportRowTotals, m_reportChapterTotals;
    Band m_reportHeader, m_pageHeader, m_groupHeader, m_detail, m_groupFooter, m_pageFooter,
        m_reportFooter;

    double m_bodyBottom = 0;
    double m_room = 0; // the body of a page after the first
    int m_pageCount = -1; // -1 until counted
    std::vector<Mark> m_marks; // where each page begins
    std::vector<PendingPageText> m_pending;

    // Where the pass stands.
    Step m_step = Step::End;
    int m_row = 0;
    int m_child = 0;
    int m_page = 0;
    int m_lastPage = 0;
    int m_lastWanted = 0;
    double m_y = 0;
    bool m_pageHasBody = false;
    bool m_counting = false;
    bool m_stop = false;
    int m_resumePiece = -1;
    double m_resumeStart = 0;
    Page m_current;
    std::function<void(int, Page &)> m_take;
};

} // namespace report
