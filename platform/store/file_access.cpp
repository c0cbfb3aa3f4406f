#include "platform/store/file_access.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

namespace kv::store {
namespace {

// The first bytes of an SQLite file: its magic text, then at offset 18 the
// format version needed to write it and at 19 the one needed to read it.
constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero, 16 bytes
constexpr int kWriteVersionOffset = 18;
constexpr int kReadVersionOffset = 19;
constexpr char kNewestKnownVersion = 2;  // 1: rollback journal, 2: write-ahead log

// The format version at offset, or 0 when the file is no SQLite file (or
// cannot be read).
int formatVersion(const QString& path, int offset) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray header = file.read(kReadVersionOffset + 1);
    if (header.size() <= offset || !header.startsWith(QByteArray(kMagic, sizeof kMagic))) return 0;
    return static_cast<unsigned char>(header[offset]);
}

bool mayWrite(const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK) == 0; }

}  // namespace

QString whyNotWritable(const QString& path) {
    if (!mayWrite(path)) return QStringLiteral("the file is read-only");
    if (!mayWrite(QFileInfo(path).absolutePath())) return QStringLiteral("the folder the file is in is read-only");
    if (formatVersion(path, kWriteVersionOffset) > kNewestKnownVersion)
        return QStringLiteral("the file is of a newer format than this program can write");
    return QString();
}

// A folder that is missing is left to the attempt to make the file, which
// names it.
QString whyNotCreatable(const QString& path) {
    if (QFileInfo::exists(path)) return QString();
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK) == 0 || (errno != EACCES && errno != EROFS && errno != EPERM))
        return QString();
    return QStringLiteral("the folder the file is in is read-only");
}

QString whyNotReadable(const QString& path) {
    if (formatVersion(path, kReadVersionOffset) > kNewestKnownVersion)
        return QStringLiteral("the file is of a newer format than this program can read");
    return QString();
}

}  // namespace kv::store
