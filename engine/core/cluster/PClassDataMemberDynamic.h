#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDataMember.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/base/PString.h"

namespace Quelm {

class PClassDataMemberDynamicDescriptor;

// A plain or pointer member that Derived inherits from a base class that is not its reflected parent, registered
// at its offset within Derived (a pointer to a base's member is no valid template argument for Derived).
template <typename Derived, auto Member>
PClassDataMember* addInheritedMember(PClassDescriptor& owner, const char* name, uint32_t flags = 0)
{
    using M = typename PMemberPointerTraits<decltype(Member)>::Value;
    const uint32_t offset = memberOffset(static_cast<M Derived::*>(Member));
    if constexpr (std::is_pointer_v<M>) {
        static PClassDataMember record(&owner, getTypeDescriptor<std::remove_cv_t<std::remove_pointer_t<M>>>(), name,
                                       offset, flags | PMEMBER_POINTER);
        return &record;
    } else {
        static PClassDataMember record(&owner, getTypeDescriptor<M>(), name, offset, flags);
        return &record;
    }
}

// A data member of a dynamic class; it owns a copy of its name.
class PClassDataMemberDynamic : public PClassDataMember {
public:
    using PDescriptor = PClassDataMemberDynamicDescriptor;
    // The owner and flags travel with a loaded member through its PClassMember part.
    using PReflectedParent = PClassMember;
    static void registerMembers(PClassDescriptor& d);

    // Flag bit 0 marks a member allocated at run time, which its class deletes.
    PClassDataMemberDynamic(PClassDescriptor* owner, PType* type, const char* name, uint32_t offset, uint32_t flags,
                            uint32_t arrayKind = PARRAY_NONE);
    ~PClassDataMemberDynamic() override;

    // The name of the member that exists only as the class's default object; recognised by address.
    static const char* defaultInstanceMarker();
    bool isDefaultInstance() const { return m_name == defaultInstanceMarker(); }

    PString m_nameAsString;
};

class PClassDataMemberDynamicDescriptor : public PClassDescriptorWithoutDefaultConstructor<PClassDataMemberDynamic> {
public:
    using PClassDescriptorWithoutDefaultConstructor<PClassDataMemberDynamic>::PClassDescriptorWithoutDefaultConstructor;
    // The default object: a member of the PClassDescriptorDynamic default object, named by the marker.
    bool constructInPlace(void* memory) override;
    // Loaded members take their names from their strings and join their dynamic classes; always 0.
    PResult fixupLoadedInstances(PInstanceList* instances) override;
};

} // namespace Quelm
