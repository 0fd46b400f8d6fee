#pragma once

#include <cstdint>

#include "engine/core/reflection/PBase.h"
#include "engine/core/base/PResult.h"
#include "engine/core/base/PSimpleDoubleList.h"

namespace Quelm {

class PClassDescriptor;

// A set of classes by name: the global namespace holds every compiled class, a cluster's namespace its dynamic
// classes. A non-global namespace with classes sits in the global namespace's child list.
class PNamespace : public PSimpleDoubleListElement<PNamespace>, public PBase {
public:
    enum State : uint32_t { IDLE = 0, INITIALIZING = 1, INITIALIZED = 2 };

    PNamespace() = default;
    PNamespace(const PNamespace&) = delete;
    PNamespace& operator=(const PNamespace&) = delete;
    ~PNamespace();

    static PNamespace* GetGlobalNamespace();

    // This namespace's classes, then each child namespace's, depth first.
    PClassDescriptor* getClassDescriptor(const char* name) const;
    // Links the class right after its parent when the parent lives here, else at the front. Another class of the
    // same name leaves the namespace unchanged (level-2 message); the same class again changes nothing.
    PResult addClass(PClassDescriptor* descriptor);
    void removeClass(PClassDescriptor* descriptor);
    // Engine start-up: base offsets of every class, then its images, in list order.
    void initializeClasses();
    // Engine shut-down: cancels the registration of every class.
    void removeAllClasses();
    void deleteDynamicClasses();

    const PSimpleDoubleList<PClassDescriptor>& getClasses() const { return m_classes; }
    State getState() const { return m_state; }

    PSimpleDoubleList<PClassDescriptor> m_classes;
    State m_state = IDLE;
    PSimpleDoubleList<PNamespace> m_children;
};

} // namespace Quelm
