#pragma once
// A small file system of the test's own (tmpfs), mounted on a folder for as
// long as this lives, so that a test fills a disk for real, or meets a
// read-only one. Mounting needs root: the test's thread first moves into a
// mount namespace of its own, which no other process of the machine sees and
// which ends with the test however it ends; the programs the test starts
// inherit it. Without root nothing is mounted and whyNot() says so, for the
// test to be skipped with that reason.
#include <QString>
#include <QtGlobal>

namespace kv::test {

class SmallDisk {
public:
    enum class Access { ReadWrite, ReadOnly };

    // folder is made where it is missing.
    SmallDisk(const QString& folder, qint64 bytes, Access access = Access::ReadWrite);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return whyNot_.isEmpty(); }
    QString whyNot() const { return whyNot_; }
    const QString& folder() const { return folder_; }
    // Bytes the file system has free, and has in all.
    qint64 freeBytes() const;
    qint64 totalBytes() const;

private:
    QString folder_;
    QString whyNot_;
};

}  // namespace kv::test
