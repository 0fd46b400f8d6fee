#include "engine/core/cluster/PBinaryFixups.h"

#include <cstring>
#include <new>

#include "engine/core/cluster/PAssetReferenceImport.h"
#include "engine/core/reflection/PClassDataMemberArray.h"
#include "engine/core/reflection/PClassLayoutInterface.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/core/cluster/PLoadedNamespace.h"
#include "engine/core/cluster/PPackedFixups.h"
#include "engine/core/base/PTTYCallback.h"

namespace Quelm::PSerialization::PBinary {

namespace {

constexpr uint32_t kOffsetMask = ~kMemberReferenceIsOffset;

uint32_t pointerSize() { return PClassLayoutInterface::getInstance()->getPointerSize(); }

// A member holding an object of a class by value (not a pointer, not an engine array).
PClassDescriptor* embeddedClassOf(const PLoadedMember& m)
{
    const PClassDataMember* run = m.m_runtime;
    if (!run || !m.m_fileClass || m.isStoredPointer() || run->isPointer() || !run->m_type)
        return nullptr;
    uint32_t kind = run->getArrayKind();
    if (kind != PARRAY_NONE && kind != PARRAY_FIXED)
        return nullptr;
    PClassDescriptor* embedded = run->m_type->asClassDescriptor();
    return embedded && embedded == m.m_fileClass->m_runtime ? embedded : nullptr;
}

const PLoadedList* listHolding(PClusterLoadContext& context, const uint8_t* start)
{
    for (const PLoadedList& entry : context.m_lists)
        if (entry.m_list && entry.m_list->getStorage() == start)
            return &entry;
    return nullptr;
}

// The search behind findMemberAtOffset; `stoppedAt` receives `wanted` when an object of that class starts
// exactly at the offset (the object pointer then names it).
PLoadedMember* locate(PClusterLoadContext& context, PLoadedClass& lc, PBase** object, uint32_t offset,
                      PClassDescriptor* wanted, uint32_t* element, PClassDescriptor** stoppedAt, uint32_t depth)
{
    PClassDescriptor* run = lc.m_runtime;
    if (!run || depth > context.m_namespace->getClassCount() + 2)
        return nullptr;
    const PPackedClassRecord& record = *lc.m_record;
    if (offset >= record.size()) {
        // Past a header object: one of its children.
        if ((run->getFlags() & PCLASS_HEADER) == 0)
            return nullptr;
        uint8_t* start = run->startFromReflected(*object);
        const PLoadedList* entry = listHolding(context, start);
        if (!entry)
            return nullptr;
        PFindNestedClassVisitor visitor(context, *entry, offset);
        run->visitChildClasses(*object, visitor);
        if (!visitor.m_found)
            return nullptr;
        *object = visitor.m_found;
        if (visitor.m_inner == 0 && visitor.m_foundClass->m_runtime == wanted) {
            *stoppedAt = wanted;
            return nullptr;
        }
        return locate(context, *visitor.m_foundClass, object, visitor.m_inner, wanted, element, stoppedAt, depth + 1);
    }
    int64_t part = int64_t(int32_t(record.m_offsetToBaseInAllocatedBlock)) - int32_t(record.m_offsetToBase);
    uint32_t supers = 0;
    for (PLoadedClass* c = &lc; c && supers <= context.m_namespace->getClassCount(); c = c->m_super, ++supers) {
        const int64_t at = int64_t(offset) - part;
        for (uint32_t i = 0; i < c->memberCount(); ++i) {
            PLoadedMember& m = c->m_firstMember[i];
            const PPackedMemberRecord& r = *m.m_record;
            const uint64_t extent = uint64_t(r.m_elementSize) * m.storedElementCount();
            if (at < int64_t(r.m_offset) || at >= int64_t(r.m_offset + extent))
                continue;
            // A member of another run-time class than the object's would be written at the wrong place.
            if (!m.m_runtime || !run->isTypeOf(*m.m_runtime->m_classDescriptor))
                return nullptr;
            const uint32_t into = uint32_t(at - r.m_offset);
            const uint32_t e = r.m_elementSize ? into / r.m_elementSize : 0;
            const uint32_t inner = into - e * r.m_elementSize;
            if (PClassDescriptor* embedded = embeddedClassOf(m)) {
                if (e >= m.m_runtime->getInPlaceCount())
                    return nullptr;
                auto* address = static_cast<uint8_t*>(m.m_runtime->getAddress(*object)) + size_t(e) * embedded->getSize();
                *object = reinterpret_cast<PBase*>(address + embedded->m_offsetToBase);
                if (inner == 0 && embedded == wanted) {
                    *stoppedAt = wanted;
                    return &m;
                }
                return locate(context, *m.m_fileClass, object, inner, wanted, element, stoppedAt, depth + 1);
            }
            if (element)
                *element = e;
            return &m;
        }
        part += int32_t(c->m_record->m_offsetFromParent);
    }
    return nullptr;
}

void reportMissingMember(const char* text, PLoadedClass& lc, uint32_t reference)
{
    ttyPrintf(PTTY_WARNING, text, lc.m_name, int32_t(reference & kOffsetMask), int32_t(lc.m_record->size()));
}

void reportNotInRuntime(const char* text, PLoadedMember& m)
{
    ttyPrintf(PTTY_WARNING, text, m.m_owner->m_name, m.m_name);
}

// The object and the run-time-backed member an array or pointer-array fix-up names: 19 for a missing object; a
// null member, after the record's message, when the record is to be passed over.
PResult findArrayFixupMember(PClusterLoadContext& context, PLoadedList& entry, const PArrayFixup& record,
                             const char* notInRuntimeText, PBase** object, PLoadedMember** member)
{
    *member = nullptr;
    *object = entry.m_list->getObject(record.m_object);
    if (!*object)
        return PRESULT_NOT_FOUND;
    uint32_t element;
    PLoadedMember* m = resolveMemberReference(context, record.m_member, object, &element, *entry.m_loadedClass);
    if (!m) {
        reportMissingMember("Unable to find a data member in class '%s' offset at %d bytes (of %d bytes).\n",
                            *entry.m_loadedClass, record.m_member);
    } else if (!m->m_runtime) {
        reportNotInRuntime(notInRuntimeText, *m);
    } else {
        *member = m;
    }
    return PRESULT_OK;
}

// An embedded value such as a string takes an array through the member at its own start.
PLoadedMember* bufferMemberOf(PClusterLoadContext& context, PLoadedMember* m, PBase** object)
{
    for (uint32_t depth = 0; m && embeddedClassOf(*m) && depth < 8; ++depth) {
        PClassDescriptor* embedded = embeddedClassOf(*m);
        auto* address = static_cast<uint8_t*>(m->m_runtime->getAddress(*object));
        *object = reinterpret_cast<PBase*>(address + embedded->m_offsetToBase);
        m = findMemberAtOffset(context, *m->m_fileClass, object, 0, nullptr);
    }
    return m;
}

// Points an array member at elements it does not own. An array that cannot take an external buffer (a plain
// pointer, a fixed array, a buffer without the callback) gets the address in its first word; any other refusal
// is a corrupt file, as is a member that cannot hold an address at all.
PResult storeExternal(PClassDataMember& member, PBase* object, void* address, uint32_t count, bool clearFirstWord)
{
    PClassDataMemberArray* array = member.asArrayMember();
    const uint32_t kind = member.getArrayKind();
    auto* at = static_cast<uint8_t*>(member.getAddress(object));
    if (array && kind != PARRAY_NONE && kind != PARRAY_FIXED) {
        if (kind == PARRAY_POINTER_BUFFER && clearFirstWord)
            std::memset(at, 0, pointerSize());
        PResult r = count > 0x7FFFFFFFu ? PRESULT_INVALID_ARGUMENT : array->setExternalBuffer(object, address, int32_t(count));
        if (r == PRESULT_OK)
            return PRESULT_OK;
        if (r != PRESULT_UNSUPPORTED && r != PRESULT_NOT_INITIALIZED)
            return PRESULT_CORRUPT_DATA;
    }
    if (!member.isPointer() && kind != PARRAY_POINTER_BUFFER)
        return PRESULT_CORRUPT_DATA;
    std::memcpy(at, &address, sizeof address);
    return PRESULT_OK;
}

uint32_t elementSizeOf(PClassDataMember& member, PType** elementType)
{
    PClassDataMemberArray* array = member.asArrayMember();
    *elementType = array ? array->getElementType() : member.m_type;
    return *elementType ? (*elementType)->getSize() : 0;
}

// Elements in a list's array data, in a file of the other byte order, turned to the machine's order through their
// type (a class's member-wise swap for elements of a class). An array fix-up and a pointer fix-up, or two of
// either, may name the same data: a byte is swapped once, and an element any of whose bytes was swapped already
// is left as it is. Text (one-byte elements) is never swapped.
PResult swapArrayElements(PClusterLoadContext& context, PLoadedList& entry, uint8_t* first, PType* elementType,
                          uint32_t count)
{
    const uint32_t size = elementType ? elementType->getSize() : 0;
    if (!context.m_byteSwapped || size < 2 || count == 0)
        return PRESULT_OK;
    if (context.m_swapMarks.getCount() == 0) {
        uint64_t bits = 0;
        for (uint32_t l = 0; l < context.listCount(); ++l) {
            context.m_lists[l].m_swapMarksAt = bits;
            bits += context.m_contents->m_lists[l].m_arraysSize;
        }
        const uint64_t bytes = (bits + 7) / 8;
        uint8_t* marks = bytes && bytes <= kArrayCountMask ? PArray<uint8_t>::allocateBlock(uint32_t(bytes)) : nullptr;
        if (!marks)
            return PRESULT_OUT_OF_MEMORY;
        std::memset(marks, 0, size_t(bytes));
        context.m_swapMarks.adoptOwned(marks, uint32_t(bytes));
    }
    uint8_t* marks = context.m_swapMarks.data();
    const uint64_t firstBit = entry.m_swapMarksAt + uint64_t(first - entry.m_arrayData);
    for (uint32_t e = 0; e < count; ++e) {
        const uint64_t at = firstBit + uint64_t(e) * size;
        bool swapped = false;
        for (uint64_t b = at; b < at + size && !swapped; ++b)
            swapped = marks[b / 8] & (1u << (b % 8));
        if (swapped)
            continue;
        elementType->endianSwap(first + size_t(e) * size, true);
        for (uint64_t b = at; b < at + size; ++b)
            marks[b / 8] |= uint8_t(1u << (b % 8));
    }
    return PRESULT_OK;
}

// Elements in array data, in the machine's byte order; elements of a class are then finished as listed objects
// are (undescribed bytes and references from the class default), since no fix-up reaches inside them and their
// stored references are no address.
PResult finishArrayElements(PClusterLoadContext& context, PLoadedList& entry, uint8_t* first, PType* elementType,
                            uint32_t count)
{
    if (PResult r = swapArrayElements(context, entry, first, elementType, count))
        return r;
    PClassDescriptor* elementClass = elementType ? elementType->asClassDescriptor() : nullptr;
    if (elementClass && count)
        finishLoadedObjects(*elementClass, first, count, elementClass->getSize(), true, false);
    return PRESULT_OK;
}

// An array whose elements are pointers held in storage of its own: they take slots of the pointer area and
// then one pointer fix-up each (a small array's single pointer lands in place).
bool holdsPointerSlots(PClassDataMember& member)
{
    const uint32_t kind = member.getArrayKind();
    if (kind == PARRAY_POINTER_BUFFER)
        return true;
    PClassDataMemberArray* array = member.asArrayMember();
    return array && (kind == PARRAY_QUELM_ARRAY || kind == PARRAY_QUELM_SHARRAY) && array->hasPointerElements();
}

// A small array: one element lives in place of its storage pointer, as a copy.
bool keepsElementInPlace(const PClassDataMember& member)
{
    const uint32_t kind = member.getArrayKind();
    return kind == PARRAY_QUELM_SHARRAY || (kind == PARRAY_POINTER_BUFFER && (member.m_flags & PMEMBER_ELEMENT_IN_PLACE));
}

PResult deferInPlaceCopy(PClusterLoadContext& context, PClassDataMember& member, PBase* object, void* element)
{
    PArray<PInPlaceCopy>& copies = context.m_inPlaceCopies;
    if (context.m_inPlaceCopyCount == copies.getCount()) {
        const uint32_t grown = copies.getCount() ? 2 * copies.getCount() : 16;
        PInPlaceCopy* block = grown <= kArrayCountMask ? PArray<PInPlaceCopy>::allocateBlock(grown) : nullptr;
        if (!block)
            return PRESULT_OUT_OF_MEMORY;
        for (uint32_t i = 0; i < grown; ++i)
            ::new (static_cast<void*>(&block[i])) PInPlaceCopy(i < context.m_inPlaceCopyCount ? copies[i] : PInPlaceCopy());
        copies.adoptOwned(block, grown);
    }
    copies[context.m_inPlaceCopyCount++] = {&member, object, element};
    return PRESULT_OK;
}

} // namespace

namespace {

// Whether every child run a header object reports lies within [first, end).
struct PChildBoundVisitor : PIChildClassVisitor {
    PChildBoundVisitor(const uint8_t* first, const uint8_t* end) : m_first(first), m_end(end) {}
    using PIChildClassVisitor::visit;
    void visit(PBase* child, PClassDescriptor* childClass, uint32_t count, uint32_t) override
    {
        if (child && childClass)
            check(childClass->startFromReflected(child), count, childClass->getSize(), childClass->getAlignment());
    }
    void visitConverted(void* destination, uint32_t count, PType* type, uint32_t flags, const void* source) override
    {
        if (type && type->asClassDescriptor())
            PIChildClassVisitor::visitConverted(destination, count, type, flags, source);
        else if (destination && type)
            check(static_cast<const uint8_t*>(destination), count, type->getSize(), type->getAlignment());
    }
    // Children must lie inside and, since they are used as objects and values of their type, at its alignment.
    void check(const uint8_t* start, uint32_t count, uint32_t size, uint32_t alignment)
    {
        if (count == 0)
            return;
        if (start < m_first || start > m_end || uint64_t(count) * size > uint64_t(m_end - start) ||
            (alignment > 1 && reinterpret_cast<uintptr_t>(start) % alignment != 0))
            m_inside = false;
    }
    const uint8_t* m_first;
    const uint8_t* m_end;
    bool m_inside = true;
};

} // namespace

PFindNestedClassVisitor::PFindNestedClassVisitor(PClusterLoadContext& context, const PLoadedList& header, uint32_t offset)
    : m_context(context), m_header(header), m_headerStart(header.m_list->getStorage()), m_extent(header.m_objectExtent),
      m_offset(offset)
{
}

void PFindNestedClassVisitor::visit(PBase* child, PClassDescriptor* childClass, uint32_t count, uint32_t flags)
{
    if (m_found || (flags & kHeaderChildSkip) || !child || !childClass || count == 0)
        return;
    PLoadedClass* lc = m_context.m_namespace->findRuntimeClass(childClass);
    if (!lc || lc->m_record->size() == 0)
        return;
    const uint8_t* start = childClass->startFromReflected(child);
    if (start < m_headerStart)
        return;
    const uint64_t at = uint64_t(start - m_headerStart);
    const uint64_t storedSize = lc->m_record->size();
    if (at + uint64_t(count) * childClass->getSize() > m_extent)
        return;
    // The offset counts from where the run lay in the file, which repacking may have left.
    uint64_t storedAt = at;
    for (uint32_t r = 0; r < m_header.m_movedChildCount; ++r)
        if (m_header.m_movedChildren[r].m_offset == at) {
            storedAt = m_header.m_movedChildren[r].m_storedOffset;
            break;
        }
    if (m_offset < storedAt || m_offset >= storedAt + count * storedSize)
        return;
    const uint32_t e = uint32_t((m_offset - storedAt) / storedSize);
    m_inner = uint32_t(m_offset - storedAt - e * storedSize);
    m_found = childClass->reflectedFromStart(const_cast<uint8_t*>(start) + size_t(e) * childClass->getSize());
    m_foundClass = lc;
}

PLoadedMember* findMemberAtOffset(PClusterLoadContext& context, PLoadedClass& loadedClass, PBase** object,
                                  uint32_t offset, PClassDescriptor* wanted, uint32_t* element)
{
    PClassDescriptor* stoppedAt = nullptr;
    PLoadedMember* m = locate(context, loadedClass, object, offset, wanted, element, &stoppedAt, 0);
    return stoppedAt ? nullptr : m;
}

PBase* resolveNestedTarget(PClusterLoadContext& context, PBase* target, uint32_t offset, PLoadedClass& targetClass,
                           PClassDescriptor* wanted)
{
    PClassDescriptor* stoppedAt = nullptr;
    locate(context, targetClass, &target, offset, wanted, nullptr, &stoppedAt, 0);
    return stoppedAt == wanted && wanted ? target : nullptr;
}

PLoadedMember* resolveMemberReference(PClusterLoadContext& context, uint32_t reference, PBase** object,
                                      uint32_t* element, PLoadedClass& loadedClass)
{
    *element = 0;
    PLoadedNamespace& loaded = *context.m_namespace;
    const uint32_t memberCount = loaded.getPacked().memberCount();
    if ((reference & kMemberReferenceIsOffset) || reference >= memberCount)
        return findMemberAtOffset(context, loadedClass, object, reference & kMemberReferenceIsOffset ? reference & kOffsetMask : 0,
                                  nullptr, element);
    PLoadedMember* m = loaded.getMember(reference);
    // The member must belong to the object's class or a stored super of it.
    uint32_t steps = 0;
    PLoadedClass* c = &loadedClass;
    while (c && c != m->m_owner && steps++ <= loaded.getClassCount())
        c = c->m_super;
    if (c != m->m_owner)
        return nullptr;
    if (m->m_runtime && (!loadedClass.m_runtime || !loadedClass.m_runtime->isTypeOf(*m->m_runtime->m_classDescriptor)))
        return nullptr;
    return m;
}

namespace {

void resetStoredReferences(PClassDescriptor& objectClass, uint8_t* objectStart, const uint8_t* defaults, uint32_t depth);

// A small array listed as an object of its own: its count and storage word come from the file. One element lives
// in the storage word and is kept, its references reset like an embedded object's; any other count leaves the
// array empty (a stored address is no storage of ours), and the fix-ups give it its elements.
void clearStoredSmallArray(PClassDataMember& member, PBase* object, uint8_t* storageWord, const uint8_t* defaultWord,
                           uint32_t depth)
{
    PClassDataMemberArray* array = member.asArrayMember();
    if (!array)
        return;
    if (array->getCount(object) == 1) {
        PType* elementType = array->getElementType();
        PClassDescriptor* elementClass = elementType ? elementType->asClassDescriptor() : nullptr;
        if (array->hasPointerElements())
            std::memcpy(storageWord, defaultWord, pointerSize());
        else if (elementClass && elementClass->getDefaultBuffer()) {
            elementClass->ensureMembersRegistered();
            resetStoredReferences(*elementClass, storageWord, elementClass->getDefaultBuffer(), depth + 1);
        }
        return;
    }
    std::memcpy(storageWord, defaultWord, pointerSize());
    array->setExternalBuffer(object, nullptr, 0); // with no storage word left, nothing is freed
}

// Stored bytes of references (pointers, buffers, engine arrays and strings, also inside embedded objects) are no
// usable value: they take the class default, and the fix-ups fill them. Without this a corrupt file could leave
// an address that a destructor frees.
void resetStoredReferences(PClassDescriptor& objectClass, uint8_t* objectStart, const uint8_t* defaults, uint32_t depth)
{
    if (depth > 16)
        return;
    for (PClassDescriptor* k = &objectClass; k && k != PClassDescriptorBase::getInstance(); k = k->getParent()) {
        const int32_t part = objectClass.m_offsetToBase - k->m_offsetToBase;
        for (PClassMember* item = k->getDataMembers().first(); item; item = k->getDataMembers().next(item)) {
            auto* m = static_cast<PClassDataMember*>(item);
            const uint32_t kind = m->getArrayKind();
            const uint32_t at = uint32_t(part) + m->m_offset;
            uint32_t bytes = 0;
            if (kind == PARRAY_QUELM_ARRAY || kind == PARRAY_QUELM_SHARRAY)
                bytes = m->m_type ? m->m_type->getSize() : 0;
            else if (kind == PARRAY_POINTER_BUFFER && (m->m_flags & PMEMBER_ELEMENT_IN_PLACE))
                clearStoredSmallArray(*m, objectClass.reflectedFromStart(objectStart), objectStart + at, defaults + at,
                                      depth);
            else if (kind == PARRAY_POINTER_BUFFER)
                bytes = pointerSize();
            else if (m->isPointer())
                bytes = pointerSize() * m->getInPlaceCount();
            else if (PClassDescriptor* embedded = m->m_type ? m->m_type->asClassDescriptor() : nullptr) {
                embedded->ensureMembersRegistered();
                for (uint32_t e = 0, n = m->getInPlaceCount(); e < n; ++e)
                    resetStoredReferences(*embedded, objectStart + at + e * embedded->getSize(),
                                          defaults + at + e * embedded->getSize(), depth + 1);
            }
            if (bytes)
                std::memcpy(objectStart + at, defaults + at, bytes);
        }
    }
}

// The bytes resetStoredReferences takes from the defaults, as ranges from the object's start (adjacent ones
// merged), worked out once for a list instead of walking the members of each object. Not possible (false) for a
// class with a small array keeping its element in place, whose object decides what is reset, or with more ranges
// than are kept here.
struct PReferenceRanges {
    struct Range {
        uint32_t m_at;
        uint32_t m_bytes;
    };
    static constexpr uint32_t kMost = 32;
    Range m_ranges[kMost];
    uint32_t m_count = 0;

