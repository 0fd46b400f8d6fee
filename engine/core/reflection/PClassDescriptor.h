#pragma once

#include <cstdint>

#include "engine/core/reflection/PAnnotation.h"
#include "engine/core/reflection/PClassDataMember.h"
#include "engine/core/base/PSimpleDoubleList.h"
#include "engine/core/reflection/PType.h"

namespace Quelm {

class PNamespace;
class PInstanceList;

// Visits the objects nested in an object (header classes): `count` consecutive children of one class from
// `child` on; flag bit 1 marks children that loading passes over.
class PIChildClassVisitor {
public:
    virtual ~PIChildClassVisitor() = default;
    virtual void visit(PBase* child, PClassDescriptor* childClass, uint32_t count, uint32_t flags) = 0;
    void visit(PBase* child, PClassDescriptor* childClass) { visit(child, childClass, 1, 0); }
    // Children of a basic type (bytes, words): nothing to construct or destroy, so only visitors that place or
    // bound the children look at them.
    virtual void visitValues(void* /*first*/, PType* /*type*/, uint32_t /*count*/, uint32_t /*flags*/) {}
    // A run of children of any type: class runs go to visit, the rest to visitValues.
    void visitType(void* first, PType* type, uint32_t count, uint32_t flags);
};

// Descriptor flags.
enum : uint32_t {
    PCLASS_DYNAMIC = 0x1,
    PCLASS_ABSTRACT = 0x2,
    PCLASS_HEADER = 0x4,
    PCLASS_NO_DEFAULT_CONSTRUCTOR = 0x8,
    PCLASS_REPACK_CHILDREN = 0x10, // a header class whose children may be moved together when loading converts
    PCLASS_FULLY_DESCRIBED = 0x10000000,
    PCLASS_DEFAULT_OBJECT_GIVEN = 0x20000000,
    PCLASS_MEMBERS_REGISTERED = 0x40000000,
    PCLASS_IMAGES_BUILT = 0x80000000,
};

// The run-time description of a reflected class: name, size, alignment, parent, data members, script methods
// and functions, and the three images of one object (default, validation, write mask).
//
// Reflected pointers: objects travel as pointers to their PBase part. The offset from parent is where the
// parent's part lies within this class; the offset to base sums them along the parent chain (the PBase part's
// position within the class); a member's address is reflected - owner's offset to base + member offset.
class PClassDescriptor : public PSimpleDoubleListElement<PClassDescriptor>, public PType, public PAnnotatable {
public:
    PClassDescriptor(PNamespace* nameSpace, const char* name, uint32_t size, uint32_t alignment);
    PClassDescriptor(PNamespace* nameSpace, const char* name, uint32_t size, uint32_t alignment,
                     PClassDescriptor* parent, int32_t offsetFromParent);
    // Leaves the namespace, unlinks every member and annotation, and frees records allocated at run time.
    ~PClassDescriptor() override;

    PClassDescriptor* asClassDescriptor() override { return this; }

    // 5 when the member ends past the class, 21 without a name, 18 when this class or an ancestor has the name.
    virtual PResult addDataMember(PClassDataMember* member, uint32_t byteSize);
    virtual void removeDataMember(PClassDataMember* member);
    // Runs the default constructor at the start of an allocated object.
    virtual bool constructInPlace(void* memory);
    virtual bool destructInPlace(PBase* object) = 0;
    // Registers members, methods and functions and ends with completeRegistration.
    virtual void registerMembers() = 0;
    virtual int32_t putChildrenOfTypeToScriptContext(PBase* object, PScriptContext& context, const char* className);
    virtual PResult fixupLoadedInstances(PInstanceList* instances);
    virtual void visitChildClasses(PBase* object, PIChildClassVisitor& visitor);

    // Registration.
    PResult completeRegistration();
    void cancelRegistration();
    bool areMembersRegistered() const { return (m_flags & PCLASS_MEMBERS_REGISTERED) != 0; }
    // registerMembers once, unless the members are registered or their registration is under way.
    void ensureMembersRegistered();
    void computeBaseOffsets();

    void setDefaultBuffer(uint8_t* buffer) { m_defaultBuffer = buffer; }
    void setValidationBuffer(uint8_t* buffer) { m_validationBuffer = buffer; }
    void setWriteMaskBuffer(uint8_t* buffer) { m_writeMaskBuffer = buffer; }
    void setDefaultObject(PBase* object) { m_defaultObject = object; }
    void setExtraStorage(uint32_t size, uint32_t alignment)
    {
        m_extraStorageSize = size;
        m_extraStorageAlignment = alignment;
    }

