#pragma once
// Values as long as their entries take them, in the capitals officers often
// type, for the tests of what a printout makes of them.
#include <QString>

namespace kv::test {

// The widest capitals of the alphabet, repeated they fill an entry as wide
// as its characters can make it.
inline const QString kWideCapitals = QStringLiteral("ЖШЮЩМ");

// A value as long as its entry takes it, in capitals, the widest letters an
// officer types: words repeated to width characters, never ending in a space.
QString longestValue(const QString& words, int width);

}  // namespace kv::test
