#include "engine/gl/PShaderPassGL.h"

namespace Quelm::PRendering {

PResult PShaderPassGL::copyFrom(const PShaderPassGL& other)
{
    if (this == &other)
        return PRESULT_OK;
    PResult result = PShaderPassBase::copyFrom(other);
    m_state = other.m_state;
    for (auto table : {&PShaderPassGL::m_vertexParameterLocation, &PShaderPassGL::m_fragmentParameterLocation,
                       &PShaderPassGL::m_vertexTexParameterLocation, &PShaderPassGL::m_fragmentTexParameterLocation}) {
        const PResult copied = (this->*table).copyFrom(other.*table);
        if (result == PRESULT_OK)
            result = copied;
    }
    return result;
}

void PShaderPassGL::registerMembers(PClassDescriptor& d)
{
    addMember<&PShaderPassGL::m_state>(d, "m_state");
    addMember<&PShaderPassGL::m_vertexParameterLocation>(d, "m_vertexParameterLocation");
    addMember<&PShaderPassGL::m_fragmentParameterLocation>(d, "m_fragmentParameterLocation");
    addMember<&PShaderPassGL::m_vertexTexParameterLocation>(d, "m_vertexTexParameterLocation");
    addMember<&PShaderPassGL::m_fragmentTexParameterLocation>(d, "m_fragmentTexParameterLocation");
}

} // namespace Quelm::PRendering
