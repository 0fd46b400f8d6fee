#pragma once

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/maths/PMatrix4x3.h"
#include "engine/core/maths/Matrices.h"

namespace Quelm {

class PWorldMatrix;

// A camera's matrices and clip planes. Camera space is right-handed, looking down -Z with +Y up. The view is the
// inverse of the attached world matrix (the origin, unrotated, without one); view-projection = projection * view.
// Nothing updates a camera by itself: callers set the fields, then call the update operations.
class PCamera : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PCamera>;
    static void registerMembers(PClassDescriptor& d);

    PCamera() = default;

    // View and view-projection from the attached world matrix and the current projection.
    void updateMatrices();

    PMatrix4x3 m_viewMatrix = PMatrix4x3::identity();
    kvo::Vectormath::Scalar::Aos::Matrix4 m_projectionMatrix = kvo::Vectormath::Scalar::Aos::Matrix4::identity();
    kvo::Vectormath::Scalar::Aos::Matrix4 m_viewProjectionMatrix = kvo::Vectormath::Scalar::Aos::Matrix4::identity();
    PWorldMatrix* m_localToWorldMatrix = nullptr; // not owned
    float m_nearPlane = 0.1f;
    float m_farPlane = 10000.0f;
};

} // namespace Quelm
