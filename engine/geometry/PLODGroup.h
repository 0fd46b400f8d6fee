#pragma once

#include <cstdint>

#include "engine/core/base/PSharray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PLOD {

// A level-of-detail group. So far only what the renderer reads: one context word per evaluation context, word 0
// being the group's current shader level of detail. The word is not part of the cluster layout; a loaded group
// takes it from the default object.
class PLODGroup : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PLODGroup>;
    static void registerMembers(PClassDescriptor&) {}

    PLODGroup()
    {
        const uint32_t level = 0;
        contextWords.setExternal(&level, 1); // one word, held in place
    }
    PLODGroup(const PLODGroup&) = delete;
    PLODGroup& operator=(const PLODGroup&) = delete;

    uint32_t getShaderLODLevel() const { return contextWords[0]; }

    PSharray<uint32_t> contextWords;
};

} // namespace Quelm::PLOD
