#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/reflection/PScriptContext.h"

namespace Quelm {

// The descriptor of a value type that is not a PBase class (vectors, matrices): no parent, no static
// registration. It is built on the first call of the type's getTypeDescriptor, which registers its members at once.
template <typename T>
class PClassDescriptorWrapper : public PClassDescriptor {
public:
    using MemberRegistration = void (*)(PClassDescriptor& descriptor);
    static constexpr size_t kImageSize = (sizeof(T) + 15) & ~size_t(15);

    PClassDescriptorWrapper(const char* name, MemberRegistration registration)
        : PClassDescriptor(PNamespace::GetGlobalNamespace(), name, sizeof(T), alignof(T)), m_registration(registration)
    {
        setDefaultBuffer(m_images[0]);
        setValidationBuffer(m_images[1]);
        setWriteMaskBuffer(m_images[2]);
    }

    // A value type needs no construction or destruction of its own.
    bool constructInPlace(void*) override { return true; }
    bool destructInPlace(PBase*) override { return true; }
    bool endianSwap(void* object, bool toNative) override
    {
        endianSwapMembers(reflectedFromStart(object), toNative);
        return true;
    }
    void registerMembers() override
    {
        PType::registerType(this); // a repeated registration is refused silently
        m_registration(*this);
        completeRegistration();
    }

    // Script conversions: a value travels by reference as {this type, its address}, nil for null. Reading a
    // value copies it out of the object the pointer conversion yields; a refused object leaves the target as it
    // was.
    void putPointerToScriptContext(PScriptContext& context, void* const* pointer) override
    {
        context.pushObject(this, static_cast<PBase*>(*pointer));
    }
    void getPointerFromScriptContext(PScriptContext& context, void** pointer) override
    {
        *pointer = popObjectPointer(context, *this);
    }
    void putValueToScriptContext(PScriptContext& context, const void* value) override
    {
        context.pushObject(this, static_cast<PBase*>(const_cast<void*>(value)));
    }
    void getValueFromScriptContext(PScriptContext& context, void* value) override
    {
        if (PBase* source = popObjectPointer(context, *this))
            if (static_cast<void*>(source) != value)
                *static_cast<T*>(value) = *reinterpret_cast<const T*>(source);
    }

private:
    MemberRegistration m_registration;
    alignas(16) uint8_t m_images[3][kImageSize] = {};
};

} // namespace Quelm