    bool add(uint32_t at, uint32_t bytes)
    {
        if (m_count && m_ranges[m_count - 1].m_at + m_ranges[m_count - 1].m_bytes == at) {
            m_ranges[m_count - 1].m_bytes += bytes;
            return true;
        }
        if (m_count == kMost)
            return false;
        m_ranges[m_count++] = {at, bytes};
        return true;
    }

    bool collect(PClassDescriptor& objectClass, uint32_t objectAt, uint32_t depth)
    {
        if (depth > 16)
            return true;
        for (PClassDescriptor* k = &objectClass; k && k != PClassDescriptorBase::getInstance(); k = k->getParent()) {
            const int32_t part = objectClass.m_offsetToBase - k->m_offsetToBase;
            for (PClassMember* item = k->getDataMembers().first(); item; item = k->getDataMembers().next(item)) {
                auto* m = static_cast<PClassDataMember*>(item);
                const uint32_t kind = m->getArrayKind();
                const uint32_t at = objectAt + uint32_t(part) + m->m_offset;
                uint32_t bytes = 0;
                if (kind == PARRAY_QUELM_ARRAY || kind == PARRAY_QUELM_SHARRAY)
                    bytes = m->m_type ? m->m_type->getSize() : 0;
                else if (kind == PARRAY_POINTER_BUFFER && (m->m_flags & PMEMBER_ELEMENT_IN_PLACE))
                    return false;
                else if (kind == PARRAY_POINTER_BUFFER)
                    bytes = pointerSize();
                else if (m->isPointer())
                    bytes = pointerSize() * m->getInPlaceCount();
                else if (PClassDescriptor* embedded = m->m_type ? m->m_type->asClassDescriptor() : nullptr) {
                    embedded->ensureMembersRegistered();
                    for (uint32_t e = 0, n = m->getInPlaceCount(); e < n; ++e)
                        if (!collect(*embedded, at + e * embedded->getSize(), depth + 1))
                            return false;
                }
                if (bytes && !add(at, bytes))
                    return false;
            }
        }
        return true;
    }
};

} // namespace

void finishLoadedObjects(PClassDescriptor& objectClass, uint8_t* first, uint32_t count, uint32_t stride,
                         bool readAsStored, bool byteSwapped)
{
    const uint8_t* defaults = objectClass.getDefaultBuffer();
    // Without swapping, the undescribed bytes of a packed run are filled a stretch at a time, each stretch's
    // references reset while it is in the cache (each object's bytes are its own, so every object is still filled
    // before its references are reset).
    const bool fillRun = readAsStored && !byteSwapped && count > 0 && stride == objectClass.getSize();
    PReferenceRanges ranges;
    const bool byRanges = defaults && ranges.collect(objectClass, 0, 0);
    constexpr uint32_t kStretch = 512;
    for (uint32_t from = 0; from < count; from += kStretch) {
        const uint32_t to = count - from < kStretch ? count : from + kStretch;
        if (fillRun)
            objectClass.fillUndescribedBytes(objectClass.reflectedFromStart(first + size_t(from) * stride), to - from);
        for (uint32_t i = from; i < to; ++i) {
            uint8_t* start = first + size_t(i) * stride;
            PBase* object = objectClass.reflectedFromStart(start);
            if (byteSwapped)
                objectClass.endianSwapMembers(object, true);
            if (readAsStored && !fillRun)
                objectClass.fillUndescribedBytes(object, 1);
            if (byRanges) {
                for (uint32_t r = 0; r < ranges.m_count; ++r)
                    std::memcpy(start + ranges.m_ranges[r].m_at, defaults + ranges.m_ranges[r].m_at,
                                ranges.m_ranges[r].m_bytes);
            } else if (defaults) {
                resetStoredReferences(objectClass, start, defaults, 0);
            }
        }
    }
}

PResult applyUserFixups(PClusterLoadContext& context, PArray<PResolvedUserFixup>& resolved)
{
    const PClusterFileContents& contents = *context.m_contents;
    const uint32_t count = contents.m_userFixups.getCount();
    if (PResult r = resolved.allocateElements(count))
        return r;
    PClassDescriptor* importClass = isClassRegistered<PAssetReferenceImport>() ? getTypeDescriptor<PAssetReferenceImport>() : nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        const PUserFixupRecord& record = contents.m_userFixups[i];
        PLoadedType* type;
        PLoadedClass* loadedClass;
        context.m_namespace->lookupTypeReference(record.m_type, &type, &loadedClass);
        PType* resolvedType = type ? type->m_type : (loadedClass ? loadedClass->m_runtime : nullptr);
        if (!resolvedType)
            return PRESULT_NOT_FOUND;
        PResolvedUserFixup& out = resolved[i];
        out.m_data = contents.m_userFixupData.data() + record.m_offset;
        out.m_size = record.m_size;
        if (resolvedType == importClass) {
            out.m_deferredType = resolvedType; // resolved at each place that waits for the import
            continue;
        }
        if (resolvedType->m_referenceFromBytes)
            resolvedType->m_referenceFromBytes(&out.m_value, out.m_data, out.m_size, &context.m_table);
        if (out.m_value)
            continue;
        ttyPrintf(PTTY_WARNING, "Resolving fixup for '%s' returned NULL pointer\n",
                  resolvedType->m_name ? resolvedType->m_name : "UNKNOWN");
        if (out.m_size < 32) {
            ttyPrintf(PTTY_WARNING, "\t");
            for (uint32_t b = 0; b < out.m_size; ++b)
                ttyPrintf(PTTY_WARNING, "%02x ", out.m_data[b]);
            ttyPrintf(PTTY_WARNING, "\n\t");
            for (uint32_t b = 0; b < out.m_size; ++b)
                ttyPrintf(PTTY_WARNING, " %c ", out.m_data[b] < 32 ? '?' : char(out.m_data[b]));
            ttyPrintf(PTTY_WARNING, "\n");
        }
    }
    return PRESULT_OK;
}

