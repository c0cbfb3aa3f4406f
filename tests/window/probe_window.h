#pragma once
// A small test window run by a recording window manager on a logical thread
// of its own: every handler call is logged as "EVENT:handler:field", and a
// test may make any handler answer a level.
#include "platform/text/value_ref.h"
#include "platform/window/layout.h"
#include "platform/window/window_manager.h"
#include "tests/window/window_test_support.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace kv::test {

// Entries: 1 NAME "s5" with the help keyword "Topic10"; 2 DATE "d6.b"; 3 COUNT "n_5b" immediate; a sheet 4
// with tabs 5 and 6, the required entry 7 REQ "s10" on tab 6; buttons 8 OK
// (default) and 9 with the standard close action.
inline const char* const kProbeLayout = R"({
 "procedure": "Probe",
 "window": {"caption": "Probe", "at": [null, null, 220, 120], "kind": "window", "resizable": true,
            "font": {"name": "Arial", "size": 8}},
 "controls": [
  {"number": 1, "label": "?NAME", "kind": "entry", "at": [10, 10, 60, 10], "use": "NAME", "picture": "s5", "help": "Topic10"},
  {"number": 2, "label": "?DATE", "kind": "entry", "at": [10, 25, 60, 10], "use": "DATE", "picture": "d6.b"},
  {"number": 3, "label": "?COUNT", "kind": "entry", "at": [10, 40, 60, 10], "use": "COUNT", "picture": "n_5b", "imm": true},
  {"number": 4, "label": "?SHEET", "kind": "sheet", "at": [80, 5, 130, 80]},
  {"number": 5, "label": "?TAB1", "kind": "tab", "parent": 4, "text": "One"},
  {"number": 6, "label": "?TAB2", "kind": "tab", "parent": 4, "text": "Two"},
  {"number": 7, "label": "?REQ", "kind": "entry", "parent": 6, "at": [90, 30, 60, 10], "use": "REQ", "picture": "s10", "required": true},
  {"number": 8, "label": "?OK", "kind": "button", "at": [10, 95, 40, 14], "text": "OK", "default": true},
  {"number": 9, "label": "?CLOSE", "kind": "button", "at": [60, 95, 40, 14], "text": "Close", "std": "close"}
 ]})";

struct ProbeVariables {
    std::array<char, 5> name{' ', ' ', ' ', ' ', ' '};
    std::array<char, 4> date{0, 0, 0, 0};
    std::array<char, 3> count{0, 0, 0};
    std::array<char, 10> req{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

    window::Binder binder() {
        return [this](const QString& use) -> std::optional<text::ValueRef> {
            if (use == QLatin1String("NAME")) return text::ValueRef{text::ValueKind::Text, 5, name.data()};
            if (use == QLatin1String("DATE")) return text::ValueRef{text::ValueKind::Date, 4, date.data()};
            if (use == QLatin1String("COUNT")) return text::ValueRef{text::ValueKind::Decimal, 3, count.data()};
            if (use == QLatin1String("REQ")) return text::ValueRef{text::ValueKind::Text, 10, req.data()};
            return std::nullopt;
        };
    }
};

QString eventName(int event);

struct ProbeLog {
    QStringList calls;          // "EVENT:handler:field"
    std::vector<int> keycodes;  // KEYCODE() of each EVENT_NewSelection handled
    QHash<QString, int> levels; // handler -> level it answers
    // Runs in the window's thread for each event before the handlers.
    std::function<void(window::WINDOWMANAGER&)> onEvent;
};

class RecordingManager : public window::WINDOWMANAGER {
public:
    RecordingManager(window::Window& window, ProbeLog& log);

    int INIT() override;
    int TAKEEVENT() override;
    int TAKEWINDOWEVENT() override;
    int TAKEACCEPTED() override;
    int TAKEREJECTED() override;
    int TAKESELECTED() override;
    int TAKENEWSELECTION() override;
    int TAKEFIELDEVENT() override;
    int TAKECLOSEEVENT() override;
    int TAKECOMPLETED() override;

private:
    int record(const QString& handler, int level);

    class Recorder : public window::WindowComponent {
    public:
        explicit Recorder(RecordingManager& owner) : owner_(owner) {}
        int TAKEEVENT() override { return owner_.record(QStringLiteral("component"), window::LEVEL_GoOn); }

    private:
        RecordingManager& owner_;
    };

    ProbeLog& log_;
    Recorder recorder_{*this};
};

// Runs the probe window on a new logical thread until it closes.
class ProbeRun {
public:
    ProbeRun() = default;
    ~ProbeRun();  // closes the window if it is still open and waits for the thread
    ProbeRun(const ProbeRun&) = delete;
    ProbeRun& operator=(const ProbeRun&) = delete;

    // Starts the window on a new logical thread with request as its
    // REQUEST, waits until it is open and makes it the active window.
    void start(const char* layout = kProbeLayout, std::uint8_t request = 0);
    // Closes the window and waits until its thread has ended.
    void close();

    window::Window& window() { return *window_; }
    RecordingManager& manager() { return *manager_; }
    bool running() const { return window_ != nullptr; }
    int thread() const { return thread_; }
    QWidget* widget(int control) { return window_->widget(control); }

    ProbeVariables variables;
    ProbeLog log;
    // Runs in the window's thread once the manager is made, before RUN.
    std::function<void(RecordingManager&)> configure;

private:
    window::Window* window_ = nullptr;          // lives on the probe thread's stack
    RecordingManager* manager_ = nullptr;       // likewise
    int thread_ = 0;
};

}  // namespace kv::test
