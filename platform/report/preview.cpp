/*
 * Shows a Pagination one page at a time in a dialog, with a row of print, page and zoom controls
 * above a scroll area that holds a PageView. The PageView keeps its own Page value for the single
 * page on show and paints it through a PagePainter built from the pagination's sheet, scaled from
 * twips to pixels. Every page turn goes through setCurrentPage and updatePage, and every zoom
 * change goes through updateZoom. updateZoom sets the view's scale and brings the zoom list back
 * in line with the zoom in force. Both update routines block the signals of the widget they set,
 * so the change does not come back in as a new request.
 */
#include "preview.h"

#include <ado/error.h>
#include <ui/geometry.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace report {

namespace {

// Added on every side of the sheet in PageView's fixed size, and taken off the viewport in
// updateZoom before a fit is computed.
constexpr int kPaperGap = 16; // pixels of desk round the sheet
const QColor kDesk(0x80, 0x80, 0x80);
const QColor kShadow(0x40, 0x40, 0x40);

// One entry of the zoom list; percent counts only when fit is Fit::None, and the fit entries carry
// 0.
struct ZoomChoice
{
    const char *label;
    PreviewWindow::Fit fit;
    int percent;
};

// The combo box lists these in this order, and both the currentIndexChanged handler and
// showZoomChoice index this table by combo box position.
const ZoomChoice kZoomChoices[] = {
    {"Pagina intera", PreviewWindow::Fit::WholePage, 0},
    {"Larghezza pagina", PreviewWindow::Fit::PageWidth, 0},
    {"50%", PreviewWindow::Fit::None, 50},
    {"75%", PreviewWindow::Fit::None, 75},
    {"100%", PreviewWindow::Fit::None, 100},
    {"150%", PreviewWindow::Fit::None, 150},
    {"200%", PreviewWindow::Fit::None, 200},
};

} // namespace

// The sheet on its desk, drawn by the same routine that prints it. It keeps the one page
// it shows.
class PageView : public QWidget
{
public:
    // Holds a reference to the Pagination, not a copy, and sets up the PagePainter once from its
    // sheet.
    explicit PageView(const Pagination &pages, QWidget *parent)
        : QWidget(parent)
        , m_pages(pages)
        , m_ink(pages.sheet())
    {
        // paintEvent fills the whole widget with the desk colour, so Qt need not clear the
        // background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setPage(int page)
    {
        // m_laidOut makes the first call fetch the page even when it asks for index 0, which
        // m_index already holds; later calls for the same index reuse the kept page and only
        // repaint.
        if (page != m_index || !m_laidOut) {
            m_index = page;
            m_page = m_pages.page(page);
            m_laidOut = true;
        }
        update();
    }

    const Page &page() const { return m_page; }

    void setScale(double pixelsPerTwip)
    {
        m_scale = pixelsPerTwip;
        const QSize paper = paperPixels();
        // Fixes the widget at the sheet's pixel size plus the gap on both sides, so the scroll
        // area scrolls whenever that is larger than its viewport.
        setFixedSize(paper.width() + 2 * kPaperGap, paper.height() + 2 * kPaperGap);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kDesk);
        const QRect paper(QPoint(kPaperGap, kPaperGap), paperPixels());
        // The shadow is the sheet shifted 3 pixels right and down, painted first, so the white
        // sheet covers all of it but its right and lower edges.
        painter.fillRect(paper.translated(3, 3), kShadow);
        painter.fillRect(paper, Qt::white);
        // After the clip, translate and scale, PagePainter draws in twips from the sheet's
        // top-left corner, and anything beyond the paper is cut off instead of drawn on the desk.
        painter.setClipRect(paper);
        painter.translate(paper.topLeft());
        painter.scale(m_scale, m_scale);
        m_ink.paint(painter, m_page);
    }

private:
    QSize paperPixels() const
    {
        // Paper twips times pixels per twip, rounded; 12000 by 18000 twips at 0.05 gives 600 by
        // 900 pixels.
        return QSize(qRound(m_pages.sheet().paperSize.width() * m_scale),
            qRound(m_pages.sheet().paperSize.height() * m_scale));
    }

