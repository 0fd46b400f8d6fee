#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace Quelm {

// Layout offsets measured on uninitialised static storage of the class: unlike offsetof they work for classes
// with virtual functions or several bases. No object is constructed; only addresses are formed.
template <typename C>
inline unsigned char* layoutProbe()
{
    alignas(C) static unsigned char storage[sizeof(C)];
    return storage;
}

// Byte offset of a data member from the start of its class C.
template <typename C, typename M>
uint32_t memberOffset(M C::*member)
{
    unsigned char* storage = layoutProbe<C>();
    C* object = reinterpret_cast<C*>(storage);
    return uint32_t(reinterpret_cast<unsigned char*>(std::addressof(object->*member)) - storage);
}

// Byte offset of the Base part within Derived; 0 when Derived does not derive from Base (a class whose reflected
// parent is only nominal, such as the engine arrays under PBase).
template <typename Derived, typename Base>
int32_t baseOffset()
{
    if constexpr (std::is_base_of_v<Base, Derived> && !std::is_same_v<Base, Derived>) {
        unsigned char* storage = layoutProbe<Derived>();
        Derived* object = reinterpret_cast<Derived*>(storage);
        return int32_t(reinterpret_cast<unsigned char*>(static_cast<Base*>(object)) - storage);
    } else {
        return 0;
    }
}

} // namespace Quelm
