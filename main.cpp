#include <database/database.h>
#include <plant_registry/windows.h>

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    plant_registry::registerWindows();
    try {
        database::start(QCoreApplication::applicationDirPath());
    } catch (const ado::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
