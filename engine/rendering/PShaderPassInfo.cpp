/*
 * Copies and registers the entry points and profiles of the four program stages. The copy
 * constructor runs the assignment, so both give the new object its own texts.
 */
#include "engine/rendering/PShaderPassInfo.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/rendering/PShaderArrayCopy.h"

namespace Quelm::PRendering {

PShaderPassInfo& PShaderPassInfo::operator=(const PShaderPassInfo& other)
{
    if (this == &other)
        return *this;
    // A failed copy does not stop the rest. If the fragment text cannot be copied, for example,
    // m_fragmentEntryPoint is null while m_fragmentProfile still takes the other's value, and the
    // null text is the caller's only sign.
    copyText(m_vertexEntryPoint, other.m_vertexEntryPoint);
    copyText(m_fragmentEntryPoint, other.m_fragmentEntryPoint);
    copyText(m_geometryEntryPoint, other.m_geometryEntryPoint);
    copyText(m_computeEntryPoint, other.m_computeEntryPoint);
    m_vertexProfile = other.m_vertexProfile;
    m_fragmentProfile = other.m_fragmentProfile;
    m_geometryProfile = other.m_geometryProfile;
    m_computeProfile = other.m_computeProfile;
    return *this;
}

void PShaderPassInfo::registerMembers(PClassDescriptor& d)
{
    using C = PShaderPassInfo;
    addMember<&C::m_vertexEntryPoint>(d, "m_vertexEntryPoint");
    addMember<&C::m_vertexProfile>(d, "m_vertexProfile");
    addMember<&C::m_fragmentEntryPoint>(d, "m_fragmentEntryPoint");
    addMember<&C::m_fragmentProfile>(d, "m_fragmentProfile");
    addMember<&C::m_geometryEntryPoint>(d, "m_geometryEntryPoint");
    addMember<&C::m_geometryProfile>(d, "m_geometryProfile");
    addMember<&C::m_computeEntryPoint>(d, "m_computeEntryPoint");
    addMember<&C::m_computeProfile>(d, "m_computeProfile");
}

} // namespace Quelm::PRendering
