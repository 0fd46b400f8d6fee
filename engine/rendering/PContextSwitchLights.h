#pragma once

#include <cstdint>

#include "engine/core/semantics/PContextSwitch.h"

namespace Quelm::PRendering {

// The lights of a draw, packed into up to three key words: bits 0-3 the number of lights, then per light a
// 10-bit code (light type index, plus 32 times the shadow type index, 0 for none), codes ascending. Writing the
// key also picks the lights the draw uses.
class PContextSwitchLights final : public PContextSwitch {
public:
    // The light selection holds four lights, whatever an effect's maximum says.
    static constexpr uint32_t kMaxSelectedLights = 4;
    // The most pairs a key can be decoded into.
    static constexpr uint32_t kMaxDecodedLights = 8;

    PContextSwitchLights() : PContextSwitch("NUM_LIGHTS", 3) {}

    // Every combination of the effect's light types and shadow types up to its maximum light count (at most
    // four), one-light values first, the no-light value {0} last. 13 without memory.
    PResult getPossibleValues(const PEffect* effect, PArray<PArray<uint32_t>>& values) override;
    // Picks the lights of the render context that the effect supports (the first one alone, or the ones with the
    // lowest codes when it takes several), writes their key and fills the light selection.
    PResult writeKey(const PEffect* effect, const PMeshInstance* instance, const PRenderContext* renderContext,
                     uint32_t** cursor, PMeshSegmentContext* lightSelection, const PMeshDrawRecord* drawRecord) override;
    // "-DNUM_LIGHTS=n", then per light "-DLIGHTTYPE_i=<type>" and, for a shadowed one, "-DSHADOWTYPE_i=<type>".
    PResult getDefines(const uint32_t** cursor, PArray<PString>& defines) override;

    // Decodes one key at *cursor into at most eight (type, shadow) index pairs, advances the cursor past the
    // words of the pairs decoded and gives their number.
    static uint32_t readLightKey(uint32_t* typeIndices, uint32_t* shadowIndices, const uint32_t** cursor);
    // The words of a key of n lights.
    static uint32_t getKeyWordCount(uint32_t lightCount) { return (10 * lightCount + 35) / 32; }
    // Writes the key of n lights with these codes (ascending) at `words`, clearing its words first.
    static void packKey(uint32_t* words, const uint32_t* codes, uint32_t lightCount);
};

} // namespace Quelm::PRendering
