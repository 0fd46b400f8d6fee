#pragma once

#include <cstdint>

namespace gml {

// What the achievement and statistics bridge uses of the host's achievement table. The host's table registers
// itself when it initialises (gml/builtins lies below the host and never links against it).
class IAchievementService {
public:
    virtual ~IAchievementService() = default;
    // Sets the count at which a counted achievement unlocks; an unknown id is ignored.
    virtual void SetTarget(const char* id, int32_t count) = 0;
};

// The service the bridge talks to; null until the host's table registers.
IAchievementService* GetAchievementService();
void SetAchievementService(IAchievementService* service);

} // namespace gml
