/*
 * Repeats the capitalized words, space-separated, cuts them to width, and turns a closing space
 * into a dot.
 */
#include "tests/support/longest_value.h"

namespace kv::test {

QString longestValue(const QString& words, int width) {
    QString value = words.toUpper();
    while (value.size() < width) value += u' ' + words.toUpper();
    value.truncate(width);
    if (value.endsWith(u' ')) value[width - 1] = u'.';
    return value;
}

}  // namespace kv::test
