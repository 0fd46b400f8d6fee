#pragma once

#include <cstdint>

#include "engine/core/reflection/PType.h"

namespace Quelm {

// The 128-bit basic value ("PUInt128"), swapped as one 16-byte value.
struct alignas(16) PQWord {
    uint64_t m_low;
    uint64_t m_high;
};

// A basic value type: plain bytes, swapped by reversing its width. Built on first use, without converters.
template <typename T>
class PTypeDefault : public PType {
public:
    explicit PTypeDefault(const char* name) : PType(name, sizeof(T), alignof(T)) {}
    bool endianSwap(void* object, bool toNative) override;
    // Pops the top value into the value (booleans as 0 or 1, integers truncated to 32 bits and cut or
    // sign-extended to the width, floating values as numbers).
    void getValueFromScriptContext(PScriptContext& context, void* value) override;
    // Integers up to 32 bits travel as themselves; wider ones as their low 32 bits, signed.
    void putValueToScriptContext(PScriptContext& context, const void* value) override;
};

// Reverses `width` bytes in place; one-byte values stay as they are.
void reverseBytes(void* value, uint32_t width);

#define QUELM_BASIC_TYPE(T)                                                                                       \
    template <>                                                                                                   \
    struct PTypeDescriptorOf<T> {                                                                                 \
        static PType* get();                                                                                      \
    }
QUELM_BASIC_TYPE(bool);
QUELM_BASIC_TYPE(char);
QUELM_BASIC_TYPE(unsigned char);
QUELM_BASIC_TYPE(short);
QUELM_BASIC_TYPE(unsigned short);
QUELM_BASIC_TYPE(int);
QUELM_BASIC_TYPE(unsigned int);
QUELM_BASIC_TYPE(unsigned long long);
QUELM_BASIC_TYPE(long long);
// int64_t and uint64_t are long here: the same types as long long and unsigned long long.
QUELM_BASIC_TYPE(unsigned long);
QUELM_BASIC_TYPE(long);
QUELM_BASIC_TYPE(float);
QUELM_BASIC_TYPE(double);
QUELM_BASIC_TYPE(PQWord);
#undef QUELM_BASIC_TYPE

// PResult is an int32_t alias, so its own descriptor ("Quelm::PResult", a 32-bit word) is asked for by name.
PType* getResultTypeDescriptor();

// Registers, in this order, "PType", "PClassDescriptor" and the twelve basic types. Engine start-up calls it once.
void registerBasicTypes();

} // namespace Quelm
