#pragma once

#include <cstdint>

#include "engine/core/base/PSharray.h"
#include "engine/rendering/PMeshInstanceSegmentStreamBinding.h"
#include "engine/rendering/PMeshSegmentContext.h"

namespace Quelm::PRendering {

class PEffectVariant;

// A mesh instance's draw state for one segment: the light selection, a cached shader choice and the instance's
// vertex-stream bindings. Nothing fills the cache: a cached key would outlive a change of camera, lights or
// level of detail, so the draw always asks the effect.
class PMeshInstanceSegmentContext : public PMeshSegmentContext {
public:
    using PDescriptor = PClassDescriptorConcrete<PMeshInstanceSegmentContext>;
    using PReflectedParent = PMeshSegmentContext;
    static void registerMembers(PClassDescriptor& d);

    PMeshInstanceSegmentContext() = default;
    PMeshInstanceSegmentContext(const PMeshInstanceSegmentContext& other) : PMeshSegmentContext(other)
    {
        copyFrom(other);
    }
    PMeshInstanceSegmentContext& operator=(const PMeshInstanceSegmentContext& other)
    {
        if (this != &other) {
            PMeshSegmentContext::operator=(other);
            copyFrom(other);
        }
        return *this;
    }
    ~PMeshInstanceSegmentContext() = default;

    int32_t m_cachedContextVariantIndex = -1;
    PEffectVariant* m_cachedEffectVariant = nullptr;
    PSharray<const PMeshInstanceSegmentStreamBinding*> m_streamBindings;

private:
    // The caches as they are and a binding list of the context's own (empty when its storage cannot be had).
    void copyFrom(const PMeshInstanceSegmentContext& other)
    {
        m_cachedContextVariantIndex = other.m_cachedContextVariantIndex;
        m_cachedEffectVariant = other.m_cachedEffectVariant;
        const uint32_t n = other.m_streamBindings.getCount();
        const PMeshInstanceSegmentStreamBinding** storage =
            m_streamBindings.allocateCopy(n, other.m_streamBindings.storage());
        m_streamBindings.setStorage(storage, storage || n == 0 ? n : 0);
    }
};

} // namespace Quelm::PRendering
