/*
 * Command-line entry point: loads the resources, names the application and returns the
 * dispatcher's result as the exit code.
 */
#include "Dispatcher.h"
#include "platform/Resources.h"

#include <QCoreApplication>

int main(int argc, char **argv) {
    ledgora::initResources();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ledgora-cli"));
    return ledgora::cli::Dispatcher::run(QCoreApplication::arguments());
}
