/*
 * Chooses an effect's context variant for a draw by building a key of 32-bit words and looking it
 * up among the effect's variants. The context switches append their words in list order through a
 * shared cursor, and a binary search then compares the key with m_contextVariantSwitches, whose
 * entries must be sorted in the order compareKey defines. The result is the index of the match, or
 * -1. The order of the switches is therefore part of the key: reordering them without the stored
 * variants makes the lookups miss or find the wrong entry.
 */
#include "engine/rendering/PEffect.h"

#include <algorithm>
#include <memory>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PShaderArrayCopy.h"

namespace Quelm::PRendering {

PEffect& PEffect::operator=(const PEffect& other)
{
    if (this == &other)
        return *this;
    m_supportedLightMask = other.m_supportedLightMask;
    m_supportedShadowCasterMask = other.m_supportedShadowCasterMask;
    copyText(m_effectFile, other.m_effectFile);
    copyText(m_effectSource, other.m_effectSource);
    // This array and the next three hold pointers, so both effects then refer to the same variant,
    // light type, shadow caster type and switch objects.
    m_effectVariants.assign(other.m_effectVariants);
    m_supportedLightTypes.assign(other.m_supportedLightTypes);
    m_supportedShadowCasterTypes.assign(other.m_supportedShadowCasterTypes);
    m_contextSwitches.assign(other.m_contextSwitches);
    copyArrayOwned(m_contextVariantSwitches, other.m_contextVariantSwitches);
    // m_reportedOversizedKey is not copied: it records whether this object has already printed its
    // warning.
    m_maxLightCount = other.m_maxLightCount;
    m_numSupportedShaderLODLevels = other.m_numSupportedShaderLODLevels;
    return *this;
}

uint32_t PEffect::getKeyWordCount() const
{
    uint32_t words = 0;
    // Null entries are skipped here just as in writeKeyWords, so the sum covers the same switches.
    // Switches of 1, 2 and 0 declared words count as 1 + 2 + 1 = 4.
    for (const PContextSwitch* contextSwitch : m_contextSwitches)
        if (contextSwitch)
            words += std::max<uint32_t>(contextSwitch->m_keyWordCount, 1); // an unregistered switch still writes
    return words;
}

namespace {

// The switches' loop, shared by the key writer and the search: every draw searches, so the search runs it in line.
inline PResult writeKeyWords(const PEffect* effect, const PMeshInstance* instance, const PRenderContext* renderContext,
                             uint32_t** cursor, PMeshSegmentContext* lightSelection, const PMeshDrawRecord* drawRecord)
{
    for (PContextSwitch* contextSwitch : effect->m_contextSwitches) {
        if (!contextSwitch)
            continue;
        // Each switch advances the cursor past its own words, so the next one continues there. The
        // first failure ends the walk and leaves the words written so far in place.
        PResult result = contextSwitch->writeKey(effect, instance, renderContext, cursor, lightSelection, drawRecord);
        if (result != PRESULT_OK)
            return result;
    }
    return PRESULT_OK;
}

} // namespace

PResult PEffect::writeContextKey(const PMeshInstance* instance, const PRenderContext* renderContext, uint32_t** cursor,
                                 PMeshSegmentContext* lightSelection, const PMeshDrawRecord* drawRecord) const
{
    // No room is checked on this path: the caller must provide space at the cursor for the words
    // of getKeyWordCount.
    return writeKeyWords(this, instance, renderContext, cursor, lightSelection, drawRecord);
}

namespace {

constexpr uint32_t kStackKeyWords = 64;

// The search over a key buffer of capacity words. An effect whose switches would write more than that (a switch
// listed twice) matches nothing and no switch is asked.
[[gnu::always_inline]] inline int32_t searchContextVariant(const PEffect& effect, uint32_t* key, uint32_t capacity,
                                                          const PMeshInstance* instance,
                                                          const PRenderContext* renderContext,
                                                          PMeshSegmentContext* lightSelection,
                                                          const PMeshDrawRecord* drawRecord,
                                                          std::atomic<bool>& reported)
{
    // This has to come before the first switch writes, because a switch receives only the cursor
    // and cannot see where the buffer ends.
    if (const uint32_t words = effect.getKeyWordCount(); words > capacity) {
        // exchange returns the old value, so a single caller prints the warning even when several
        // threads meet it at once. Relaxed order is enough, as the flag guards no other data.
        if (!reported.exchange(true, std::memory_order_relaxed))
            ttyPrintf(PTTY_WARNING, "Effect '%s' has context switches of %u key words; a key holds at most %u\n",
                      effect.m_effectFile.c_str() ? effect.m_effectFile.c_str() : "", words, capacity);
        return -1;
    }
    uint32_t* cursor = key;
    // The result is dropped on purpose: after a failing switch the key is just shorter, and its
    // real length goes into the comparison.
    writeKeyWords(&effect, instance, renderContext, &cursor, lightSelection, drawRecord); // the key is what was written
    const uint32_t length = uint32_t(cursor - key);

    const PArray<PNodeContext>& variants = effect.m_contextVariantSwitches;
    int32_t low = 0;
    // The bounds are signed so that high can fall to -1 when the key sorts before the first entry,
    // which ends the loop.
    int32_t high = int32_t(variants.getCount()) - 1;
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        const int32_t order = variants[uint32_t(middle)].compareKey(key, length);
        if (order == 0)
            return middle;
        // A negative order means that the entry sorts before the key, so the search goes on above
        // it. With 7 variants and the match at 5, middle is 3 first, low becomes 4, and the next
        // middle is 5.
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

// Only for a registry of unusually many switch words.
[[gnu::noinline]] int32_t searchWithHeapKey(const PEffect& effect, uint32_t capacity, const PMeshInstance* instance,
                                            const PRenderContext* renderContext, PMeshSegmentContext* lightSelection,
                                            const PMeshDrawRecord* drawRecord, std::atomic<bool>& reported)
{
    // The buffer lives for one search, so each lookup on this path pays for an allocation.
    const std::unique_ptr<uint32_t[]> key(new uint32_t[capacity]);
    return searchContextVariant(effect, key.get(), capacity, instance, renderContext, lightSelection, drawRecord,
                                reported);
}

} // namespace

int32_t PEffect::findContextVariant(const PMeshInstance* instance, const PRenderContext* renderContext,
                                    PMeshSegmentContext* lightSelection, const PMeshDrawRecord* drawRecord) const
{
    // Without variants nothing can match, so no switch is asked and the light selection passed to
    // them stays untouched.
    if (m_contextVariantSwitches.getCount() == 0)
        return -1;
    const uint32_t capacity = PContextSwitch::getTotalKeyWords();
    // A total of 64 words still fits the stack buffer; from 65 on the key goes to the heap. The
    // total is passed on as the limit in both cases, not the 64 words of the array.
    if (capacity > kStackKeyWords)
        return searchWithHeapKey(*this, capacity, instance, renderContext, lightSelection, drawRecord,
                                 m_reportedOversizedKey);
    // Keys are a few words: on the stack, without sizing the frame per call.
    uint32_t key[kStackKeyWords];
    return searchContextVariant(*this, key, capacity, instance, renderContext, lightSelection, drawRecord,
                                m_reportedOversizedKey);
}

void PEffect::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PEffectVariant*>>("PArray<PEffectVariant *>");
    registerClass<PArray<PLightType*>>("PArray<PLightType *>");
    registerClass<PArray<PShadowCasterType*>>("PArray<PShadowCasterType *>");
    registerClass<PArray<PContextSwitch*>>("PArray<PContextSwitch *>");
    registerClass<PArray<PNodeContext>>("PArray<PNodeContext>");
    using C = PEffect;
    // The effect's data is registered here; m_reportedOversizedKey is left out, being state of the
    // running program only.
    addMember<&C::m_supportedLightMask>(d, "m_supportedLightMask");
    addMember<&C::m_supportedShadowCasterMask>(d, "m_supportedShadowCasterMask");
    addMember<&C::m_effectFile>(d, "m_effectFile");
    addMember<&C::m_effectSource>(d, "m_effectSource");
    addMember<&C::m_effectVariants>(d, "m_effectVariants");
    addMember<&C::m_supportedLightTypes>(d, "m_supportedLightTypes");
    addMember<&C::m_supportedShadowCasterTypes>(d, "m_supportedShadowCasterTypes");
    addMember<&C::m_contextSwitches>(d, "m_contextSwitches");
    addMember<&C::m_contextVariantSwitches>(d, "m_contextVariantSwitches");
    addMember<&C::m_maxLightCount>(d, "m_maxLightCount");
    addMember<&C::m_numSupportedShaderLODLevels>(d, "m_numSupportedShaderLODLevels");
}

} // namespace Quelm::PRendering
