#pragma once
// A file written under a name of its own beside the file it is to replace,
// and renamed over that file once it is whole: the name never holds half a
// file, whatever happens meanwhile, and a symbolic link at the name is
// replaced by the new file, never followed to where it points.
#include <QString>

namespace kv::report {

// A name in the folder of path that no file is likely to hold:
// ".<name>.<random>.part".
QString nameBeside(const QString& path);

class FileReplacement {
public:
    // Makes the new file, empty, in the folder of path; made() says whether
    // it could.
    explicit FileReplacement(const QString& path);
    // Removes the new file unless it has been put in place.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool made() const { return !written_.isEmpty(); }
    // Where to write the new file: a nameBeside(path).
    const QString& writtenPath() const { return written_; }
    // Puts the new file on the disk for good and renames it over path. False
    // when it cannot; the new file is then removed as this goes.
    bool putInPlace();

private:
    QString path_;
    QString written_;  // empty once put in place, or when it could not be made
};

}  // namespace kv::report
