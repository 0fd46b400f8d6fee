#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/semantics/PModifier.h"
#include "engine/geometry/PRenderStreamInput.h"

namespace Quelm::PDynamicGeometry {

// One modifier of a network, in execution order, with the stream feeding each of its inputs.
class PModifierAndInputs : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PModifierAndInputs>;
    static void registerMembers(PClassDescriptor& d);

    PModifierAndInputs() = default;
    // A copy owns its inputs; one whose allocation fails has none.
    PModifierAndInputs(const PModifierAndInputs& other) { copyFrom(other); }
    PModifierAndInputs& operator=(const PModifierAndInputs& other)
    {
        copyFrom(other);
        return *this;
    }
    // 13 without memory, the inputs then empty.
    PResult copyFrom(const PModifierAndInputs& other);

    PModifier* m_modifier = nullptr; // stored by name
    uint32_t m_persistentStateOffset = 0;
    uint32_t m_stateBlockOffset = 0; // as the network was built; the state block is laid out afresh
    PArray<PRenderStreamInput> m_inputs;
};

} // namespace Quelm::PDynamicGeometry
