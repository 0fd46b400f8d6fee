#pragma once

#include <cstdint>

#include "engine/core/base/PString.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

// The entry function and compiler profile of each program stage of a scene render pass. Loaded and kept.
class PShaderPassInfo : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderPassInfo>;
    static void registerMembers(PClassDescriptor& d);

    PShaderPassInfo() = default;
    PShaderPassInfo(const PShaderPassInfo& other) : PBase() { *this = other; }
    // Texts of its own (a text that cannot be copied is left null).
    PShaderPassInfo& operator=(const PShaderPassInfo& other);

    PString m_vertexEntryPoint;
    PString m_fragmentEntryPoint;
    PString m_geometryEntryPoint;
    PString m_computeEntryPoint;
    uint32_t m_vertexProfile = 0;
    uint32_t m_fragmentProfile = 0;
    uint32_t m_geometryProfile = 0;
    uint32_t m_computeProfile = 0;
};

} // namespace Quelm::PRendering
