#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "platform/CgRuntime.h"

namespace Quelm::PRendering {

// One bound stream or parameter of a built program: the program's parameter of that name (null when it has
// none), its register (a stream's vertex attribute, 0xFFFFFFFF without one; a texture's unit enum; else 0), the
// definition's array element count and its parameter type code (70 for streams).
class PCgParameterGL : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PCgParameterGL>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PCgParameterGL::m_register>(d, "m_register");
        addMember<&PCgParameterGL::m_elementCount>(d, "m_elementCount");
        addMember<&PCgParameterGL::m_shaderParameterType>(d, "m_shaderParameterType");
    }

    Platform::Cg::CGparameter m_cgParameter = nullptr; // filled when the program is built
    uint32_t m_register = 0;
    uint16_t m_elementCount = 0;
    uint8_t m_shaderParameterType = 0;
};

} // namespace Quelm::PRendering
