#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/base/PString.h"

namespace Quelm {

class PAssetReferenceImportDescriptor;

// An asset that a cluster needs from elsewhere: its id and the class it must have. Pointers to an import are
// stored in a cluster as the import's index and read back into a chain of the slots that wait for it.
class PAssetReferenceImport : public PBase {
public:
    using PDescriptor = PAssetReferenceImportDescriptor;
    static void registerMembers(PClassDescriptor& d);

    PAssetReferenceImport();
    PAssetReferenceImport(const PAssetReferenceImport&) = delete;
    // Copies the target class, the id (as an owned copy) and the chain head.
    PAssetReferenceImport& operator=(const PAssetReferenceImport& other);

    // Converters of pointers to imports: a 16-bit index, most significant byte first.
    static PResult referenceToBytes(const void* object, const uint8_t** bytes, uint32_t* byteCount,
                                    PInstanceListTable* instanceLists);
    static PResult referenceFromBytes(void** slot, const uint8_t* bytes, uint32_t byteCount,
                                      PInstanceListTable* instanceLists);

    // Each waiting slot holds the previous chain head.
    void** getPendingChain() const { return m_pendingChain; }

    PClassDescriptor* m_targetAssetType;
    PString m_id;
    void** m_pendingChain = nullptr;
};

class PAssetReferenceImportDescriptor : public PClassDescriptorConcrete<PAssetReferenceImport> {
public:
    using PClassDescriptorConcrete<PAssetReferenceImport>::PClassDescriptorConcrete;
    void registerMembers() override;
};

} // namespace Quelm
