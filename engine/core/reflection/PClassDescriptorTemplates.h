#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <typeinfo>

#include "engine/core/reflection/PAnnotation.h"
#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/reflection/PClassDataMemberArray.h"
#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/base/PMemberOffset.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/reflection/PScriptContext.h"
#include "engine/core/base/PSharray.h"

namespace Quelm {

// What reflection needs of a class T. By default T declares it itself:
//   using PDescriptor = PClassDescriptorConcrete<T>;   // the template kind
//   using PReflectedParent = PParentClass;              // optional, PBase when absent
//   static void registerMembers(PClassDescriptor& d);   // its data members (and later its script methods)
// Classes that cannot declare it (the engine's containers) specialise PClassTraits instead.
template <typename T>
struct PClassTraits;

template <typename T>
concept PDeclaresReflection = requires { typename T::PDescriptor; };

template <typename T>
    requires PDeclaresReflection<T>
struct PClassTraits<T> {
    using Descriptor = typename T::PDescriptor;
    static void registerMembers(PClassDescriptor& descriptor) { T::registerMembers(descriptor); }
};

template <typename T>
concept PReflectedClass = requires { typename PClassTraits<T>::Descriptor; };

template <typename T>
struct PReflectedParentOf {
    using Type = PBase;
};
template <typename T>
    requires requires { typename T::PReflectedParent; }
struct PReflectedParentOf<T> {
    using Type = typename T::PReflectedParent;
};
template <typename T>
    requires requires { typename PClassTraits<T>::Parent; }
struct PReflectedParentOf<T> {
    using Type = typename PClassTraits<T>::Parent;
};

// Between an object of T and its reflected pointer (T's PBase part; the object's start when T has no PBase part).
template <typename T>
PBase* reflectedFromObject(T* object)
{
    if constexpr (std::is_base_of_v<PBase, T>)
        return static_cast<PBase*>(object);
    else
        return reinterpret_cast<PBase*>(object);
}
template <typename T>
T* objectFromReflected(PBase* object)
{
    if constexpr (std::is_base_of_v<PBase, T>)
        return static_cast<T*>(object);
    else
        return reinterpret_cast<T*>(object);
}

// Copies one value of T into another: through PClassTraits<T>::assign when the traits give one (containers that
// own memory), else with T's assignment; a class that cannot be assigned is left as it is.
template <typename T>
void assignReflectedValue(T& target, const T& source)
{
    if constexpr (requires { PClassTraits<T>::assign(target, source); })
        PClassTraits<T>::assign(target, source);
    else if constexpr (std::is_copy_assignable_v<T>) {
        if (&target != &source)
            target = source;
    }
}

// Static home of T's descriptor and its three images. The storage exists (and has an address) before the
// descriptor is built, so a class may name a parent whose registration comes later in the list.
template <typename T>
struct PClassDescriptorStorage {
    using Descriptor = typename PClassTraits<T>::Descriptor;
    static constexpr size_t kImageSize = sizeof(T) < 16 ? 16 : (sizeof(T) + 15) & ~size_t(15);

    union Slot {
        constexpr Slot() : m_none() {}
        constexpr ~Slot() {}
        char m_none;
        Descriptor m_descriptor;
    };

    alignas(16) inline static uint8_t s_images[3][kImageSize] = {};
    inline static constinit Slot s_slot{};
    inline static constinit bool s_built = false;

    static Descriptor* address() { return &s_slot.m_descriptor; }
};

[[noreturn]] void failUnregisteredClass(const char* what);

template <typename T>
PClassDescriptor* parentDescriptorOf()
{
    using Parent = typename PReflectedParentOf<T>::Type;
    if constexpr (std::is_same_v<Parent, PBase>)
        return PClassDescriptorBase::getAddress();
    else
        return PClassDescriptorStorage<Parent>::address();
}

// Base of every compiled class's descriptor: swaps, destroys and registers objects of T.
template <typename T>
class PClassDescriptorForType : public PClassDescriptor {
public:
    bool endianSwap(void* object, bool toNative) override
    {
        endianSwapMembers(reflectedFromStart(object), toNative);
        return true;
    }
    bool destructInPlace(PBase* object) override
    {
        objectFromReflected<T>(object)->~T();
        return true;
    }
    // A class with a static fixupLoadedInstances(PInstanceList*) (inherited by its subclasses) runs it on each
    // list loaded for it; other classes need nothing.
    PResult fixupLoadedInstances(PInstanceList* instances) override
    {
        if constexpr (requires(PInstanceList* list) { T::fixupLoadedInstances(list); })
            return T::fixupLoadedInstances(instances);
        else
            return PRESULT_OK;
    }
    void registerMembers() override
    {
        PType::registerType(this); // a repeated registration is refused silently
        PClassTraits<T>::registerMembers(*this);
        completeRegistration();
    }

