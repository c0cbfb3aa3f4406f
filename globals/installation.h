#pragma once
// The installation's values: the issuing office's header lines Z1..Z4 and
// the signature block's lines Z5, Z6. An office keeps them in the section
// "Installation" of Kvendar.INI (keys "Z1".."Z6", UTF-8 text, or
// Windows-1251 in a file carried over from Windows), which the program reads
// once at start; it never writes that section.
#include <QString>

namespace kv {

inline const QString kInstallationSection = QStringLiteral("Installation");

// Reads Z1..Z6 from the section "Installation" of the INI file fileName. A
// missing file, section or key leaves the variable blank; a value is cut to
// the variable's width, and a value with a character that Windows-1251
// cannot hold is dropped (the line stays blank) and named to the user in a
// message.
void loadInstallation(const QString& fileName);

}  // namespace kv
