// The installation's lines come from the section "Installation" of the INI
// file; whatever the file holds, the program starts.
#include "globals/installation.h"
#include "globals/program_globals.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kv {
namespace {

void writeIni(const test::TempDirScope& dir, const QByteArray& content) {
    QFile file(dir.file(QStringLiteral("config/Kvendar.INI")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void blankAll() {
    for (text::FixedText<48>* z : {&Z1, &Z2, &Z3, &Z4, &Z5, &Z6}) z->assign({});
}

// Lines in UTF-8 and, from a file carried over from Windows, in
// Windows-1251; a line that still cannot be kept is named to the user.
TEST(Installation, LinesAreReadCutToTheirWidthAndOthersLeftBlank) {
    test::TempDirScope dir;
    errors::ScriptedPresenter presenter;
    blankAll();
    const QByteArray longLine = QByteArray("Z3=") + QByteArray(60, 'x') + "\n";
    writeIni(dir, "[Main]\nXPos=3\n[installation]\nz1=Тульская область\nZ2 = Ясногорский район\n" +
                      longLine + "garbage line without equals\nZ5=Начальник ☺ отдела\n" +
                      "Z6=\xc8. \xc8. \xc8\xe2\xe0\xed\xee\xe2\n");
    loadInstallation(QStringLiteral("Kvendar.INI"));
    EXPECT_EQ(Z1.text(), QStringLiteral("Тульская область"));
    EXPECT_EQ(Z2.text(), QStringLiteral("Ясногорский район"));
    EXPECT_EQ(Z3.text(), QString(48, QLatin1Char('x')));
    EXPECT_TRUE(Z4.isBlank());
    EXPECT_TRUE(Z5.isBlank()) << "a line the code page cannot hold is dropped, not mangled";
    EXPECT_EQ(Z6.text(), QStringLiteral("И. И. Иванов")) << "read in Windows-1251";
    ASSERT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(presenter.shown()[0].title, "Installation Settings");
    EXPECT_EQ(presenter.shown()[0].text,
              "These lines of the section [Installation] in " + dir.file("config/Kvendar.INI") +
                  " are left blank: the program cannot keep every character of theirs.|Z5=Начальник ☺ отдела");
}

TEST(Installation, AMissingOrDamagedFileLeavesEveryLineBlank) {
    test::TempDirScope dir;
    errors::ScriptedPresenter presenter;
    blankAll();
    loadInstallation(QStringLiteral("Kvendar.INI"));
    EXPECT_TRUE(Z1.isBlank());
    writeIni(dir, QByteArray("\xff\xfe\x00[Installation\x00Z1=\x01\x02", 19));
    loadInstallation(QStringLiteral("Kvendar.INI"));
    EXPECT_TRUE(Z1.isBlank());
}

}  // namespace
}  // namespace kv
