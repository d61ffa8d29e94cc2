#pragma once

#include <QByteArray>
#include <QString>

namespace ledgora {

// The machine's memory, in KB, as the kernel reports it in /proc/meminfo.
class MemoryInfo {
public:
    qint64 totalKb = 0;
    qint64 availableKb = 0;

    qint64 usedKb() const { return totalKb > availableKb ? totalKb - availableKb : 0; }
    bool isKnown() const { return totalKb > 0; }

    static MemoryInfo read(const QString &path = QStringLiteral("/proc/meminfo"));
    // Kernels before 3.14 lack MemAvailable; free + buffers + cache stands in for it then.
    static MemoryInfo parse(const QByteArray &text);
};

} // namespace ledgora
