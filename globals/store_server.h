#pragma once
// Where the program keeps its tables. An office whose stations share one
// register names its database server in Kvendar.INI:
//
//   [Store]
//   Server=host=registry.office dbname=kvendar user=vet
//
// (a libpq connection string, or "postgresql://..."; a password only
// through libpq's own means: ~/.pgpass, the connection service file, the
// environment). Without it the tables are the data files in the current
// directory, as for a single station.
#include <QString>

namespace kv {

inline const QString kStoreSection = QStringLiteral("Store");

// The connection string of the key Server in the section [Store] of the INI
// file fileName, trimmed; empty when there is none.
QString storeServer(const QString& fileName);

// Makes the program's tables those of the server that fileName names, if
// it names one; read once at start.
void chooseStore(const QString& fileName);

}  // namespace kv
