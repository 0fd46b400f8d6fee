// Default, validation and write-mask images of a class, and the walks over an object's members.
#include <cstring>

#include "engine/core/reflection/PClassDataMemberArray.h"
#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/base/PTTYCallback.h"

namespace Quelm {

namespace {

// Both images are filled with this byte before a constructor runs, so bytes it never writes, such
// as padding, are equal in both and cannot upset the comparison in buildDefaultBuffer.
constexpr uint8_t kUnsetByte = 0xA5;

// Null stands for a basic type as well as for a member without a type; callers then treat the
// member as plain bytes.
PClassDescriptor* classTypeOf(const PClassDataMember* member)
{
    return member->m_type ? member->m_type->asClassDescriptor() : nullptr;
}

// PBase has size 0, so it adds nothing to an image and is passed over like a missing parent.
bool isRealParent(const PClassDescriptor* parent)
{
    return parent && parent != PClassDescriptorBase::getInstance();
}

} // namespace

// Member offsets count from the owner's own start, so the distance between the two PBase parts is
// added. With this class's PBase part at 16, the owner's at 0 and a member offset of 4, the member
// lies at 20. The sum is signed 64-bit so that callers can refuse a negative place.
int64_t PClassDescriptor::imagePosition(const PClassDataMember* member) const
{
    return int64_t(m_offsetToBaseInAllocatedBlock) + member->m_offset - member->m_classDescriptor->m_offsetToBase;
}

// Members come first because both builders walk them. The default image precedes the validation
// image because building it uses the validation buffer as scratch space. Without buffers the built
// flag stays clear and the next call tries again.
bool PClassDescriptor::ensureImages()
{
    if (!(m_flags & PCLASS_IMAGES_BUILT)) {
        ensureMembersRegistered();
        buildDefaultBuffer();
        buildValidationBuffer();
    }
    return (m_flags & PCLASS_IMAGES_BUILT) != 0;
}

uint8_t* PClassDescriptor::getDefaultBuffer()
{
    ensureImages();
    return m_defaultBuffer;
}

uint8_t* PClassDescriptor::getValidationBuffer()
{
    ensureImages();
    return m_validationBuffer;
}

void PClassDescriptor::buildDefaultBuffer()
{
    // Both buffers are needed even for the default image alone: the class is constructed in each
    // of them and the results are compared.
    if (!m_defaultBuffer || !m_validationBuffer || (m_flags & PCLASS_IMAGES_BUILT))
        return;
    // Nothing is constructed for a dynamic class, and its buffer is not filled first: bytes that
    // no part covers keep what they held.
    if (isDynamic()) {
        buildDefaultFromParts();
        m_flags |= PCLASS_IMAGES_BUILT;
        return;
    }
    std::memset(m_defaultBuffer, kUnsetByte, m_size);
    std::memset(m_validationBuffer, kUnsetByte, m_size);
    if (isAbstract()) {
        m_flags |= PCLASS_IMAGES_BUILT;
        return;
    }
    // This first construction also serves as the probe: a false result means there is no
    // constructor to run, and the image is put together from the parent and the members instead.
    if (!constructInPlace(m_validationBuffer)) {
        buildDefaultFromParts();
    } else {
        // The second construction happens at another address. A constructor that stores a pointer
        // into its own object therefore leaves different bytes in the two buffers, which the
        // comparison reports.
        if (!(m_flags & PCLASS_NO_DEFAULT_CONSTRUCTOR) && constructInPlace(m_defaultBuffer)) {
            if (std::memcmp(m_defaultBuffer, m_validationBuffer, m_size) != 0)
                ttyPrintf(PTTY_WARNING,
                          "Class '%s' has a position dependant constructor and should be marked as having no default "
                          "constructor to avoid usage of the default buffer\n",
                          m_name);
            destructInPlace(reflectedFromStart(m_defaultBuffer));
        }
        // The copy is taken while the object is still alive, since its destructor may change the
        // bytes.
        std::memcpy(m_defaultBuffer, m_validationBuffer, m_size);
        destructInPlace(reflectedFromStart(m_validationBuffer));
    }
    // Single elements held in place and PSharray members take their class's own default image.
    for (PClassMember* item : m_dataMembers) {
        auto* member = static_cast<PClassDataMember*>(item);
        PClassDescriptor* type = classTypeOf(member);
        if (!type || member->isPointer())
            continue;
        if (!(member->m_flags & PMEMBER_ELEMENT_IN_PLACE) && member->getArrayKind() != PARRAY_QUELM_SHARRAY)
            continue;
        uint8_t* image = type->getDefaultBuffer();
        int64_t at = imagePosition(member);
        if (image && at >= 0 && at + type->m_size <= m_size)
            std::memcpy(m_defaultBuffer + at, image, type->m_size);
    }
    m_flags |= PCLASS_IMAGES_BUILT;
}

// The parent's image goes in first and the class-typed members on top. Members of basic types have
// no image to copy, so their bytes stay as the caller left them.
void PClassDescriptor::buildDefaultFromParts()
{
    if (isRealParent(m_parent)) {
        uint8_t* image = m_parent->getDefaultBuffer();
        int64_t at = int64_t(m_offsetToBaseInAllocatedBlock) - m_parent->m_offsetToBaseInAllocatedBlock;
        if (image && at >= 0 && at + m_parent->m_size <= m_size)
            std::memcpy(m_defaultBuffer + at, image, m_parent->m_size);
    }
    for (PClassMember* item : m_dataMembers) {
        auto* member = static_cast<PClassDataMember*>(item);
        PClassDescriptor* type = classTypeOf(member);
        if (!type || member->isPointer() || member->isOutOfPlaceBuffer())
            continue;
        uint8_t* image = type->getDefaultBuffer();
        if (!image)
            continue;
        int64_t at = imagePosition(member);
        // Each element gets its own copy: three elements of size 16 starting at 32 land at 32, 48
        // and 64.
        for (uint32_t i = 0, n = member->getInPlaceCount(); i < n; ++i, at += type->m_size)
            if (at >= 0 && at + type->m_size <= m_size)
                std::memcpy(m_defaultBuffer + at, image, type->m_size);
    }
}

// In the validation image 0xFF marks a byte no member covers and 0 a covered one. The write mask
// starts at 0 and gains bits member by member. On a false return, marks of the members handled so
// far remain and the class is not flagged as fully described.
bool PClassDescriptor::buildValidationBuffer()
{
    if (!m_validationBuffer || !m_writeMaskBuffer)
        return true;
    m_flags &= ~uint32_t(PCLASS_FULLY_DESCRIBED);
    std::memset(m_validationBuffer, 0xFF, m_size);
    std::memset(m_writeMaskBuffer, 0, m_size);
    // The parent's marks go in before the members, so a member lying over a parent's member is
    // found as an overlap too. The validation getter must be called before the write-mask getter,
    // because it alone triggers the build of both.
    if (isRealParent(m_parent)) {
        uint8_t* validation = m_parent->getValidationBuffer();
        uint8_t* writeMask = m_parent->getWriteMaskBuffer();
        int64_t at = int64_t(m_offsetToBaseInAllocatedBlock) - m_parent->m_offsetToBaseInAllocatedBlock;
        if (validation && writeMask && at >= 0 && at + m_parent->m_size <= m_size) {
            std::memcpy(m_validationBuffer + at, validation, m_parent->m_size);
            std::memcpy(m_writeMaskBuffer + at, writeMask, m_parent->m_size);
        }
    }
    for (PClassMember* item : m_dataMembers) {
        auto* member = static_cast<PClassDataMember*>(item);
        bool onlyPointer = member->isPointer() || member->isOutOfPlaceBuffer();
        uint32_t length = onlyPointer ? kReflectedPointerSize : member->m_type->getSize();
        uint32_t count = member->getInPlaceCount();
        int64_t at = imagePosition(member);
        int64_t span = int64_t(length) * count;
        // Registration checks one element only; a fixed array running past the class is refused here.
        if (at < 0 || at + span > m_size) {
            ttyPrintf(PTTY_WARNING, "Data Member %s on class %s lies outside the class\n", member->m_name, m_name);
            return false;
        }
        uint8_t* validation = m_validationBuffer + at;
        uint8_t* writeMask = m_writeMaskBuffer + at;
        // A zero anywhere in the span means that an earlier member or the parent has claimed that
        // byte.
        if (std::memchr(validation, 0, size_t(span))) {
            ttyPrintf(PTTY_WARNING, "Data Member %s on class %s overlaps existing data members\n", member->m_name,
                      m_name);
            return false;
        }
        PClassDescriptor* type = classTypeOf(member);
        // Pointer slots count as covered, but their write mask stays 0.
        if (onlyPointer) {
            std::memset(validation, 0, size_t(span));
        } else if (type) {
            // Copying the nested class's own marks keeps its gaps visible: padding inside it stays
            // 0xFF here, so the outer class is not fully described either.
            uint8_t* typeValidation = type->getValidationBuffer();
            uint8_t* typeWriteMask = type->getWriteMaskBuffer();
            for (uint32_t i = 0; i < count; ++i, validation += length, writeMask += length) {
                if (typeValidation && typeWriteMask) {
                    std::memcpy(validation, typeValidation, length);
                    std::memcpy(writeMask, typeWriteMask, length);
                } else {
                    std::memset(validation, 0, length);
                    std::memset(writeMask, 0xFF, length);
                }
            }
        } else {
            std::memset(validation, 0, size_t(span));
            PAnnotation* annotation = member->findAnnotation(&getWriteMaskKey());
            if (annotation) {
                // The mask is repeated for each element and reaches at most its first four bytes:
                // in an 8-byte element, bytes 4 to 7 keep a write mask of 0.
                uint32_t mask = *static_cast<uint32_t*>(annotation->getValue());
                for (uint32_t i = 0; i < count; ++i)
                    std::memcpy(writeMask + i * length, &mask, length < sizeof(mask) ? length : sizeof(mask));
            } else {
                std::memset(writeMask, 0xFF, size_t(span));
            }
        }
    }
    bool covered = true;
    for (uint32_t i = 0; i < m_size && covered; ++i)
        covered = m_validationBuffer[i] == 0;
    if (covered)
        m_flags |= PCLASS_FULLY_DESCRIBED;
    return true;
}

PBase* PClassDescriptor::getDefaultObject()
{
    if (m_defaultObject)
        return m_defaultObject;
    ensureImages();
    if (!m_defaultBuffer)
        return nullptr;
    // The object handed out is the default image itself, not a copy, so writing to it would change
    // what constructObject copies afterwards.
    m_flags |= PCLASS_DEFAULT_OBJECT_GIVEN;
    return reflectedFromStart(m_defaultBuffer);
}

// The object must point into a block with room for the whole class. With a default image the bytes
// are copied and no constructor runs.
PBase* PClassDescriptor::constructObject(PBase* object)
{
    ensureImages();
    uint8_t* start = startFromReflected(object);
    if (m_defaultBuffer) {
        std::memcpy(start, m_defaultBuffer, m_size);
        return object;
    }
    if (!constructInPlace(start))
        return nullptr;
    PClassDescriptor* base = PClassDescriptorBase::getInstance();
    // Ancestors are walked too, because the constructor has also built their members. What it
    // built in a class-typed member is destroyed before the image overwrites it.
    for (PClassDescriptor* at = this; at && at != base; at = at->m_parent) {
        for (PClassMember* item : at->m_dataMembers) {
            auto* member = static_cast<PClassDataMember*>(item);
            PClassDescriptor* type = classTypeOf(member);
            if (!type || member->isPointer() || member->getArrayKind() == PARRAY_POINTER_BUFFER)
                continue;
            uint8_t* image = type->getDefaultBuffer();
            uint8_t* element = static_cast<uint8_t*>(member->getAddress(object));
            for (uint32_t i = 0, n = member->getInPlaceCount(); i < n; ++i, element += type->m_size) {
                if (!type->isDynamic())
                    type->destructInPlace(type->reflectedFromStart(element));
                if (image)
                    std::memcpy(element, image, type->m_size);
            }
        }
    }
    return object;
}

bool PClassDescriptor::fillUndescribedBytes(PBase* first, uint32_t count)
{
    // Tested before the images are asked for, so a fully described class returns true even for a
    // null object or a count of 0.
    if (m_flags & PCLASS_FULLY_DESCRIBED)
        return true;
    ensureImages();
    if (!first || count == 0 || !m_defaultBuffer || !m_validationBuffer)
        return false;
    // Loaders run this over every object they read: a word at a time, and only words with undescribed bytes are
    // written.
    const uint8_t* const mask = m_validationBuffer;
    const uint8_t* const image = m_defaultBuffer;
    const uint32_t size = m_size;
    uint8_t* object = startFromReflected(first);
    for (uint32_t n = 0; n < count; ++n, object += size) {
        uint32_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t undescribed, defaults, bytes;
            std::memcpy(&undescribed, mask + i, 8);
            if (undescribed == 0)
                continue;
            std::memcpy(&defaults, image + i, 8);
            std::memcpy(&bytes, object + i, 8);
            // Mask bytes 00 00 FF FF, object 11 22 33 44 and defaults AA BB CC DD give 11 22 CC
            // DD.
            bytes = (undescribed & defaults) | (~undescribed & bytes);
            std::memcpy(object + i, &bytes, 8);
        }
        // The tail that fills no whole word: a size of 20 leaves bytes 16 to 19.
        for (; i < size; ++i)
            object[i] = uint8_t((mask[i] & image[i]) | (~mask[i] & object[i]));
    }
    return true;
}

