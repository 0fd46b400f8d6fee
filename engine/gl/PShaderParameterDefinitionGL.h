#pragma once

#include <cstdint>

#include "engine/core/base/PString.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PRendering {

// One parameter a program declares: its name in the program's source, its parameter type code and its array
// element count (0: a plain parameter).
class PShaderParameterDefinitionGL : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderParameterDefinitionGL>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PShaderParameterDefinitionGL::m_arrayElementCount>(d, "m_arrayElementCount");
        addMember<&PShaderParameterDefinitionGL::m_parameterType>(d, "m_parameterType");
        addMember<&PShaderParameterDefinitionGL::m_name>(d, "m_name");
    }

    PShaderParameterDefinitionGL() = default;
    PShaderParameterDefinitionGL(const PShaderParameterDefinitionGL& other) : PBase() { *this = other; }
    // Count and type, with a copy of the name's own (a name that cannot be copied is left empty).
    PShaderParameterDefinitionGL& operator=(const PShaderParameterDefinitionGL& other)
    {
        if (this != &other) {
            m_arrayElementCount = other.m_arrayElementCount;
            m_parameterType = other.m_parameterType;
            if (m_name.set(other.m_name.c_str()) != PRESULT_OK)
                m_name.set(nullptr);
        }
        return *this;
    }

    uint16_t m_arrayElementCount = 0;
    uint8_t m_parameterType = 0;
    PString m_name;
};

} // namespace Quelm::PRendering
