#pragma once
// The program's C++ sources under a source root and the quoted includes
// they hold (#include "…"), each resolved as the compiler finds it: beside
// the including file first, then from the source root. An include that
// names no file under the root (a library's header) is left out. Hidden
// folders and build trees (a folder holding CMakeCache.txt) are passed over.
#include <QString>
#include <QStringList>
#include <vector>

namespace kv::test {

struct SourceInclude {
    QString file;    // the including file, from the root
    int line = 0;    // counted from 1
    QString header;  // the included file, from the root
};

struct SourceFiles {
    QStringList files;  // from the root, in a fixed order
    std::vector<SourceInclude> includes;
};

// Throws std::runtime_error naming a source that cannot be read.
SourceFiles readSourceFiles(const QString& root);

}  // namespace kv::test
