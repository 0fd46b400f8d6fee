#pragma once

#include <cstdint>

#include "engine/core/reflection/PBase.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PRedBlackTree.h"
#include "engine/core/base/PResult.h"

namespace Quelm {

class PClassDescriptor;
class PNamedSemanticDescriptor;
class PScriptContext;
// The table of a cluster's instance lists that reference converters receive; defined by the cluster code.
struct PInstanceListTable;

// A type known by name: a class descriptor, a basic type or a named semantic. Every type sits by name in one
// process-wide registry (an intrusive tree ordered by hash, then by the name's bytes).
class PType : public PRedBlackTreeNode, public PBase, public PMemoryBase {
public:
    // Writes a pointer to a value of this type as an external reference (cluster writing).
    using ReferenceToBytes = PResult (*)(const void* object, const uint8_t** bytes, uint32_t* byteCount,
                                         PInstanceListTable* instanceLists);
    // Turns an external reference back into a pointer (cluster loading).
    using ReferenceFromBytes = PResult (*)(void** slot, const uint8_t* bytes, uint32_t byteCount,
                                           PInstanceListTable* instanceLists);

    PType(const char* name, uint32_t size, uint32_t alignment, ReferenceToBytes toBytes = nullptr,
          ReferenceFromBytes fromBytes = nullptr);
    PType(const PType&) = delete;
    PType& operator=(const PType&) = delete;
    // Leaves the registry.
    virtual ~PType();

    // Byte-swaps one value in place.
    virtual bool endianSwap(void* object, bool toNative);
    virtual PClassDescriptor* asClassDescriptor();
    virtual PNamedSemanticDescriptor* asNamedSemanticDescriptor();
    virtual void getValueFromScriptContext(PScriptContext& context, void* value);
    virtual void putValueToScriptContext(PScriptContext& context, const void* value);
    virtual void getPointerFromScriptContext(PScriptContext& context, void** pointer);
    virtual void putPointerToScriptContext(PScriptContext& context, void* const* pointer);

    // False for a type without name or with a name already registered; otherwise hashes and inserts it.
    static bool registerType(PType* type);
    static PType* findType(const char* name);
    // Leaves the registry (nothing for a type that is not registered).
    static void unregisterType(PType* type);
    static PRedBlackTree& getTypeRegistry();
    // Start 1973, then hash * 33 + (byte & 0x1F) per byte, wrapping in 32 bits.
    static uint32_t hashName(const char* name);

    const char* getName() const { return m_name; }
    uint32_t getSize() const { return m_size; }
    uint32_t getAlignment() const { return m_alignment; }
    bool isRegistered() const { return isInTree(); }

    // The converter's result, or 21 when the type has none.
    PResult referenceFromBytes(void** slot, const uint8_t* bytes, uint32_t byteCount,
                               PInstanceListTable* instanceLists) const;
    PResult referenceToBytes(const void* object, const uint8_t** bytes, uint32_t* byteCount,
                             PInstanceListTable* instanceLists) const;

    uint32_t m_hash = 0;
    const char* m_name;
    uint32_t m_size;
    uint32_t m_alignment;
    ReferenceToBytes m_referenceToBytes;
    ReferenceFromBytes m_referenceFromBytes;

protected:
    const char* nameForMessages() const { return m_name ? m_name : "Unnamed"; }
};

// The descriptor of a type: basic types (PBasicTypes.h), reflected classes (PClassDescriptorTemplates.h) and named
// semantics each specialise PTypeDescriptorOf<T> with a static get().
template <typename T, typename Enable = void>
struct PTypeDescriptorOf;

template <typename T>
auto* getTypeDescriptor()
{
    return PTypeDescriptorOf<T>::get();
}

// Type names written into clusters: the name and its length including the terminator, read back by name.
PResult writeTypeName(const void* object, const uint8_t** bytes, uint32_t* byteCount, PInstanceListTable*);
PResult readTypeName(void** slot, const uint8_t* bytes, uint32_t byteCount, PInstanceListTable*);

template <>
struct PTypeDescriptorOf<PType> {
    static PType* get();
};

} // namespace Quelm
