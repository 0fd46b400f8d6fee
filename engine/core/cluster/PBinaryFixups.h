#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/cluster/PClusterLoadContext.h"
#include "engine/core/base/PResult.h"

namespace Quelm::PSerialization::PBinary {

struct PLoadedMember;

// A user fix-up after resolution: the value it gives, or (deferred) the class that resolves it at each place.
struct PResolvedUserFixup {
    void* m_value = nullptr;
    const uint8_t* m_data = nullptr;
    uint32_t m_size = 0;
    PType* m_deferredType = nullptr;
};

// The passes that turn stored indices and offsets into pointers, in the order the loader runs them. Records
// whose member cannot be found, or has no run-time member, are skipped with a message. 19 for a missing object,
// target or type; 9 for a header class or child that grew; 6 for anything that would reach outside the
// objects, slots or array data it names.
PResult applyUserFixups(PClusterLoadContext& context, PArray<PResolvedUserFixup>& resolved);
PResult fixupHeaderClassChildren(PClusterLoadContext& context);
PResult applyPointerArrayFixups(PClusterLoadContext& context);
PResult applyPointerFixups(PClusterLoadContext& context, const PArray<PResolvedUserFixup>& resolved);
PResult applyArrayFixups(PClusterLoadContext& context);

// The member a reference names in an object of the loaded class: a member number directly (it must belong to
// the class or a stored super), an offset through findMemberAtOffset. `object` moves to the (embedded or child)
// object that holds the member; `element` is the element the offset falls in.
PLoadedMember* resolveMemberReference(PClusterLoadContext& context, uint32_t reference, PBase** object,
                                      uint32_t* element, PLoadedClass& loadedClass);
// The member whose stored extent covers `offset` (file layout, from the object's start), searched in the class,
// its stored supers, embedded objects and, past the stored size of a header class, its children. `object` moves
// to the object holding the member. Null when nothing covers the offset, when the covering member has no
// run-time member, or when the search stops at an object of `wanted` starting exactly at the offset.
PLoadedMember* findMemberAtOffset(PClusterLoadContext& context, PLoadedClass& loadedClass, PBase** object,
                                  uint32_t offset, PClassDescriptor* wanted, uint32_t* element = nullptr);
// The embedded object or header child of class `wanted` that starts at `offset` in the target object; null when
// there is none.
PBase* resolveNestedTarget(PClusterLoadContext& context, PBase* target, uint32_t offset, PLoadedClass& targetClass,
                           PClassDescriptor* wanted);

// Loaded objects in their final place: in a file of the other byte order their members are swapped; objects
// read as stored take the undescribed bytes from the class default; every object's references (pointers,
// buffers, engine arrays, strings) take the class default, since stored bytes there are no usable value.
void finishLoadedObjects(PClassDescriptor& objectClass, uint8_t* first, uint32_t count, uint32_t stride,
                         bool readAsStored, bool byteSwapped);

// Finds the child (of a header object) whose stored extent covers an offset.
class PFindNestedClassVisitor : public PIChildClassVisitor {
public:
    PFindNestedClassVisitor(PClusterLoadContext& context, const PLoadedList& header, uint32_t offset);
    using PIChildClassVisitor::visit;
    void visit(PBase* child, PClassDescriptor* childClass, uint32_t count, uint32_t flags) override;

    PClusterLoadContext& m_context;
    const PLoadedList& m_header;
    const uint8_t* m_headerStart;
    uint32_t m_extent; // children outside the header's storage are not considered
    uint32_t m_offset;
    // The element found, its loaded class and the offset left inside it.
    PBase* m_found = nullptr;
    PLoadedClass* m_foundClass = nullptr;
    uint32_t m_inner = 0;
};

} // namespace Quelm::PSerialization::PBinary
