#pragma once

#include "document.h"
#include "layout.h"
#include "layoutpass.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace report {

enum class ShowMode { Modeless, Modal };

class PageView;

// The preview of a report: one page at a time with zoom and page navigation, and Print,
// which goes through the system's print dialog (where a PDF file is one of the printers).
// It holds only the page it shows, laid out when the user turns to it, so a preview of
// thousands of pages opens as fast as the pages are counted. It only shows the pages it
// was given; the report that made them decides when it opens and closes.
class PreviewWindow : public QDialog
{
    Q_OBJECT

public:
    PreviewWindow(std::shared_ptr<const Pagination> pages, QWidget *owner);
    ~PreviewWindow() override;

    const Pagination &pages() const { return *m_pages; }
    // Every page laid out again at once, for reading the report as a whole.
    Document document() const { return m_pages->document(); }
    int pageCount() const { return m_pages->pageCount(); }
    // The page on show, as it was laid out for it.
    const Page &shownPage() const;

    int currentPage() const { return m_page + 1; } // 1-based
    void setCurrentPage(int page);

    enum class Fit { None, WholePage, PageWidth };
    void setZoomPercent(int percent);
    void setFit(Fit fit);
    double pixelsPerTwip() const { return m_scale; }

    // Placement in twips, kept unrounded as the caller gave it.
    QRectF twipGeometry() const { return m_twips; }
    void setTwipGeometry(const QRectF &twips);

    ShowMode showMode() const { return m_mode; }
    void setShowMode(ShowMode mode) { m_mode = mode; }

public slots:
    void printDocument();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildToolBar();
    void updateZoom();
    void showZoomChoice();
    void updatePage();

    std::shared_ptr<const Pagination> m_pages;
    int m_page = 0;
    double m_scale = 1.0 / kTwipsPerPixel; // 100%: a twip as on the screen
    Fit m_fit = Fit::None;
    int m_percent = 100;
    QRectF m_twips;
    ShowMode m_mode = ShowMode::Modeless;

    PageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageTotal = nullptr;
    QLabel *m_status = nullptr;
    QComboBox *m_zoom = nullptr;
    QToolButton *m_first = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
};

} // namespace report
