#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/cluster/PClusterFileReader.h"
#include "engine/core/cluster/PInstanceListTable.h"

namespace Quelm {
class PBase;
class PClassDataMember;
class PCluster;
class PInstanceList;
} // namespace Quelm

namespace Quelm::PSerialization::PBinary {

class PLoadedNamespace;
struct PLoadedClass;

// A run of header children that repacking moved: its offset in the file and its offset now, both from the
// header object's start.
struct PMovedChildRun {
    uint32_t m_storedOffset = 0;
    uint32_t m_offset = 0;
};

// One list of a load: where its objects, array data and pointer slots ended up.
struct PLoadedList {
    PInstanceList* m_list = nullptr; // null for a list whose class is unknown at run time
    PLoadedClass* m_loadedClass = nullptr;
    uint8_t* m_arrayData = nullptr;
    // Bytes from the first object's start that belong to the list's objects (a header object and its children).
    uint32_t m_objectExtent = 0;
    // The size its objects were laid out at; the class itself may be replaced (and deleted) by a loaded one.
    uint32_t m_objectSize = 0;
    // The list's own pointer slots (changed layout); with an unchanged layout all lists share one area.
    uint8_t* m_slots = nullptr;
    uint8_t* m_slotsEnd = nullptr;
    // First bit of this list's array data in the load's swap marks.
    uint64_t m_swapMarksAt = 0;
    // A header list whose children were repacked: one entry per child record (in the load's table); fix-ups
    // name the children by their stored offsets.
    const PMovedChildRun* m_movedChildren = nullptr;
    uint32_t m_movedChildCount = 0;
};

// A small array's single element, copied into place once every fix-up of the load has reached the listed object
// it is copied from (its own pointers, strings and buffers included).
struct PInPlaceCopy {
    PClassDataMember* m_member = nullptr;
    PBase* m_object = nullptr;
    void* m_element = nullptr;
};

// The state of one cluster load; everything in it is the load's and goes when the load ends.
struct PClusterLoadContext {
    PCluster* m_cluster = nullptr;
    PLoadedNamespace* m_namespace = nullptr;
    const PClusterFileContents* m_contents = nullptr;
    bool m_byteSwapped = false;
    // One entry per stored list, in file order.
    PArray<PLoadedList> m_lists;
    // The created lists, as reference converters receive them.
    PArray<PInstanceList*> m_createdLists;
    PInstanceListTable m_table;
    // Unchanged layout: the shared pointer-slot area of the preallocated block.
    uint8_t* m_sharedSlots = nullptr;
    uint8_t* m_sharedSlotsEnd = nullptr;
    bool m_unchangedLayout = true;
    // In a file of the other byte order: one bit per byte of all lists' array data, set where an element was
    // swapped (made on first use).
    PArray<uint8_t> m_swapMarks;
    // Where repacking moved the runs of header children, one entry per stored child record.
    PArray<PMovedChildRun> m_movedChildren;
    // Single elements waiting to be copied into their small arrays (m_inPlaceCopyCount of the array's entries).
    PArray<PInPlaceCopy> m_inPlaceCopies;
    uint32_t m_inPlaceCopyCount = 0;

    const PClusterHeader& header() const { return m_contents->m_header; }
    uint32_t listCount() const { return m_lists.getCount(); }
};

} // namespace Quelm::PSerialization::PBinary
