/*
 * Forwards the stack-switch notices to AddressSanitizer's fiber interface when the build has it;
 * otherwise both calls do nothing and finishSwitch reports an empty span, so callers need no
 * build-specific code.
 */
#include "platform/threads/fiber_switch.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace kv::threads {

#if defined(__SANITIZE_ADDRESS__)

void startSwitch(void** fakeStack, StackSpan to) { __sanitizer_start_switch_fiber(fakeStack, to.bottom, to.size); }

StackSpan finishSwitch(void* fakeStack) {
    StackSpan left;
    __sanitizer_finish_switch_fiber(fakeStack, &left.bottom, &left.size);
    return left;
}

#else

void startSwitch(void**, StackSpan) {}

StackSpan finishSwitch(void*) { return {}; }

#endif

}  // namespace kv::threads