    const Pagination &m_pages;
    PagePainter m_ink;
    int m_index = 0;
    bool m_laidOut = false;
    Page m_page;
    double m_scale = 1.0 / kTwipsPerPixel;
};

PreviewWindow::PreviewWindow(std::shared_ptr<const Pagination> pages, QWidget *owner)
    : QDialog(owner)
    , m_pages(std::move(pages))
{
    // A dialog for the window manager, kept above the window that owns it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(m_pages->sheet().title);
    setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // buildToolBar adds its bar to this layout, so the layout must exist first, and the bar lands
    // above the scroll area added next.
    buildToolBar();

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setFrameShape(QFrame::NoFrame);
    QPalette desk = m_scroll->palette();
    desk.setColor(QPalette::Window, kDesk);
    m_scroll->setPalette(desk);
    m_scroll->setBackgroundRole(QPalette::Window);
    m_view = new PageView(*m_pages, m_scroll);
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);

    // Both use m_view and m_scroll, so they come last; updateZoom gives the view its first scale
    // and updatePage loads the first page.
    updateZoom();
    updatePage();
}

PreviewWindow::~PreviewWindow() = default;

const Page &PreviewWindow::shownPage() const
{
    return m_view->page();
}

void PreviewWindow::buildToolBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(4);

    auto *print = new QToolButton(bar);
    print->setText(QStringLiteral("Stampa..."));
    print->setToolTip(QStringLiteral("Stampa il report o salvalo in un file PDF"));
    connect(print, &QToolButton::clicked, this, &PreviewWindow::printDocument);
    row->addWidget(print);
    row->addSpacing(12);

    // step yields the page to go to; setCurrentPage clamps it, so Previous on page 1 asks for 0
    // and stays on 1.
    auto button = [&](const QString &text, const QString &tip, auto step) {
        auto *b = new QToolButton(bar);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, step] { setCurrentPage(step()); });
        row->addWidget(b);
        return b;
    };
    m_first = button(QStringLiteral("|◀"), QStringLiteral("Prima pagina"), [] { return 1; });
    m_previous = button(QStringLiteral("◀"), QStringLiteral("Pagina precedente"),
        [this] { return currentPage() - 1; });

    row->addWidget(new QLabel(QStringLiteral("Pagina"), bar));
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setRange(1, std::max(1, pageCount()));
    // valueChanged then fires once typing ends rather than at each digit.
    m_pageBox->setKeyboardTracking(false);
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { setCurrentPage(page); });
    row->addWidget(m_pageBox);
    m_pageTotal = new QLabel(QStringLiteral("di %1").arg(pageCount()), bar);
    row->addWidget(m_pageTotal);

    m_next = button(QStringLiteral("▶"), QStringLiteral("Pagina successiva"),
        [this] { return currentPage() + 1; });
    m_last = button(
        QStringLiteral("▶|"), QStringLiteral("Ultima pagina"), [this] { return pageCount(); });
    row->addSpacing(12);

    row->addWidget(new QLabel(QStringLiteral("Zoom"), bar));
    m_zoom = new QComboBox(bar);
    for (const ZoomChoice &choice : kZoomChoices)
        m_zoom->addItem(QString::fromUtf8(choice.label));
    // Set before the signal is connected, so filling the list changes no zoom; the constructor's
    // updateZoom applies the starting 100%.
    m_zoom->setCurrentText(QStringLiteral("100%"));
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this](int index) {
        const ZoomChoice &choice = kZoomChoices[index];
        if (choice.fit == Fit::None)
            setZoomPercent(choice.percent);
        else
            setFit(choice.fit);
    });
    row->addWidget(m_zoom);

    m_status = new QLabel(bar);
    row->addWidget(m_status, 1);
    static_cast<QVBoxLayout *>(this->layout())->addWidget(bar);
}

