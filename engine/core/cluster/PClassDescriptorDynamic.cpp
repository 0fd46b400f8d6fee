/*
 * Keeps a class that is described by data: its members are laid out behind the parent's bytes, and
 * three byte images (default, validation, write mask) grow with it. Adding a member first reserves
 * its place, then links it, then enlarges the images, and a failure at a later step undoes the
 * earlier ones. Removing a member lays the rest out again. Loaded descriptors are reset to the
 * bare parent and get their members back one at a time from the members' own fixup. Construction,
 * destruction and script access pass the parent part on to the parent class.
 */
#include "engine/core/cluster/PClassDescriptorDynamic.h"
#include "engine/core/reflection/PContainerReflection.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/cluster/PClassDataMemberDynamic.h"
#include "engine/core/reflection/PClassLayoutInterface.h"
#include "engine/core/objects/PComponent.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/base/PNumbers.h"
#include "engine/core/reflection/PInstanceList.h"

namespace Quelm {

namespace {

PClassDataMember* asDataMember(PClassMember* item) { return static_cast<PClassDataMember*>(item); }

// The own part starts right past the whole parent object. Offsets to base add up along the parent chain, so over
// a parent whose own part does not start its object (a dynamic parent) the distance is counted from that part,
// not from the object start: minus the parent's size alone would count the grandparent's part twice.
int32_t offsetFromParentOf(const PClassDescriptor* parent)
{
    if (!parent)
        return 0;
    // For a parent of size 32 whose two offsets are equal this gives -32. For a parent of size 48
    // with base offset -32 and block offset 0 it gives -48 + 32 = -16; added to the parent's -32,
    // that makes -48, the whole distance to the object start.
    return -int32_t(parent->getSize()) + (parent->m_offsetToBaseInAllocatedBlock - parent->m_offsetToBase);
}

// Size and alignment a member takes in an object: a pointer's for pointer members and out-of-place buffers.
void memberExtent(const PClassDataMember& member, uint32_t* size, uint32_t* alignment)
{
    if (member.isPointer() || member.isOutOfPlaceBuffer()) {
        *size = *alignment = kReflectedPointerSize;
    } else {
        *size = member.m_type->getSize();
        *alignment = std::max<uint32_t>(member.m_type->getAlignment(), 1);
    }
}

} // namespace

PClassDescriptorDynamic::PClassDescriptorDynamic(PNamespace* nameSpace, const char* name, PClassDescriptor* parent)
    : PClassDescriptor(nameSpace, name, parent ? parent->getSize() : 0, parent ? parent->getAlignment() : 1, parent,
                       offsetFromParentOf(parent))
{
    // Members start after the full parent size, tail padding included, so writing a member can
    // never touch parent bytes.
    m_actualSize = parentSize();
    if (name && m_nameAsString.set(name) == PRESULT_OK)
        m_name = m_nameAsString.c_str();
    else
        m_name = nullptr;
    m_flags |= PCLASS_DYNAMIC;
    computeBaseOffsets();
    fitBuffers();
}

PClassDescriptorDynamic::~PClassDescriptorDynamic()
{
    // A namespace deletes its classes in list order, so a dynamic parent may be gone already: the members leaving
    // below must not lay the class out against it.
    m_parent = nullptr;
    PClassMember* item = m_dataMembers.first();
    while (item) {
        // Read before the delete, since a deleted member leaves the list and its links go with it.
        PClassMember* next = m_dataMembers.next(item);
        // Only members allocated by addDynamicMember carry this bit. Loaded ones had it cleared in
        // their fixup because they live in cluster storage, and deleting them here would free
        // memory that is not theirs.
        if (item->m_flags & PMEMBER_OWNS_NAME)
            delete static_cast<PClassDataMemberDynamic*>(item);
        item = next;
    }
    // The name copy and the three images go with their members; the base destructor leaves the namespace.
    m_name = nullptr;
}

// Appends at m_actualSize, the end without tail padding, so a small member can use space that
// m_size had already counted as padding. With a parent of 16 bytes and alignment 8, a 1-byte
// member gets offset 0 and leaves actual size 17, size 24. A following 4-byte member goes to byte
// 20, returned as 4, and the size stays 24.
uint32_t PClassDescriptorDynamic::layoutMember(uint32_t size, uint32_t alignment, uint32_t parentBytes)
{
    alignment = std::max<uint32_t>(alignment, 1);
    uint32_t offset = roundUp(m_actualSize, alignment);
    m_actualSize = offset + size;
    m_alignment = std::max(m_alignment, alignment);
    m_size = roundUp(m_actualSize, m_alignment);
    return offset - parentBytes;
}

PClassDataMemberDynamic* PClassDescriptorDynamic::addDynamicMember(const char* name, PType* type, uint32_t flags,
                                                                   const PClassLayoutInterface* layout)
{
    if (!name || !type || findDataMember(name))
        return nullptr;
    bool pointer = (flags & PMEMBER_POINTER) != 0;
    PClassDescriptor* typeClass = type->asClassDescriptor();
    if (typeClass && !pointer && (typeClass->isTypeOf(*this) || typeClass->isAbstract()))
        return nullptr; // an object cannot contain itself, nor an object of an abstract class
    uint32_t size = type->getSize();
    uint32_t alignment = type->getAlignment();
    uint32_t pointerSize = kReflectedPointerSize;
    uint32_t parentBytes = parentSize();
    if (layout && typeClass) {
        size = layout->getSize(*type);
        alignment = layout->getAlignment(*type);
        pointerSize = layout->getPointerSize();
    }
    if (layout && m_parent)
        parentBytes = layout->getSize(*m_parent);
    // Only the pointer itself is stored, so the size and alignment of the type it points to no
    // longer matter.
    if (pointer)
        size = alignment = pointerSize;
    // The offset is a constructor argument, so the layout has to advance before it is known
    // whether the class accepts the member. These copies allow the step to be taken back.
    uint32_t savedActual = m_actualSize, savedSize = m_size, savedAlignment = m_alignment;
    uint32_t offset = layoutMember(size, alignment, parentBytes);
    auto* member = new PClassDataMemberDynamic(this, type, name, offset, flags | PMEMBER_OWNS_NAME);
    // A constructor cannot return a result; being linked in the class's list is the sign that the
    // member was accepted.
    if (member && member->isLinked())
        return member;
    // Refused (or no memory): the class keeps its former layout.
    delete member;
    m_actualSize = savedActual;
    m_size = savedSize;
    m_alignment = savedAlignment;
    return nullptr;
}

PResult PClassDescriptorDynamic::addDataMember(PClassDataMember* member, uint32_t byteSize)
{
    // The default object is reported as accepted but is neither linked nor counted, so it never
    // affects the layout.
    if (member->m_name == PClassDataMemberDynamic::defaultInstanceMarker())
        return PRESULT_OK;
    // Differing counts mean the lists do not match the stored member count, as in a descriptor
    // that came from a file: only m_currentMemberCount is a registered field. The stale lists must
    // be dropped before anything is linked into them.
    if (m_liveMemberCount != int16_t(m_currentMemberCount))
        reset();
    PResult result = PClassDescriptor::addDataMember(member, byteSize);
    if (result != PRESULT_OK)
        return result;
    ++m_liveMemberCount;
    ++m_currentMemberCount;
    // The images are sized from m_size, so the caller must have run layoutMember before the member
    // arrives here.
    if (!fitBuffers()) {
        // Without images the member cannot be described; it leaves again.
        PClassDescriptor::removeDataMember(member);
        --m_liveMemberCount;
        --m_currentMemberCount;
        return PRESULT_OUT_OF_MEMORY;
    }
    return PRESULT_OK;
}

void PClassDescriptorDynamic::removeDataMember(PClassDataMember* member)
{
    bool wasLinked = member->PSimpleDoubleListElement<PClassMember>::isLinked();
    PClassDescriptor::removeDataMember(member);
    // A member that was refused was never counted, so the counts and the layout must stay as they
    // are.
    if (!wasLinked)
        return;
    --m_liveMemberCount;
    --m_currentMemberCount;
    uint32_t parentBytes = parentSize();
    // Starts over from the parent's end and places the remaining members in list order. With
    // 4-byte members at 0, 4 and 8, removing the middle one moves the last to 4, so offsets read
    // earlier are out of date after a removal.
    m_actualSize = m_size = parentBytes;
    // The class alignment is kept; the images keep their size.
    for (PClassMember* item : m_dataMembers) {
        PClassDataMember* remaining = asDataMember(item);
        uint32_t size = 0, alignment = 1;
        memberExtent(*remaining, &size, &alignment);
        remaining->m_offset = layoutMember(size, alignment, parentBytes);
    }
    // Needed when no member remains, as layoutMember has then not run: a parent of 4 bytes with a
    // kept alignment of 8 still gives size 8.
    m_size = roundUp(m_actualSize, m_alignment);
}

void PClassDescriptorDynamic::reset()
{
    // Equal, non-zero counts mean the lists are sound and stay. Otherwise they are emptied without
    // visiting the elements, because their links may point nowhere.
    if (m_liveMemberCount != int16_t(m_currentMemberCount) || m_liveMemberCount == 0) {
        PSimpleDoubleListElement<PClassDescriptor>::selfLink();
        m_dataMembers.reset();
        m_methods.reset();
        m_functions.reset();
        m_annotations.reset();
        m_liveMemberCount = 0;
        m_currentMemberCount = 0;
        if (m_parent) {
            // Back to the bare parent as it is in this program. addLoadedMember then computes the
            // sizes and offsets afresh instead of relying on stored ones.
            m_actualSize = m_size = m_parent->getSize();
            m_alignment = m_parent->getAlignment();
            m_offsetFromParent = offsetFromParentOf(m_parent);
            computeBaseOffsets();
        }
    }
    // Done in either case, since these raw pointers must always refer to the string and arrays
    // held by this object.
    m_name = m_nameAsString.c_str();
    pointBuffersAtStorage();
}

void PClassDescriptorDynamic::pointBuffersAtStorage()
{
    setDefaultBuffer(m_defaultBufferStorage.data());
    setValidationBuffer(m_validationBufferStorage.data());
    setWriteMaskBuffer(m_writeMaskBufferStorage.data());
}

bool PClassDescriptorDynamic::fitBuffers()
{
    bool fitted = true;
    for (PArray<uint8_t>* storage : {&m_defaultBufferStorage, &m_validationBufferStorage, &m_writeMaskBufferStorage}) {
        uint32_t had = storage->getCount();
        // Images only grow. After a removal the storage may be larger than m_size, and a later
        // member can reuse it without an allocation.
        if (m_size <= had)
            continue;
        uint8_t* block = PArray<uint8_t>::allocateBlock(m_size);
        if (!block) {
            fitted = false;
            continue;
        }
        if (had)
            std::memcpy(block, storage->data(), had);
        std::memset(block + had, 0, m_size - had);
        storage->adoptOwned(block, m_size);
    }
    if (!fitted)
        return false;
    // The flag has to be cleared and the buffers repointed before getDefaultBuffer runs, so that
    // it builds the image anew in the current storage.
    m_flags &= ~uint32_t(PCLASS_IMAGES_BUILT);
    pointBuffersAtStorage();
    getDefaultBuffer();
    markComponentType();
    return true;
}

void PClassDescriptorDynamic::markComponentType()
{
    if (!isClassRegistered<PComponent>() || !m_defaultBuffer || !isTypeOf(*getTypeDescriptor<PComponent>()))
        return;
    // Objects copied from the default image know their class.
    static_cast<PComponent*>(reflectedFromStart(m_defaultBuffer))->m_componentType = this;
}

void PClassDescriptorDynamic::mergeDefaultObject(const uint8_t* image)
{
    if (!image || !m_defaultBuffer || !m_validationBuffer)
        return;
    // Works bit by bit: set validation bits keep this class's default, clear bits take the image.
    // With mask 0xF0, default 0xAB and image 0xCD the result is 0xA0 | 0x0D = 0xAD.
    for (uint32_t i = 0; i < m_size; ++i)
        m_defaultBuffer[i] =
            uint8_t((m_validationBuffer[i] & m_defaultBuffer[i]) | (image[i] & uint8_t(~m_validationBuffer[i])));
    // The merge may have brought in the other class's m_componentType, so it is set to this class
    // again.
    markComponentType();
}

void PClassDescriptorDynamic::addLoadedMember(PClassDataMemberDynamic* member)
{
    if (member->isDefaultInstance())
        return;
    uint32_t size = 0, alignment = 1;
    memberExtent(*member, &size, &alignment);
    uint32_t savedActual = m_actualSize, savedSize = m_size, savedAlignment = m_alignment;
    // The offset from the file is overwritten, because the parent or a member type may have
    // another size now.
    member->m_offset = layoutMember(size, alignment, parentSize());
    uint32_t byteSize = (member->isPointer() || member->isOutOfPlaceBuffer()) ? kReflectedPointerSize : size;
    if (PClassDescriptor::addDataMember(member, byteSize) != PRESULT_OK) {
        // A refused member stays outside the class, which keeps its layout.
        m_actualSize = savedActual;
        m_size = savedSize;
        m_alignment = savedAlignment;
        return;
    }
    ++m_liveMemberCount;
    ++m_currentMemberCount;
    fitBuffers();
}

bool PClassDescriptorDynamic::endianSwap(void* object, bool toNative)
{
    // Callers pass the start of the object, while member offsets count from the class's own part.
    endianSwapMembers(reflectedFromStart(object), toNative);
    return true;
}

void PClassDescriptorDynamic::getValueFromScriptContext(PScriptContext& context, void* value)
{
    if (!m_parent)
        return;
    PBase* source = popObjectValue(context, *this);
    m_parent->getValueFromScriptContext(context, value);
    // The parent class has handled its own part; only the bytes behind it are copied here, without
    // tail padding. With a parent of 16 bytes and an actual size of 21, five bytes are copied from
    // offset 16.
    if (source && m_actualSize > parentSize())
        std::memcpy(static_cast<uint8_t*>(value) + parentSize(), startFromReflected(source) + parentSize(),
                    m_actualSize - parentSize());
}

void PClassDescriptorDynamic::putValueToScriptContext(PScriptContext& context, const void* value)
{
    context.pushObject(this, value ? reflectedFromStart(const_cast<void*>(value)) : nullptr);
}

void PClassDescriptorDynamic::getPointerFromScriptContext(PScriptContext& context, void** pointer)
{
    // Scripts deal in reflected object pointers, native slots in object starts, so each direction
    // converts and null stays null.
    PBase* object = popObjectPointer(context, *this);
    *pointer = object ? startFromReflected(object) : nullptr;
}

void PClassDescriptorDynamic::putPointerToScriptContext(PScriptContext& context, void* const* pointer)
{
    putValueToScriptContext(context, *pointer);
}

bool PClassDescriptorDynamic::constructInPlace(void* memory)
{
    // Only the parent part has a constructor to run; a class without a parent cannot be
    // constructed.
    return m_parent ? m_parent->constructInPlace(memory) : false;
}

bool PClassDescriptorDynamic::destructInPlace(PBase* object)
{
    // Members held by value go before the parent part, as in a C++ destructor. Objects behind
    // pointer members are left alone.
    for (PClassMember* item : m_dataMembers) {
        PClassDataMember* member = asDataMember(item);
        PClassDescriptor* type = member->m_type ? member->m_type->asClassDescriptor() : nullptr;
        if (type && !member->isPointer())
            type->destructInPlace(type->reflectedFromStart(member->getAddress(object)));
    }
    return m_parent ? m_parent->destructInPlace(object) : true;
}

void PClassDescriptorDynamic::registerMembers()
{
    // The class's own members are added at run time, so only the parent may still have some to
    // register.
    if (m_parent && !m_parent->areMembersRegistered())
        m_parent->ensureMembersRegistered();
}

int32_t PClassDescriptorDynamic::putChildrenOfTypeToScriptContext(PBase* object, PScriptContext& context,
                                                                  const char* className)
{
    return m_parent ? m_parent->putChildrenOfTypeToScriptContext(object, context, className) : 0;
}

PResult PClassDescriptorDynamic::fixupLoadedInstances(PInstanceList* instances)
{
    return m_parent ? m_parent->fixupLoadedInstances(instances) : PRESULT_OK;
}

void PClassTraits<PClassDescriptorDynamic>::registerMembers(PClassDescriptor& d)
{
    using D = PClassDescriptorDynamic;
    addInheritedMember<D, &PType::m_size>(d, "m_size");
    addInheritedMember<D, &PClassDescriptor::m_parent>(d, "m_parent");
    addInheritedMember<D, &PClassDescriptor::m_offsetFromParent>(d, "m_offsetFromParent");
    addInheritedMember<D, &PClassDescriptor::m_offsetToBase>(d, "m_offsetToBase");
    addInheritedMember<D, &PClassDescriptor::m_offsetToBaseInAllocatedBlock>(
        d, "m_offsetToBaseInAllocatedBlock");
    // m_liveMemberCount is left out of this list, which is what lets a loaded descriptor be told
    // from one whose members are linked.
    addMember<&D::m_currentMemberCount>(d, "m_currentMemberCount");
    addMember<&D::m_actualSize>(d, "m_actualSize");
    addMember<&D::m_nameAsString>(d, "m_nameAsString");
    addMember<&D::m_defaultBufferStorage>(d, "m_defaultBufferStorage");
    addMember<&D::m_validationBufferStorage>(d, "m_validationBufferStorage");
    addMember<&D::m_writeMaskBufferStorage>(d, "m_writeMaskBufferStorage");
}

bool PClassDescriptorDynamicDescriptor::constructInPlace(void* memory)
{
    ::new (memory) PClassDescriptorDynamic(PNamespace::GetGlobalNamespace(), nullptr, PClassDescriptorBase::getInstance());
    return true;
}

PResult PClassDescriptorDynamicDescriptor::fixupLoadedInstances(PInstanceList* instances)
{
    PCluster* cluster = instances ? instances->getCluster() : nullptr;
    return forEachInstance(instances, [cluster](PBase* object) {
        auto* loaded = static_cast<PClassDescriptorDynamic*>(object);
        // Zero forces reset to empty the lists. Descriptors must therefore be fixed up before
        // their members, or members already added would be dropped again.
        loaded->m_liveMemberCount = 0; // a loaded descriptor always starts over
        loaded->PRedBlackTreeNode::selfLink(); // its type-registry links came from the file: in no tree
        loaded->reset();
        loaded->m_classIndex = PClassDescriptor::takeClassIndex();
        if (cluster) {
            PClassDescriptor* same = cluster->getNamespace().getClassDescriptor(loaded->getName());
            if (same && same != loaded) {
                // Must come before the delete, since the image read here belongs to the class
                // being replaced.
                loaded->mergeDefaultObject(same->getDefaultBuffer());
                delete same;
            }
        }
        loaded->m_namespace = cluster ? &cluster->getNamespace() : PNamespace::GetGlobalNamespace();
        // Comes last: the name is free once the older class is deleted, and the namespace pointer
        // is set.
        loaded->completeRegistration();
    });
}

} // namespace Quelm