PResult fixupHeaderClassChildren(PClusterLoadContext& context)
{
    const PClusterFileContents& contents = *context.m_contents;
    PLoadedNamespace& loaded = *context.m_namespace;
    uint32_t countAt = 0, childAt = 0;
    for (PLoadedList& entry : context.m_lists) {
        PLoadedClass& lc = *entry.m_loadedClass;
        if ((lc.m_record->m_flags & PPACKED_CLASS_HEADER) == 0)
            continue;
        const uint32_t k = contents.m_headerChildCounts[countAt++];
        const PHeaderClassChildRecord* records = contents.m_headerChildren.data() + childAt;
        childAt += k;
        PInstanceList* list = entry.m_list;
        if (!list || (list->getClass()->getFlags() & PCLASS_HEADER) == 0)
            continue;
        PClassDescriptor& run = *list->getClass();
        const uint32_t storedSize = lc.m_record->size();
        bool grew = false;
        if (run.getSize() > storedSize) {
            ttyPrintf(PTTY_WARNING, "Header class '%s' is larger at runtime than stored in the file (%d vs %d bytes)\n",
                      run.getName(), int32_t(run.getSize()), int32_t(storedSize));
            grew = true;
        }
        bool childConverts = false;
        for (uint32_t c = 0; c < k; ++c) {
            PLoadedType* type;
            PLoadedClass* childClass;
            loaded.lookupTypeReference(records[c].m_type, &type, &childClass);
            if ((type && !type->m_type) || (!type && !childClass))
                return PRESULT_NOT_FOUND;
            if (childClass && childClass->m_runtime) {
                childConverts = childConverts || childClass->m_conversionFlags != 0;
                if (childClass->m_runtime->getSize() > childClass->m_record->size()) {
                    ttyPrintf(PTTY_WARNING, "Class '%s' is larger at runtime than stored in the file (%d vs %d bytes)\n",
                              childClass->m_name, int32_t(childClass->m_runtime->getSize()),
                              int32_t(childClass->m_record->size()));
                    grew = true;
                }
            }
        }
        if (grew)
            return PRESULT_UNKNOWN_ERROR;
        const bool repack = (lc.m_conversionFlags != 0 || childConverts) && (run.getFlags() & PCLASS_REPACK_CHILDREN);
        PMovedChildRun* moved = nullptr;
        if (repack && k > 0) {
            if (context.m_movedChildren.getCount() == 0) {
                const uint32_t total = contents.m_headerChildren.getCount();
                PMovedChildRun* block = PArray<PMovedChildRun>::allocateBlock(total);
                if (!block)
                    return PRESULT_OUT_OF_MEMORY;
                for (uint32_t c = 0; c < total; ++c)
                    ::new (static_cast<void*>(&block[c])) PMovedChildRun();
                context.m_movedChildren.adoptOwned(block, total);
            }
            moved = context.m_movedChildren.data() + (records - contents.m_headerChildren.data());
            entry.m_movedChildren = moved;
            entry.m_movedChildCount = k;
        }
        uint8_t* base = list->getStorage();
        const uint64_t extent = entry.m_objectExtent;
        uint64_t cursor = run.getSize();
        for (uint32_t c = 0; c < k; ++c) {
            const PHeaderClassChildRecord& record = records[c];
            if (record.m_flags & kHeaderChildSkip)
                continue;
            PLoadedType* type;
            PLoadedClass* childClass;
            loaded.lookupTypeReference(record.m_type, &type, &childClass);
            if (childClass && !childClass->m_runtime) {
                ttyPrintf(PTTY_WARNING, "Skipping fix up of header class child object '%s' since there is no runtime version\n",
                          childClass->m_name);
                continue;
            }
            PClassDescriptor* objectClass = childClass ? childClass->m_runtime : nullptr;
            const uint32_t stored = childClass ? childClass->m_record->size() : type->m_type->getSize();
            const uint32_t runSize = objectClass ? objectClass->getSize() : stored;
            const uint32_t alignment = objectClass ? objectClass->getAlignment() : type->m_type->getAlignment();
            // Children lie behind the header object and inside its storage.
            if (record.m_offset < storedSize || record.m_offset + uint64_t(record.m_count) * stored > extent)
                return PRESULT_CORRUPT_DATA;
            uint8_t* source = base + record.m_offset;
            uint8_t* target = source;
            if (repack) {
                cursor = (cursor + (alignment ? alignment : 1) - 1) / (alignment ? alignment : 1) * (alignment ? alignment : 1);
                if (cursor + uint64_t(record.m_count) * runSize > extent || cursor > record.m_offset)
                    return PRESULT_CORRUPT_DATA;
                target = base + cursor;
                if (record.m_count > 0)
                    moved[c] = {record.m_offset, uint32_t(cursor)};
                cursor += uint64_t(record.m_count) * runSize;
            }
            if (objectClass && childClass->needsConversion()) {
                alignas(16) uint8_t small[256];
                PArray<uint8_t, 16> large;
                uint8_t* scratch = small;
                if (stored > sizeof small) {
                    scratch = PArray<uint8_t, 16>::allocateBlock(stored);
                    if (!scratch)
                        return PRESULT_OUT_OF_MEMORY;
                    large.adoptOwned(scratch, stored);
                }
                // Element by element: a converted child never reaches past its stored place.
                for (uint32_t e = 0; e < record.m_count; ++e) {
                    std::memcpy(scratch, source + size_t(e) * stored, stored);
                    convertObjects(*childClass, 1, scratch, target + size_t(e) * runSize, context.m_byteSwapped);
                }
                finishLoadedObjects(*objectClass, target, record.m_count, runSize, false, context.m_byteSwapped);
                continue;
            }
            if (target != source)
                std::memmove(target, source, size_t(record.m_count) * stored);
            if (objectClass) {
                finishLoadedObjects(*objectClass, target, record.m_count, runSize, true, context.m_byteSwapped);
            } else if (context.m_byteSwapped) {
                for (uint32_t e = 0; e < record.m_count; ++e)
                    type->m_type->endianSwap(target + size_t(e) * stored, true);
            }
        }
        // The header's own counts must keep its children inside what was stored for it: anything reading or
        // destroying them walks by those counts.
        PChildBoundVisitor bound(base + run.getSize(), base + extent);
        run.visitChildClasses(run.reflectedFromStart(base), bound);
        if (!bound.m_inside) {
            ttyPrintf(PTTY_WARNING, "Header class '%s' reports children past its stored object or misaligned\n",
                      run.getName());
            return PRESULT_CORRUPT_DATA;
        }
    }
    return PRESULT_OK;
}

