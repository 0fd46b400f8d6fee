#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

// For the context variant at its position in a scene render pass: its variant index and the indices of the
// programs of each stage it uses (variants that share a program share the index). Loaded and kept, never read.
class PContextVariantFoldingTable : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PContextVariantFoldingTable>;
    static void registerMembers(PClassDescriptor& d);

    uint32_t m_contextVariantIndex = 0;
    uint32_t m_contextVariantVpIndex = 0;
    uint32_t m_contextVariantFpIndex = 0;
    uint32_t m_contextVariantGsIndex = 0;
    uint32_t m_contextVariantCsIndex = 0;
};

} // namespace Quelm::PRendering
