#pragma once

#include "engine/framework/PInputSource.h"

namespace Quelm::PFramework {

// Two buttons of a pad slot: a pair of inputs read as +1, -1 or 0 (the "JoypadButton" kind). Null semantics read as no
// input (code 0).
class PInputSourceJoypadButton : public PInputSource {
public:
    using PDescriptor = PClassDescriptorWithoutDefaultConstructor<PInputSourceJoypadButton>;
    using PReflectedParent = PInputSource;
    static void registerMembers(PClassDescriptor& d);

    PInputSourceJoypadButton(const PInputJoypadButtonSemantic* positive, const PInputJoypadButtonSemantic* negative);
    std::unique_ptr<PInputSource> clone() const override { return cloneAs(*this); }

    int32_t m_positiveButton;
    int32_t m_negativeButton;
    const PInputJoypadButtonSemantic* m_positiveButtonSemantic;
    const PInputJoypadButtonSemantic* m_negativeButtonSemantic;
};

} // namespace Quelm::PFramework
