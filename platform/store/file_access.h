#pragma once
// What the file system and a data file's first bytes say about using it:
// whether this process may write the file, and whether a newer version of
// the record store wrote it in a format this one cannot write or read.
// Each answer is a reason for the user, empty when there is none.
#include <QString>

namespace kv::store {

// Why this process may not write the data file at path, or keep the
// rollback journal beside it.
QString whyNotWritable(const QString& path);

// Why this process may not make the data file at path where it is missing.
QString whyNotCreatable(const QString& path);

// Why the data file at path cannot be read at all.
QString whyNotReadable(const QString& path);

}  // namespace kv::store
