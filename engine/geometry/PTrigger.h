#pragma once

#include "engine/core/base/PSharray.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/semantics/PEngineSemantics.h"

namespace Quelm::PGameplay {

class PTriggerReceiverComponent;

// A gameplay trigger: its type, the receivers it notifies, its placement (by reference) and the placement it had
// before (a copy). Nothing here evaluates it. Its class joins the registry on first use, not at engine start.
class PTrigger : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PTrigger>;
    static void registerMembers(PClassDescriptor& d);

    PTrigger();
    PTrigger(const PTrigger& other) : PTrigger() { *this = other; }
    // The receiver list is copied into storage of its own.
    PTrigger& operator=(const PTrigger& other);

    // True when the type's name equals that name byte for byte; false for a null name.
    bool isTriggerType(const char* name) const;

    PTriggerType* m_type;
    PSharray<PTriggerReceiverComponent*> m_triggerReceivers; // the components are not owned
    PWorldMatrix* m_localToWorldMatrix = nullptr;            // not owned
    PWorldMatrix m_previousLocalToWorldMatrix;
};

} // namespace Quelm::PGameplay
