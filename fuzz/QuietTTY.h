#pragma once

#include <cstdint>

#include "engine/core/base/PTTYCallback.h"

// Damaged files are expected by the thousand in a fuzz run; their messages would only slow it down.
class QuietTTY : public Quelm::PTTYCallback {
public:
    void print(int32_t, const char*) override {}
};
