/*
 * Turns sets of lights into packed keys and keys into shader defines. For a draw, writeKey filters
 * the context's lights by the effect's masks, keeps the lowest codes and packs them;
 * getPossibleValues packs the combinations an effect supports through the same packKey, and
 * getDefines decodes a key through readLightKey. Both writers pass codes in ascending order, so
 * one set of lights has one key whatever order it was listed in.
 */
#include "engine/rendering/PContextSwitchLights.h"

#include <algorithm>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "engine/core/base/PPackedBits.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PLight.h"
#include "engine/rendering/PMeshSegmentContext.h"
#include "engine/rendering/PRenderContext.h"
#include "engine/rendering/PShadowCaster.h"

namespace Quelm::PRendering {

// writeKey copies up to kMaxSelectedLights pointers into the selection's array, so the two limits
// must agree.
static_assert(PContextSwitchLights::kMaxSelectedLights == PMeshSegmentContext::kMaxLights);

namespace {

uint32_t maxLights(const PEffect& effect)
{
    // An effect maximum of 6 becomes 4, which keeps the fixed arrays of the callers in bounds.
    return std::min(effect.m_maxLightCount, PContextSwitchLights::kMaxSelectedLights);
}

// Moves the texts into a new owned block of `defines`.
PResult adoptTexts(const std::vector<std::string>& texts, PArray<PString>& defines)
{
    const uint32_t count = uint32_t(texts.size());
    PString* block = PArray<PString>::allocateBlock(count);
    if (!block)
        return PRESULT_OUT_OF_MEMORY;
    // Strings are constructed one at a time, so a failure at index i destroys just the i + 1 that
    // exist.
    for (uint32_t i = 0; i < count; ++i) {
        ::new (static_cast<void*>(&block[i])) PString();
        if (block[i].set(texts[i].c_str()) != PRESULT_OK) {
            PArray<PString>::deleteStorage(block, i + 1);
            return PRESULT_OUT_OF_MEMORY;
        }
    }
    // `defines` is first touched here, so a failure above leaves it as it was.
    defines.adoptOwned(block, count);
    return PRESULT_OK;
}

} // namespace

void PContextSwitchLights::packKey(uint32_t* words, const uint32_t* codes, uint32_t lightCount)
{
    // Bits past the last code must be zero, because keys are compared as whole words.
    std::fill_n(words, getKeyWordCount(lightCount), 0u);
    writePackedBits(words, lightCount, 0, 4);
    // Codes 1 and 3 give 2 + (1 << 4) + (3 << 14) = 49170 in one word. A third code takes bits 24
    // to 33 and so runs into a second word.
    for (uint32_t i = 0; i < lightCount; ++i)
        writePackedBits(words, codes[i], 4 + 10 * i, 10);
}

uint32_t PContextSwitchLights::readLightKey(uint32_t* typeIndices, uint32_t* shadowIndices, const uint32_t** cursor)
{
    const uint32_t* words = *cursor;
    // A count above eight names more pairs than the callers hold and more words than a key has.
    const uint32_t n = std::min(words[0] & 15u, kMaxDecodedLights);
    for (uint32_t i = 0; i < n; ++i) {
        // The low five bits of a code are the type, the high five the shadow: code 34 gives type
        // 2, shadow 1.
        typeIndices[i] = readPackedBits(words, 4 + 10 * i, 5);
        shadowIndices[i] = readPackedBits(words, 9 + 10 * i, 5);
    }
    *cursor += (4 + 10 * n + 31) / 32;
    return n;
}

PResult PContextSwitchLights::writeKey(const PEffect* effect, const PMeshInstance*, const PRenderContext* renderContext,
                                       uint32_t** cursor, PMeshSegmentContext* lightSelection, const PMeshDrawRecord*)
{
    // Without an effect the limit is 0, and the key is still written, as the single word for no
    // lights.
    const uint32_t limit = effect ? maxLights(*effect) : 0;
    // The qualifying lights with the lowest codes, ascending (ties keep list order), and the first one listed.
    PLight* lowest[kMaxSelectedLights] = {};
    uint32_t lowestCodes[kMaxSelectedLights] = {};
    uint32_t kept = 0;
    uint32_t qualifying = 0;
    PLight* first = nullptr;
    uint32_t firstCode = 0;
    if (renderContext && limit) {
        for (PLight* light : renderContext->m_lights) {
            if (!light || !light->m_lightType || !(light->m_lightType->m_mask & effect->m_supportedLightMask))
                continue;
            uint32_t shadow = 0;
            const PShadowCaster* caster = light->m_shadowCaster;
            // A shadow caster the effect does not support costs the light only its shadow: it
            // stays in the running with shadow index 0.
            if (caster && caster->m_shadowCasterType &&
                (caster->m_shadowCasterType->m_mask & effect->m_supportedShadowCasterMask))
                shadow = caster->m_shadowCasterType->m_index;
            const uint32_t code = light->m_lightType->m_index + 32 * shadow;
            if (qualifying++ == 0) {
                first = light;
                firstCode = code;
            }
            // Insertion into a sorted list of at most `limit` codes. With limit 2, the codes 34,
            // 1, 3 leave 34, then 1 34, then 1 3.
            uint32_t at = kept;
            while (at > 0 && lowestCodes[at - 1] > code)
                --at;
            // The light sorts behind a full list, so it is dropped, though it has been counted as
            // qualifying.
            if (at >= limit)
                continue;
            // When the list is full, shifting starts at its last slot and overwrites the highest
            // code there.
            const uint32_t last = std::min(kept, limit - 1);
            for (uint32_t i = last; i > at; --i) {
                lowest[i] = lowest[i - 1];
                lowestCodes[i] = lowestCodes[i - 1];
            }
            lowest[at] = light;
            lowestCodes[at] = code;
            kept = std::min(kept + 1, limit);
        }
    }
    const uint32_t n = std::min(qualifying, limit);
    // A single light is the first one listed, not the lowest code: with limit 1, the codes 34 and
    // 1 select 34.
    if (n == 1) {
        lowest[0] = first;
        lowestCodes[0] = firstCode;
    }
    packKey(*cursor, lowestCodes, n);
    *cursor += getKeyWordCount(n);
    // The selection is written only when there are lights; otherwise it keeps its previous
    // content.
    if (n == 0 || !lightSelection)
        return PRESULT_OK;
    for (uint32_t i = 0; i < n; ++i)
        lightSelection->m_lights[i] = lowest[i];
    lightSelection->m_lightCount = n;
    return PRESULT_OK;
}

PResult PContextSwitchLights::getPossibleValues(const PEffect* effect, PArray<PArray<uint32_t>>& values)
{
    std::vector<std::vector<uint32_t>> found;
    try {
        std::vector<const PLightType*> types;
        std::vector<const PShadowCasterType*> shadows{nullptr}; // no shadow first
        uint32_t limit = 0;
        if (effect) {
            limit = maxLights(*effect);
            for (const PLightType* type : effect->m_supportedLightTypes)
                if (type)
                    types.push_back(type);
            // Values come out in the order of the type masks, whatever order the effect lists its
            // types in.
            std::stable_sort(types.begin(), types.end(),
                             [](const PLightType* a, const PLightType* b) { return a->m_mask < b->m_mask; });
            for (const PShadowCasterType* shadow : effect->m_supportedShadowCasterTypes)
                if (shadow)
                    shadows.push_back(shadow);
        }
        const uint32_t typeCount = uint32_t(types.size());
        const uint32_t shadowCount = uint32_t(shadows.size());
        for (uint32_t k = 1; k <= limit && typeCount; ++k) {
            std::set<std::vector<uint32_t>> seen;
            // An odometer of 2k digits: the first k choose the light types, the last k the shadow
            // of each, with digit 0 for none. Two types and one shadow type give 4 settings for
            // one light and 16 for two.
            std::vector<uint32_t> digits(2 * k, 0);
            while (digits[0] < typeCount) {
                bool valid = true;
                uint32_t codes[kMaxSelectedLights] = {};
                for (uint32_t j = 0; j < k && valid; ++j) {
                    const PLightType* type = types[digits[j]];
                    const PShadowCasterType* shadow = shadows[digits[k + j]];
                    valid = !shadow || PLightType::isCompatibleWith(type, shadow);
                    codes[j] = type->m_index + 32 * (shadow ? shadow->m_index : 0);
                }
                if (valid) {
                    // Sorting as writeKey does makes permutations equal, so `seen` drops them:
                    // those 16 settings leave 10 keys when every pair is compatible and the codes
                    // differ.
                    std::sort(codes, codes + k);
                    std::vector<uint32_t> key(getKeyWordCount(k));
                    packKey(key.data(), codes, k);
                    if (seen.insert(key).second)
                        found.push_back(std::move(key));
                }
                // The last digit runs fastest; a digit past its range carries into the one before it.
                for (uint32_t d = 2 * k; d-- > 0;) {
                    const uint32_t range = d < k ? typeCount : shadowCount;
                    // The first digit never wraps; reaching typeCount is what ends the while loop.
                    if (++digits[d] < range || d == 0)
                        break;
                    digits[d] = 0;
                }
            }
        }
        // Also the only value when there is no effect, no light type or a maximum of 0.
        found.push_back({0u});
    } catch (const std::bad_alloc&) {
        return PRESULT_OUT_OF_MEMORY;
    }

    using Values = PArray<PArray<uint32_t>>;
    const uint32_t count = uint32_t(found.size());
    PArray<uint32_t>* block = Values::allocateBlock(count);
    if (!block)
        return PRESULT_OUT_OF_MEMORY;
    // All elements are constructed before any is filled, so a failure can delete the whole block.
    Values::constructElements(block, count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t words = uint32_t(found[i].size());
        if (block[i].allocateElements(words) != PRESULT_OK) {
            Values::deleteStorage(block, count);
            return PRESULT_OUT_OF_MEMORY;
        }
        std::copy(found[i].begin(), found[i].end(), &block[i][0]);
    }
    values.adoptOwned(block, count);
    return PRESULT_OK;
}

PResult PContextSwitchLights::getDefines(const uint32_t** cursor, PArray<PString>& defines)
{
    uint32_t types[kMaxDecodedLights];
    uint32_t shadows[kMaxDecodedLights];
    // The caller's cursor has moved past the key from here on, even when building the texts fails.
    const uint32_t n = readLightKey(types, shadows, cursor);
    try {
        std::vector<std::string> texts;
        texts.push_back("-DNUM_LIGHTS=" + std::to_string(n));
        for (uint32_t i = 0; i < n; ++i) {
            // A key this switch wrote names registered types only.
            if (const PLightType* type = PLightType::findByIndex(types[i]))
                texts.push_back("-DLIGHTTYPE_" + std::to_string(i) + "=" + type->m_name);
            if (shadows[i] == 0)
                continue;
            if (const PShadowCasterType* shadow = PShadowCasterType::findByIndex(shadows[i]))
                texts.push_back("-DSHADOWTYPE_" + std::to_string(i) + "=" + shadow->m_name);
        }
        return adoptTexts(texts, defines);
    } catch (const std::bad_alloc&) {
        return PRESULT_OUT_OF_MEMORY;
    }
}

} // namespace Quelm::PRendering
