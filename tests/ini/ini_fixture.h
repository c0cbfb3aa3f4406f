#pragma once
// An INI manager on "Kvendar.INI" in a fresh configuration directory, with
// the file's raw bytes at hand.
#include "platform/ini/ini_class.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kv::ini {

class IniFixture : public ::testing::Test {
protected:
    void SetUp() override { ini.INIT(QStringLiteral("Kvendar.INI")); }

    QString path() const { return temp.file(QStringLiteral("config/Kvendar.INI")); }

    void write(const QByteArray& bytes) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray contents() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    test::TempDirScope temp;
    INICLASS ini;
};

}  // namespace kv::ini
