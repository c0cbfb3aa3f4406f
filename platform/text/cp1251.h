#pragma once
// Windows-1251, the code page every text in the records and globals is held
// in. Our own table: the platform offers no such codec everywhere, and a
// character the page cannot hold must be refused, never replaced.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

namespace kv::text {

// The bytes of text, or nullopt when any character has no Windows-1251 byte.
std::optional<QByteArray> toCp1251(QStringView text);

// Decodes every byte; 0x98, which Windows-1251 leaves unassigned, becomes
// U+FFFD so that it stays visible and can never be written back.
QString fromCp1251(QByteArrayView bytes);

// Whether the code page holds this character.
bool isCp1251(char32_t character);
bool isCp1251(QChar character);

}  // namespace kv::text
