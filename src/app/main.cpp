/*
 * Starts the program. `--create-data DIR` anywhere on the command line lays out a data folder with
 * no window and exits. Otherwise a Qt widget application is set up with its name and version and
 * handed to Startup, and its run result becomes the exit code. Resources are registered first in
 * both paths.
 */
#include "app/Startup.h"
#include "books/DataFolder.h"
#include "platform/Config.h"
#include "platform/Resources.h"
#include "platform/Version.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {
// `--create-data DIR` lays out a fresh data folder without opening any window.
int createData(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int at = static_cast<int>(args.indexOf(QStringLiteral("--create-data")));
    // A trailing flag with no DIR after it exits with code 2.
    if (at + 1 >= args.size()) {
        std::fprintf(stderr, "usage: ledgora --create-data DIR\n");
        return 2;
    }
    const QString dir = args.at(at + 1);
    // The same directory feeds both the folder and its Config. A failed result prints its message
    // and exits with 1.
    const ledgora::DataFolder::Result result = ledgora::DataFolder::create(dir, ledgora::Config(dir));
    if (!result.ok()) {
        std::fprintf(stderr, "%s\n", result.message.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char **argv) {
    ledgora::initResources();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--create-data") == 0)
            return createData(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ledgora"));
    QApplication::setApplicationVersion(QString::fromLatin1(ledgora::version::Title));
    ledgora::Startup startup;
    return startup.run(QApplication::arguments());
}
