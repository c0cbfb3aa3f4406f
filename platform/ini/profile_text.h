#pragma once
// The text of an INI file, read and edited the way private-profile functions
// do, line by line: "[section]" starts a section, "key=value" is an entry,
// every other line (comments, blank lines, damaged lines) is kept but means
// nothing. Names compare without regard to letter case; the first matching
// section and, in it, the first matching entry count. An edit touches only
// the lines it must: every other line keeps its bytes, line ending included.
//
// The file is UTF-8. A line that is not valid UTF-8 is read as Windows-1251,
// the program's own code page, in which a file carried over from Windows
// holds its lines. Only the lines an edit replaces or adds are written, and
// in UTF-8.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace kv::ini {

class ProfileText {
public:
    explicit ProfileText(const QByteArray& bytes = {});

    std::optional<QString> value(const QString& section, const QString& key) const;
    // Replaces the entry's value, or adds the entry at the end of its section
    // (the section at the end of the file, when there is none yet).
    void setValue(const QString& section, const QString& key, const QString& value);
    // Removes every entry of that name from the section.
    void removeKey(const QString& section, const QString& key);

    QByteArray bytes() const;

private:
    enum class LineKind { Other, Section, Entry };
    struct Line {
        QByteArray content;     // the line's bytes without its ending
        QByteArray ending;      // "\n", "\r\n", or empty on a last line without one
        LineKind kind = LineKind::Other;
        QString name;           // section or entry name
        QString value;          // entry value
    };
    struct Range {
        std::size_t header, end;  // the header line; one past the section's last line
    };

    static Line parse(const QByteArray& content, const QByteArray& ending, bool first);
    std::optional<Range> find(const QString& section) const;
    bool isEntry(std::size_t index, const QString& key) const;
    Line entryLine(const QString& key, const QString& value) const;

    std::vector<Line> lines_;
    QByteArray newline_ = "\n";  // the file's own line ending, for added lines
};

}  // namespace kv::ini
