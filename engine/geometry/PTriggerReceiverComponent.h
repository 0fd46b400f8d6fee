#pragma once

#include <cstdint>

#include "engine/core/objects/PComponent.h"
#include "engine/core/semantics/PEngineSemantics.h"

namespace Quelm {
class PScript;
}

namespace Quelm::PGameplay {

// The component of an entity that takes part in trigger events of its receiver type, with the script to run.
class PTriggerReceiverComponent : public PComponent {
public:
    using PDescriptor = PClassDescriptorConcrete<PTriggerReceiverComponent>;
    using PReflectedParent = PComponent;
    static void registerMembers(PClassDescriptor& d);

    PTriggerReceiverComponent();

    PTriggerReceiverType* m_receiverType;
    PScript* m_script = nullptr; // not owned
    uint32_t receiverAux = 0;
};

} // namespace Quelm::PGameplay