void PreviewWindow::setCurrentPage(int page)
{
    // Clamps into 1..pageCount, or 1..1 with no pages, then works 0-based; it returns early only
    // when the page and the box both show it already.
    const int clamped = std::clamp(page, 1, std::max(1, pageCount()));
    if (clamped - 1 == m_page && m_pageBox->value() == clamped)
        return;
    m_page = clamped - 1;
    updatePage();
}

void PreviewWindow::setZoomPercent(int percent)
{
    m_fit = Fit::None;
    // Percents below 10 are raised to 10.
    m_percent = std::max(10, percent);
    updateZoom();
}

void PreviewWindow::setFit(Fit fit)
{
    m_fit = fit;
    updateZoom();
}

void PreviewWindow::showZoomChoice()
{
    // Without the blocker, setting the index would fire currentIndexChanged and call
    // setZoomPercent or setFit again.
    const QSignalBlocker block(m_zoom);
    for (int i = 0; i < int(std::size(kZoomChoices)); ++i) {
        const ZoomChoice &choice = kZoomChoices[i];
        // A fit entry matches on its fit alone, while a percent entry also needs the same percent,
        // so 120% set by setZoomPercent matches nothing.
        if (choice.fit == m_fit && (m_fit != Fit::None || choice.percent == m_percent)) {
            m_zoom->setCurrentIndex(i);
            return;
        }
    }
    m_zoom->setCurrentIndex(-1); // a zoom the list does not offer
}

void PreviewWindow::setTwipGeometry(const QRectF &twips)
{
    m_twips = twips;
    // Placed as the program's windows are: the twips give it with its frame.
    ui::place(this, twips.left(), twips.top(), twips.width(), twips.height());
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Only the fits depend on the viewport size; a fixed percent keeps its scale.
    if (m_fit != Fit::None)
        updateZoom();
}

void PreviewWindow::updateZoom()
{
    const QSizeF paper = m_pages->sheet().paperSize;
    // The viewport less the gap on each side, which can come out zero or negative on a very small
    // window.
    const QSize room = m_scroll->viewport()->size() - QSize(2 * kPaperGap, 2 * kPaperGap);
    switch (m_fit) {
    case Fit::WholePage:
        // The smaller ratio makes both sides fit: room of 600 by 600 pixels and paper of 12000 by
        // 18000 twips give min(0.05, 0.0333) = 0.0333, a sheet of 400 by 600 pixels.
        m_scale = std::min(room.width() / paper.width(), room.height() / paper.height());
        break;
    case Fit::PageWidth:
        // Leaves room for the vertical scroll bar the taller sheet will need.
        m_scale
            = (room.width() - m_scroll->verticalScrollBar()->sizeHint().width()) / paper.width();
        break;
    case Fit::None:
        m_scale = m_percent / 100.0 / kTwipsPerPixel;
        break;
    }
    // The floor keeps the scale positive when the room is zero or negative, so the view never gets
    // a zero or negative size.
    m_scale = std::max(m_scale, 0.005);
    m_view->setScale(m_scale);
    showZoomChoice();
}

void PreviewWindow::updatePage()
{
    // Blocked so that setting the value does not emit valueChanged back into setCurrentPage.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(currentPage());
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(currentPage() < pageCount());
    m_last->setEnabled(currentPage() < pageCount());
    m_view->setPage(m_page);
    // Each page that is turned to is shown from its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void PreviewWindow::printDocument()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_pages->sheet().title);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Offers the whole report as the starting range, and setMinMax keeps the user's range within
    // the pages.
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    dialog.setMinMax(1, std::max(1, pageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_status->clear();
    // An ado::Error from printing is shown in the status label instead of passing on; the label is
    // cleared first so an earlier error does not remain.
    try {
        m_pages->print(printer);
    } catch (const ado::Error &e) {
        m_status->setText(e.description());
    }
}

} // namespace report
