#pragma once

#include "engine/framework/PInputSource.h"

namespace Quelm::PFramework {

// Two keys of a keyboard slot: a pair of inputs read as +1, -1 or 0 (the "Key" kind). Null semantics read as no
// input (code 0).
class PInputSourceKey : public PInputSource {
public:
    using PDescriptor = PClassDescriptorWithoutDefaultConstructor<PInputSourceKey>;
    using PReflectedParent = PInputSource;
    static void registerMembers(PClassDescriptor& d);

    PInputSourceKey(const PInputKeySemantic* positive, const PInputKeySemantic* negative);
    std::unique_ptr<PInputSource> clone() const override { return cloneAs(*this); }

    int32_t m_positiveKey;
    int32_t m_negativeKey;
    const PInputKeySemantic* m_positiveKeySemantic;
    const PInputKeySemantic* m_negativeKeySemantic;
};

} // namespace Quelm::PFramework
