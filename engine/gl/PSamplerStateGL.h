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

    PSamplerStateGL() = default;
    // A copy takes the values, not the GL sampler: two owners of one name would delete it twice, the second time
    // perhaps under a later sampler that reused the name. The copy is editable and creates its own.
    PSamplerStateGL(const PSamplerStateGL& other) : PSamplerStateBase(other) { m_flags &= ~kSamplerCreated; }
    PSamplerStateGL& operator=(const PSamplerStateGL& other)
    {
        if (this != &other) {
            release();
            PSamplerStateBase::operator=(other);
            m_flags &= ~kSamplerCreated;
        }
        return *this;
    }
    // A state that goes away takes its GL sampler with it.
    ~PSamplerStateGL() { release(); }

    // 0 at once when the sampler exists. Otherwise marks the values frozen, generates the sampler under the
    // render lock (14 when GL gives no name; the mark stays) and applies the values.
    PResult create();
    // Under the render lock: deletes the GL sampler and makes the values editable again; nothing without one.
    void release();
    // Writes every value into the sampler object; nothing without one. 0.
    PResult applyParameters();
    // The same values into the texture bound to `target` on the active unit, for drivers without sampler
    // objects. 0.
    PResult applyToTexture(uint32_t target);

    uint32_t m_glSampler = 0;
};

} // namespace Quelm::PRendering
