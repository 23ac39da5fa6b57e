/*
 * Prepares the application, then hands its arguments to the report program.
 */
#include "reportprogram.h"

#include <report/document.h>
#include <ui/procedures.h>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    report::installFontSubstitutes();
    ui::installItalianTranslation();
    // mid(1) drops the program's own path, and run's result becomes the exit code.
    return report_program::run(app.arguments().mid(1));
}
