#include "platform/report/file_replacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kv::report {
namespace {

// Names tried before giving up, should other files hold them all.
constexpr int kNameAttempts = 100;

QByteArray onDisk(const QString& path) { return QFile::encodeName(path); }

}  // namespace

QString nameBeside(const QString& path) {
    const QFileInfo file(path);
    return file.dir().filePath(QStringLiteral(".%1.%2.part")
                                   .arg(file.fileName())
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

FileReplacement::FileReplacement(const QString& path) : path_(path) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString candidate = nameBeside(path);
        // Made here, never found: nothing else can have put a link there. The
        // mode is what the user's file mask makes of an ordinary file's.
        const int descriptor = ::open(onDisk(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ::close(descriptor);
            written_ = candidate;
            return;
        }
        if (errno != EEXIST) return;
    }
}

FileReplacement::~FileReplacement() {
    if (made()) QFile::remove(written_);
}

bool FileReplacement::putInPlace() {
    if (!made()) return false;
    const int descriptor = ::open(onDisk(written_).constData(), O_RDONLY | O_CLOEXEC);
    const bool onDiskForGood = descriptor >= 0 && ::fsync(descriptor) == 0;
    if (descriptor >= 0) ::close(descriptor);
    if (!onDiskForGood || std::rename(onDisk(written_).constData(), onDisk(path_).constData()) != 0) return false;
    written_.clear();
    return true;
}

}  // namespace kv::report
