#include "reportprogram.h"

#include "reportoutcome.h"

#include <ado/error.h>
#include <ado/layer.h>
#include <ado/recordset.h>
#include <report/report.h>

#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTextStream>

namespace report_program {

namespace {

int failed(const ado::Error &error)
{
    // One line, the last one: whatever else was written before it (the toolkit's warnings)
    // is passed over by the reader.
    QString description = error.description();
    description.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextStream err(stderr);
    err << error.number() << ' ' << description << '\n';
    return Failed;
}

// The plan's units as the weekly report orders them: by model, then by unit number as a
// number.
ado::Recordset planSource()
{
    return ado::Recordset::query(
        QStringLiteral("SELECT * FROM Tbl_Planned ORDER BY Modello, VAL(Numerazione)"), {},
        ado::Db::Report);
}

// 9/10 of the screen, centred, in twips.
QRectF previewArea()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const double width = screen.width() * report::kTwipsPerPixel / 10 * 9;
    const double height = screen.height() * report::kTwipsPerPixel / 10 * 9;
    return QRectF((screen.width() * report::kTwipsPerPixel - width) / 2,
        (screen.height() * report::kTwipsPerPixel - height) / 2, width, height);
}

} // namespace

int run(const QStringList &arguments)
{
    QStringList args = arguments;
    QString pdf;
    if (const int at = args.indexOf(QStringLiteral("--pdf")); at >= 0 && at + 1 < args.size()) {
        pdf = args.at(at + 1);
        args.remove(at, 2);
    }
    if (args.size() != 2)
        return failed(ado::Error(ado::err::InvalidPropertyValue,
            QStringLiteral("Uso: velkora-report <file> <report> [--pdf <file PDF>]")));
    const QString file = args.at(0);
    const QString reportName = args.at(1);

    try {
        if (!QFileInfo(file).isFile())
            throw ado::Error(ado::err::Unavailable,
                QStringLiteral("Impossibile trovare il file '%1'.").arg(file));
        ado::startReportFileLayer(file);
        // The database is opened before the report is looked for in it.
        if (ado::databaseFileInUse(ado::Db::Report))
            return DatabaseInUse;
        if (reportName.compare(QLatin1String(kPlanReport), Qt::CaseInsensitive) != 0)
            return ReportNotFound;

        report::Report &r = report::get(QString::fromLatin1(kPlanReport));
        r.setDataSource(planSource());
        if (!pdf.isEmpty()) {
            r.writePdf(pdf);
        } else {
            // Shown modeless, which brings it to the front, and waited for until closed.
            r.show(nullptr, report::ShowMode::Modeless, previewArea());
            if (QPointer<report::PreviewWindow> preview = r.preview()) {
                QEventLoop loop;
                QObject::connect(preview, &QDialog::finished, &loop, &QEventLoop::quit);
                QObject::connect(preview, &QObject::destroyed, &loop, &QEventLoop::quit);
                loop.exec();
            }
        }
        report::unloadAll();
        ado::stopLayer();
        return Closed;
    } catch (const ado::Error &e) {
        report::unloadAll();
        ado::stopLayer();
        return failed(e);
    }
}

} // namespace report_program
