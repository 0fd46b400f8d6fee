#pragma once

#include "engine/core/semantics/PContextSwitch.h"

namespace Quelm::PRendering {

// The lights of a draw, packed into up to three key words. Its operations come with the lights; until then
// they stop the program naming themselves.
class PContextSwitchLights final : public PContextSwitch {
public:
    PContextSwitchLights() : PContextSwitch("NUM_LIGHTS", 3) {}
    PResult getPossibleValues(const PEffect* effect, PArray<PArray<uint32_t>>& values) override;
    PResult writeKey(const PEffect* effect, const PMeshInstance* instance, const PRenderContext* renderContext,
                     uint32_t** cursor, PMeshSegmentContext* lightSelection, const PMeshDrawRecord* drawRecord) override;
    PResult getDefines(const uint32_t** cursor, PArray<PString>& defines) override;
};

} // namespace Quelm::PRendering
