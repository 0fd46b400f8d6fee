#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

// The byte layout of cluster files (.quelm): the header, the packed namespace of stored class layouts, the
// instance-list headers and the fixed-size records of the other sections. Every field is a 32-bit word in the
// writer's byte order; records are read and written word by word, never as structs holding pointers.
namespace Quelm::PSerialization::PBinary {

constexpr uint32_t kClusterMarker = 0x5155454Cu;   // "QUEL", 'Q' in the most significant byte
constexpr uint32_t kPlatformPCGL = 0x5043474Cu;    // "PCGL"
constexpr uint32_t kNamespaceMarker = 0x01020304u;
constexpr uint32_t kClusterHeaderSize = 84;
constexpr uint32_t kNamespaceHeaderSize = 32;
constexpr uint32_t kClassRecordSize = 36;
constexpr uint32_t kMemberRecordSize = 24;
constexpr uint32_t kInstanceListHeaderSize = 36;
constexpr uint32_t kUserFixupRecordSize = 12;
constexpr uint32_t kHeaderChildRecordSize = 16;
constexpr uint32_t kMemberReferenceIsOffset = 0x80000000u;

// Class-record flags (low byte).
enum : uint32_t {
    PPACKED_CLASS_DYNAMIC = 0x1,
    PPACKED_CLASS_HEADER = 0x4,
};
// Header-class child record flags.
constexpr uint32_t kHeaderChildSkip = 0x2;

class PClusterHeaderBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PClusterHeaderBase>;
    static void registerMembers(PClassDescriptor& d);

    uint32_t m_quelmMarker = kClusterMarker;
    uint32_t m_size = kClusterHeaderSize;
    uint32_t m_packedNamespaceSize = 0;
    uint32_t m_platformID = 0;
    uint32_t m_instanceListCount = 0;
    uint32_t m_arrayFixupSize = 0;
    uint32_t m_arrayFixupCount = 0;
    uint32_t m_pointerFixupSize = 0;
    uint32_t m_pointerFixupCount = 0;
    uint32_t m_pointerArrayFixupSize = 0;
    uint32_t m_pointerArrayFixupCount = 0;
    uint32_t m_pointersInArraysCount = 0;
    uint32_t m_userFixupCount = 0;
    uint32_t m_userFixupDataSize = 0;
    uint32_t m_totalDataSize = 0;
    uint32_t m_headerClassInstanceCount = 0;
    uint32_t m_headerClassChildCount = 0;
    uint32_t m_physicsEngineID = 0;
};

class PClusterHeaderGL : public PClusterHeaderBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PClusterHeaderGL>;
    using PReflectedParent = PClusterHeaderBase;
    static void registerMembers(PClassDescriptor& d);

    uint32_t m_indexBufferSize = 0;
    uint32_t m_vertexBufferSize = 0;
    uint32_t m_maxTextureBufferSize = 0;
};

class PClusterHeader : public PClusterHeaderGL {
public:
    using PDescriptor = PClassDescriptorConcrete<PClusterHeader>;
    using PReflectedParent = PClusterHeaderGL;
    static void registerMembers(PClassDescriptor&) {}
};
static_assert(sizeof(PClusterHeaderBase) == 72 && alignof(PClusterHeaderBase) == 4);
static_assert(sizeof(PClusterHeader) == kClusterHeaderSize);

class PInstanceListHeader : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PInstanceListHeader>;
    static void registerMembers(PClassDescriptor& d);

    uint32_t m_classID = 0;
    uint32_t m_count = 0;
    uint32_t m_size = 0;
    uint32_t m_objectsSize = 0;
    uint32_t m_arraysSize = 0;
    uint32_t m_pointersInArraysCount = 0;
    uint32_t m_arrayFixupCount = 0;
    uint32_t m_pointerFixupCount = 0;
    uint32_t m_pointerArrayFixupCount = 0;
};
static_assert(sizeof(PInstanceListHeader) == kInstanceListHeaderSize);

struct PPackedNamespaceHeader {
    uint32_t m_marker;
    uint32_t m_totalSize;
    uint32_t m_typeCount;
    uint32_t m_classCount;
    uint32_t m_memberCount;
    uint32_t m_stringSize;
    uint32_t m_unused;
    uint32_t m_defaultDataSize;
};

struct PPackedClassRecord {
    uint32_t m_super;            // 1-based, 0 for none
    uint32_t m_sizeAndAlignment; // low 28 bits size, top 4 bits log2 of the alignment
    uint32_t m_name;
    uint32_t m_memberCount;
    uint32_t m_offsetFromParent;
    uint32_t m_offsetToBase;
    uint32_t m_offsetToBaseInAllocatedBlock;
    uint32_t m_flags;
    uint32_t m_defaultData; // 1-based offset into the default-data area, 0 for none

    uint32_t size() const { return m_sizeAndAlignment & 0x0FFFFFFFu; }
    uint32_t alignment() const { return 1u << (m_sizeAndAlignment >> 28); }
};

struct PPackedMemberRecord {
    uint32_t m_name;
    uint32_t m_type;
    uint32_t m_offset;
    uint32_t m_elementSize;
    uint32_t m_flags;
    uint32_t m_elementCount;
};

struct PUserFixupRecord {
    uint32_t m_type;
    uint32_t m_size;
    uint32_t m_offset;
};

struct PHeaderClassChildRecord {
    uint32_t m_type;
    uint32_t m_offset;
    uint32_t m_flags;
    uint32_t m_count;
};

struct PPointerFixup {
    uint32_t m_member;
    uint32_t m_object;
    uint32_t m_targetObject;
    uint32_t m_targetList;
    uint32_t m_targetOffset;
    uint32_t m_element; // element index, or the element count of a dynamic array
    uint32_t m_userFixup; // 0xFFFFFFFF for none
};

struct PArrayFixup {
    uint32_t m_member;
    uint32_t m_object;
    uint32_t m_count;
    uint32_t m_offset; // unused in pointer-array fix-ups
};

static_assert(sizeof(PPackedNamespaceHeader) == kNamespaceHeaderSize && sizeof(PPackedClassRecord) == kClassRecordSize &&
              sizeof(PPackedMemberRecord) == kMemberRecordSize && sizeof(PUserFixupRecord) == kUserFixupRecordSize &&
              sizeof(PHeaderClassChildRecord) == kHeaderChildRecordSize && sizeof(PPointerFixup) == 28 &&
              sizeof(PArrayFixup) == 16);

constexpr uint32_t kNoUserFixup = 0xFFFFFFFFu;

// Reverses the bytes of `count` consecutive 32-bit words.
void swapWords(void* words, uint32_t count);

} // namespace Quelm::PSerialization::PBinary
