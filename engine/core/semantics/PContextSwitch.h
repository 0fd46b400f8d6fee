#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PResult.h"
#include "engine/core/base/PString.h"
#include "engine/core/semantics/PNamedSemantic.h"

namespace Quelm::PRendering {

class PEffect;
class PMeshInstance;
class PMeshSegmentContext;
struct PMeshDrawRecord;
struct PRenderContext;

// One dimension of an effect's shader variants. For a draw each switch of the effect writes its words of a
// context key; the effect looks the key up among its sorted variant keys. Every registered switch adds its word
// count to one total, which bounds any key. A plain switch (one created for a name a cluster gave) writes m_value;
// the built-in switches live with the renderer, which knows the draw records they read.
class PContextSwitch : public PNamedSemanticValue<PContextSwitch> {
public:
    using PSemanticDescriptor = PNamedSemanticDescriptorForDynamicType<PContextSwitch>;
    static const char* getSemanticTypeName() { return "PContextSwitch"; }

    // Registers the switch at the head of the list unless the word count is 0, the name is null or already
    // registered (exact comparison); a refused switch keeps a word count of 0.
    PContextSwitch(const char* name, uint32_t keyWordCount);
    // Unregisters it and takes its words back from the total.
    virtual ~PContextSwitch();

    // Every value the switch can write for the effect, one word array each, in a fixed order; 13 without memory.
    virtual PResult getPossibleValues(const PEffect* effect, PArray<PArray<uint32_t>>& values);
    // Writes the draw's value at *cursor and advances it past the words written.
    virtual PResult writeKey(const PEffect* effect, const PMeshInstance* instance, const PRenderContext* renderContext,
                             uint32_t** cursor, PMeshSegmentContext* lightSelection, const PMeshDrawRecord* drawRecord);
    // Reads one value at *cursor (advancing it) and gives its compiler defines: none for 0 (the array is left as
    // it was), else exactly "-D<name>=<value>". 13 without memory.
    virtual PResult getDefines(const uint32_t** cursor, PArray<PString>& defines);

    static PContextSwitch* find(const char* name);
    static PContextSwitch* findNoCase(const char* name);
    static uint32_t getTotalKeyWords() { return s_totalKeyWords; }

    uint32_t m_keyWordCount = 0;
    uint8_t m_value = 1;

protected:
    // The two one-word values {0} and {1}.
    static PResult getZeroAndOne(PArray<PArray<uint32_t>>& values);
    // The values {0} .. {count - 1}; an entry that has one word already keeps its storage.
    static PResult getCountingValues(PArray<PArray<uint32_t>>& values, uint32_t count);

private:
    inline static constinit uint32_t s_totalKeyWords = 0;
};

} // namespace Quelm::PRendering
