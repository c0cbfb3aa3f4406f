#pragma once
// A fresh temporary directory that a test makes its current directory, so
// that data files named without a path land there; the previous directory
// and XDG_CONFIG_HOME are restored and the directory removed afterwards.
#include <QString>
#include <QTemporaryDir>

namespace kv::test {

class TempDirScope {
public:
    TempDirScope();
    ~TempDirScope();
    TempDirScope(const TempDirScope&) = delete;
    TempDirScope& operator=(const TempDirScope&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previousDir_;
    QByteArray previousConfigHome_;
    bool hadConfigHome_ = false;
};

}  // namespace kv::test
