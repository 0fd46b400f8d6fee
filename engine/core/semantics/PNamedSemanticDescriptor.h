#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PType.h"

namespace Quelm {

// The type descriptor of one named semantic: an open enumeration whose values are objects with a name. Members
// point to a value; clusters store the value's name, and reading it back looks the name up.
class PNamedSemanticDescriptor : public PType {
public:
    PNamedSemanticDescriptor(const char* name, uint32_t valueSize, uint32_t alignment, ReferenceToBytes toBytes,
                             ReferenceFromBytes fromBytes)
        : PType(name, valueSize, alignment, toBytes, fromBytes)
    {
    }

    PNamedSemanticDescriptor* asNamedSemanticDescriptor() override { return this; }
    bool endianSwap(void*, bool) override { return false; }

    // Null for a null value.
    virtual const char* getValueName(const void* value) = 0;
    // The value of that name (case matters), or null.
    virtual void* findValue(const char* name) = 0;
    // Every registered value in list order; 13 (the array unchanged) when the storage cannot be allocated.
    virtual PResult getAllValues(PArray<void*>& values) = 0;
};

} // namespace Quelm
