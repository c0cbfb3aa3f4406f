/*
 * Parses a file's bytes into Line records that keep each line's original content and ending beside
 * its kind and decoded name and value, so bytes() reproduces untouched lines exactly. find gives a
 * section's range of lines, within which value, setValue and removeKey work. Added lines are built
 * through parse too, so they carry the same kind, name and value that reading the file back would
 * give.
 */
#include "platform/ini/profile_text.h"

#include "platform/text/cp1251.h"

#include <QStringDecoder>

namespace kv::ini {
namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// UTF-8, or else Windows-1251, which decodes any bytes.
QString decode(const QByteArray& bytes) {
    // Stateless decoding of one line at a time; hasError reports any invalid UTF-8 in it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    return decoder.hasError() ? text::fromCp1251(bytes) : text;
}

// Names are compared as a line holds them: without surrounding spaces.
bool sameName(const QString& held, const QString& asked) {
    // held is already trimmed by parse, so only asked needs trimming.
    return held.compare(asked.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Splits at '\n': "a\r\nb" gives line "a" with ending "\r\n" and line "b" with an empty ending;
// empty bytes give no lines.
ProfileText::ProfileText(const QByteArray& bytes) {
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype newline = bytes.indexOf('\n', start);
        qsizetype next = newline < 0 ? bytes.size() : newline + 1;
        qsizetype contentEnd = newline < 0 ? bytes.size() : newline;
        // newline > start keeps an empty line from taking the previous line's last byte as its
        // '\r'.
        if (newline > start && bytes[newline - 1] == '\r') --contentEnd;
        lines_.push_back(parse(bytes.mid(start, contentEnd - start), bytes.mid(contentEnd, next - contentEnd),
                               lines_.empty()));
        start = next;
    }
    // Only the first line's ending decides newline_; a one-line file without an ending keeps "\n".
    if (!lines_.empty() && lines_.front().ending == "\r\n") newline_ = "\r\n";
}

ProfileText::Line ProfileText::parse(const QByteArray& content, const QByteArray& ending, bool first) {
    Line line;
    line.content = content;
    line.ending = ending;
    QByteArray text = content;
    // The byte order mark is dropped only for parsing; content keeps it, so bytes() writes it
    // back.
    if (first && text.startsWith(kByteOrderMark)) text.remove(0, kByteOrderMark.size());
    text = text.trimmed();
    const QString decoded = decode(text);
    // A '[' line without ']' stays Other and does not end the section above it; text after the
    // first ']' is ignored.
    if (text.startsWith('[')) {
        qsizetype close = text.indexOf(']');
        if (close < 0) return line;
        line.kind = LineKind::Section;
        line.name = decoded.mid(1, decoded.indexOf(']') - 1).trimmed();
        return line;
    }
    if (text.startsWith(';')) return line;
    qsizetype equals = decoded.indexOf('=');
    // No '=', or '=' first on the line, makes the line Other.
    if (equals <= 0) return line;
    line.kind = LineKind::Entry;
    line.name = decoded.left(equals).trimmed();
    line.value = decoded.mid(equals + 1).trimmed();
    if (line.name.isEmpty()) line.kind = LineKind::Other;
    return line;
}

// Only the first header of that name counts; its range runs to the next header or the end of the
// file, so comments and blank lines before the next header belong to it.
std::optional<ProfileText::Range> ProfileText::find(const QString& section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind != LineKind::Section || !sameName(line.name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && lines_[end].kind != LineKind::Section) ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

bool ProfileText::isEntry(std::size_t index, const QString& key) const {
    const Line& line = lines_[index];
    return line.kind == LineKind::Entry && sameName(line.name, key);
}

ProfileText::Line ProfileText::entryLine(const QString& key, const QString& value) const {
    // Parsing the built text gives the new line the same name and trimmed value a reread would.
    return parse((key.trimmed() + '=' + value).toUtf8(), newline_, false);
}

std::optional<QString> ProfileText::value(const QString& section, const QString& key) const {
    std::optional<Range> range = find(section);
    if (!range) return std::nullopt;
    for (std::size_t i = range->header + 1; i < range->end; ++i)
        if (isEntry(i, key)) return lines_[i].value;
    return std::nullopt;
}

void ProfileText::setValue(const QString& section, const QString& key, const QString& value) {
    std::optional<Range> range = find(section);
    if (range) {
        // New entries go after the section's last entry, so comments and blank lines that end the
        // section stay below them: in "[A]\nx=1\n\n[B]" a new y goes between "x=1" and the blank
        // line.
        std::size_t insertAt = range->header + 1;
        for (std::size_t i = range->header + 1; i < range->end; ++i) {
            if (isEntry(i, key)) {
                Line replaced = entryLine(key, value);
                // Keeping the old ending leaves a last line without an ending as it was.
                replaced.ending = lines_[i].ending;
                lines_[i] = replaced;
                return;
            }
            if (lines_[i].kind == LineKind::Entry) insertAt = i + 1;
        }
        // A section that ends the file on a line without an ending gets one
        // before anything follows it.
        if (insertAt == lines_.size() && lines_.back().ending.isEmpty()) lines_.back().ending = newline_;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), entryLine(key, value));
        return;
    }
    // For a new section a missing final ending is added and then a blank line, unless the last
    // line is already blank: "a=1" becomes "a=1\n\n[S]\nk=v\n".
    if (!lines_.empty()) {
        if (lines_.back().ending.isEmpty()) lines_.back().ending = newline_;
        if (!lines_.back().content.trimmed().isEmpty()) lines_.push_back(parse({}, newline_, false));
    }
    lines_.push_back(parse(('[' + section.trimmed() + ']').toUtf8(), newline_, false));
    lines_.push_back(entryLine(key, value));
}

void ProfileText::removeKey(const QString& section, const QString& key) {
    std::optional<Range> range = find(section);
    if (!range) return;
    // Walks backwards so each erase shifts only lines already visited.
    for (std::size_t i = range->end; i-- > range->header + 1;)
        if (isEntry(i, key)) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
}

QByteArray ProfileText::bytes() const {
    QByteArray out;
    for (const Line& line : lines_) out += line.content + line.ending;
    return out;
}

}  // namespace kv::ini
