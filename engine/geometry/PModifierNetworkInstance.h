#pragma once

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PDynamicGeometry {

// The per-use data of one modifier network. So far a class without members: the renderer only holds pointers to
// instances, one per segment of a dynamic mesh.
class PModifierNetworkInstance : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PModifierNetworkInstance>;
    static void registerMembers(PClassDescriptor&) {}
};

} // namespace Quelm::PDynamicGeometry