PResult applyPointerArrayFixups(PClusterLoadContext& context)
{
    const PClusterFileContents& contents = *context.m_contents;
    const PArrayFixup* record = contents.m_pointerArrayFixups.data();
    uint8_t* cursor = context.m_sharedSlots;
    uint8_t* end = context.m_sharedSlotsEnd;
    const uint32_t slot = pointerSize();
    for (uint32_t l = 0; l < context.listCount(); ++l) {
        PLoadedList& entry = context.m_lists[l];
        const uint32_t count = contents.m_lists[l].m_pointerArrayFixupCount;
        if (!context.m_unchangedLayout) {
            cursor = entry.m_slots;
            end = entry.m_slotsEnd;
        }
        for (uint32_t i = 0; i < count; ++i, ++record) {
            uint8_t* buffer = cursor;
            if (uint64_t(record->m_count) * slot > uint64_t(end - cursor))
                return PRESULT_CORRUPT_DATA; // more slots than the file set aside
            cursor += size_t(record->m_count) * slot;
            if (!entry.m_list)
                continue;
            PBase* object;
            PLoadedMember* m;
            if (PResult r = findArrayFixupMember(context, entry, *record,
                                                 "Pointer array fixup refers to array '%s::%s' not in current runtime\n",
                                                 &object, &m))
                return r;
            if (!m)
                continue;
            PClassDataMemberArray* array = m->m_runtime->asArrayMember();
            if (!array || !holdsPointerSlots(*m->m_runtime) ||
                (std::memset(m->m_runtime->getAddress(object), 0, slot),
                 array->setExternalBuffer(object, buffer, int32_t(record->m_count)) != PRESULT_OK))
                reportNotInRuntime("Error occurred when setting '%s::%s' to refer to an external buffer\n", *m);
        }
    }
    return PRESULT_OK;
}

