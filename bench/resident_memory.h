#pragma once
// The process's resident memory, as the benchmarks print it.
#include <QByteArray>
#include <QFile>

namespace kv::bench {

// Kilobytes of a line of /proc/self/status ("VmRSS:", "VmHWM:"); 0 where
// /proc cannot tell.
inline long statusKb(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').front().toLong();
    return 0;
}

// Kilobytes resident now.
inline long residentKb() { return statusKb("VmRSS:"); }

// Kilobytes resident at the most since the process started or since the
// last resetPeakResident().
inline long peakResidentKb() { return statusKb("VmHWM:"); }

// Starts the peak anew from what is resident now (Linux 4.0 and later).
inline void resetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

}  // namespace kv::bench
