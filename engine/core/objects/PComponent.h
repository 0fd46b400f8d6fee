#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm {

class PEntity;
class PInstanceList;

// A part of an entity. Components of one entity form a list through m_next; m_componentType is the descriptor of
// the component's most derived class, which every derived component passes to the constructor.
class PComponent : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PComponent>;
    static void registerMembers(PClassDescriptor& d);

    PComponent();
    explicit PComponent(PClassDescriptor* componentType);
    PComponent(const PComponent&) = delete;
    PComponent& operator=(const PComponent&) = delete;
    // Leaves its entity.
    ~PComponent();

    PEntity* getEntity() const { return m_entity; }
    const PClassDescriptor& getComponentType() const { return *m_componentType; }

    // After loading: every component of a loaded block (count objects one class size apart, the first given by its
    // reflected pointer) learns its exact class, which the file does not store.
    static void setLoadedComponentTypes(PBase* first, uint32_t count, PClassDescriptor* listClass);
    // The loading fix-up of every component class: each object of the list learns the list's class; 0.
    static PResult fixupLoadedInstances(PInstanceList* instances);

    PComponent* m_next = nullptr;
    PEntity* m_entity = nullptr;
    PClassDescriptor* m_componentType;
};

} // namespace Quelm
