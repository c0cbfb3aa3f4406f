#include "print/period_window.h"

#include "frame/plain_window.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/threads/procedures.h"

#include <array>

namespace kv {
namespace {

using namespace kv::window;

// The window's controls that the procedure names.
namespace control {
constexpr int D1_PROMPT = 1;
constexpr int OKBUTTON = 7;
}  // namespace control

// Bytes of stack the report's logical thread asks for.
constexpr std::size_t kReportStackBytes = 25000;

// The program-wide variables the window's controls edit, by the names the
// layout uses.
struct PeriodVariable {
    const char* use;
    text::ValueRef (*ref)();
};
const std::array<PeriodVariable, 3> kPeriodVariables{{
    {"D1", [] { return D1.ref(); }},
    {"D2", [] { return D2.ref(); }},
    {"COMMENT", [] { return COMMENT.ref(); }},
}};

std::optional<text::ValueRef> periodVariable(const QString& use) {
    for (const PeriodVariable& variable : kPeriodVariables)
        if (use == QLatin1String(variable.use)) return variable.ref();
    return std::nullopt;
}

class RepDataWindowManager : public PlainWindowManager {
public:
    // Not owned: both live in the procedure Rep_data.
    RepDataWindowManager(Window& window, TOOLBARCLASS& toolbar)
        : PlainWindowManager(window, toolbar, QStringLiteral("Rep_data")) {
        FIRSTFIELD = control::D1_PROMPT;
    }

    // "Печать" starts a further report with what the window shows and keeps
    // the window open. The entry that had the focus has stored its text on
    // the way to the button; UPDATE takes any other text still shown untaken.
    int TAKEACCEPTED() override {
        const int level = PlainWindowManager::TAKEACCEPTED();
        if (ACCEPTED() == control::OKBUTTON) {
            WINDOW().UPDATE();
            threads::startProcedure(QStringLiteral("Rep_input1"), kReportStackBytes);
            RESET(false);
        }
        return level;
    }
};

}  // namespace

void Rep_data() {
    Window WINDOW(QStringLiteral("Rep_data"), periodVariable);
    // A dialog of the frame's: a click into the frame never hides it, and
    // it offers no minimise that would take it out of reach.
    WINDOW.belongToFrame();
    WINDOW.offerNoMinimise();
    TOOLBARCLASS TOOLBAR;
    RepDataWindowManager THISWINDOW(WINDOW, TOOLBAR);
    GLOBALRESPONSE() = quint8(THISWINDOW.RUN());
}

}  // namespace kv
