#pragma once

#include "engine/core/objects/PCamera.h"

namespace Quelm {

// A camera with a vertical field of view in radians. Changing m_FOV, m_aspect or the clip planes later leaves the
// projection as it was until the caller rebuilds it with Matrix4::perspective.
class PCameraPerspective : public PCamera {
public:
    using PDescriptor = PClassDescriptorConcrete<PCameraPerspective>;
    using PReflectedParent = PCamera;
    static void registerMembers(PClassDescriptor& d);

    PCameraPerspective();

    float m_FOV = 0.7853982f; // pi / 4
    float m_aspect = 1.0f;
};

} // namespace Quelm
