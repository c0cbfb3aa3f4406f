#pragma once
// The frame's toolbar buttons, addressed by their numbers 3001..3013. While
// a window is active its toolbar target sets their enabled state and tips;
// a press is posted to the thread of the active window as EVENT_Accepted
// with the button's number. Without a frame every call does nothing.
#include <QString>
#include <vector>

namespace kv::window {

inline constexpr int TOOLBAR_INSERT = 3001;
inline constexpr int TOOLBAR_CHANGE = 3002;
inline constexpr int TOOLBAR_DELETE = 3003;
inline constexpr int TOOLBAR_SELECT = 3004;
inline constexpr int TOOLBAR_BOTTOM = 3005;
inline constexpr int TOOLBAR_TOP = 3006;
inline constexpr int TOOLBAR_PAGEDOWN = 3007;
inline constexpr int TOOLBAR_PAGEUP = 3008;
inline constexpr int TOOLBAR_DOWN = 3009;
inline constexpr int TOOLBAR_UP = 3010;
inline constexpr int TOOLBAR_LOCATE = 3011;
inline constexpr int TOOLBAR_HISTORY = 3012;
inline constexpr int TOOLBAR_HELP = 3013;

inline bool isToolbarButton(int control) { return control >= TOOLBAR_INSERT && control <= TOOLBAR_HELP; }

class FrameToolbar {
public:
    static std::vector<int> buttons();  // in number order
    static void setEnabled(int button, bool enabled);
    static bool isEnabled(int button);
    static void setTip(int button, const QString& tip);
    static QString tip(int button);
    static void disableAll();
};

}  // namespace kv::window