    // Script conversions: objects travel by reference as {this class, reflected pointer}; nil is null.
    void putPointerToScriptContext(PScriptContext& context, void* const* pointer) override
    {
        T* object = static_cast<T*>(*pointer);
        context.pushObject(this, object ? reflectedFromObject(object) : nullptr);
    }
    void getPointerFromScriptContext(PScriptContext& context, void** pointer) override
    {
        PBase* object = popObjectPointer(context, *this);
        *pointer = object ? objectFromReflected<T>(object) : nullptr;
    }
    void putValueToScriptContext(PScriptContext& context, const void* value) override
    {
        context.pushObject(this, reflectedFromObject(static_cast<T*>(const_cast<void*>(value))));
    }

protected:
    PClassDescriptorForType(const char* name, uint32_t size, uint32_t alignment, PClassDescriptor* parent,
                            int32_t offsetFromParent, uint32_t flags)
        : PClassDescriptor(PNamespace::GetGlobalNamespace(), name, size, alignment, parent, offsetFromParent)
    {
        m_flags = flags;
        auto& images = PClassDescriptorStorage<T>::s_images;
        setDefaultBuffer(images[0]);
        setValidationBuffer(images[1]);
        setWriteMaskBuffer(images[2]);
    }
};

// No object of the class may be allocated; its default image stays 0xA5.
template <typename T>
class PClassDescriptorAbstract : public PClassDescriptorForType<T> {
public:
    PClassDescriptorAbstract(const char* name, uint32_t size, uint32_t alignment, PClassDescriptor* parent,
                             int32_t offsetFromParent)
        : PClassDescriptorForType<T>(name, size, alignment, parent, offsetFromParent, PCLASS_ABSTRACT)
    {
    }
};

template <typename T>
class PClassDescriptorConcrete : public PClassDescriptorForType<T> {
public:
    PClassDescriptorConcrete(const char* name, uint32_t size, uint32_t alignment, PClassDescriptor* parent,
                             int32_t offsetFromParent)
        : PClassDescriptorForType<T>(name, size, alignment, parent, offsetFromParent, 0)
    {
    }
    bool constructInPlace(void* memory) override
    {
        ::new (memory) T();
        return true;
    }
    void getValueFromScriptContext(PScriptContext& context, void* value) override
    {
        if (PBase* source = popObjectValue(context, *this))
            assignReflectedValue(*static_cast<T*>(value), *objectFromReflected<T>(source));
    }
};

// PCluster::create refuses the class; its default image is built from its parts.
template <typename T>
class PClassDescriptorWithoutDefaultConstructor : public PClassDescriptorForType<T> {
public:
    PClassDescriptorWithoutDefaultConstructor(const char* name, uint32_t size, uint32_t alignment,
                                              PClassDescriptor* parent, int32_t offsetFromParent)
        : PClassDescriptorForType<T>(name, size, alignment, parent, offsetFromParent, PCLASS_NO_DEFAULT_CONSTRUCTOR)
    {
    }
};

// Builds T's descriptor in its static home (once) with T's layout: size, alignment, parent and the parent part's
// offset within T. Called from the ordered registration list, never from a static constructor.
template <typename T>
typename PClassTraits<T>::Descriptor* registerClass(const char* name)
{
    using Storage = PClassDescriptorStorage<T>;
    if (!Storage::s_built) {
        using Parent = typename PReflectedParentOf<T>::Type;
        ::new (static_cast<void*>(Storage::address()))
            typename Storage::Descriptor(name, sizeof(T), alignof(T), parentDescriptorOf<T>(), baseOffset<T, Parent>());
        Storage::s_built = true;
    }
    return Storage::address();
}

template <typename T>
bool isClassRegistered()
{
    return PClassDescriptorStorage<T>::s_built;
}

// The descriptor of a reflected class. Asking before the class's registration ran is a fault in the
// registration list and stops the program.
template <PReflectedClass T>
struct PTypeDescriptorOf<T> {
    static typename PClassTraits<T>::Descriptor* get()
    {
        if (!PClassDescriptorStorage<T>::s_built)
            failUnregisteredClass(typeid(T).name());
        return PClassDescriptorStorage<T>::address();
    }
};

template <>
struct PTypeDescriptorOf<PBase> {
    static PClassDescriptor* get() { return PClassDescriptorBase::getInstance(); }
};

// ---- Member registration, used inside a class's registerMembers. Each record lives in static storage and is
// built once per process; building it appends it to the owner (or leaves it out when refused).

template <typename M>
struct PMemberPointerTraits;
template <typename C, typename M>
struct PMemberPointerTraits<M C::*> {
    using Class = C;
    using Value = M;
};

template <typename A>
struct PIsQuelmArray : std::false_type {};
template <typename E, size_t Alignment>
struct PIsQuelmArray<PArray<E, Alignment>> : std::true_type {};
template <typename A>
struct PIsQuelmSharray : std::false_type {};
template <typename E>
struct PIsQuelmSharray<PSharray<E>> : std::true_type {};

// A data member of the class, its kind told by its C++ type: a pointer (flag 0x2, type of the pointee), a fixed
// array (kind 1), an engine PArray (kind 3) or PSharray (kind 4, type the array class), or a plain value.
template <auto Member>
PClassDataMember* addMember(PClassDescriptor& owner, const char* name, uint32_t flags = 0)
{
    using Traits = PMemberPointerTraits<decltype(Member)>;
    using M = typename Traits::Value;
    const uint32_t offset = memberOffset(Member);
    if constexpr (std::is_pointer_v<M>) {
        static PClassDataMember record(&owner, getTypeDescriptor<std::remove_cv_t<std::remove_pointer_t<M>>>(), name,
                                       offset, flags | PMEMBER_POINTER);
        return &record;
    } else if constexpr (std::is_array_v<M>) {
        static PClassDataMemberArrayFixedSize record(&owner, getTypeDescriptor<std::remove_all_extents_t<M>>(), name,
                                                     offset, flags, uint32_t(sizeof(M) / sizeof(std::remove_all_extents_t<M>)));
        return &record;
    } else if constexpr (PIsQuelmArray<M>::value) {
        static PClassDataMemberQuelmArray<M> record(&owner, getTypeDescriptor<M>(), name, offset, flags);
        return &record;
    } else if constexpr (PIsQuelmSharray<M>::value) {
        static PClassDataMemberQuelmSharray<M> record(&owner, getTypeDescriptor<M>(), name, offset, flags);
        return &record;
    } else {
        static PClassDataMember record(&owner, getTypeDescriptor<M>(), name, offset, flags);
        return &record;
    }
}

// A pointer-buffer member (kind 2) whose count, elements and external buffer come from the owner's callbacks.
template <auto Member>
PClassDataMemberArray* addBufferMember(PClassDescriptor& owner, const char* name, PType* elementType,
                                       uint32_t storageAlignment,
                                       typename PClassDataMemberArrayDynamic<
                                           typename PMemberPointerTraits<decltype(Member)>::Class>::Callbacks callbacks,
                                       uint32_t flags = 0)
{
    using C = typename PMemberPointerTraits<decltype(Member)>::Class;
    static PClassDataMemberArrayDynamic<C> record(&owner, elementType, name, memberOffset(Member), flags,
                                                  storageAlignment, callbacks);
    return &record;
}

// Attaches a "WriteMask" annotation (once) to the member registered for Member.
template <auto Member>
void addWriteMask(PClassDataMember* member, uint32_t mask)
{
    static PAnnotationWithValue<uint32_t> annotation(&getWriteMaskKey(), mask);
    member->addAnnotation(&annotation);
}

template <typename T>
void* PClassDataMemberArrayDynamic<T>::ownerStart(PBase* object)
{
    return reinterpret_cast<uint8_t*>(object) - this->m_classDescriptor->m_offsetToBase;
}

template <typename T, typename Getter>
PType* PClassDataMemberDynamicType<T, Getter>::getType(PBase* object)
{
    T* owner = reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(object) - m_member->m_classDescriptor->m_offsetToBase);
    PClassDescriptor* type = object ? (owner->*m_getter)() : nullptr;
    return type ? type : m_member->m_type;
}

// ---- The descriptor of PClassDescriptor itself: abstract; class pointers travel through clusters as names.
class PClassDescriptorForClassDescriptor : public PClassDescriptorForType<PClassDescriptor> {
public:
    PClassDescriptorForClassDescriptor(const char* name, uint32_t size, uint32_t alignment, PClassDescriptor* parent,
                                       int32_t offsetFromParent);
    bool destructInPlace(PBase* object) override;
    void registerMembers() override;
};

template <>
struct PClassTraits<PClassDescriptor> {
    using Descriptor = PClassDescriptorForClassDescriptor;
    static void registerMembers(PClassDescriptor&) {}
};

// Member records and namespaces are reflected from outside: their headers sit below this one.
template <>
struct PClassTraits<PClassMember> {
    using Descriptor = PClassDescriptorWithoutDefaultConstructor<PClassMember>;
    static void registerMembers(PClassDescriptor& d);
};

template <>
struct PClassTraits<PNamespace> {
    using Descriptor = PClassDescriptorAbstract<PNamespace>;
    static void registerMembers(PClassDescriptor& d);
};

} // namespace Quelm
