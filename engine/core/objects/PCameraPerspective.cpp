/*
 * Gives a new perspective camera a projection that matches its default fields, and registers those
 * fields.
 */
#include "engine/core/objects/PCameraPerspective.h"

#include "engine/core/reflection/PMathTypeDescriptors.h"

namespace Quelm {

PCameraPerspective::PCameraPerspective()
{
    // Replaces the identity from PCamera; the base's clip planes, 0.1 and 10000, are already
    // initialised here.
    m_projectionMatrix = kvo::Vectormath::Scalar::Aos::Matrix4::perspective(m_FOV, m_aspect, m_nearPlane, m_farPlane);
}

void PCameraPerspective::registerMembers(PClassDescriptor& d)
{
    addMember<&PCameraPerspective::m_FOV>(d, "m_FOV", PMEMBER_TOOL_10);
    addMember<&PCameraPerspective::m_aspect>(d, "m_aspect", PMEMBER_TOOL_10);
}

} // namespace Quelm
