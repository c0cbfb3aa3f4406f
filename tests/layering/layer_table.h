#pragma once
// The layers of the program's folders as docs/ARCHITECTURE.md gives them: the
// table under its heading "## Layers", a row a folder,
//
//   | `print/` | `frame/`, `platform/report/` | |
//   | `platform/store/` | `platform/errors/` | `file_store.h`, `server_store.h` |
//   | `tests/` | `app/`; every inner header | |
//
// the folders a folder rests on (and with them every folder those rest on),
// and the headers that are its own: no other folder includes them, except
// one whose row says it sees every inner header.
#include <QString>
#include <QStringList>
#include <map>
#include <set>

namespace kv::test {

struct Layer {
    QStringList restsOn;        // folders, each ending in '/'
    QStringList innerHeaders;   // file names within the folder
    bool seesInnerHeaders = false;
};

class LayerTable {
public:
    // Reads the table out of the document's text.
    static LayerTable read(const QString& markdown);

    // What is wrong with the table itself: no table, a folder it rests on
    // that has no row, a folder given twice, a cycle. Empty when it is sound.
    const QStringList& problems() const { return problems_; }

    // The folder of the table that holds a file (a path from the source
    // root): the longest that it lies in; empty when none does.
    QString folderOf(const QString& path) const;
    // Why a file of folder may not include the header at path (a path from
    // the source root): "print/ does not rest on register/"; empty when it
    // may.
    QString refusal(const QString& folder, const QString& path) const;

private:
    void findReach();

    std::map<QString, Layer> layers_;
    std::map<QString, std::set<QString>> reach_;  // every folder a folder rests on, through others too
    QStringList problems_;
};

}  // namespace kv::test
