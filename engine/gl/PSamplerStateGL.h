#pragma once

#include <cstdint>

#include "engine/rendering/PSamplerStateBase.h"

namespace Quelm::PRendering {

// The GL sampler object made from a sampler state's values.
class PSamplerStateGL : public PSamplerStateBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PSamplerStateGL>;
    using PReflectedParent = PSamplerStateBase;
    static void registerMembers(PClassDescriptor&) {}

    // 0 at once when the sampler exists. Otherwise marks the values frozen, generates the sampler under the
    // render lock (14 when GL gives no name; the mark stays) and applies the values.
    PResult create();
    // Writes every value into the sampler object; nothing without one. 0.
    PResult applyParameters();

    uint32_t m_glSampler = 0;
};

} // namespace Quelm::PRendering
