#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

class PLight;

// The light selection of one segment's draw: up to four lights and their count, all zero when new.
class PMeshSegmentContext : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PMeshSegmentContext>;
    static void registerMembers(PClassDescriptor&) {}
    static constexpr uint32_t kMaxLights = 4;

    PLight* m_lights[kMaxLights] = {};
    uint32_t m_lightCount = 0;
};

} // namespace Quelm::PRendering
