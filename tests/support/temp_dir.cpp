/*
 * Moves the test into a fresh temporary directory and points XDG_CONFIG_HOME at a "config" folder
 * inside it, restoring both on destruction.
 */
#include "tests/support/temp_dir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kv::test {

TempDirScope::TempDirScope()
    : previousDir_(QDir::currentPath()),
      previousConfigHome_(qgetenv("XDG_CONFIG_HOME")),
      hadConfigHome_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    EXPECT_TRUE(dir_.isValid());
    QDir::setCurrent(dir_.path());
    QDir(dir_.path()).mkpath("config");
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit());
}

TempDirScope::~TempDirScope() {
    QDir::setCurrent(previousDir_);
    if (hadConfigHome_)
        qputenv("XDG_CONFIG_HOME", previousConfigHome_);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace kv::test
