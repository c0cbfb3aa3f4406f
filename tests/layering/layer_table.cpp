/*
 * Reads the layer table from the "## Layers" section of a markdown text and answers whether a file
 * in one folder may include a given path. In each row, the first cell names one folder, the second
 * names the folders it rests on and whether it sees inner headers, and the third lists its inner
 * headers. read collects every problem as text instead of stopping, then calls findReach to work
 * out, for each folder, every folder below it directly or through others. refusal looks up the
 * path's folder with folderOf, checks it against that reach and against inner headers, and returns
 * an empty string when the include is allowed.
 */
#include "tests/layering/layer_table.h"

#include <QRegularExpression>
#include <functional>

namespace kv::test {
namespace {

const QString kHeading = QStringLiteral("## Layers");
const QString kSeesInner = QStringLiteral("every inner header");

// The names written in backticks in a cell.
QStringList quoted(const QString& cell) {
    // Built once and shared by every call. Each match captures the text between one pair of
    // backticks.
    static const QRegularExpression name(QStringLiteral("`([^`]+)`"));
    QStringList names;
    for (const QRegularExpressionMatch& match : name.globalMatch(cell)) names.append(match.captured(1));
    return names;
}

}  // namespace

LayerTable LayerTable::read(const QString& markdown) {
    LayerTable table;
    bool inSection = false;
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        // Any "## " heading switches the section: only "## Layers" turns it on, and a later
        // heading turns it off again.
        if (line.startsWith(QLatin1String("## "))) inSection = line.trimmed() == kHeading;
        // Only rows whose first cell opens with a backtick name is read, so the header and
        // separator rows are skipped.
        if (!inSection || !line.startsWith(QLatin1String("| `"))) continue;
        // "| `a/` | b | c |" splits into five parts: an empty one before the first bar, the three
        // cells, and an empty one after the last bar.
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() < 5) {
            table.problems_.append(QStringLiteral("a row of the layer table has not three cells: %1").arg(line));
            continue;
        }
        const QStringList folders = quoted(cells[1]);
        // The name must end with '/'. For example, "core/" is then no prefix of "core2/x.h" in
        // folderOf.
        if (folders.size() != 1 || !folders[0].endsWith(QLatin1Char('/'))) {
            table.problems_.append(QStringLiteral("a row of the layer table names no one folder: %1").arg(line));
            continue;
        }
        const QString& folder = folders[0];
        // A second row for a folder is reported, and its cells overwrite the first row's.
        if (table.layers_.count(folder)) table.problems_.append(QStringLiteral("%1 has two rows").arg(folder));
        Layer& layer = table.layers_[folder];
        // Only names before the first ';' count as layers below, while the inner-header phrase is
        // looked for in the whole cell.
        layer.restsOn = quoted(cells[2].section(QLatin1Char(';'), 0, 0));
        layer.seesInnerHeaders = cells[2].contains(kSeesInner);
        layer.innerHeaders = quoted(cells[3]);
    }
    if (table.layers_.empty())
        table.problems_.append(QStringLiteral("no layer table under \"%1\"").arg(kHeading));
    // A name that has no row is reported here, and findReach passes over it.
    for (const auto& [folder, layer] : table.layers_)
        for (const QString& below : layer.restsOn)
            if (!table.layers_.count(below))
                table.problems_.append(QStringLiteral("%1 rests on %2, which has no row").arg(folder, below));
    // Reach is worked out even when problems were found, so refusal still answers.
    table.findReach();
    return table;
}

void LayerTable::findReach() {
    // Depth first, each folder once: a folder met again while its own walk
    // is still under way closes a cycle.
    std::set<QString> done;
    QStringList walk;
    std::function<void(const QString&)> visit = [&](const QString& folder) {
        walk.append(folder);
        std::set<QString>& reached = reach_[folder];
        // The reported cycle runs from the folder's first place on the walk back to that folder.
        // For example, "a/" resting on "b/" and "b/" on "a/" gives "a/ -> b/ -> a/".
        for (const QString& below : layers_.at(folder).restsOn) {
            if (!layers_.count(below)) continue;
            if (walk.contains(below)) {
                problems_.append(QStringLiteral("the layers go round: %1 -> %2")
                                     .arg(walk.mid(walk.indexOf(below)).join(QStringLiteral(" -> ")), below));
                continue;
            }
            // below is walked first, so its reach is complete before it is merged into this
            // folder's reach.
            if (!done.count(below)) visit(below);
            reached.insert(below);
            reached.insert(reach_[below].begin(), reach_[below].end());
        }
        walk.removeLast();
        done.insert(folder);
    };
    for (const auto& [folder, layer] : layers_)
        if (!done.count(folder)) visit(folder);
}

// Longest matching folder: for "a/b/c.h", with both "a/" and "a/b/" in the table, "a/b/" wins. No
// match gives an empty string.
QString LayerTable::folderOf(const QString& path) const {
    QString best;
    for (const auto& [folder, layer] : layers_)
        if (path.startsWith(folder) && folder.size() > best.size()) best = folder;
    return best;
}

// An empty result allows the include; otherwise the result says why not. A path in the same folder
// is always allowed.
QString LayerTable::refusal(const QString& folder, const QString& path) const {
    const QString target = folderOf(path);
    if (target.isEmpty()) return QStringLiteral("it lies in no folder of the layer table");
    if (target == folder) return {};
    const auto reach = reach_.find(folder);
    if (reach == reach_.end() || !reach->second.count(target))
        return QStringLiteral("%1 does not rest on %2").arg(folder, target);
    const Layer& own = layers_.at(target);
    // Inner headers are listed relative to their folder, so "a/b/c.h" in "a/b/" is looked up as
    // "c.h". Such a header may only be included from a folder whose row says it sees inner
    // headers.
    if (own.innerHeaders.contains(path.mid(target.size())) && !layers_.at(folder).seesInnerHeaders)
        return QStringLiteral("it is an inner header of %1").arg(target);
    return {};
}

}  // namespace kv::test
