// How the INI file's lines are read and how little a change touches.
#include "tests/ini/ini_fixture.h"

namespace kv::ini {
namespace {

using Lines = IniFixture;

// Section and key names match after trimming and ignoring case. The replaced line takes the key as
// given, trimmed, so "XPOS=10" becomes "xpos=40". A new key goes right after its section's last
// setting, ahead of the comment and blank line before [Tail]. The unterminated "Last=1" gets a
// line ending before "Next=2". A new section comes after a blank line, and every added line uses
// the file's \r\n.
TEST_F(Lines, AChangeRewritesOnlyItsOwnLinesAndKeepsTheFilesLineEndings) {
    write("; settings of kvendar\r\n"
          "[Other]\r\n"
          "  Key = spaced value  \r\n"
          "not a setting at all\r\n"
          "\r\n"
          "[MAIN]\r\n"
          "XPOS=10\r\n"
          "YPos=20\r\n"
          "; about the next section\r\n"
          "\r\n"
          "[Tail]\r\n"
          "Last=1");
    EXPECT_TRUE(ini.update(" main ", " xpos ", "40"));
    EXPECT_TRUE(ini.update("Main", "Width", "300"));
    EXPECT_TRUE(ini.update("tail", "Next", "2"));
    EXPECT_TRUE(ini.update("New", "A", "1"));
    EXPECT_EQ(contents(), QByteArray("; settings of kvendar\r\n"
                                     "[Other]\r\n"
                                     "  Key = spaced value  \r\n"
                                     "not a setting at all\r\n"
                                     "\r\n"
                                     "[MAIN]\r\n"
                                     "xpos=40\r\n"
                                     "YPos=20\r\n"
                                     "Width=300\r\n"
                                     "; about the next section\r\n"
                                     "\r\n"
                                     "[Tail]\r\n"
                                     "Last=1\r\n"
                                     "Next=2\r\n"
                                     "\r\n"
                                     "[New]\r\n"
                                     "A=1\r\n"));
    // Spaces around both the key and the value are dropped on reading.
    EXPECT_EQ(ini.fetch("OTHER", "key"), "spaced value");
}

// A byte order mark before the first header is passed over, and a ';' after leading spaces marks a
// comment. A line with no '=' or with an empty key is no setting. Of two keys that differ only in
// case, the first one is read. Cyrillic names also match without regard to case.
TEST_F(Lines, NamesIgnoreCaseAndLinesThatAreNoSettingAreIgnored) {
    const QByteArray original = "\xEF\xBB\xBF[Win]\n"
                                " ;Hidden=1\n"
                                "NoEquals\n"
                                "=orphan\n"
                                "Dup=first\n"
                                "dup=second\n"
                                "[Окно]\n"
                                "Ключ=значение\n";
    write(original);
    EXPECT_EQ(ini.fetch("WIN", "DUP"), "first");
    EXPECT_EQ(ini.fetch("окно", "КЛЮЧ"), "значение");
    for (const char* missing : {";Hidden", "Hidden", "NoEquals", "", "orphan"})
        EXPECT_EQ(ini.fetch("Win", missing), std::nullopt) << missing;
    EXPECT_EQ(ini.fetch("Nowhere", "Dup"), std::nullopt);

    // Both "Dup" and "dup" lines go. All other bytes stay as they were, the byte order mark
    // included.
    EXPECT_TRUE(ini.remove("win", "DUP"));
    EXPECT_EQ(ini.fetch("Win", "Dup"), std::nullopt) << "every copy of a removed key goes";
    EXPECT_EQ(contents(), QByteArray("\xEF\xBB\xBF[Win]\n"
                                     " ;Hidden=1\n"
                                     "NoEquals\n"
                                     "=orphan\n"
                                     "[Окно]\n"
                                     "Ключ=значение\n"));

    // Removing an absent key or section counts as success and leaves the file exactly as it was.
    const QByteArray before = contents();
    EXPECT_TRUE(ini.remove("Win", "Absent"));
    EXPECT_TRUE(ini.remove("Absent", "Dup"));
    EXPECT_EQ(contents(), before);
}

// A file carried over from Windows holds its lines in Windows-1251.
TEST_F(Lines, LinesThatAreNotUtf8AreReadAsWindows1251AndKeptByteForByte) {
    // "Note=При" and the section "[Прочее]" in Windows-1251.
    const QByteArray original = "[Main]\n"
                                "XPos=1\n"
                                "Note=\xcf\xf0\xe8\n"
                                "[\xcf\xf0\xee\xf7\xe5\xe5]\n"
                                "OnlyThere=5\n"
                                "YPos=7\n";
    // The Note line is not valid UTF-8, so it is decoded as Windows-1251. The section header is
    // matched the same way, against a lowercase name. YPos=7 lies under that section, so Main has
    // no YPos.
    write(original);
    EXPECT_EQ(ini.fetch("Main", "Note"), QStringLiteral("При"));
    EXPECT_EQ(ini.fetch(QStringLiteral("прочее"), "OnlyThere"), "5");
    EXPECT_EQ(ini.fetch("Main", "OnlyThere"), std::nullopt);
    EXPECT_EQ(ini.fetch("Main", "YPos"), std::nullopt);

    // The new key goes into Main after the Windows-1251 line, which keeps its bytes. The replaced
    // line in the Windows-1251 section is written in UTF-8, while its header keeps its old bytes.
    EXPECT_TRUE(ini.update("Main", "YPos", "2"));
    EXPECT_TRUE(ini.update(QStringLiteral("Прочее"), "OnlyThere", QStringLiteral("шесть")));
    EXPECT_EQ(contents(), QByteArray("[Main]\n"
                                     "XPos=1\n"
                                     "Note=\xcf\xf0\xe8\n"
                                     "YPos=2\n"
                                     "[\xcf\xf0\xee\xf7\xe5\xe5]\n") +
                              QStringLiteral("OnlyThere=шесть\n").toUtf8() + "YPos=7\n");
}

TEST_F(Lines, ADamagedFileKeepsItsBytesAndStillTakesSettings) {
    // NUL bytes, broken headers and bytes that are invalid in both encodings. The change is
    // appended after them, and they stay untouched.
    const char raw[] = "\x00\x01\xff[\n=\n[]]]\nkey\x00=\x00\n\x7f\x80\x81";
    const QByteArray damaged(raw, sizeof raw - 1);
    write(damaged);
    EXPECT_TRUE(ini.update("Main", "XPos", "5"));
    EXPECT_TRUE(contents().startsWith(damaged));
    EXPECT_EQ(ini.fetch("Main", "XPos"), "5");
}

// Each refused line holds something the line format cannot carry: an '=' or a line break inside a
// name or value, a ']' in a section, a key that starts with '[' or ';', a blank or empty name, or
// a carriage return.
TEST_F(Lines, WhatALineCannotHoldIsRefusedAndTheFileLeftAlone) {
    write("[Main]\nXPos=1\n");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } refused[] = {
        {"Main", "X=Pos", "1"}, {"Main", "XPos", "two\nlines"}, {"Ma]in", "XPos", "1"},
        {"Main", "[XPos", "1"}, {"Main", ";XPos", "1"},         {"Main", " ", "1"},
        {"", "XPos", "1"},      {"Main", "XPos\r", "1"},
    };
    for (const auto& line : refused)
        EXPECT_FALSE(ini.update(line.section, line.key, line.value)) << line.section << " " << line.key;
    // A change of several keys is all or nothing. One bad key stops the whole write, and the file
    // stays unchanged.
    EXPECT_FALSE(ini.update("Main", {{"XPos", "2"}, {"Y=Pos", "3"}})) << "one of several refused: none written";
    EXPECT_EQ(contents(), QByteArray("[Main]\nXPos=1\n"));

    // Keys are written in the order given, each new one after the last.
    EXPECT_TRUE(ini.update("Main", {{"XPos", "2"}, {"YPos", "3"}}));
    EXPECT_EQ(contents(), QByteArray("[Main]\nXPos=2\nYPos=3\n"));
}

}  // namespace
}  // namespace kv::ini
