#include "engine/core/reflection/PBasicTypes.h"

#include <algorithm>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/reflection/PScriptContext.h"

namespace Quelm {

void reverseBytes(void* value, uint32_t width)
{
    uint8_t* bytes = static_cast<uint8_t*>(value);
    std::reverse(bytes, bytes + width);
}

template <typename T>
bool PTypeDefault<T>::endianSwap(void* object, bool)
{
    reverseBytes(object, sizeof(T));
    return true;
}

template <typename T>
void PTypeDefault<T>::getValueFromScriptContext(PScriptContext& context, void* value)
{
    T& target = *static_cast<T*>(value);
    if constexpr (std::is_same_v<T, bool>)
        target = context.toBoolean(-1);
    else if constexpr (std::is_floating_point_v<T>)
        target = T(context.toNumber(-1));
    else if constexpr (std::is_same_v<T, PQWord>)
        target = PQWord{uint64_t(int64_t(context.toInteger(-1))), 0};
    else
        target = T(context.toInteger(-1)); // cut to the width, or sign-extended into 64 bits
    context.pop(1);
}

template <typename T>
void PTypeDefault<T>::putValueToScriptContext(PScriptContext& context, const void* value)
{
    const T& source = *static_cast<const T*>(value);
    if constexpr (std::is_same_v<T, bool>)
        context.pushBoolean(source);
    else if constexpr (std::is_floating_point_v<T>)
        context.pushNumber(double(source));
    else if constexpr (std::is_same_v<T, PQWord>)
        context.pushInteger(int32_t(uint32_t(source.m_low)));
    else
        context.pushInteger(int32_t(uint32_t(source))); // sign- or zero-extended by the width, low 32 bits
}

#define QUELM_BASIC_TYPE(T, NAME)                                                                                 \
    PType* PTypeDescriptorOf<T>::get()                                                                            \
    {                                                                                                             \
        static PTypeDefault<T> type(NAME);                                                                        \
        return &type;                                                                                             \
    }
QUELM_BASIC_TYPE(bool, "bool")
QUELM_BASIC_TYPE(char, "PChar")
QUELM_BASIC_TYPE(unsigned char, "PUInt8")
QUELM_BASIC_TYPE(short, "PInt16")
QUELM_BASIC_TYPE(unsigned short, "PUInt16")
QUELM_BASIC_TYPE(int, "PInt32")
QUELM_BASIC_TYPE(unsigned int, "PUInt32")
QUELM_BASIC_TYPE(unsigned long long, "PUInt64")
QUELM_BASIC_TYPE(long long, "PInt64")
QUELM_BASIC_TYPE(float, "float")
QUELM_BASIC_TYPE(double, "double")
QUELM_BASIC_TYPE(PQWord, "PUInt128")
#undef QUELM_BASIC_TYPE

static_assert(sizeof(long) == sizeof(long long) && sizeof(PQWord) == 16);
PType* PTypeDescriptorOf<unsigned long>::get() { return getTypeDescriptor<unsigned long long>(); }
PType* PTypeDescriptorOf<long>::get() { return getTypeDescriptor<long long>(); }

PType* getResultTypeDescriptor()
{
    static PTypeDefault<uint32_t> type("Quelm::PResult");
    return &type;
}

void registerBasicTypes()
{
    PType* const types[] = {
        getTypeDescriptor<PType>(),          getTypeDescriptor<PClassDescriptor>(),
        getTypeDescriptor<bool>(),           getTypeDescriptor<char>(),
        getTypeDescriptor<unsigned char>(),  getTypeDescriptor<short>(),
        getTypeDescriptor<unsigned short>(), getTypeDescriptor<int>(),
        getTypeDescriptor<unsigned int>(),   getTypeDescriptor<unsigned long long>(),
        getTypeDescriptor<long long>(),      getTypeDescriptor<float>(),
        getTypeDescriptor<double>(),         getTypeDescriptor<PQWord>(),
    };
    for (PType* type : types)
        PType::registerType(type);
}

} // namespace Quelm
