/*
 * Walks the source root for C++ sources and reads each line by line for quoted includes.
 * readSourceFiles first calls collect for the file list, then resolve for each include found,
 * keeping only includes that resolve under the root.
 */
#include "tests/layering/source_includes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <stdexcept>

namespace kv::test {
namespace {

const QStringList kSourceSuffixes{QStringLiteral("h"), QStringLiteral("hpp"), QStringLiteral("cpp"),
                                  QStringLiteral("cc"), QStringLiteral("cxx")};

void collect(const QDir& root, const QDir& folder, QStringList& files) {
    // A folder holding CMakeCache.txt is a build tree, and its whole subtree is skipped; this
    // holds for the root too, which then yields no files.
    if (folder.exists(QStringLiteral("CMakeCache.txt"))) return;
    // Sorting by name gives the fixed order SourceFiles promises. Without QDir::Hidden, hidden
    // folders are not listed.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.isDir())
            collect(root, QDir(entry.filePath()), files);
        else if (kSourceSuffixes.contains(entry.suffix()))
            files.append(root.relativeFilePath(entry.filePath()));
    }
}

// The included file, from the root, or empty when it lies nowhere under it.
QString resolve(const QDir& root, const QString& includer, const QString& name) {
    // Beside the includer comes first, then the root: low/y.cpp including "inner.h" finds
    // low/inner.h beside it.
    const QString besideIt = QFileInfo(root.filePath(includer)).dir().filePath(name);
    for (const QString& candidate : {besideIt, root.filePath(name)}) {
        if (!QFileInfo(candidate).isFile()) continue;
        const QString path = QDir::cleanPath(root.relativeFilePath(candidate));
        // The first existing candidate decides; if it lies outside the root the result is empty,
        // with no fallback to the root candidate.
        return path.startsWith(QLatin1String("../")) ? QString() : path;
    }
    return {};
}

}  // namespace

SourceFiles readSourceFiles(const QString& rootPath) {
    // Only quoted includes match, so angle-bracket includes are never collected.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    const QDir root(rootPath);
    SourceFiles sources;
    collect(root, root, sources.files);
    for (const QString& file : sources.files) {
        QFile text(root.filePath(file));
        if (!text.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("%1 cannot be read: %2").arg(file, text.errorString()).toStdString());
        QTextStream lines(&text);
        for (int number = 1; !lines.atEnd(); ++number) {
            const QRegularExpressionMatch match = include.match(lines.readLine());
            if (!match.hasMatch()) continue;
            const QString header = resolve(root, file, match.captured(1));
            if (!header.isEmpty()) sources.includes.push_back({file, number, header});
        }
    }
    return sources;
}

}  // namespace kv::test
