#pragma once
// The process's resident memory, as the benchmarks print it.
#include <QByteArray>
#include <QFile>

namespace kv::bench {

// Kilobytes resident now; 0 where /proc cannot tell.
inline long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    return 0;
}

}  // namespace kv::bench
