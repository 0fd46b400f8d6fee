#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PString.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PNodeContext.h"

namespace Quelm::PRendering {

class PContextSwitch;
class PEffectVariant;
class PLightType;
class PMeshInstance;
class PMeshSegmentContext;
class PShadowCasterType;
struct PMeshDrawRecord;
struct PRenderContext;

// A shader effect as a cluster carries it: its variants, the lights and shadow casters it supports, and the
// context switches whose values, written one after the other, make the key of a draw. The sorted variant keys
// give each context variant its index, which picks the shader of every scene render pass of the variants.
class PEffect : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PEffect>;
    static void registerMembers(PClassDescriptor& d);

    PEffect() = default;
    PEffect(const PEffect& other) : PBase() { *this = other; }
    // Texts and arrays of its own, holding the same pointers; variant keys copied one by one.
    PEffect& operator=(const PEffect& other);
    // Members go in reverse order: the source, the keys, the four pointer arrays, the file name.

    // The index of the variant key that the draw's key equals, or -1. Allocates nothing: the key is built in a
    // call-local buffer of the registered switches' word total. An effect whose switches would write more than
    // that (a switch listed twice) finds nothing and says so once.
    int32_t findContextVariant(const PMeshInstance* instance, const PRenderContext* renderContext,
                               PMeshSegmentContext* lightSelection, const PMeshDrawRecord* drawRecord) const;
    // Each switch of the effect (null entries skipped) writes its words at *cursor; the first non-zero result
    // stops it and is returned.
    PResult writeContextKey(const PMeshInstance* instance, const PRenderContext* renderContext, uint32_t** cursor,
                            PMeshSegmentContext* lightSelection, const PMeshDrawRecord* drawRecord) const;
    // The most words the effect's switches write.
    uint32_t getKeyWordCount() const;

    uint32_t m_supportedLightMask = 0;
    uint32_t m_supportedShadowCasterMask = 0;
    PString m_effectFile;
    PArray<PEffectVariant*> m_effectVariants;
    PArray<PLightType*> m_supportedLightTypes;
    PArray<PShadowCasterType*> m_supportedShadowCasterTypes;
    PArray<PContextSwitch*> m_contextSwitches;
    PArray<PNodeContext> m_contextVariantSwitches;
    PString m_effectSource;
    uint32_t m_maxLightCount = 0;
    uint32_t m_numSupportedShaderLODLevels = 0;

private:
    // Set when the oversized-key message has been given for this effect; not part of the asset.
    mutable std::atomic<bool> m_reportedOversizedKey = false;
};

} // namespace Quelm::PRendering
