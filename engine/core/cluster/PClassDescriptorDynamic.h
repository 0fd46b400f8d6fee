#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/base/PString.h"

namespace Quelm {

class PClassDataMemberDynamic;
class PClassLayoutInterface;

// A class that exists only as data: a parent class extended by dynamic members. Objects hold the whole parent
// part first, then the members; the class's own start lies just past the parent part (offset from parent is
// minus the parent's size, counted from the parent's own part when that does not start the object), and member
// offsets count from there.
class PClassDescriptorDynamic : public PClassDescriptor {
public:
    // Not registered in the namespace; the creator completes the registration.
    PClassDescriptorDynamic(PNamespace* nameSpace, const char* name, PClassDescriptor* parent);
    ~PClassDescriptorDynamic() override;

    // Null for a missing or used name, a by-value member of this class (or a subclass) or of an abstract class,
    // or no memory. Without a layout, sizes are this build's.
    PClassDataMemberDynamic* addDynamicMember(const char* name, PType* type, uint32_t flags,
                                              const PClassLayoutInterface* layout = nullptr);
    // Bytes covered by data members come from the image; the others keep their defaults.
    void mergeDefaultObject(const uint8_t* image);
    // Makes a descriptor whose stored links are stale consistent again (loaded descriptors).
    void reset();
    // Lays a member out at the end of the class; its offset counted from the class's own start.
    uint32_t layoutMember(uint32_t size, uint32_t alignment, uint32_t parentSize);
    // Adds a loaded member of this class without the checks of addDynamicMember.
    void addLoadedMember(PClassDataMemberDynamic* member);

    bool endianSwap(void* object, bool toNative) override;
    void getValueFromScriptContext(PScriptContext& context, void* value) override;
    void putValueToScriptContext(PScriptContext& context, const void* value) override;
    void getPointerFromScriptContext(PScriptContext& context, void** pointer) override;
    void putPointerToScriptContext(PScriptContext& context, void* const* pointer) override;
    PResult addDataMember(PClassDataMember* member, uint32_t byteSize) override;
    void removeDataMember(PClassDataMember* member) override;
    bool constructInPlace(void* memory) override;
    bool destructInPlace(PBase* object) override;
    void registerMembers() override;
    int32_t putChildrenOfTypeToScriptContext(PBase* object, PScriptContext& context, const char* className) override;
    PResult fixupLoadedInstances(PInstanceList* instances) override;

    uint16_t getCurrentMemberCount() const { return m_currentMemberCount; }
    uint32_t getActualSize() const { return m_actualSize; }

    int16_t m_liveMemberCount = 0;
    uint16_t m_currentMemberCount = 0;
    uint32_t m_actualSize = 0;
    PArray<uint8_t> m_defaultBufferStorage;
    PArray<uint8_t> m_validationBufferStorage;
    PArray<uint8_t> m_writeMaskBufferStorage;
    PString m_nameAsString;

private:
    uint32_t parentSize() const { return m_parent ? m_parent->getSize() : 0; }
    // Grows the three images to the class size (new bytes 0) and rebuilds the default image; false without memory.
    bool fitBuffers();
    void pointBuffersAtStorage();
    void markComponentType();
};

class PClassDescriptorDynamicDescriptor : public PClassDescriptorWithoutDefaultConstructor<PClassDescriptorDynamic> {
public:
    using PClassDescriptorWithoutDefaultConstructor<PClassDescriptorDynamic>::PClassDescriptorWithoutDefaultConstructor;
    // An unnamed descriptor in the global namespace over PBase.
    bool constructInPlace(void* memory) override;
    // Loaded descriptors become consistent, take a class index, replace a class of their name in the cluster's
    // namespace (merging its default image) and register there; 0.
    PResult fixupLoadedInstances(PInstanceList* instances) override;
};

template <>
struct PClassTraits<PClassDescriptorDynamic> {
    using Descriptor = PClassDescriptorDynamicDescriptor;
    using Parent = PClassDescriptor;
    static void registerMembers(PClassDescriptor& d);
};

} // namespace Quelm