    // Images (built on first use).
    uint8_t* getDefaultBuffer();
    uint8_t* getValidationBuffer();
    uint8_t* getWriteMaskBuffer() { return m_writeMaskBuffer; }
    void buildDefaultBuffer();
    // False when two members overlap (level-1 message naming the later one).
    bool buildValidationBuffer();
    PBase* getDefaultObject();
    // Fills an object from the default image (or constructs it); null when construction failed.
    PBase* constructObject(PBase* object);
    // Gives every byte that no member covers its default value, in `count` objects one class size apart.
    bool fillUndescribedBytes(PBase* first, uint32_t count);
    // Swaps the members of this class, then of each ancestor: in list order towards native, reversed otherwise.
    void endianSwapMembers(PBase* object, bool toNative);

    // Look-ups.
    PClassDataMember* findDataMember(const char* name) const;
    PClassMember* findMethod(const char* name) const;
    PClassMember* findFunction(const char* name) const;
    bool isTypeOf(const PClassDescriptor& other) const;
    PClassDescriptor* getParent() const { return m_parent; }
    PNamespace* getNamespace() const { return m_namespace; }
    uint32_t getFlags() const { return m_flags; }
    bool isAbstract() const { return (m_flags & PCLASS_ABSTRACT) != 0; }
    bool isDynamic() const { return (m_flags & PCLASS_DYNAMIC) != 0; }
    const PSimpleDoubleList<PClassMember>& getDataMembers() const { return m_dataMembers; }

    // Converts between an object's start and its reflected pointer.
    PBase* reflectedFromStart(void* start) const
    {
        return reinterpret_cast<PBase*>(static_cast<uint8_t*>(start) + m_offsetToBaseInAllocatedBlock);
    }
    uint8_t* startFromReflected(PBase* object) const
    {
        return reinterpret_cast<uint8_t*>(object) - m_offsetToBaseInAllocatedBlock;
    }

    // Process-wide counter of descriptors built.
    static uint32_t takeClassIndex();
    // Called with every descriptor built while it is installed (the start-up registrations log their classes).
    using ConstructionObserver = void (*)(PClassDescriptor* descriptor);
    static ConstructionObserver setConstructionObserver(ConstructionObserver observer);

    PNamespace* m_namespace;
    PClassDescriptor* m_parent = nullptr;
    PSimpleDoubleList<PClassMember> m_dataMembers;
    PSimpleDoubleList<PClassMember> m_methods;
    PSimpleDoubleList<PClassMember> m_functions;
    uint8_t* m_defaultBuffer = nullptr;
    uint8_t* m_validationBuffer = nullptr;
    uint8_t* m_writeMaskBuffer = nullptr;
    PBase* m_defaultObject = nullptr;
    uint32_t m_extraStorageSize = 0;
    uint32_t m_extraStorageAlignment = 0;
    uint32_t m_classIndex;
    int32_t m_offsetFromParent = 0;
    int32_t m_offsetToBase = 0;
    int32_t m_offsetToBaseInAllocatedBlock = 0;
    uint32_t m_flags = 0;

private:
    void buildDefaultFromParts();
    // Where a member's bytes lie in this class's images.
    int64_t imagePosition(const PClassDataMember* member) const;
    bool ensureImages();

    bool m_registering = false;
};

// The descriptor of PBase: size 0, alignment 1, no parent.
class PClassDescriptorBase : public PClassDescriptor {
public:
    // Builds the descriptor on first use, which gives it its class index.
    static PClassDescriptorBase* getInstance();
    // Where the descriptor lives, built or not: classes registered before PBase name it as their parent.
    static PClassDescriptorBase* getAddress();

    bool constructInPlace(void*) override { return false; }
    bool destructInPlace(PBase*) override { return true; }
    void registerMembers() override {}
    bool endianSwap(void*, bool) override { return true; }

    // Gives the descriptor its one-byte default, validation and write-mask images (engine start-up, and tests
    // that reflect without starting the engine).
    void installImages()
    {
        setDefaultBuffer(s_buffers[0]);
        setValidationBuffer(s_buffers[1]);
        setWriteMaskBuffer(s_buffers[2]);
    }

    static uint8_t s_buffers[3][1];

private:
    PClassDescriptorBase();
};

} // namespace Quelm
