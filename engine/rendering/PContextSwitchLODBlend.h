#pragma once

#include "engine/core/semantics/PContextSwitch.h"

namespace Quelm::PRendering {

// 1 while the instance's level of detail cross-fades (a blend factor strictly between 0 and 1) and the
// render context has the dither noise texture that the fade is drawn with.
class PContextSwitchLODBlend final : public PContextSwitch {
public:
    PContextSwitchLODBlend() : PContextSwitch("LOD_BLEND", 1) {}
    PResult writeKey(const PEffect* effect, const PMeshInstance* instance, const PRenderContext* renderContext,
                     uint32_t** cursor, PMeshSegmentContext* lightSelection, const PMeshDrawRecord* drawRecord) override;
};

} // namespace Quelm::PRendering
