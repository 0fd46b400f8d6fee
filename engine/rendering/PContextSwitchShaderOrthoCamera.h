#pragma once

#include "engine/core/semantics/PContextSwitch.h"

namespace Quelm::PRendering {

// 1 for an orthographic camera: its projection's w in the fourth column is at least 0.01 (NaN counts as
// orthographic); 0 for a perspective camera or none.
class PContextSwitchShaderOrthoCamera final : public PContextSwitch {
public:
    PContextSwitchShaderOrthoCamera() : PContextSwitch("ORTHO_CAMERA", 1) {}
    PResult writeKey(const PEffect* effect, const PMeshInstance* instance, const PRenderContext* renderContext,
                     uint32_t** cursor, PMeshSegmentContext* lightSelection, const PMeshDrawRecord* drawRecord) override;
};

} // namespace Quelm::PRendering