void PClassDescriptor::endianSwapMembers(PBase* object, bool toNative)
{
    ensureMembersRegistered();
    PClassDescriptor* base = PClassDescriptorBase::getInstance();
    for (PClassDescriptor* at = this; at && at != base; at = at->m_parent) {
        const PSimpleDoubleList<PClassMember>& list = at->m_dataMembers;
        // A member's type or count may be read from the object. With this order, a later member
        // finds the earlier ones of its class in native form in both directions: already swapped
        // on the way in, not yet swapped on the way out.
        for (PClassMember* item = toNative ? list.first() : list.last(); item;
             item = toNative ? list.next(item) : list.previous(item)) {
            auto* member = static_cast<PClassDataMember*>(item);
            if (member->isPointer() || member->isOutOfPlaceBuffer())
                continue;
            PType* type = member->getType(object);
            uint8_t* address = static_cast<uint8_t*>(member->getAddress(object));
            // The slot is swapped as an element when the count is exactly 1; for other counts it
            // is left alone.
            if (member->m_flags & PMEMBER_ELEMENT_IN_PLACE) {
                if (member->asArrayMember()->getCount(object) == 1)
                    type->endianSwap(address, toNative);
                continue;
            }
            for (uint32_t i = 0, n = member->getInPlaceCount(); i < n; ++i, address += type->getSize())
                type->endianSwap(address, toNative);
        }
    }
}

} // namespace Quelm
