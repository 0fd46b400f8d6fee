#pragma once

#include "engine/core/objects/PComponent.h"
#include "engine/core/objects/PWorldMatrix.h"

namespace Quelm::PGameplay {

// The component of an entity that triggers react to: where it is and where it was.
class PQuarryComponent : public PComponent {
public:
    using PDescriptor = PClassDescriptorConcrete<PQuarryComponent>;
    using PReflectedParent = PComponent;
    static void registerMembers(PClassDescriptor& d);

    PQuarryComponent();

    PWorldMatrix* m_localToWorldMatrix = nullptr; // not owned
    PWorldMatrix m_previousLocalToWorldMatrix;
};

} // namespace Quelm::PGameplay
