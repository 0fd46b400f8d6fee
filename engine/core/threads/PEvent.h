#pragma once

#include <cstdint>

#include "engine/core/threads/PSyncHandle.h"

namespace Quelm {

enum : uint32_t {
    PEVENT_AUTO_RESET = 1,  // a wait consumes the signal; clear: it stays set until reset
    PEVENT_INITIALLY_SET = 2,
};

// A signal that threads wait for.
class PEvent : public PSyncHandle {
public:
    // Flags from PEVENT_*; 9 when the system cannot provide one.
    PResult create(uint32_t flags);
    // Signals: wakes one waiter of an auto-reset event, every waiter of a manual one. 9 when not created.
    PResult set();
    // 9 when not created.
    PResult reset();
};

} // namespace Quelm
