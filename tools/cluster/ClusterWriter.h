#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/cluster/PClusterFormat.h"
#include "tools/cluster/FixupEncoder.h"

namespace ClusterTool {

// Writes live engine objects into a cluster file through their class descriptors, in this build's native
// layout: one instance list per class in order of first appearance, the packed namespace of every class and
// type they use with each class's default object, fix-ups for the references the objects hold (inside their
// embedded objects and header children too), pointer fix-ups between the objects, user fix-ups for pointers
// to asset-reference imports, the platform data given, and the other byte order on request. A pointer to data
// (its pointee no class) names a place in the array data of a list, the target list and offset of its fix-up;
// one into no list's array data is written as a reference by its type, or refused. Elements of engine
// arrays (and buffers) whose class holds references, strings among them, travel as one more list per element
// class, each array's elements one after the other, the array pointing at the first with its count; other
// elements are the list's array data. A byte that no member describes (padding, a virtual-table pointer, a gap
// between a header object's children) is written as zero, so the same objects give the same file.
class ClusterWriter {
public:
    // A deliberate drift of the stored layout (tests of layout conversion): one word of a stored class record
    // (member empty) or member record replaced. Words are numbered as in the records (class: 0 super, 1 size
    // and alignment, ...; member: 0 name, 1 type, 2 offset, 3 element size, 4 flags, 5 element count).
    struct Drift {
        std::string m_class;
        std::string m_member;
        uint32_t m_word;
        uint32_t m_value;
        // When set, the value is this text's offset in the string area (renaming a stored class or member).
        std::string m_text = {};
    };
    struct Options {
        bool m_otherByteOrder = false;
        GroupForm m_groupForm = GroupForm::Auto;
        std::vector<Drift> m_drifts = {};
        // Group option bits of the packed fix-up tables (PFIXUP_OPTION_*) that the encoder may use where a group's
        // records allow them (see encodePointerFixups).
        uint8_t m_fixupOptions = 0;
        // The form of the objects inside subgroups (List, AllBut, Bitmask or Run).
        GroupForm m_subgroupForm = GroupForm::Run;
    };

    // Objects travel by their reflected pointer; every object of one class lands in that class's list.
    void addObject(Quelm::PClassDescriptor& objectClass, Quelm::PBase* object);
    // The cluster's GL data, stored as given in the platform section: the index data, the vertex data, then
    // every texture level in the order the loader uploads them. The header takes the two buffer sizes and, as
    // the staging size, the largest level.
    void setPlatformData(std::vector<uint8_t> indexData, std::vector<uint8_t> vertexData,
                         std::vector<std::vector<uint8_t>> textureLevels);
    // The whole file; empty when an object points at something outside the cluster that is no import.
    std::vector<uint8_t> write(const Options& options) const;
    std::vector<uint8_t> write() const { return write(Options{}); }
    const std::string& getError() const { return m_error; }

private:
    struct List {
        Quelm::PClassDescriptor* m_class;
        std::vector<Quelm::PBase*> m_objects;
    };
    std::vector<List> m_lists;
    std::vector<uint8_t> m_indexData, m_vertexData;
    std::vector<std::vector<uint8_t>> m_textureLevels;
    mutable std::string m_error;
};

// Byte offsets of a little helper for tests: a file's header words after byte-order detection.
uint32_t readWord(const std::vector<uint8_t>& file, uint32_t offset, bool otherByteOrder);

} // namespace ClusterTool
