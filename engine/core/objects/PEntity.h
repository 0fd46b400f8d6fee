#pragma once

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/objects/PComponent.h"
#include "engine/core/reflection/PTypedObject.h"

namespace Quelm {

class PEntityDescriptor;

// An object made of components, linked from m_firstComponent through their m_next. Every linked component names
// this entity as its m_entity. Components are linked only by loading; the entity never owns or destroys them.
class PEntity : public PBase {
public:
    using PDescriptor = PEntityDescriptor;
    static void registerMembers(PClassDescriptor& d);

    PEntity() = default;
    PEntity(const PEntity&) = delete;
    PEntity& operator=(const PEntity&) = delete;
    // Detaches every component and leaves them alive.
    ~PEntity();

    // The first component of that class or a derived one; a miss is {null, the requested class}.
    PTypedObject getComponent(const PClassDescriptor& type) const;
    // 5 for a component of another entity. Otherwise unlinks it when listed, clears its entity and gives 0.
    PResult removeComponent(PComponent* component);

    PComponent* m_firstComponent = nullptr;
};

// Scripts can ask an entity for its components of one class.
class PEntityDescriptor : public PClassDescriptorConcrete<PEntity> {
public:
    using PClassDescriptorConcrete<PEntity>::PClassDescriptorConcrete;
    // Pushes every component of that class or a derived one, in list order, as a PComponent; the number pushed,
    // or -1 (nothing pushed) when the class is unknown or is no component class.
    int32_t putChildrenOfTypeToScriptContext(PBase* object, PScriptContext& context, const char* className) override;
};

} // namespace Quelm
