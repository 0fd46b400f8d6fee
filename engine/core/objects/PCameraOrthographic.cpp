#include "engine/core/objects/PCameraOrthographic.h"

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PMathTypeDescriptors.h"

namespace Quelm {

using kvo::Vectormath::Scalar::Aos::Matrix4;

PCameraOrthographic::PCameraOrthographic() { updateProjection(); }

void PCameraOrthographic::registerMembers(PClassDescriptor& d)
{
    addMember<&PCameraOrthographic::m_height>(d, "m_height", PMEMBER_TOOL_10);
    addMember<&PCameraOrthographic::m_aspect>(d, "m_aspect", PMEMBER_TOOL_10);
    addMethod<&PCameraOrthographic::setOrthoAttributesFromAnimation>(d, "setOrthoAttributesFromAnimation");
}

void PCameraOrthographic::updateProjection()
{
    const float halfWidth = m_aspect * m_height;
    m_projectionMatrix = Matrix4::orthographic(-halfWidth, halfWidth, -m_height, m_height, m_nearPlane, m_farPlane);
}

void PCameraOrthographic::setOrthoAttributesFromAnimation(const kvo::Vectormath::Scalar::Aos::Vector4* attributes)
{
    if (!attributes)
        return;
    m_height = attributes->getX();
    // Kept as the engine has it: the aspect is x / x, so 1 for any finite non-zero height. Only the script
    // binding could call this.
    m_aspect = attributes->getX() / attributes->getX();
    updateProjection();
}

} // namespace Quelm
