#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

// Where a record lies in a capture buffer: its byte offset from the buffer's start.
class PShaderParameterCaptureBufferLocation : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderParameterCaptureBufferLocation>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PShaderParameterCaptureBufferLocation::m_offset>(d, "m_offset");
    }

    uint16_t m_offset = 0;
};

} // namespace Quelm::PRendering
