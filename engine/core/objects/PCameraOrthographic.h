#pragma once

#include "engine/core/objects/PCamera.h"
#include "engine/core/maths/Vectors.h"

namespace Quelm {

// A camera with a box-shaped view volume centred on its axis: half height m_height, half width
// m_height * m_aspect.
class PCameraOrthographic : public PCamera {
public:
    using PDescriptor = PClassDescriptorConcrete<PCameraOrthographic>;
    using PReflectedParent = PCamera;
    static void registerMembers(PClassDescriptor& d);

    PCameraOrthographic();

    void updateProjection();
    // Animated attributes: x is the half height. Nothing for a null vector.
    void setOrthoAttributesFromAnimation(const kvo::Vectormath::Scalar::Aos::Vector4* attributes);

    float m_height = 1.0f;
    float m_aspect = 1.0f;
};

} // namespace Quelm
