#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/base/PRedBlackTree.h"
#include "engine/core/base/PString.h"
#include "engine/core/reflection/PTypedObject.h"

namespace Quelm {

class PAssetReferenceDescriptor;
class PCluster;
class PInstanceList;

// An asset named by an id: the id, the asset object and its class. Every reference that is constructed or loaded
// enters one process-wide registry keyed by its id (case-insensitive), which refuses a second one with the id.
class PAssetReference : public PRedBlackTreeNode, public PBase {
public:
    using PDescriptor = PAssetReferenceDescriptor;
    static void registerMembers(PClassDescriptor& d);

    // Empty id (not registered), the PBase default object as asset, no cluster.
    PAssetReference();
    PAssetReference(const PAssetReference&) = delete;
    PAssetReference& operator=(const PAssetReference&) = delete;
    // Leaves the registry.
    ~PAssetReference();

    // Engine start-up and shut-down of the registry's lock: 22 when it exists already; 21 when there is none.
    static PResult initializeRegistry();
    static PResult terminateRegistry();
    // 21 for an empty id or no registry lock, 6 for an id that is not well-formed UTF-8, 18 when a reference with
    // an equal id is registered (this one stays out); else 0.
    PResult registerReference();
    void unregisterReference();
    bool isRegistered() const { return isInTree(); }
    // Every reference in a list of PAssetReference or a subclass takes the list's cluster as owner.
    static void adoptCluster(const PInstanceList& list);
    // Hash over the id's code points: 1973, then hash * 33 + (code point & 0x1F); false for malformed UTF-8.
    static bool hashId(const char* id, uint32_t* hash);

    const char* getID() const { return m_id.c_str(); }
    PTypedObject getAsset() const { return PTypedObject(m_asset, m_assetType); }
    PClassDescriptor* getAssetType() const { return m_assetType; }

    uint32_t m_hash = 0;
    const char* m_key = nullptr;
    PString m_id;
    PBase* m_asset;
    PClassDescriptor* m_assetType;
    PCluster* m_cluster = nullptr;
};

// Objects are never created from the default image (its registry links would be the image's own); construction
// in place builds an empty, unregistered reference.
class PAssetReferenceDescriptor : public PClassDescriptorWithoutDefaultConstructor<PAssetReference> {
public:
    using PClassDescriptorWithoutDefaultConstructor<PAssetReference>::PClassDescriptorWithoutDefaultConstructor;
    bool constructInPlace(void* memory) override;
    // Each loaded reference learns its cluster and registers: 21 at the first empty id, 18 at the first duplicate.
    PResult fixupLoadedInstances(PInstanceList* instances) override;
};

} // namespace Quelm
