/*
 * Keeps class descriptors in intrusive lists and finds them by name, first in a namespace itself
 * and then through its children. The first class added to a non-global namespace links it under
 * the global one and removing the last unlinks it, so global look-ups follow its contents. The
 * state decides how much addClass does: when idle it just links the class, later it computes the
 * base offsets at once.
 */
#include "engine/core/reflection/PNamespace.h"

#include <cstring>

#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/base/PTTYCallback.h"

namespace Quelm {

PNamespace::~PNamespace()
{
    while (PClassDescriptor* descriptor = m_classes.first())
        removeClass(descriptor);
    // removeClass may already have unlinked this namespace along with its last class.
    if (isLinked())
        unlink();
}

PNamespace* PNamespace::GetGlobalNamespace()
{
    static PNamespace global;
    return &global;
}

PClassDescriptor* PNamespace::getClassDescriptor(const char* name) const
{
    if (!name)
        return nullptr;
    // A namespace's own class wins over a child's class of the same name; nameless descriptors are
    // skipped.
    for (PClassDescriptor* descriptor : m_classes)
        if (descriptor->m_name && std::strcmp(descriptor->m_name, name) == 0)
            return descriptor;
    for (PNamespace* child : m_children)
        if (PClassDescriptor* found = child->getClassDescriptor(name))
            return found;
    return nullptr;
}

PResult PNamespace::addClass(PClassDescriptor* descriptor)
{
    // The look-up descends but does not climb: the global namespace refuses a name held by a
    // child, while a child does not see the global names.
    if (PClassDescriptor* existing = getClassDescriptor(descriptor->m_name)) {
        if (existing == descriptor)
            return PRESULT_OK;
        ttyPrintf(PTTY_INFO, "A class descriptor with the name \"%s\" already exists in this namespace\n",
                  descriptor->m_name);
        return PRESULT_ALREADY_EXISTS;
    }
    if (m_state == INITIALIZING) {
        descriptor->computeBaseOffsets();
    } else if (m_state == INITIALIZED) {
        ttyPrintf(PTTY_WARNING, "Adding class '%s' to namespace after initialization\n", descriptor->m_name);
        descriptor->computeBaseOffsets();
    }
    // Read before linking, because afterwards the list is no longer empty.
    bool wasEmpty = m_classes.isEmpty();
    // The links live inside the descriptor, so it must leave its old list before it enters this
    // one.
    if (descriptor->isLinked())
        descriptor->PSimpleDoubleListElement<PClassDescriptor>::unlink();
    PClassDescriptor* parent = descriptor->m_parent;
    // With P, X in the list, adding C gives P, C, X when P is its parent and C, P, X when its
    // parent is not here.
    if (parent && parent->m_namespace == this && parent->isLinked())
        m_classes.insertAfter(parent, descriptor);
    else
        m_classes.pushFront(descriptor);
    PNamespace* global = GetGlobalNamespace();
    if (wasEmpty && this != global && !isLinked())
        global->m_children.pushFront(this);
    return PRESULT_OK;
}

void PNamespace::removeClass(PClassDescriptor* descriptor)
{
    if (descriptor->isLinked())
        descriptor->PSimpleDoubleListElement<PClassDescriptor>::unlink();
    if (this != GetGlobalNamespace() && m_classes.isEmpty() && isLinked())
        unlink();
}

void PNamespace::initializeClasses()
{
    // Set first, so that a class added while images are being built gets its offsets from
    // addClass; the loop over offsets has already passed by then.
    m_state = INITIALIZING;
    for (PClassDescriptor* descriptor : m_classes)
        descriptor->computeBaseOffsets();
    // Building an image may register members and so add classes; walking by successor picks them up.
    for (PClassDescriptor* descriptor = m_classes.first(); descriptor; descriptor = m_classes.next(descriptor))
        descriptor->getDefaultBuffer();
    m_state = INITIALIZED;
}

void PNamespace::removeAllClasses()
{
    while (PClassDescriptor* descriptor = m_classes.first()) {
        descriptor->cancelRegistration();
        removeClass(descriptor); // also when the descriptor names another namespace
    }
    m_state = IDLE;
}

void PNamespace::deleteDynamicClasses()
{
    PClassDescriptor* descriptor = m_classes.first();
    while (descriptor) {
        // Fetched before the delete, which destroys the link stored in the descriptor.
        PClassDescriptor* next = m_classes.next(descriptor);
        if (descriptor->isDynamic())
            delete descriptor;
        descriptor = next;
    }
}

} // namespace Quelm
