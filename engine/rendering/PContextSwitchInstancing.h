/*
 * Declares the key switch that separates instanced draws from the rest. Its one word depends on
 * the draw record alone, so effect, mesh instance and lights never change it.
 */
#pragma once

#include "engine/core/semantics/PContextSwitch.h"

namespace Quelm::PRendering {

// 1 when the draw is instanced.
class PContextSwitchInstancing final : public PContextSwitch {
public:
    PContextSwitchInstancing() : PContextSwitch("INSTANCING_ENABLED", 1) {}
    PResult writeKey(const PEffect* effect, const PMeshInstance* instance, const PRenderContext* renderContext,
                     uint32_t** cursor, PMeshSegmentContext* lightSelection, const PMeshDrawRecord* drawRecord) override;
};

} // namespace Quelm::PRendering
