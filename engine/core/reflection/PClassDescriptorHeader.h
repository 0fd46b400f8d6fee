#pragma once

#include <new>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/reflection/PDeleteChildrenVisitor.h"

namespace Quelm {

// The descriptor of a header class: an object followed, in the same block, by child arrays whose places the
// header itself gives. T provides static visitChildClasses(T&, PIChildClassVisitor&) reporting those arrays.
template <typename T>
class PClassDescriptorHeader : public PClassDescriptorForType<T> {
public:
    PClassDescriptorHeader(const char* name, uint32_t size, uint32_t alignment, PClassDescriptor* parent,
                           int32_t offsetFromParent)
        : PClassDescriptorForType<T>(name, size, alignment, parent, offsetFromParent, PCLASS_HEADER)
    {
    }
    // The header alone: a fresh header reports no children.
    bool constructInPlace(void* memory) override
    {
        ::new (memory) T();
        return true;
    }
    bool destructInPlace(PBase* object) override
    {
        PInternal::PDeleteChildrenVisitor children;
        visitChildClasses(object, children);
        objectFromReflected<T>(object)->~T();
        return true;
    }
    void registerMembers() override
    {
        PType::registerType(this); // a repeated registration is refused silently
        // Its children travel as whole runs, so loading may move them together when their layout changes.
        this->m_flags |= PCLASS_REPACK_CHILDREN;
        PClassTraits<T>::registerMembers(*this);
        this->completeRegistration();
    }
    void visitChildClasses(PBase* object, PIChildClassVisitor& visitor) override
    {
        if (object)
            T::visitChildClasses(*objectFromReflected<T>(object), visitor);
    }
};

} // namespace Quelm