PResult applyPointerFixups(PClusterLoadContext& context, const PArray<PResolvedUserFixup>& resolved)
{
    const PClusterFileContents& contents = *context.m_contents;
    const uint32_t slot = pointerSize();
    // Decoded again from the packed table (checked whole when the file was read), one record at a time: a
    // decoded table of a million records would weigh 28 MB.
    auto apply = [&](uint32_t l, const PPointerFixup& fixup) -> PResult {
        const PPointerFixup* record = &fixup;
        PLoadedList& entry = context.m_lists[l];
        if (!entry.m_list)
            return PRESULT_OK;
        PBase* object = entry.m_list->getObject(record->m_object);
        if (!object)
            return PRESULT_NOT_FOUND;
        const PResolvedUserFixup* user = record->m_userFixup != kNoUserFixup ? &resolved[record->m_userFixup] : nullptr;
        PLoadedList* target = user ? nullptr : &context.m_lists[record->m_targetList];
        if (target && !target->m_list)
            return PRESULT_NOT_FOUND;

        // Where the value goes.
        uint32_t element;
        PLoadedMember* m = resolveMemberReference(context, record->m_member, &object, &element, *entry.m_loadedClass);
        uint8_t* rawDestination = nullptr;
        if (!m) {
            PClassDescriptor& run = *entry.m_list->getClass();
            if ((run.getFlags() & PCLASS_HEADER) && (record->m_member & kMemberReferenceIsOffset)) {
                // A raw place inside the header object or its children, which must hold the whole pointer.
                uint64_t at = uint64_t(record->m_member & kOffsetMask) + uint64_t(record->m_element) * slot;
                if (at + slot > entry.m_objectExtent)
                    return PRESULT_CORRUPT_DATA;
                rawDestination = entry.m_list->getStorage() + at;
            } else {
                reportMissingMember("Unable to find a pointer data member in class '%s' offset at %d bytes (of %d bytes).\n",
                                    *entry.m_loadedClass, record->m_member);
                return PRESULT_OK;
            }
        } else if (!m->m_runtime) {
            reportNotInRuntime("Pointer fixup refers to array '%s::%s' not in current runtime\n", *m);
            return PRESULT_OK;
        }
        PClassDataMember* member = m ? m->m_runtime : nullptr;

        // The value: a user fix-up's, an object (or an object embedded in it), or a place in array data.
        void* value = user ? user->m_value : nullptr;
        bool untyped = false;
        if (target) {
            // An engine array's type is its container class; what it points at are its elements.
            PClassDataMemberArray* elements = member ? member->asArrayMember() : nullptr;
            PType* pointeeType = elements ? elements->getElementType() : member ? member->m_type : nullptr;
            PClassDescriptor* pointee = pointeeType ? pointeeType->asClassDescriptor() : nullptr;
            if (member && !pointee) {
                untyped = true;
                if (record->m_targetOffset > contents.m_lists[record->m_targetList].m_arraysSize)
                    return PRESULT_CORRUPT_DATA;
                value = target->m_arrayData + record->m_targetOffset;
            } else {
                if (!pointee)
                    pointee = target->m_list->getClass();
                PBase* targetObject = target->m_list->getObject(record->m_targetObject);
                if (!targetObject)
                    return PRESULT_NOT_FOUND;
                if (elements && !elements->hasPointerElements() && member->getArrayKind() != PARRAY_FIXED) {
                    // An array's elements are consecutive objects of the target list, from the target on;
                    // more than one lie at the pointee's size apart only in a list of exactly that class.
                    if (uint64_t(record->m_targetObject) + record->m_element > target->m_list->getCapacity())
                        return PRESULT_CORRUPT_DATA;
                    if (record->m_element > 1 &&
                        (record->m_targetOffset != 0 || target->m_list->getClass() != pointee))
                        return PRESULT_CORRUPT_DATA;
                }
                if (record->m_targetOffset != 0 || !target->m_list->getClass()->isTypeOf(*pointee))
                    targetObject = resolveNestedTarget(context, targetObject, record->m_targetOffset,
                                                       *target->m_loadedClass, pointee);
                if (!targetObject)
                    return PRESULT_NOT_FOUND;
                value = reinterpret_cast<uint8_t*>(targetObject) - pointee->m_offsetToBase;
            }
        }
        PType* deferred = user ? user->m_deferredType : nullptr;

        // The store.
        uint8_t* destination = rawDestination;
        const uint32_t kind = member ? member->getArrayKind() : PARRAY_NONE;
        PClassDataMemberArray* array = member ? member->asArrayMember() : nullptr;
        if (member && array && kind != PARRAY_NONE && kind != PARRAY_FIXED && !array->hasPointerElements()) {
            if (deferred)
                return PRESULT_OK; // an import is a single object, never an array's elements
            if (untyped) {
                // The elements lie in the target list's array data.
                PType* elementType;
                uint64_t bytes = uint64_t(record->m_element) * elementSizeOf(*member, &elementType);
                if (record->m_targetOffset + bytes > contents.m_lists[record->m_targetList].m_arraysSize)
                    return PRESULT_CORRUPT_DATA;
                if (PResult r = finishArrayElements(context, *target, static_cast<uint8_t*>(value), elementType,
                                                    record->m_element))
                    return r;
            }
            if (record->m_element == 1 && keepsElementInPlace(*member)) {
                // Copied once the element's own fix-ups, in any list and pass, have reached it.
                if (PResult r = deferInPlaceCopy(context, *member, object, value))
                    return r;
                return PRESULT_OK;
            }
            if (PResult r = storeExternal(*member, object, value, record->m_element, true))
                return r;
            return PRESULT_OK;
        }
        if (member && holdsPointerSlots(*member)) {
            auto* elements = array ? static_cast<uint8_t*>(array->getElements(object)) : nullptr;
            if (!elements || record->m_element >= array->getCount(object))
                return PRESULT_OK; // the pointer array did not take its slots; its failure was reported
            destination = elements + size_t(record->m_element) * slot;
        } else if (member) {
            uint64_t index = uint64_t(element) + record->m_element;
            if (!member->isPointer() || index >= member->getInPlaceCount())
                return PRESULT_CORRUPT_DATA;
            destination = static_cast<uint8_t*>(member->getAddress(object)) + index * slot;
        }
        if (deferred)
            deferred->referenceFromBytes(reinterpret_cast<void**>(destination), user->m_data, user->m_size,
                                         &context.m_table);
        else
            std::memcpy(destination, &value, sizeof value);
        return PRESULT_OK;
    };
    const PArray<uint8_t>& bytes = contents.m_pointerFixupBytes;
    return visitPointerFixups(bytes.data(), bytes.getCount(), contents.m_lists.data(), context.listCount(),
                              contents.m_header.m_pointerFixupCount, apply);
}

