/*
 * Describes the words of the cluster header and of the instance-list headers to the reflection
 * system, and reverses the byte order of word runs. The header is described in two parts, the
 * common base and the GL part over it, in the order the words are declared. The registered names,
 * offsets and flags are what a stored layout is compared with, so a change to them shows up as a
 * difference against existing files.
 */
#include "engine/core/cluster/PClusterFormat.h"

#include <cstring>

namespace Quelm::PSerialization::PBinary {

// Eighteen words in declaration order, 18 * 4 = 72 bytes, which the header's static_assert pins. A
// stored member is found by its name string, so a field renamed here no longer matches the name in
// older files.
void PClusterHeaderBase::registerMembers(PClassDescriptor& d)
{
    // The base part's members carry tool flag 8, as stored headers describe them.
    addMember<&PClusterHeaderBase::m_quelmMarker>(d, "m_quelmMarker", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_size>(d, "m_size", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_packedNamespaceSize>(d, "m_packedNamespaceSize", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_platformID>(d, "m_platformID", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_instanceListCount>(d, "m_instanceListCount", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_arrayFixupSize>(d, "m_arrayFixupSize", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_arrayFixupCount>(d, "m_arrayFixupCount", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_pointerFixupSize>(d, "m_pointerFixupSize", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_pointerFixupCount>(d, "m_pointerFixupCount", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_pointerArrayFixupSize>(d, "m_pointerArrayFixupSize", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_pointerArrayFixupCount>(d, "m_pointerArrayFixupCount", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_pointersInArraysCount>(d, "m_pointersInArraysCount", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_userFixupCount>(d, "m_userFixupCount", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_userFixupDataSize>(d, "m_userFixupDataSize", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_totalDataSize>(d, "m_totalDataSize", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_headerClassInstanceCount>(d, "m_headerClassInstanceCount", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_headerClassChildCount>(d, "m_headerClassChildCount", PMEMBER_TOOL_8);
    addMember<&PClusterHeaderBase::m_physicsEngineID>(d, "m_physicsEngineID", PMEMBER_TOOL_8);
}

// These three words follow the 72 bytes of the base part and bring the header to 84. Unlike the
// base words they carry no tool flag; a flag added here would differ from the stored one in a
// layout comparison.
void PClusterHeaderGL::registerMembers(PClassDescriptor& d)
{
    addMember<&PClusterHeaderGL::m_indexBufferSize>(d, "m_indexBufferSize");
    addMember<&PClusterHeaderGL::m_vertexBufferSize>(d, "m_vertexBufferSize");
    addMember<&PClusterHeaderGL::m_maxTextureBufferSize>(d, "m_maxTextureBufferSize");
}

// Nine words, 36 bytes, again in declaration order and with tool flag 8.
void PInstanceListHeader::registerMembers(PClassDescriptor& d)
{
    addMember<&PInstanceListHeader::m_classID>(d, "m_classID", PMEMBER_TOOL_8);
    addMember<&PInstanceListHeader::m_count>(d, "m_count", PMEMBER_TOOL_8);
    addMember<&PInstanceListHeader::m_size>(d, "m_size", PMEMBER_TOOL_8);
    addMember<&PInstanceListHeader::m_objectsSize>(d, "m_objectsSize", PMEMBER_TOOL_8);
    addMember<&PInstanceListHeader::m_arraysSize>(d, "m_arraysSize", PMEMBER_TOOL_8);
    addMember<&PInstanceListHeader::m_pointersInArraysCount>(d, "m_pointersInArraysCount", PMEMBER_TOOL_8);
    addMember<&PInstanceListHeader::m_arrayFixupCount>(d, "m_arrayFixupCount", PMEMBER_TOOL_8);
    addMember<&PInstanceListHeader::m_pointerFixupCount>(d, "m_pointerFixupCount", PMEMBER_TOOL_8);
    addMember<&PInstanceListHeader::m_pointerArrayFixupCount>(d, "m_pointerArrayFixupCount", PMEMBER_TOOL_8);
}

// The count is in words, not bytes, and 0 leaves the buffer alone. Swapping twice restores the
// data: 0x01020304 becomes 0x04030201 and back.
void swapWords(void* words, uint32_t count)
{
    auto* bytes = static_cast<uint8_t*>(words);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t w;
        // Copying through a local lets the buffer start at any address, since section data need
        // not be aligned to 4 bytes.
        std::memcpy(&w, bytes + 4 * i, 4);
        w = __builtin_bswap32(w);
        std::memcpy(bytes + 4 * i, &w, 4);
    }
}

} // namespace Quelm::PSerialization::PBinary
