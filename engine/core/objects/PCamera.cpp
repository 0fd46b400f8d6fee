/*
 * Registers the camera's fields for reflection and derives the view matrices from the attached
 * world matrix. The projection is read but not built here, so it must be current before
 * updateMatrices is called.
 */
#include "engine/core/objects/PCamera.h"

#include "engine/core/reflection/PMathTypeDescriptors.h"
#include "engine/core/objects/PWorldMatrix.h"

namespace Quelm {

using kvo::Vectormath::Scalar::Aos::Matrix4;

void PCamera::registerMembers(PClassDescriptor& d)
{
    addMember<&PCamera::m_viewMatrix>(d, "m_viewMatrix", PMEMBER_TOOL_10);
    addMember<&PCamera::m_projectionMatrix>(d, "m_projectionMatrix", PMEMBER_TOOL_10);
    addMember<&PCamera::m_viewProjectionMatrix>(d, "m_viewProjectionMatrix", PMEMBER_TOOL_10);
    addMember<&PCamera::m_localToWorldMatrix>(d, "m_localToWorldMatrix", PMEMBER_TOOL_10);
    addMember<&PCamera::m_nearPlane>(d, "m_nearPlane", PMEMBER_TOOL_10);
    addMember<&PCamera::m_farPlane>(d, "m_farPlane", PMEMBER_TOOL_10);
}

void PCamera::updateMatrices()
{
    Matrix4 world = m_localToWorldMatrix ? Matrix4(m_localToWorldMatrix->m_matrix) : Matrix4::identity();
    // A general affine inverse: scaled world matrices give correctly scaled views.
    Matrix4 view = Matrix4::affineInverse(world);
    // The view has to be the right operand: its last row is (0, 0, 0, 1), as multiplyAffine
    // assumes, while a perspective projection's is not.
    m_viewProjectionMatrix = Matrix4::multiplyAffine(m_projectionMatrix, view);
    m_viewMatrix = PMatrix4x3(view);
}

} // namespace Quelm
