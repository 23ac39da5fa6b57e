// Stands in for the report program in tests: shows a window of its own, as the report
// program's preview does, and ends when a file appears.
// standin_report <x> <y> <width> <height> <file written once shown> <file that ends it>
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7)
        return 2;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Anteprima"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::blue);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setGeometry(
        args.at(1).toInt(), args.at(2).toInt(), args.at(3).toInt(), args.at(4).toInt());
    window.show();
    window.raise();
    window.activateWindow();
    const QString shown = args.at(5);
    const QString stop = args.at(6);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (window.windowHandle() && window.windowHandle()->isExposed() && !QFile::exists(shown)) {
            QFile f(shown);
            if (f.open(QIODevice::WriteOnly))
                f.close();
        }
        if (QFile::exists(stop))
            app.quit();
    });
    poll.start(20);
    // Never outlives a test that failed before it could end it.
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}
