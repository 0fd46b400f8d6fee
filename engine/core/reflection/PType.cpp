/*
 * Keeps named types in one intrusive red-black tree and supplies the default behaviour of a type.
 * Registration and look-up descend with the same comparison, so they agree on the order; each node
 * caches its hash, and names are compared just when hashes are equal. A type takes itself out of
 * the tree when destroyed. The two name converters store a type pointer as its name and find it
 * again through the registry, so the type must be registered by the time it is read.
 */
#include "engine/core/reflection/PType.h"

#include <cstring>

#include "engine/core/base/PTTYCallback.h"

namespace Quelm {

namespace {

// Registry order: hash as an unsigned number, then the name's bytes as unsigned characters.
int compareKey(uint32_t hash, const char* name, const PType* type)
{
    if (hash != type->m_hash)
        return hash < type->m_hash ? -1 : 1;
    return std::strcmp(name, type->m_name); // strcmp compares as unsigned char
}

} // namespace

PType::PType(const char* name, uint32_t size, uint32_t alignment, ReferenceToBytes toBytes,
             ReferenceFromBytes fromBytes)
    : m_name(name), m_size(size), m_alignment(alignment), m_referenceToBytes(toBytes), m_referenceFromBytes(fromBytes)
{
}

// The derived part is already gone here; unregistering needs just the tree node in the base.
PType::~PType() { unregisterType(this); }

bool PType::endianSwap(void*, bool) { return false; }
// Null means the type is not of that kind, so a caller holding a plain PType can ask without
// knowing the derived class.
PClassDescriptor* PType::asClassDescriptor() { return nullptr; }
PNamedSemanticDescriptor* PType::asNamedSemanticDescriptor() { return nullptr; }

// Like the three defaults below, this just prints a message: the stack is neither popped nor
// pushed and the output is not written. A type that scripts exchange has to override them.
void PType::getValueFromScriptContext(PScriptContext&, void*)
{
    ttyPrintf(PTTY_INFO, "Type::getValueFromScriptContext: Not implemented for '%s' type\n", nameForMessages());
}

void PType::putValueToScriptContext(PScriptContext&, const void*)
{
    ttyPrintf(PTTY_INFO, "Type::putValueToScriptContext: Not implemented for '%s' type\n", nameForMessages());
}

void PType::getPointerFromScriptContext(PScriptContext&, void**)
{
    ttyPrintf(PTTY_INFO, "Type::getPointerFromScriptContext: Not implemented for '%s' type\n", nameForMessages());
}

void PType::putPointerToScriptContext(PScriptContext&, void* const*)
{
    ttyPrintf(PTTY_INFO, "Type::putPointerToScriptContext: Not implemented for '%s' type\n", nameForMessages());
}

PRedBlackTree& PType::getTypeRegistry()
{
    // Built on first use, so the tree exists even for a registration made from another file's
    // static constructor.
    static PRedBlackTree registry;
    return registry;
}

uint32_t PType::hashName(const char* name)
{
    // The mask keeps the low five bits of each byte, so letter case is lost: "A" and "a" both give
    // 1973 * 33 + 1 = 65110. Such collisions are expected, and the name comparison separates them.
    uint32_t hash = 1973;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p)
        hash = hash * 33u + (*p & 0x1Fu);
    return hash;
}

bool PType::registerType(PType* type)
{
    // A node has a single set of links, so a type already in the tree must not be linked again.
    if (!type || !type->m_name || type->isInTree())
        return false;
    uint32_t hash = hashName(type->m_name);
    PRedBlackTree& tree = getTypeRegistry();
    // Starting with the header as parent covers the empty tree: the loop is skipped and the type
    // is linked directly below it.
    PRedBlackTreeNode* parent = tree.header();
    PRedBlackTreeNode* at = tree.root();
    bool left = true;
    while (at != tree.nil()) {
        int order = compareKey(hash, type->m_name, static_cast<PType*>(at));
        if (order == 0)
            return false;
        parent = at;
        left = order < 0;
        at = left ? at->m_left : at->m_right;
    }
    // Hash and name form the sort key, so neither may change while the type is in the tree.
    type->m_hash = hash;
    // The leaf is placed where the descent ended; rebalancing works on the linked node and so has
    // to follow.
    tree.linkLeaf(type, parent, left);
    tree.insertRebalance(type);
    return true;
}

PType* PType::findType(const char* name)
{
    if (!name)
        return nullptr;
    uint32_t hash = hashName(name);
    PRedBlackTree& tree = getTypeRegistry();
    PRedBlackTreeNode* at = tree.root();
    while (at != tree.nil()) {
        int order = compareKey(hash, name, static_cast<PType*>(at));
        if (order == 0)
            return static_cast<PType*>(at);
        at = order < 0 ? at->m_left : at->m_right;
    }
    return nullptr;
}

void PType::unregisterType(PType* type)
{
    if (type && type->isInTree())
        getTypeRegistry().erase(type);
}

PResult PType::referenceFromBytes(void** slot, const uint8_t* bytes, uint32_t byteCount,
                                  PInstanceListTable* instanceLists) const
{
    if (!m_referenceFromBytes)
        return PRESULT_NOT_INITIALIZED;
    return m_referenceFromBytes(slot, bytes, byteCount, instanceLists);
}

PResult PType::referenceToBytes(const void* object, const uint8_t** bytes, uint32_t* byteCount,
                                PInstanceListTable* instanceLists) const
{
    if (!m_referenceToBytes)
        return PRESULT_NOT_INITIALIZED;
    return m_referenceToBytes(object, bytes, byteCount, instanceLists);
}

PResult writeTypeName(const void* object, const uint8_t** bytes, uint32_t* byteCount, PInstanceListTable*)
{
    // The output points at the type's own name, not at a copy, so it lasts as long as that name.
    // "PType" gives 6 bytes; a null object gives null and 0 bytes, still with PRESULT_OK.
    const char* name = object ? static_cast<const PType*>(object)->m_name : nullptr;
    *bytes = reinterpret_cast<const uint8_t*>(name);
    *byteCount = name ? uint32_t(std::strlen(name) + 1) : 0;
    return PRESULT_OK;
}

PResult readTypeName(void** slot, const uint8_t* bytes, uint32_t byteCount, PInstanceListTable*)
{
    // The stored name must end inside the bytes given; an unterminated name finds nothing.
    const char* name = reinterpret_cast<const char*>(bytes);
    // For "PType", a count of 6 includes the terminator and the look-up runs; a count of 5 does
    // not, and the slot becomes null.
    PType* type = (name && byteCount && std::memchr(name, 0, byteCount)) ? PType::findType(name) : nullptr;
    *slot = type;
    return type ? PRESULT_OK : PRESULT_NOT_FOUND;
}

PType* PTypeDescriptorOf<PType>::get()
{
    // The converters make a pointer to a type travel as its name. Constructing this descriptor
    // does not register it.
    static PType type("PType", sizeof(PType), alignof(PType), writeTypeName, readTypeName);
    return &type;
}

} // namespace Quelm
