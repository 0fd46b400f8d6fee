#pragma once

#include <cstdint>
#include <span>

#include "engine/core/reflection/PBase.h"
#include "engine/core/reflection/PType.h"

namespace Quelm {

class PScriptContext;

// A type as a caller lists it: the PType's address, bit 0 set when the value is passed by reference or pointer.
using PTaggedType = uintptr_t;

inline PTaggedType tagType(const PType* type, bool byReference)
{
    return reinterpret_cast<PTaggedType>(type) | (byReference ? 1u : 0u);
}

// One argument of a native call, with the type it was made for (typed, so a wrong argument is refused rather
// than read as something else). References and pointers travel as addresses, numbers as themselves, objects
// by value as the address of the object to copy.
struct PCallArgument {
    PTaggedType m_type = 0;
    union {
        int64_t m_integer;
        double m_number;
        const void* m_pointer;
    };
    PCallArgument() : m_integer(0) {}
};

// The result record a native call fills: a 32-bit word, then the value at its natural alignment (references
// as pointers). Callers of script-implemented methods put the argument-type list into the word.
template <typename V>
struct PCallResult {
    uint32_t m_word = 0;
    V m_value{};
};

// Calls one bound method or function, from a script context or with a typed argument array.
class PCaller {
public:
    virtual ~PCaller() = default;
    // Takes the arguments (and, for methods, the object below them) from the script stack, calls, pushes the
    // result. Returns the number of results pushed: 0 for a void result or an abandoned call.
    virtual int32_t callFromScriptContext(PScriptContext& context) = 0;
    // Calls with the arguments given. 1 when a result of the expected type was written into `result`, else 0
    // (also when the call was made).
    virtual int32_t call(PBase* object, PTaggedType expectedType, void* result,
                         std::span<const PCallArgument> arguments) = 0;
    virtual PTaggedType getReturnType() = 0;
    // Null-terminated; a method's list starts with its own class, tagged as a reference.
    virtual const PTaggedType* getArgumentTypes() = 0;
};

} // namespace Quelm
