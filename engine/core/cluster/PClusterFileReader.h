#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/cluster/PClusterFormat.h"
#include "engine/core/cluster/PPackedNamespace.h"
#include "engine/core/io/PStream.h"

namespace Quelm::PSerialization::PBinary {

class PClusterDataPlacement;

// Every section of a cluster file, read front to back, checked and in native byte order (object, user fix-up
// and platform data stay as stored). The loader places and fixes up objects from these.
struct PClusterFileContents {
    PClusterHeader m_header;
    bool m_byteSwapped = false;
    PArray<uint8_t, 16> m_namespaceBytes;
    PPackedNamespace m_namespace;
    PArray<PInstanceListHeader> m_lists;
    PArray<uint8_t, 16> m_objectData;
    PArray<uint8_t> m_userFixupData;
    PArray<PUserFixupRecord> m_userFixups;
    PArray<uint32_t> m_headerChildCounts;
    PArray<PHeaderClassChildRecord> m_headerChildren;
    PArray<PArrayFixup> m_pointerArrayFixups;
    // The packed pointer fix-up table, checked whole; the loader decodes its records as it applies them. Only a
    // read without a placement decodes them into m_pointerFixups as well (a million records weigh 28 MB).
    PArray<uint8_t> m_pointerFixupBytes;
    PArray<PPointerFixup> m_pointerFixups;
    PArray<PArrayFixup> m_arrayFixups;
    PArray<uint8_t> m_platformData;
};

// Reads and checks the header: 9 short, 6 for a marker that matches in neither byte order, a platform other
// than PCGL or an empty namespace. Sets the byte-swapped flag and leaves the header in native order.
PResult readClusterHeader(PStreamReader& reader, PClusterHeader& header, bool* byteSwapped);

// Reads a whole cluster file. Stored headers shorter or longer than 84 bytes are taken through the stored
// "PClusterHeader" layout. 6 for anything inconsistent (counts, sizes, indices, type references, member
// references, packed tables, a texture staging size beyond the texture data), 9 for a short read, 13 without
// memory. With a placement the object data go where it puts them, the packed fix-up tables and the platform data
// stay in the reader where it holds them (the contents then show bytes they do not own), and the pointer fix-ups
// are left packed; without one the contents own copies of all of them and the decoded pointer fix-ups.
PResult readClusterFile(PStreamReader& reader, PClusterFileContents& contents,
                        PClusterDataPlacement* placement = nullptr);

} // namespace Quelm::PSerialization::PBinary
