/*
 * Writes lines to standard output or standard error, flushing each write. It keeps at most one
 * progress line on standard error, and say and warn wipe that line first, so no message is written
 * after a half-drawn progress line.
 */
#include "tools/kvendar-data/console.h"

#include <algorithm>
#include <cstdio>

namespace kv::datatool {

QString recordsText(std::int64_t count) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("record") : QStringLiteral("records"));
}

namespace {

void write(std::FILE* stream, const QString& text) {
    // The text is encoded in the local 8-bit encoding and flushed at once, so that the progress
    // line on stderr and the results on stdout appear in the order they were written.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

void Console::say(const QString& line) {
    endProgress();
    write(stdout, line + QLatin1Char('\n'));
}

void Console::warn(const QString& line) {
    endProgress();
    write(stderr, QStringLiteral("kvendar-data: ") + line + QLatin1Char('\n'));
}

void Console::progress(const QString& doing, const QString& table, std::int64_t done, std::int64_t total) {
    if (!showProgress_) return;
    // The count of a table can lag behind records added meanwhile.
    total = std::max(total, done);
    // For example, 1500 done of 3000 gives 50; a total of 0 gives 100 rather than a division by
    // zero.
    const int percent = total == 0 ? 100 : int(done * 100 / total);
    if (shown_ && percent == percent_) return;
    percent_ = percent;
    shown_ = true;
    // "\r\033[K" returns to the start of the line and clears it before the new progress text is
    // drawn.
    write(stderr,
          QStringLiteral("\r\033[K%1 %2: %3 of %4 records (%5%)").arg(doing, table).arg(done).arg(total).arg(percent));
}

void Console::endProgress() {
    if (!shown_) return;
    shown_ = false;
    // Resetting to -1 matches no real percentage, so the next progress call draws again.
    percent_ = -1;
    write(stderr, QStringLiteral("\r\033[K"));
}

}  // namespace kv::datatool
