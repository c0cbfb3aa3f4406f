#pragma once
// The resizer every window of the program uses: the framework's, with every
// control given its parent by containment as soon as it is set up.
#include "platform/window/resizer.h"

namespace kv {

class StandardResizer : public window::WINDOWRESIZECLASS {
public:
    using WINDOWRESIZECLASS::WINDOWRESIZECLASS;
    void INIT(int appStrategy, bool setMinSize, bool setMaxSize) override {
        WINDOWRESIZECLASS::INIT(appStrategy, setMinSize, setMaxSize);
        SETPARENTDEFAULTS();
    }
};

}  // namespace kv
