// Whether a folder lies on a network file system: the type numbers of the
// network file systems and of common local ones, and statfs read as the
// system's own stat(1) reads it.
#include "platform/system/file_system.h"
#include "tests/support/temp_dir.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace kv::system {
namespace {

TEST(FileSystem, NetworkFileSystemsAreKnownByTheirTypeAndLocalOnesAreNot) {
    struct Case {
        FileSystemType type;
        const char* name;  // "" for a local file system
    };
    const Case cases[] = {
        {0x6969, "NFS"},          {0x517B, "SMB/CIFS"},   {0xFF534D42, "SMB/CIFS"}, {0xFE534D42, "SMB/CIFS"},
        {0x5346414F, "AFS"},      {0x6B414653, "AFS"},    {0x73757245, "Coda"},     {0x564C, "NetWare"},
        {0x00C36400, "CephFS"},   {0x01021997, "9P"},
        {0xEF53, ""},             // ext2, ext3, ext4
        {0x01021994, ""},         // tmpfs
        {0x9123683E, ""},         // btrfs
        {0x58465342, ""},         // xfs
        {0x794C7630, ""},         // overlayfs
        {0x4D44, ""},             // FAT
        {0x5346544E, ""},         // NTFS
        {0x65735546, ""},         // FUSE, local or not
    };
    for (const Case& c : cases)
        EXPECT_EQ(networkFileSystemName(c.type), QString::fromLatin1(c.name)) << std::hex << c.type;
}

TEST(FileSystem, TheTypeIsTheOneStatfsGivesUnlessATestSetsAnother) {
    test::TempDirScope dir;
    QProcess stat;
    stat.start(QStringLiteral("stat"), {QStringLiteral("-f"), QStringLiteral("-c"), QStringLiteral("%t"), dir.path()});
    ASSERT_TRUE(stat.waitForFinished(10000));
    bool read = false;
    const FileSystemType expected = QString::fromLatin1(stat.readAllStandardOutput()).trimmed().toUInt(&read, 16);
    ASSERT_TRUE(read);

    EXPECT_EQ(fileSystemTypeOf(dir.path()), expected);
    EXPECT_EQ(fileSystemTypeOf(dir.file(QStringLiteral("missing"))), std::nullopt);
    setFileSystemTypeOf([](const QString&) { return FileSystemType(0x6969); });
    EXPECT_EQ(fileSystemTypeOf(dir.path()), FileSystemType(0x6969));
    setFileSystemTypeOf({});
    EXPECT_EQ(fileSystemTypeOf(dir.path()), expected);
}

}  // namespace
}  // namespace kv::system
