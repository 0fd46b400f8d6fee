/*
 * Turns pointers to import objects into two-byte indexes and back. Both directions first find the
 * list of imports in the table; writing derives the index from the object's position in that
 * list's storage. Reading stores no asset in the slot but threads it into the chain of waiting
 * slots kept by the import.
 */
#include "engine/core/cluster/PAssetReferenceImport.h"
#include "engine/core/reflection/PContainerReflection.h"

#include "engine/core/reflection/PInstanceList.h"
#include "engine/core/cluster/PInstanceListTable.h"

namespace Quelm {

namespace {

PInstanceList* findImportList(const PInstanceListTable* table)
{
    if (!table || !table->m_lists)
        return nullptr;
    PClassDescriptor* importClass = getTypeDescriptor<PAssetReferenceImport>();
    // The class must match exactly, so a list of a subclass is passed over, as are null entries.
    for (uint32_t i = 0; i < table->m_count; ++i)
        if (PInstanceList* list = table->m_lists[i]; list && list->getClass() == importClass)
            return list;
    return nullptr;
}

constexpr uint32_t kBytesAllocated = 0x80000000u; // the writer allocated the bytes; the caller frees them

} // namespace

PAssetReferenceImport::PAssetReferenceImport() : m_targetAssetType(PClassDescriptorBase::getInstance()) {}

PAssetReferenceImport& PAssetReferenceImport::operator=(const PAssetReferenceImport& other)
{
    if (this != &other) {
        m_targetAssetType = other.m_targetAssetType;
        m_id.set(other.m_id.c_str());
        m_pendingChain = other.m_pendingChain;
    }
    return *this;
}

void PAssetReferenceImport::registerMembers(PClassDescriptor& d)
{
    addMember<&PAssetReferenceImport::m_targetAssetType>(d, "m_targetAssetType", PMEMBER_TOOL_10);
    addMember<&PAssetReferenceImport::m_id>(d, "m_id", PMEMBER_TOOL_10);
}

void PAssetReferenceImportDescriptor::registerMembers()
{
    m_referenceToBytes = &PAssetReferenceImport::referenceToBytes;
    m_referenceFromBytes = &PAssetReferenceImport::referenceFromBytes;
    PClassDescriptorConcrete<PAssetReferenceImport>::registerMembers();
}

PResult PAssetReferenceImport::referenceToBytes(const void* object, const uint8_t** bytes, uint32_t* byteCount,
                                                PInstanceListTable* instanceLists)
{
    PInstanceList* list = findImportList(instanceLists);
    if (!list)
        return PRESULT_INSUFFICIENT_INFORMATION;
    const auto* import = static_cast<const PAssetReferenceImport*>(object);
    // Positions in the storage count from object starts, and the reflected pointer may lie further
    // in, so it is converted before any arithmetic.
    const uint8_t* start = list->getClass()->startFromReflected(const_cast<PAssetReferenceImport*>(import));
    uint32_t size = list->getClassSize();
    // Only an import of this list, at an object's start, has an index; the index must fit 16 bits.
    if (!list->containsSlot(start) || size == 0 || (start - list->getStorage()) % size != 0)
        return PRESULT_INVALID_ARGUMENT;
    // With a class size of 48, an object 96 bytes into the storage has index 2 and is written as
    // 00 02.
    uint64_t index = uint64_t(start - list->getStorage()) / size;
    if (index > 0xFFFF)
        return PRESULT_OUT_OF_RANGE;
    auto* out = static_cast<uint8_t*>(PMemoryBase::allocate(2, 2));
    if (!out)
        return PRESULT_OUT_OF_MEMORY;
    out[0] = uint8_t(index >> 8);
    out[1] = uint8_t(index);
    *bytes = out;
    *byteCount = 2 | kBytesAllocated;
    return PRESULT_OK;
}

PResult PAssetReferenceImport::referenceFromBytes(void** slot, const uint8_t* bytes, uint32_t byteCount,
                                                  PInstanceListTable* instanceLists)
{
    // The ownership bit is masked off, so a count of 0x80000002 is read as 2; bytes past the
    // second are ignored.
    if (!slot || !bytes || (byteCount & ~kBytesAllocated) < 2)
        return PRESULT_INSUFFICIENT_DATA;
    uint32_t index = uint32_t(bytes[0]) << 8 | bytes[1];
    PInstanceList* list = findImportList(instanceLists);
    if (!list)
        return PRESULT_INSUFFICIENT_INFORMATION;
    PBase* object = list->getObject(index);
    if (!object)
        return PRESULT_OUT_OF_RANGE;
    // The slot's own memory serves as the link: after slot A and then slot B, the head is B, B
    // holds A, and A holds the earlier head. Slots must stay in place and unchanged until the
    // chain has been walked.
    auto* import = static_cast<PAssetReferenceImport*>(object);
    *slot = import->m_pendingChain;
    import->m_pendingChain = slot;
    return PRESULT_OK;
}

} // namespace Quelm
