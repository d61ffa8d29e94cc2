/*
 * Reads the kernel's memory report into total and available kilobytes: read opens the file and
 * hands all its bytes to parse, which gathers each "Name: number" line into a map and then takes
 * MemTotal and an available figure from it.
 */
#include "MemoryInfo.h"

#include <QFile>
#include <QList>
#include <QMap>

namespace ledgora {

MemoryInfo MemoryInfo::read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

MemoryInfo MemoryInfo::parse(const QByteArray &text) {
    QMap<QByteArray, qint64> values;
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // A colon at position 0 leaves no name, and a missing one gives -1, so both lines are
        // skipped.
        if (colon <= 0)
            continue;
        // Runs of spaces collapse, so the number is the first field and a unit after it such as
        // "kB" is ignored.
        const QList<QByteArray> fields = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const qint64 kb = fields.value(0).toLongLong(&ok);
        if (ok)
            values.insert(line.left(colon).trimmed(), kb);
    }
    MemoryInfo info;
    info.totalKb = values.value("MemTotal");
    info.availableKb = values.contains("MemAvailable")
                           ? values.value("MemAvailable")
                           : values.value("MemFree") + values.value("Buffers") + values.value("Cached");
    // Without MemTotal the total is 0, so a positive available figure is clamped to 0 too.
    if (info.availableKb > info.totalKb)
        info.availableKb = info.totalKb;
    return info;
}

} // namespace ledgora
