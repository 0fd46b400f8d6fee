#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PDynamicGeometry {

// The stream that feeds one input of a modifier: a negative source names the network input buffer `m_stream`.
class PRenderStreamInput : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PRenderStreamInput>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PRenderStreamInput::m_source>(d, "m_source", PMEMBER_TOOL_10);
        addMember<&PRenderStreamInput::m_stream>(d, "m_stream", PMEMBER_TOOL_10);
    }

    int32_t m_source = -1;
    int32_t m_stream = -1;
};

} // namespace Quelm::PDynamicGeometry
