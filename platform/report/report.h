#pragma once

#include "document.h"
#include "layout.h"
#include "layoutpass.h"
#include "preview.h"

#include <ado/recordset.h>

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

class QWidget;

namespace report {

// A report of the program: its design, the changes a window makes before showing it
// (a text box bound to another field, a label's caption), its data source, and its
// preview while one is open. Unloading forgets all but the design, so the next use
// starts from the layout; closing the preview unloads the report.
class Report : public QObject
{
    Q_OBJECT

public:
    explicit Report(Layout design, QObject *parent = nullptr);
    ~Report() override;

    QString name() const { return m_design.name; }
    QString caption() const { return m_layout.caption; }
    const Layout &design() const { return m_design; }
    const Layout &layout() const { return m_layout; } // with the run-time changes

    // A section by name, and through it a control by name; an unknown name raises 3265.
    Section &section(const QString &name) { return m_layout.section(name); }
    // The changes a window makes before showing, each naming its section and control.
    void setDataField(const QString &sectionName, const QString &control, const QString &field)
    {
        section(sectionName).control(control).setDataField(field);
    }
    void setCaption(const QString &sectionName, const QString &control, const QString &caption)
    {
        section(sectionName).control(control).setCaption(caption);
    }

    void setDataSource(const ado::Recordset &source) { m_source = source; }
    ado::Recordset dataSource() const { return m_source; }

    // The bound fields the data source lacks, as "Section1.TextBox2: Dati.Macchina".
    // Fields of the chapter are checked on the first parent row, so only when there is one.
    QStringList missingFields() const;

    // The layout pass over the data source as it is now, every page at once.
    Document layOut() const;
    // The pages counted over the data source as it is now, laid out one at a time.
    std::shared_ptr<const Pagination> paginate() const;
    // Written a page at a time.
    void writePdf(const QString &path) const;

    // Counts the report's pages and shows it in a preview with the caller's owner (may be
    // null), modality and placement in twips; an open preview is replaced. A modal show
    // returns when the preview is closed.
    void show(QWidget *owner, ShowMode mode, const QRectF &twips);
    PreviewWindow *preview() const { return m_preview; }

    void unload();

signals:
    void unloaded();

private:
    void closePreview();

    Layout m_design;
    Layout m_layout;
    ado::Recordset m_source;
    QPointer<PreviewWindow> m_preview;
};

// Each report exists once and is reached by its name, as a window is: the first use
// reads its layout from the resource ":/reports/<name in lower case>.layout", which each
// window's library carries beside the window. A report without a layout raises
// -2147467259.
Report &get(const QString &name);
bool exists(const QString &name);
// Closes the preview and forgets the run-time changes; a report never used is left alone.
void unload(const QString &name);
void unloadAll();

// While false (tests, the screenshot program) a show builds and places the preview but
// neither shows it nor waits for a modal one; it can be read through Report::preview.
void setPreviewsVisible(bool visible);
bool previewsVisible();

} // namespace report
