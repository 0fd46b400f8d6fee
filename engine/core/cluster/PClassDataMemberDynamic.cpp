/*
 * Gives run-time members of a dynamic class a name that lives inside the member object.
 * Constructor, destructor and load fixup all keep m_name pointing into m_nameAsString, except on
 * the default object, whose name is a static marker compared by address. A loaded member is
 * rebuilt from its stored string and then handed to its owning dynamic class, so that class must
 * have been made consistent first.
 */
#include "engine/core/cluster/PClassDataMemberDynamic.h"
#include "engine/core/reflection/PContainerReflection.h"

#include <new>

#include "engine/core/cluster/PClassDescriptorDynamic.h"
#include "engine/core/reflection/PInstanceList.h"

namespace Quelm {

namespace {

constexpr char kDefaultInstanceMarker[] = "PClassDataMemberDynamicDefaultInstance";

} // namespace

const char* PClassDataMemberDynamic::defaultInstanceMarker() { return kDefaultInstanceMarker; }

PClassDataMemberDynamic::PClassDataMemberDynamic(PClassDescriptor* owner, PType* type, const char* name,
                                                 uint32_t offset, uint32_t flags, uint32_t arrayKind)
    : PClassDataMember(owner, type, name, offset, flags & ~uint32_t(PMEMBER_OWNS_NAME), arrayKind)
{
    // Marker names are kept uncopied because isDefaultInstance compares addresses, not text; a
    // copy would no longer be recognised. When the copy fails the member ends up with a null name.
    if (name != kDefaultInstanceMarker) {
        // The owner listed the member under the caller's text; from here on it is the member's own copy.
        m_name = m_nameAsString.set(name) == PRESULT_OK ? m_nameAsString.c_str() : nullptr;
    }
    // Held back from the base constructor and set only now that the name is final.
    m_flags |= flags & PMEMBER_OWNS_NAME;
}

PClassDataMemberDynamic::~PClassDataMemberDynamic()
{
    // The name is the string's; the plain member must not free it.
    m_name = nullptr;
    m_flags &= ~uint32_t(PMEMBER_OWNS_NAME);
}

void PClassDataMemberDynamic::registerMembers(PClassDescriptor& d)
{
    using M = PClassDataMemberDynamic;
    // Type and offset belong to PClassDataMember, which the reflected parent PClassMember does not
    // cover, so they are registered here as inherited fields.
    addInheritedMember<M, &PClassDataMember::m_type>(d, "m_type");
    addInheritedMember<M, &PClassDataMember::m_offset>(d, "m_offset");
    addMember<&M::m_nameAsString>(d, "m_nameAsString");
}

bool PClassDataMemberDynamicDescriptor::constructInPlace(void* memory)
{
    PClassDescriptor* descriptorClass = getTypeDescriptor<PClassDescriptorDynamic>();
    PBase* owner = descriptorClass->getDefaultObject();
    // The constructor needs an owner, so without a default descriptor object nothing is built.
    if (!owner)
        return false;
    ::new (memory) PClassDataMemberDynamic(static_cast<PClassDescriptorDynamic*>(owner),
                                           PClassDescriptorBase::getInstance(), kDefaultInstanceMarker, 0, 0);
    return true;
}

PResult PClassDataMemberDynamicDescriptor::fixupLoadedInstances(PInstanceList* instances)
{
    return forEachInstance(instances, [](PBase* object) {
        auto* member = static_cast<PClassDataMemberDynamic*>(object);
        // Links came from the file: stale.
        member->PSimpleDoubleListElement<PClassMember>::selfLink();
        member->m_annotations.reset();
        member->m_flags &= ~uint32_t(PMEMBER_OWNS_NAME); // lives in the cluster's storage
        // The stored pointer is meaningless after loading; the string holds the text.
        member->m_name = member->m_nameAsString.c_str();
        PClassDescriptor* owner = member->m_classDescriptor;
        if (owner && owner->isDynamic())
            static_cast<PClassDescriptorDynamic*>(owner)->addLoadedMember(member);
    });
}

} // namespace Quelm
