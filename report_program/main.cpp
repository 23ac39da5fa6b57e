#include "reportprogram.h"

#include <report/document.h>

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    report::installFontSubstitutes();
    return report_program::run(app.arguments().mid(1));
}
