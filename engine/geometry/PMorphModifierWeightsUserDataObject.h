#pragma once

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PDynamicGeometry {

// The user data a network instance holds for a morph modifier: the weights that the network's input buffers
// select by their m_info.
class PMorphModifierWeightsUserDataObject : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PMorphModifierWeightsUserDataObject>;
    static void registerMembers(PClassDescriptor& d);

    PMorphModifierWeightsUserDataObject() = default;
    PMorphModifierWeightsUserDataObject(const PMorphModifierWeightsUserDataObject& other) : PBase()
    {
        *this = other;
    }
    // The weights into storage the copy owns; empty when it cannot be had.
    PMorphModifierWeightsUserDataObject& operator=(const PMorphModifierWeightsUserDataObject& other);
    ~PMorphModifierWeightsUserDataObject() { m_weights.freeStorage(); }

    // The weight at index; 0.0 past the array.
    float getWeight(uint32_t index) const { return index < m_weights.getCount() ? m_weights[index] : 0.0f; }

    PArray<float> m_weights;
};

} // namespace Quelm::PDynamicGeometry
