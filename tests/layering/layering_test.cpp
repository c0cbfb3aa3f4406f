// The program's folders keep to the layers that docs/ARCHITECTURE.md gives:
// every #include of every source, checked against that document's table.
#include "tests/layering/layering_faults.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace kv::test {
namespace {

// Joins messages one per line, so a failed assertion prints each fault or problem on a line of its
// own.
std::string lines(const QStringList& list) { return list.join(QLatin1Char('\n')).toStdString(); }

TEST(Layering, EveryIncludeOfTheProgramFollowsTheLayers) {
    // KV_SOURCE_DIR must expand to a string literal naming the source root, since QStringLiteral
    // takes only a literal; this test reads the real tree and its real document.
    const QDir root(QStringLiteral(KV_SOURCE_DIR));
    QFile document(root.filePath(QStringLiteral("docs/ARCHITECTURE.md")));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly)) << document.fileName().toStdString();
    const LayerTable table = LayerTable::read(QString::fromUtf8(document.readAll()));
    // A table with problems stops the test here, before any include is judged against it.
    ASSERT_TRUE(table.problems().isEmpty()) << lines(table.problems());
    const SourceFiles sources = readSourceFiles(root.path());
    // Without this, a root holding no sources, or whose includes all fail to resolve, would pass
    // with nothing checked.
    ASSERT_FALSE(sources.includes.empty());
    const QStringList faults = layeringFaults(table, sources);
    EXPECT_TRUE(faults.isEmpty()) << lines(faults);
}

// A small tree of folders in layers: top/ and side/ on mid/, mid/ on low/,
// whose inner.h is its own; low/deep/ a folder of its own inside it; tests/
// on top of them all.
const QString kLayers = QStringLiteral(
    "# Layers of a small tree\n"
    "## Layers\n"
    "| Folder | Rests on | Inner headers |\n"
    "|---|---|---|\n"
    "| `tests/` | `top/`, `side/`; every inner header | |\n"
    "| `top/` | `mid/` | |\n"
    "| `side/` | `mid/` | |\n"
    "| `mid/` | `low/` | |\n"
    "| `low/` | | `inner.h` |\n"
    "| `low/deep/` | | |\n"
    "## Another section\n"
    "| `elsewhere/` | `top/` | |\n");

using Files = std::vector<std::pair<const char*, const char*>>;

// One scenario: the files added to the shared headers, and the fault lines expected, in order.
struct IncludeCase {
    const char* what;
    Files files;          // path from the root, text
    QStringList faults;
};

TEST(Layering, AnIncludeIsRefusedWhereTheLayersDoNotAllowItNamingFileAndLine) {
    // The headers are empty files; they only need to exist, since resolve drops an include that
    // names no file under the root.
    const Files headers{{"top/a.h", ""}, {"side/s.h", ""}, {"mid/m.h", ""}, {"low/x.h", ""},
                        {"low/inner.h", ""}, {"low/deep/d.h", ""}};
    const std::vector<IncludeCase> cases{
        {"the folders below, through those between", {{"top/a.cpp", "#include \"low/x.h\"\n"}}, {}},
        {"its own headers, beside it or from the root",
         {{"low/y.cpp", "#include \"inner.h\"\n#include \"low/inner.h\"\n"}}, {}},
        {"the tests reach inner headers", {{"tests/t.cpp", "#include \"low/inner.h\"\n"}}, {}},
        {"a library's header and a build tree are passed over",
         {{"top/h.cpp", "#include \"gtest/gtest.h\"\n"}, {"build/CMakeCache.txt", ""},
          {"build/x.cpp", "#include \"side/s.h\"\n"}},
         {}},
        {"a folder beside it", {{"top/b.cpp", "// first\n  #  include \"side/s.h\"\n"}},
         {"top/b.cpp:2: includes side/s.h: top/ does not rest on side/"}},
        {"a folder above it", {{"low/z.cpp", "#include \"mid/m.h\"\n"}},
         {"low/z.cpp:1: includes mid/m.h: low/ does not rest on mid/"}},
        {"a path that climbs out of its folder", {{"top/c.cpp", "#include \"../side/s.h\"\n"}},
         {"top/c.cpp:1: includes side/s.h: top/ does not rest on side/"}},
        {"another folder's inner header", {{"mid/n.cpp", "#include \"low/inner.h\"\n"}},
         {"mid/n.cpp:1: includes low/inner.h: it is an inner header of low/"}},
        {"a folder inside another is a folder of its own", {{"low/deep/e.cpp", "#include \"low/x.h\"\n"}},
         {"low/deep/e.cpp:1: includes low/x.h: low/deep/ does not rest on low/"}},
        {"a file and a header outside every folder",
         {{"loose.h", ""}, {"stray/f.cpp", "#include \"low/x.h\"\n"}, {"top/g.cpp", "#include \"loose.h\"\n"}},
         {"loose.h: lies in no folder of the layer table", "stray/f.cpp: lies in no folder of the layer table",
          "top/g.cpp:1: includes loose.h: it lies in no folder of the layer table"}},
    };
    // The table is read once for all cases; the cases vary only the files.
    const LayerTable table = LayerTable::read(kLayers);
    ASSERT_TRUE(table.problems().isEmpty()) << lines(table.problems());
    for (const IncludeCase& c : cases) {
        // Constructed inside the loop, so each case writes its files into a scope of its own.
        TempDirScope dir;
        Files files = headers;
        files.insert(files.end(), c.files.begin(), c.files.end());
        for (const auto& [path, text] : files) {
            const QString file = dir.file(QLatin1String(path));
            // mkpath builds nested folders such as low/deep/ before the file is written.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            // An empty text gives an empty file, which still resolves as a header.
            out.write(text);
        }
        const QStringList faults = layeringFaults(table, readSourceFiles(dir.path()));
        // Comparing whole lists checks order too: files outside every folder come before include
        // faults.
        EXPECT_EQ(faults, c.faults) << c.what << ":\n" << lines(faults);
    }
}

TEST(Layering, ALayerTableThatIsMissingUnsoundOrGoesRoundIsRefused) {
    const std::vector<std::pair<QString, QStringList>> cases{
        {QStringLiteral("# No table\n| `a/` | | |\n"), {QStringLiteral("no layer table under \"## Layers\"")}},
        {QStringLiteral("## Layers\n| `a/` | `b/` | |\n"), {QStringLiteral("a/ rests on b/, which has no row")}},
        {QStringLiteral("## Layers\n| `a/` | | |\n| `a/` | | |\n"), {QStringLiteral("a/ has two rows")}},
        {QStringLiteral("## Layers\n| `a/` | `b/` | |\n| `b/` | `c/` | |\n| `c/` | `a/` | |\n"),
         {QStringLiteral("the layers go round: a/ -> b/ -> c/ -> a/")}},
    };
    // Each malformed table must give exactly the one problem listed; the three-row cycle is named
    // from a/ round to a/ again.
    for (const auto& [markdown, problems] : cases)
        EXPECT_EQ(LayerTable::read(markdown).problems(), problems) << markdown.toStdString();
}

}  // namespace
}  // namespace kv::test
