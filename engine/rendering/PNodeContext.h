#pragma once

#include <cstdint>

#include "engine/core/base/PSharray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

// The key of one context variant of an effect: the words its switches write, in the effect's switch order. A
// one-word key lives inside the array object.
class PNodeContext : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PNodeContext>;
    static void registerMembers(PClassDescriptor& d);

    PNodeContext() = default;
    PNodeContext(const PNodeContext& other) : PBase() { *this = other; }
    // A key of its own (left empty when its storage cannot be allocated).
    PNodeContext& operator=(const PNodeContext& other);

    // -1, 0 or 1 as this key sorts before, equal to or after the given one: fewer words first, then word by word
    // as unsigned values.
    int32_t compareKey(const uint32_t* words, uint32_t wordCount) const
    {
        const uint32_t count = m_packedSwitches.getCount();
        if (count != wordCount)
            return count < wordCount ? -1 : 1;
        const uint32_t* own = m_packedSwitches.storage();
        for (uint32_t i = 0; i < count; ++i)
            if (own[i] != words[i])
                return own[i] < words[i] ? -1 : 1;
        return 0;
    }

    // Not registered and read by nothing; a copy carries it along.
    uint32_t m_unused = 0;
    PSharray<uint32_t> m_packedSwitches;
};

} // namespace Quelm::PRendering
