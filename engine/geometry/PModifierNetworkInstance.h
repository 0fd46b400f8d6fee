#pragma once

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PDynamicGeometry {

class PModifierNetwork;

// The per-use data of one modifier network: the network, one user-data object per modifier (the order of the
// network's modifiers; the array may be shorter) and the persistent state the modifiers keep between
// evaluations. Owns only the storage of its two arrays, never the network or the user data.
class PModifierNetworkInstance : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PModifierNetworkInstance>;
    static void registerMembers(PClassDescriptor& d);

    PModifierNetworkInstance() = default;
    PModifierNetworkInstance(const PModifierNetworkInstance& other) { copyFrom(other); }
    PModifierNetworkInstance& operator=(const PModifierNetworkInstance& other)
    {
        copyFrom(other);
        return *this;
    }
    // The network pointer, and both arrays into storage the copy owns. 13 without memory, both arrays then empty.
    PResult copyFrom(const PModifierNetworkInstance& other);

    // The user data of modifier `index`; null past the array.
    PBase* getUserData(uint32_t index) const
    {
        return index < m_modifierUserData.getCount() ? m_modifierUserData[index] : nullptr;
    }

    PModifierNetwork* m_modifierNetwork = nullptr;
    PArray<PBase*> m_modifierUserData;
    PArray<PQWord> m_persistentState; // 16-byte aligned storage
};

static_assert(PArray<PQWord>::kBlockAlignment == 16);

} // namespace Quelm::PDynamicGeometry
