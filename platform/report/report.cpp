/*
 * Keeps one Report per layout name. Each Report is loaded on its first request from the
 * application's resources and parented to the application object. A Report can check its bound
 * fields against its recordset, lay itself out, write a PDF or open a preview. It keeps the layout
 * as loaded in m_design beside a working copy, and unload puts the working copy back and drops the
 * recordset. At most one preview per report is tracked: show closes the one before, and the
 * finished signal of the tracked preview unloads the report.
 */
#include "report.h"

#include "layoutpass.h"

#include <ui/window.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>

namespace report {

namespace {

QHash<QString, QPointer<Report>> &registry()
{
    // QPointer slots read as null once their Report is deleted, so get builds a new one in their
    // place.
    static QHash<QString, QPointer<Report>> reports;
    return reports;
}

// When false, show still builds and tracks a preview but does not show it.
bool g_previewsVisible = true;

QString resourcePath(const QString &name)
{
    // Lower-cased like the registry keys, so names that differ only by case reach one file and one
    // Report.
    return QStringLiteral(":/reports/%1.layout").arg(name.toLower());
}

} // namespace

Report::Report(Layout design, QObject *parent)
    : QObject(parent)
    , m_design(std::move(design))
    , m_layout(m_design)
{
    installFontSubstitutes();
}

Report::~Report()
{
    delete m_preview.data();
}

QStringList Report::missingFields() const
{
    QStringList missing;
    const bool open = m_source.isOpen();
    ado::Recordset chapter;
    bool chapterKnown = false;
    // Chapter fields are checked only for grouped layouts with records; the source is moved to its
    // first record to read the chapter, then set back when its position was above zero.
    if (open && m_layout.grouped() && m_source.recordCount() > 0) {
        ado::Recordset source = m_source;
        const int position = source.absolutePosition();
        source.moveFirst();
        chapter = source.chapter(QStringLiteral("Dati"));
        chapterKnown = true;
        if (position > 0)
            source.setAbsolutePosition(position);
    }
    for (const Layout::BoundField &f : m_layout.boundFields()) {
        bool found = false;
        if (f.member.isEmpty())
            found = open && m_source.fieldIndex(f.field) >= 0;
        else if (chapterKnown)
            found = chapter.fieldIndex(f.field) >= 0;
        else
            continue;
        if (!found)
            missing.append(QStringLiteral("%1.%2: %3")
                               .arg(f.section, f.control,
                                   f.member.isEmpty() ? f.field : f.member + '.' + f.field));
    }
    return missing;
}

Document Report::layOut() const
{
    return report::layOut(m_layout, m_source);
}

std::shared_ptr<const Pagination> Report::paginate() const
{
    return std::make_shared<const Pagination>(m_layout, m_source);
}

void Report::writePdf(const QString &path) const
{
    Pagination(m_layout, m_source).writePdf(path);
}

void Report::show(QWidget *owner, ShowMode mode, const QRectF &twips)
{
    std::shared_ptr<const Pagination> pages = paginate();
    closePreview();
    auto *preview = new PreviewWindow(std::move(pages), owner);
    // A modal preview shown without an owner stays above the window it was opened from.
    if (!owner && mode == ShowMode::Modal)
        ui::keepAboveOpener(*preview);
    preview->setShowMode(mode);
    preview->setTwipGeometry(twips);
    m_preview = preview;
    // Closing the preview unloads the report, as closing its window did.
    connect(preview, &QDialog::finished, this, [this, preview] {
        // Only the tracked preview unloads the report; a replaced one no longer matches m_preview.
        if (m_preview == preview)
            unload();
    });
    if (!g_previewsVisible)
        return;
    if (mode == ShowMode::Modal) {
        // Blocks here until the preview finishes, and by then finished may already have unloaded
        // the report.
        preview->exec();
    } else {
        preview->show();
        preview->raise();
        preview->activateWindow();
    }
}

void Report::closePreview()
{
    if (!m_preview)
        return;
    PreviewWindow *preview = m_preview;
    m_preview.clear();
    // Disconnected first, so the finished signal that done emits below does not unload the report
    // through the handler show connected.
    preview->disconnect(this);
    preview->hide();
    preview->done(QDialog::Rejected); // ends a modal one's wait
    // Deleted later rather than at once, since a modal preview may still be inside its own exec
    // loop.
    preview->deleteLater();
}

void Report::unload()
{
    closePreview();
    m_layout = m_design;
    m_source = ado::Recordset();
    emit unloaded();
}

Report &get(const QString &name)
{
    const QString key = name.toLower();
    // operator[] inserts an empty slot for a new name, and the next lines fill it.
    QPointer<Report> &slot = registry()[key];
    if (!slot)
        slot = new Report(Layout::load(resourcePath(name)), QCoreApplication::instance());
    return *slot;
}

bool exists(const QString &name)
{
    return QFile::exists(resourcePath(name));
}

void unload(const QString &name)
{
    const auto it = registry().constFind(name.toLower());
    if (it != registry().constEnd() && *it)
        (*it)->unload();
}

void unloadAll()
{
    for (const QPointer<Report> &report : std::as_const(registry()))
        if (report)
            report->unload();
}

void setPreviewsVisible(bool visible)
{
    g_previewsVisible = visible;
}

bool previewsVisible()
{
    return g_previewsVisible;
}

} // namespace report
