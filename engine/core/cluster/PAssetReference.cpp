/*
 * Keeps a process-wide red-black tree of references, ordered by id hash and then by id with ASCII
 * letter case ignored. initializeRegistry must succeed before a reference can enter;
 * registerReference then hashes the id, searches the tree under the lock and links the object
 * itself as the node. Loaded references enter through fixupLoadedInstances, and the destructor
 * takes a reference out. An entry's key is the id's own buffer, so the id must stay unchanged
 * while the reference is registered.
 */
#include "engine/core/cluster/PAssetReference.h"
#include "engine/core/reflection/PContainerReflection.h"

#include <new>

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/threads/PMutex.h"
#include "engine/core/base/PUtf8.h"
#include "engine/core/reflection/PInstanceList.h"

namespace Quelm {

namespace {

struct Registry {
    PRedBlackTree m_tree;
    PMutex m_lock;
    bool m_lockReady = false;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

// Letter case is ignored for the ASCII letters; other bytes compare as unsigned values.
int compareIdsIgnoringCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a);
        unsigned char y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z')
            x = uint8_t(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = uint8_t(y - 'A' + 'a');
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}

int compareEntries(uint32_t hash, const char* key, const PAssetReference* entry)
{
    // The hash decides first, so the tree's order is not alphabetical; ids are compared only when
    // their hashes are equal.
    if (hash != entry->m_hash)
        return hash < entry->m_hash ? -1 : 1;
    return compareIdsIgnoringCase(key, entry->m_key);
}

// The registry's lock is taken in its plain mode: nothing re-enters it while the tree operation runs.
class RegistryLock {
public:
    explicit RegistryLock(PMutex& lock) : m_lock(lock) { m_lock.lockNonRecursive(); }
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;
    ~RegistryLock() { m_lock.unlockNonRecursive(); }

private:
    PMutex& m_lock;
};

} // namespace

PAssetReference::PAssetReference()
    : m_asset(PClassDescriptorBase::getInstance()->getDefaultObject()), m_assetType(PClassDescriptorBase::getInstance())
{
    registerReference(); // 21: an empty id stays out of the registry
}

// The body runs before m_id is destroyed, so m_key still points at live text while the node is
// erased.
PAssetReference::~PAssetReference() { unregisterReference(); }

void PAssetReference::registerMembers(PClassDescriptor& d)
{
    addMethod<&PAssetReference::getID>(d, "getID");
    addMethod<&PAssetReference::getAsset>(d, "getAsset");
    addMethod<&PAssetReference::getAssetType>(d, "getAssetType");
    addMember<&PAssetReference::m_id>(d, "m_id", PMEMBER_TOOL_10);
    PClassDataMember* asset = addMember<&PAssetReference::m_asset>(d, "m_asset", PMEMBER_TOOL_10);
    // The asset's class is held per object, so m_asset is tied to getAssetType; the static keeps
    // this object alive after the method returns.
    static PClassDataMemberDynamicType<PAssetReference> assetType(asset, &PAssetReference::getAssetType);
    addMember<&PAssetReference::m_assetType>(d, "m_assetType", PMEMBER_TOOL_10);
}

PResult PAssetReference::initializeRegistry()
{
    Registry& r = registry();
    if (r.m_lockReady)
        return PRESULT_ALREADY_SET;
    PResult result = r.m_lock.initialize();
    // A failed initialize leaves the flag clear, so the start can be tried again.
    r.m_lockReady = result == PRESULT_OK;
    return result;
}

PResult PAssetReference::terminateRegistry()
{
    Registry& r = registry();
    if (!r.m_lockReady)
        return PRESULT_NOT_INITIALIZED;
    r.m_lock.terminate();
    r.m_lockReady = false;
    return PRESULT_OK;
}

bool PAssetReference::hashId(const char* id, uint32_t* hash)
{
    // Keeping the low five bits gives 'A' (0x41) and 'a' (0x61) the same value 1, so both ids hash
    // to 1973 * 33 + 1 = 65110, as the case-blind comparison requires. The value wraps at 32 bits.
    uint32_t value = 1973;
    for (const char* cursor = id; *cursor;) {
        int32_t codePoint = utf8DecodeCodePoint(cursor);
        if (codePoint == kUtf8Malformed)
            return false;
        value = value * 33u + (uint32_t(codePoint) & 0x1Fu);
    }
    *hash = value;
    return true;
}

PResult PAssetReference::registerReference()
{
    const char* id = m_id.c_str();
    if (!id || !*id)
        return PRESULT_NOT_INITIALIZED;
    Registry& r = registry();
    if (!r.m_lockReady)
        return PRESULT_NOT_INITIALIZED;
    if (isInTree())
        return PRESULT_ALREADY_EXISTS;
    uint32_t hash = 0;
    // A malformed id is refused rather than decoded past its end.
    if (!hashId(id, &hash))
        return PRESULT_CORRUPT_DATA;
    RegistryLock lock(r.m_lock);
    PRedBlackTree& tree = r.m_tree;
    // In an empty tree the loop does not run and the node is linked to the left of the header.
    PRedBlackTreeNode* parent = tree.header();
    PRedBlackTreeNode* at = tree.root();
    bool left = true;
    while (at != tree.nil()) {
        int order = compareEntries(hash, id, static_cast<PAssetReference*>(at));
        if (order == 0)
            return PRESULT_ALREADY_EXISTS;
        parent = at;
        left = order < 0;
        at = left ? at->m_left : at->m_right;
    }
    // Later searches read both fields, so they are set before the node is linked; a refused
    // duplicate leaves them untouched.
    m_hash = hash;
    m_key = id;
    tree.linkLeaf(this, parent, left);
    tree.insertRebalance(this);
    return PRESULT_OK;
}

void PAssetReference::unregisterReference()
{
    if (!isInTree())
        return;
    Registry& r = registry();
    RegistryLock lock(r.m_lock);
    r.m_tree.erase(this);
}

void PAssetReference::adoptCluster(const PInstanceList& list)
{
    if (!isClassRegistered<PAssetReference>() || !list.getClass() ||
        !list.getClass()->isTypeOf(*getTypeDescriptor<PAssetReference>()))
        return;
    forEachInstance(&list,
                    [&list](PBase* object) { static_cast<PAssetReference*>(object)->m_cluster = list.getCluster(); });
}

bool PAssetReferenceDescriptor::constructInPlace(void* memory)
{
    // The constructor takes this default object as its asset, so nothing is built before it
    // exists.
    if (!PClassDescriptorBase::getInstance()->getDefaultObject())
        return false;
    ::new (memory) PAssetReference();
    return true;
}

PResult PAssetReferenceDescriptor::fixupLoadedInstances(PInstanceList* instances)
{
    return forEachInstance(instances, [instances](PBase* object) -> PResult {
        auto* reference = static_cast<PAssetReference*>(object);
        // Set before the id is checked, so a reference refused below still has its cluster.
        reference->m_cluster = instances->getCluster();
        const char* id = reference->m_id.c_str();
        if (!id || !*id)
            return PRESULT_NOT_INITIALIZED;
        // The entry's words came from the file or the default image, never from a tree.
        reference->selfLink();
        // Leftover links could make isInTree true, and this call would then answer
        // PRESULT_ALREADY_EXISTS without inserting.
        return reference->registerReference();
    });
}

} // namespace Quelm
