#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

// The platform-independent part of a pass's render state: which state groups the pass sets.
class PShaderPassStateBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderPassStateBase>;
    static void registerMembers(PClassDescriptor& d);

    uint32_t m_importantState = 0;
};

} // namespace Quelm::PRendering
