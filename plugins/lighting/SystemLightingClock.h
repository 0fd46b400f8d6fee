#pragma once

#include "plugins/lighting/LightingClock.h"

namespace Lighting {

// The steady clock for the process clock, time() for the calendar.
class SystemLightingClock final : public LightingClock {
public:
    std::int64_t processMilliseconds() override;
    std::int64_t calendarSeconds() override;
};

} // namespace Lighting
