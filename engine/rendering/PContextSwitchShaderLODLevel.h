#pragma once

#include "engine/core/semantics/PContextSwitch.h"

namespace Quelm::PRendering {

// The shader level of detail of the instance's level-of-detail group, at most the effect's last level;
// 0 for an effect without levels.
class PContextSwitchShaderLODLevel final : public PContextSwitch {
public:
    PContextSwitchShaderLODLevel() : PContextSwitch("SHADER_LOD_LEVEL", 1) {}
    PResult getPossibleValues(const PEffect* effect, PArray<PArray<uint32_t>>& values) override;
    PResult writeKey(const PEffect* effect, const PMeshInstance* instance, const PRenderContext* renderContext,
                     uint32_t** cursor, PMeshSegmentContext* lightSelection, const PMeshDrawRecord* drawRecord) override;
};

} // namespace Quelm::PRendering
