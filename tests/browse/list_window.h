#pragma once
// A window with two browse lists over two related tables in real data
// files: numbered records ("parents", key 4-byte packed at 0, name text 8)
// and the records ranged on them ("children", key 5-byte packed at 0, name
// text 7). Its manager stands in for the update and print procedures: each
// call is logged and handed to a test's editor.
//
// Controls: 1 the parent list (incremental locator, thumb by key value),
// 2..5 its insert, change (the default button), delete and print buttons;
// 6 the child list (ranged on the parent list, step locator), 7..10 its
// buttons. Procedures: 1 and 2 update, 3 and 4 print.
#include "platform/browse/browse_class.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"
#include "tests/window/window_test_support.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace kv::browse::test {

inline constexpr int kParentList = 1, kParentInsert = 2, kParentChange = 3, kParentDelete = 4, kParentPrint = 5;
inline constexpr int kChildList = 6, kChildInsert = 7, kChildChange = 8, kChildDelete = 9, kChildPrint = 10;

// A record buffer with named fields of a test table.
class TestRecord : public BrowseRecord {
public:
    explicit TestRecord(std::map<QString, FieldSpot> fields);
    char* bytes() override { return bytes_.data(); }
    void clear() override;
    std::optional<FieldSpot> field(const QString& name) const override;

    int size() const { return int(bytes_.size()); }
    std::int64_t number() const;  // the key field
    QString name() const;         // the text field
    void set(std::int64_t number, const QString& name);

private:
    // The one field of that kind.
    text::ValueRef valueOf(text::ValueKind kind) const;

    std::map<QString, FieldSpot> fields_;
    std::vector<char> bytes_;
};

// The two tables of one logical thread, in a temporary current directory.
struct Tables {
    Tables();
    ~Tables();
    store::Position addParent(std::int64_t number, const QString& name);
    store::Position addChild(std::int64_t number, const QString& name);

    kv::test::TempDirScope dir;
    errors::ScriptedPresenter presenter;
    errors::ErrorClass errors;
    TestRecord parentRecord;
    TestRecord childRecord;
    store::FileManager parentFile;
    store::FileManager childFile;
    store::RELATIONMANAGER parent;
    store::RELATIONMANAGER child;
};

// One call of an update or print procedure, with the record buffer of its
// table as the call found it.
struct Call {
    int number = 0;
    int request = 0;
    std::int64_t key = 0;
    QString name;
    std::int32_t vcrAtCall = 0;
};

class ListManager;
// Answers a call; runs in the window's thread.
using Editor = std::function<int(const Call& call, ListManager& manager)>;

class ListManager : public window::WINDOWMANAGER {
public:
    ListManager(window::Window& window, Tables& tables, std::vector<Call>& calls, Editor& editor);
    int INIT() override;
    int RUN(int number, int request) override;
    using window::WINDOWMANAGER::RUN;

    Tables& tables;
    BrowseClass parents;
    BrowseClass children;
    std::int32_t vcr = 0;

private:
    std::vector<Call>& calls_;
    Editor& editor_;
    INCREMENTALLOCATORCLASS parentLocator_;
    STEPLOCATORCLASS childLocator_;
    STEPREALCLASS step_;
    window::TOOLBARCLASS toolbar_;
};

// Runs the list window on a logical thread of its own.
class ListRun {
public:
    explicit ListRun(Tables& tables) : tables_(tables) {}
    ~ListRun();
    ListRun(const ListRun&) = delete;
    ListRun& operator=(const ListRun&) = delete;

    // Opens the window and waits until both lists have read their first page.
    void start();
    void close();

    window::Window& window() { return *window_; }
    ListManager& manager() { return *manager_; }
    QTableView* view(int list) { return static_cast<QTableView*>(window_->widget(list)); }
    // The names on a list's lines, the highlighted one in brackets.
    QStringList lines(int list);
    bool enabled(int control) { return window_->prop(control, window::PROP_Disable) == 0; }

    std::vector<Call> calls;
    Editor editor = [](const Call&, ListManager&) { return int(window::RESPONSE_Cancelled); };

private:
    Tables& tables_;
    window::Window* window_ = nullptr;  // lives on the run's thread
    ListManager* manager_ = nullptr;    // likewise
    int thread_ = 0;
};

}  // namespace kv::browse::test
