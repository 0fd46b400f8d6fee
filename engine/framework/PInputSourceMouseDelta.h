#pragma once

#include "engine/framework/PInputSource.h"

namespace Quelm::PFramework {

// Mouse motion along one axis while a modifier button is down (or always, with none): the "MouseDeltaX" and
// "MouseDeltaY" kinds. The modifier key is kept but never read. Null semantics read as no input (code 0).
template <const char* TypeName>
class PInputSourceMouseDelta : public PInputSource {
public:
    using PDescriptor = PClassDescriptorWithoutDefaultConstructor<PInputSourceMouseDelta>;
    using PReflectedParent = PInputSource;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PInputSourceMouseDelta::m_modifierButtonSemantic>(d, "m_modifierButtonSemantic");
        addMember<&PInputSourceMouseDelta::m_modifierKeySemantic>(d, "m_modifierKeySemantic");
    }

    PInputSourceMouseDelta(const PInputMouseButtonSemantic* modifierButton, const PInputKeySemantic* modifierKey)
        : PInputSource(inputSourceClass<PInputSourceMouseDelta>(), TypeName),
          m_modifierButton(modifierButton ? modifierButton->m_code : 0),
          m_modifierKey(modifierKey ? modifierKey->m_code : 0), m_modifierButtonSemantic(modifierButton),
          m_modifierKeySemantic(modifierKey)
    {
    }
    std::unique_ptr<PInputSource> clone() const override { return cloneAs(*this); }

    int32_t m_modifierButton;
    int32_t m_modifierKey;
    const PInputMouseButtonSemantic* m_modifierButtonSemantic;
    const PInputKeySemantic* m_modifierKeySemantic;
};

namespace PInputSourceNames {
inline constexpr char kMouseDeltaX[] = "MouseDeltaX";
inline constexpr char kMouseDeltaY[] = "MouseDeltaY";
} // namespace PInputSourceNames

using PInputSourceMouseDeltaX = PInputSourceMouseDelta<PInputSourceNames::kMouseDeltaX>;
using PInputSourceMouseDeltaY = PInputSourceMouseDelta<PInputSourceNames::kMouseDeltaY>;

} // namespace Quelm::PFramework