PResult applyArrayFixups(PClusterLoadContext& context)
{
    const PClusterFileContents& contents = *context.m_contents;
    const PArrayFixup* record = contents.m_arrayFixups.data();
    for (uint32_t l = 0; l < context.listCount(); ++l) {
        PLoadedList& entry = context.m_lists[l];
        const PInstanceListHeader& stored = contents.m_lists[l];
        for (uint32_t i = 0; i < stored.m_arrayFixupCount; ++i, ++record) {
            if (!entry.m_list)
                continue;
            PBase* object;
            PLoadedMember* m;
            if (PResult r = findArrayFixupMember(context, entry, *record,
                                                 "Array fixup refers to array '%s::%s' not in current runtime\n",
                                                 &object, &m))
                return r;
            if (!m)
                continue;
            m = bufferMemberOf(context, m, &object);
            if (!m || !m->m_runtime)
                return PRESULT_CORRUPT_DATA;
            PClassDataMember& member = *m->m_runtime;
            PType* elementType;
            const uint32_t elementSize = elementSizeOf(member, &elementType);
            if (record->m_offset + uint64_t(record->m_count) * elementSize > stored.m_arraysSize)
                return PRESULT_CORRUPT_DATA;
            uint8_t* address = entry.m_arrayData + record->m_offset;
            if (PResult r = finishArrayElements(context, entry, address, elementType, record->m_count))
                return r;
            if (record->m_count == 1 && keepsElementInPlace(member)) {
                if (PResult r = deferInPlaceCopy(context, member, object, address))
                    return r;
                continue;
            }
            if (PResult r = storeExternal(member, object, address, record->m_count, true))
                return r;
        }
    }
    // Last, the single elements small arrays keep in place, copied from objects whose fix-ups are all applied.
    for (uint32_t i = 0; i < context.m_inPlaceCopyCount; ++i) {
        const PInPlaceCopy& copy = context.m_inPlaceCopies[i];
        const bool keep = (copy.m_member->m_flags & PMEMBER_ELEMENT_IN_PLACE) != 0;
        if (PResult r = storeExternal(*copy.m_member, copy.m_object, copy.m_element, 1, !keep))
            return r;
    }
    return PRESULT_OK;
}

} // namespace Quelm::PSerialization::PBinary
