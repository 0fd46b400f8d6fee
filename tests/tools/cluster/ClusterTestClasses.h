/*
 * Supplies the reflected object graphs that cluster tests are built from, with descriptors for
 * those whose children lie behind them in memory. Each struct names its PDescriptor and lists its
 * fields in registerMembers. A header struct computes the places of its children from counts or
 * offsets stored in the object, and its descriptor reports the same runs to a visitor, so these
 * fields must be filled in before either is used. Registration comes in four groups; the three
 * later ones first call registerClusterTestClasses, since their classes build on the basic ones.
 */
#pragma once

#include "engine/core/base/PArray.h"
#include "engine/core/cluster/PAssetReferenceImport.h"
#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/reflection/PRegistrationList.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/base/PString.h"
#include "tests/engine/core/reflection/TestRegistrations.h"

// Small reflected classes that clusters in the tests are made of.
struct PClusterTestNode : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestNode>;
    // The member pointer is a template argument, so a field's type comes from the compiler and
    // only its name is typed by hand. Renaming a field means changing the string too, and a field
    // left out here is unknown to the descriptor.
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestNode::m_value>(d, "m_value");
        Quelm::addMember<&PClusterTestNode::m_next>(d, "m_next");
        Quelm::addMember<&PClusterTestNode::m_import>(d, "m_import");
        Quelm::addMember<&PClusterTestNode::m_weights>(d, "m_weights");
    }
    // The defaults here and in m_weights are not zero, which makes a default-constructed node
    // distinguishable from zeroed memory.
    int32_t m_value = 7;
    // Points to the struct's own type, so nodes can form chains and even rings.
    PClusterTestNode* m_next = nullptr;
    Quelm::PAssetReferenceImport* m_import = nullptr;
    float m_weights[4] = {1, 2, 3, 4};
};

// Plain values whose stored layout the conversion tests drift.
struct PClusterTestSample : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestSample>;
    // PClusterTestWideSample registers these four names as well, at other places in a larger
    // object. The names are what the two layouts share, so a rename has to be made in both.
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestSample::m_small>(d, "m_small");
        Quelm::addMember<&PClusterTestSample::m_count>(d, "m_count");
        Quelm::addMember<&PClusterTestSample::m_scale>(d, "m_scale");
        Quelm::addMember<&PClusterTestSample::m_kept>(d, "m_kept");
    }
    int16_t m_small = 0;
    int32_t m_count = 0;
    float m_scale = 1.0f;
    int32_t m_kept = 0;
};

// A string, an array of values, an array of strings and a pointer array (a buffer of node pointers the holder
// owns).
struct PClusterTestHolder : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestHolder>;
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestHolder::m_name>(d, "m_name");
        Quelm::addMember<&PClusterTestHolder::m_samples>(d, "m_samples");
        Quelm::addMember<&PClusterTestHolder::m_labels>(d, "m_labels");
        // The three callbacks read the count, read the buffer and take over a new buffer. The last
        // one sets pointer and count together, because the first two are separate calls whose
        // answers must agree. PMEMBER_POINTER goes with elements that are node pointers: the
        // descriptor named is the node's, while the alignment is that of a pointer.
        Quelm::addBufferMember<&PClusterTestHolder::m_nodes>(
            d, "m_nodes", Quelm::getTypeDescriptor<PClusterTestNode>(), alignof(void*),
            {[](const PClusterTestHolder& h) { return h.m_nodeCount; },
             [](PClusterTestHolder& h) { return static_cast<void*>(h.m_nodes); },
             [](PClusterTestHolder& h, void* buffer, int32_t count) -> Quelm::PResult {
                 h.m_nodes = static_cast<PClusterTestNode**>(buffer);
                 h.m_nodeCount = uint32_t(count);
                 return Quelm::PRESULT_OK;
             }},
            Quelm::PMEMBER_POINTER);
    }
    Quelm::PString m_name;
    Quelm::PArray<float> m_samples;
    Quelm::PArray<Quelm::PString> m_labels;
    PClusterTestNode** m_nodes = nullptr;
    // Not registered as a member: reflection reads it through the first callback above and sets it
    // through the third.
    uint32_t m_nodeCount = 0;
};

// A node held by value, with a pointer to another outer object's node.
struct PClusterTestOuter : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestOuter>;
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestOuter::m_tag>(d, "m_tag");
        // The node lies inside the outer object, so a pointer to it, such as another object's
        // m_other, lands past m_tag and not at the start of the outer object.
        Quelm::addMember<&PClusterTestOuter::m_inner>(d, "m_inner");
        Quelm::addMember<&PClusterTestOuter::m_other>(d, "m_other");
    }
    int32_t m_tag = 0;
    PClusterTestNode m_inner;
    PClusterTestNode* m_other = nullptr;
};

// Holders held by value, as a fixed array.
struct PClusterTestHolderPair : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestHolderPair>;
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestHolderPair::m_tag>(d, "m_tag");
        // A fixed array is registered by the same call as a single field. Each of the two holders
        // has its own string, arrays and node buffer, so whatever walks the members has to step by
        // the size of a whole holder to reach the second set.
        Quelm::addMember<&PClusterTestHolderPair::m_holders>(d, "m_holders");
    }
    int32_t m_tag = 0;
    PClusterTestHolder m_holders[2];
};

// A class with a virtual function: its table pointer is no member and comes from the class default on load.
struct PClusterTestVirtual : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestVirtual>;
    static void registerMembers(Quelm::PClassDescriptor& d) { Quelm::addMember<&PClusterTestVirtual::m_value>(d, "m_value"); }
    virtual ~PClusterTestVirtual() = default;
    // The call goes through the table pointer, so getting 41 from an object behind a base pointer
    // or reference shows that its table pointer is in place; m_value alone would not show that.
    virtual int32_t kind() const { return 41; }
    int32_t m_value = 0;
};

// Declared ahead because the two types need each other: the struct names the descriptor as
// PDescriptor, and the descriptor derives from a template over the struct.
class PClusterTestHeaderDescriptor;

// A header class: the object is followed by its children (nodes, samples, then holders), which it finds through
// the offsets it stores.
struct PClusterTestHeader : Quelm::PBase {
    using PDescriptor = PClusterTestHeaderDescriptor;
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestHeader::m_nodeCount>(d, "m_nodeCount");
        Quelm::addMember<&PClusterTestHeader::m_nodeOffset>(d, "m_nodeOffset");
        Quelm::addMember<&PClusterTestHeader::m_sampleCount>(d, "m_sampleCount");
        Quelm::addMember<&PClusterTestHeader::m_sampleOffset>(d, "m_sampleOffset");
        Quelm::addMember<&PClusterTestHeader::m_holderCount>(d, "m_holderCount");
        Quelm::addMember<&PClusterTestHeader::m_holderOffset>(d, "m_holderOffset");
        Quelm::addMember<&PClusterTestHeader::m_favourite>(d, "m_favourite");
    }
    // The offset counts bytes from the start of the header, hence the step through uint8_t; i then
    // counts whole nodes. With m_nodeOffset 64, node(2) lies at 64 plus twice the size of a node.
    // The caller keeps i below m_nodeCount and sets the offset first.
    PClusterTestNode* node(uint32_t i)
    {
        return reinterpret_cast<PClusterTestNode*>(reinterpret_cast<uint8_t*>(this) + m_nodeOffset) + i;
    }
    PClusterTestSample* sample(uint32_t i)
    {
        return reinterpret_cast<PClusterTestSample*>(reinterpret_cast<uint8_t*>(this) + m_sampleOffset) + i;
    }
    PClusterTestHolder* holder(uint32_t i)
    {
        return reinterpret_cast<PClusterTestHolder*>(reinterpret_cast<uint8_t*>(this) + m_holderOffset) + i;
    }
    // Each run of children has a count and a byte offset, and the two are set as a pair. An offset
    // of 0 would name the header itself, so the defaults fit only an empty run.
    uint32_t m_nodeCount = 0;
    uint32_t m_nodeOffset = 0;
    uint32_t m_sampleCount = 0;
    uint32_t m_sampleOffset = 0;
    uint32_t m_holderCount = 0;
    uint32_t m_holderOffset = 0;
    // An ordinary reflected pointer, unlike the children, which are reached through offsets. It
    // takes no part in finding them.
    PClusterTestNode* m_favourite = nullptr;
};

class PClusterTestHeaderDescriptor : public Quelm::PClassDescriptorConcrete<PClusterTestHeader> {
public:
    PClusterTestHeaderDescriptor(const char* name, uint32_t size, uint32_t alignment, Quelm::PClassDescriptor* parent,
                                 int32_t offsetFromParent)
        : Quelm::PClassDescriptorConcrete<PClusterTestHeader>(name, size, alignment, parent, offsetFromParent)
    {
        // Added with |= so that flags set by the base constructor stay.
        m_flags |= Quelm::PCLASS_HEADER;
    }
    // The children's places as the stored offsets give them, an odd one too (a damaged file): the loader refuses
    // what does not fit, so no child pointer is formed from an offset before that.
    void visitChildClasses(Quelm::PBase* object, Quelm::PIChildClassVisitor& visitor) override
    {
        // The object arrives as its reflected base and is cast back to read the counts and
        // offsets. The places are kept as plain byte addresses here; node(), sample() and holder()
        // would form typed pointers from offsets that may be odd.
        auto* header = static_cast<PClusterTestHeader*>(object);
        uint8_t* start = reinterpret_cast<uint8_t*>(header);
        visit<PClusterTestNode>(visitor, start + header->m_nodeOffset, header->m_nodeCount);
        visit<PClusterTestSample>(visitor, start + header->m_sampleOffset, header->m_sampleCount);
        visit<PClusterTestHolder>(visitor, start + header->m_holderOffset, header->m_holderCount);
    }

private:
    // Reports one run of children. The child's descriptor turns the byte address into the pointer
    // that the visitor receives, so no cast to Child happens here. An empty run is not reported,
    // and its offset then has no effect.
    template <typename Child>
    static void visit(Quelm::PIChildClassVisitor& visitor, uint8_t* first, uint32_t count)
    {
        Quelm::PClassDescriptor* childClass = Quelm::getTypeDescriptor<Child>();
        if (count)
            visitor.visit(childClass->reflectedFromStart(first), childClass, count, 0);
    }
};

// Declared ahead for the same mutual need as PClusterTestHeaderDescriptor.
class PClusterTestValueHeaderDescriptor;

// A header class whose children mix objects and basic values: nodes, then floats and 16-bit values reported as
// values to convert, the last of them lying behind the last node.
struct PClusterTestValueHeader : Quelm::PBase {
    using PDescriptor = PClusterTestValueHeaderDescriptor;
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestValueHeader::m_nodeCount>(d, "m_nodeCount");
        Quelm::addMember<&PClusterTestValueHeader::m_floatCount>(d, "m_floatCount");
        Quelm::addMember<&PClusterTestValueHeader::m_shortCount>(d, "m_shortCount");
        Quelm::addMember<&PClusterTestValueHeader::m_skippedCount>(d, "m_skippedCount");
    }
    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(this); }
    // Nodes start at the first multiple of their alignment at or after the end of the header.
    // Adding alignment - 1 and masking the low bits works because alignments are powers of two:
    // size 20 with alignment 8 gives 27, masked to 24.
    PClusterTestNode* node(uint32_t i)
    {
        constexpr size_t at = (sizeof(PClusterTestValueHeader) + alignof(PClusterTestNode) - 1) & ~(alignof(PClusterTestNode) - 1);
        return reinterpret_cast<PClusterTestNode*>(bytes() + at) + i;
    }
    // Begins one past the last node, so m_nodeCount must be final before this is called. No
    // rounding is needed: a node itself contains floats, so the end of a node run is aligned for a
    // float.
    float* floats() { return reinterpret_cast<float*>(node(m_nodeCount)); }
    // Follows the last float directly and depends on both m_nodeCount and m_floatCount. The end of
    // a float run is also aligned for 16-bit values.
    int16_t* shorts() { return reinterpret_cast<int16_t*>(floats() + m_floatCount); }
    // Total bytes of header and children, with m_skippedCount left out. With node(0) at byte 16
    // and nodes of 40 bytes, counts of 2 nodes, 3 floats and 5 shorts put the floats at 96, the
    // shorts at 108 and the end at 118.
    uint32_t end() { return uint32_t(reinterpret_cast<uint8_t*>(shorts() + m_shortCount) - bytes()); }
    uint32_t m_nodeCount = 0;
    uint32_t m_floatCount = 0;
    uint32_t m_shortCount = 0;
    uint32_t m_skippedCount = 0; // values reported without a place, which the object does not hold
};

class PClusterTestValueHeaderDescriptor : public Quelm::PClassDescriptorConcrete<PClusterTestValueHeader> {
public:
    PClusterTestValueHeaderDescriptor(const char* name, uint32_t size, uint32_t alignment,
                                      Quelm::PClassDescriptor* parent, int32_t offsetFromParent)
        : Quelm::PClassDescriptorConcrete<PClusterTestValueHeader>(name, size, alignment, parent, offsetFromParent)
    {
        m_flags |= Quelm::PCLASS_HEADER;
    }
    // Reports nodes, floats, skipped floats and shorts, in that order. The places come from the
    // counts in the header, so these must already be right when the visit starts.
    void visitChildClasses(Quelm::PBase* object, Quelm::PIChildClassVisitor& visitor) override
    {
        auto* header = static_cast<PClusterTestValueHeader*>(object);
        // Nodes and skipped values are reported only if there are some, whereas the floats and
        // shorts are reported with a count of 0 too; a visitor has to accept an empty run.
        if (header->m_nodeCount)
            visitor.visitConverted(header->node(0), header->m_nodeCount, Quelm::getTypeDescriptor<PClusterTestNode>(),
                                   0, header->node(0));
        visitor.visitConverted(header->floats(), header->m_floatCount, Quelm::getTypeDescriptor<float>(), 0,
                               header->floats());
        // These values have null in both places where the other runs pass their address. The
        // shorts reported next still begin right behind the real floats, because the skipped ones
        // take no room.
        if (header->m_skippedCount)
            visitor.visitConverted(nullptr, header->m_skippedCount, Quelm::getTypeDescriptor<float>(), 0, nullptr);
        visitor.visitConverted(header->shorts(), header->m_shortCount, Quelm::getTypeDescriptor<int16_t>(), 0,
                               header->shorts());
    }
};

inline void registerClusterTestClasses()
{
    // A class stands before those that hold it: the node before the holder and the outer object,
    // PArray<float> before the holder, the holder before the pair of holders. Keep that order when
    // adding a step.
    static const Quelm::PRegistrationStep steps[] = {
        [] { Quelm::registerClass<PClusterTestNode>("PClusterTestNode"); },
        [] { Quelm::registerClass<Quelm::PArray<float>>("PArray<float>"); },
        [] { Quelm::registerClass<PClusterTestSample>("PClusterTestSample"); },
        [] { Quelm::registerClass<PClusterTestHolder>("PClusterTestHolder"); },
        [] { Quelm::registerClass<PClusterTestOuter>("PClusterTestOuter"); },
        [] { Quelm::registerClass<PClusterTestHolderPair>("PClusterTestHolderPair"); },
        [] { Quelm::registerClass<PClusterTestVirtual>("PClusterTestVirtual"); },
        [] { Quelm::registerClass<PClusterTestHeader>("PClusterTestHeader"); },
        [] { Quelm::registerClass<PClusterTestValueHeader>("PClusterTestValueHeader"); },
    };
    registerTestClasses(steps, Quelm::registerBasicTypes);
}

// ---- Engine arrays whose elements are objects of a reflected struct (array data of a class type).

// 16- and 32-bit fields, small enough to live in place in a small array.
struct PClusterTestPair : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestPair>;
    // The fields have two widths and add up to 8 bytes (2 + 2 + 4), so handling an element as one
    // 32-bit or 64-bit value would mix up its fields.
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestPair::m_tag>(d, "m_tag");
        Quelm::addMember<&PClusterTestPair::m_bias>(d, "m_bias");
        Quelm::addMember<&PClusterTestPair::m_amount>(d, "m_amount");
    }
    uint16_t m_tag = 0;
    int16_t m_bias = 0;
    uint32_t m_amount = 0;
};

// Holds the same element type in a PArray and in a PSharray, with an array of plain floats behind
// them, so one object covers class elements in both containers next to basic values.
struct PClusterTestPairs : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestPairs>;
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestPairs::m_id>(d, "m_id");
        Quelm::addMember<&PClusterTestPairs::m_pairs>(d, "m_pairs");
        Quelm::addMember<&PClusterTestPairs::m_ring>(d, "m_ring");
        Quelm::addMember<&PClusterTestPairs::m_weights>(d, "m_weights");
    }
    uint32_t m_id = 0;
    Quelm::PArray<PClusterTestPair> m_pairs;
    Quelm::PSharray<PClusterTestPair> m_ring;
    Quelm::PArray<float> m_weights;
};

inline void registerClusterPairTestClasses()
{
    static const Quelm::PRegistrationStep steps[] = {
        [] { Quelm::registerClass<PClusterTestPair>("PClusterTestPair"); },
        [] { Quelm::registerClass<Quelm::PArray<PClusterTestPair>>("PArray<PClusterTestPair>"); },
        [] { Quelm::registerClass<Quelm::PSharray<PClusterTestPair>>("PSharray<PClusterTestPair>"); },
        [] { Quelm::registerClass<PClusterTestPairs>("PClusterTestPairs"); },
    };
    // Comes first because PArray<float>, the type of m_weights, is registered there. The steps
    // above then go from the element to its containers to the struct that owns them.
    registerClusterTestClasses();
    registerTestClasses(steps);
}

// ---- Engine arrays whose elements hold references (objects of their class's list in a file).

// A pointer, a string, values and a small array of pointers of its own.
struct PClusterTestEntry : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestEntry>;
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestEntry::m_weight>(d, "m_weight");
        Quelm::addMember<&PClusterTestEntry::m_node>(d, "m_node");
        Quelm::addMember<&PClusterTestEntry::m_name>(d, "m_name");
        Quelm::addMember<&PClusterTestEntry::m_values>(d, "m_values");
        Quelm::addMember<&PClusterTestEntry::m_targets>(d, "m_targets");
    }
    // Has to be spelled out: declaring the copy constructor below removes the implicit default
    // one. That copy constructor starts from default members and then assigns, so operator= is the
    // one place that lists what is copied.
    PClusterTestEntry() = default;
    // Copies own their text and values (engine arrays of entries copy their elements).
    PClusterTestEntry(const PClusterTestEntry& other) : Quelm::PBase() { *this = other; }
    // Text, values and the array of targets are duplicated, but node pointers are copied as
    // pointers: the copy and the original refer to the same nodes. A new field must be added here,
    // or copies keep its default.
    PClusterTestEntry& operator=(const PClusterTestEntry& other)
    {
        // Without this test, assigning an entry to itself would hand m_name its own text as the
        // source while it is being replaced.
        if (this != &other) {
            m_weight = other.m_weight;
            m_node = other.m_node;
            m_name.set(other.m_name.c_str());
            m_values.assign(other.m_values);
            // The copy of the pointer array is complete before setStorage runs, since arguments
            // are evaluated first. The count is passed again because storage and count are
            // installed together.
            m_targets.setStorage(m_targets.allocateCopy(other.m_targets.getCount(), other.m_targets.storage()),
                                 other.m_targets.getCount());
        }
        return *this;
    }
    int32_t m_weight = 0;
    PClusterTestNode* m_node = nullptr;
    Quelm::PString m_name;
    Quelm::PArray<float> m_values;
    Quelm::PSharray<PClusterTestNode*> m_targets;
};

// A pointer alone: small enough to live in place in a small array.
struct PClusterTestLink : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestLink>;
    static void registerMembers(Quelm::PClassDescriptor& d) { Quelm::addMember<&PClusterTestLink::m_node>(d, "m_node"); }
    PClusterTestNode* m_node = nullptr;
};

// Puts four kinds of element side by side: an entry with references and arrays of its own, a
// struct that is a lone pointer, a string, and a bare node pointer. The last has the same type as
// m_targets inside an entry, so that array occurs both at the top and nested.
struct PClusterTestEntries : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestEntries>;
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestEntries::m_id>(d, "m_id");
        Quelm::addMember<&PClusterTestEntries::m_entries>(d, "m_entries");
        Quelm::addMember<&PClusterTestEntries::m_links>(d, "m_links");
        Quelm::addMember<&PClusterTestEntries::m_tags>(d, "m_tags");
        Quelm::addMember<&PClusterTestEntries::m_targets>(d, "m_targets");
    }
    uint32_t m_id = 0;
    Quelm::PArray<PClusterTestEntry> m_entries;
    Quelm::PSharray<PClusterTestLink> m_links;
    Quelm::PSharray<Quelm::PString> m_tags;
    Quelm::PSharray<PClusterTestNode*> m_targets;
};

// Elements with a virtual-table pointer and no references: array data whose table pointers come from the class.
struct PClusterTestVirtuals : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestVirtuals>;
    static void registerMembers(Quelm::PClassDescriptor& d) { Quelm::addMember<&PClusterTestVirtuals::m_kinds>(d, "m_kinds"); }
    Quelm::PArray<PClusterTestVirtual> m_kinds;
};

inline void registerClusterEntryTestClasses()
{
    // The pointer array comes before the entry that contains it, and each element class before its
    // array. The registered name of that pointer array has a space before the star, unlike the C++
    // type beside it, so a lookup by name has to use that spelling.
    static const Quelm::PRegistrationStep steps[] = {
        [] { Quelm::registerClass<Quelm::PArray<PClusterTestVirtual>>("PArray<PClusterTestVirtual>"); },
        [] { Quelm::registerClass<PClusterTestVirtuals>("PClusterTestVirtuals"); },
        [] { Quelm::registerClass<Quelm::PSharray<PClusterTestNode*>>("PSharray<PClusterTestNode *>"); },
        [] { Quelm::registerClass<PClusterTestEntry>("PClusterTestEntry"); },
        [] { Quelm::registerClass<Quelm::PArray<PClusterTestEntry>>("PArray<PClusterTestEntry>"); },
        [] { Quelm::registerClass<PClusterTestLink>("PClusterTestLink"); },
        [] { Quelm::registerClass<Quelm::PSharray<PClusterTestLink>>("PSharray<PClusterTestLink>"); },
        [] { Quelm::registerClass<PClusterTestEntries>("PClusterTestEntries"); },
    };
    // Must run before the steps, which use PClusterTestVirtual and PClusterTestNode as element
    // types.
    registerClusterTestClasses();
    registerTestClasses(steps);
}

// ---- Classes of the load-path tests.

// The sample as an older build stored it: a wider class with one more member in front (alignment 8).
struct PClusterTestWideSample : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestWideSample>;
    // If the base takes no room, m_extra moves m_small from byte 0 to 8 and m_count from 4 to 12,
    // and the size grows from 16 to 24. Converting to PClusterTestSample therefore means matching
    // by name, dropping m_extra and using a different step between elements.
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestWideSample::m_extra>(d, "m_extra");
        Quelm::addMember<&PClusterTestWideSample::m_small>(d, "m_small");
        Quelm::addMember<&PClusterTestWideSample::m_count>(d, "m_count");
        Quelm::addMember<&PClusterTestWideSample::m_scale>(d, "m_scale");
        Quelm::addMember<&PClusterTestWideSample::m_kept>(d, "m_kept");
    }
    int64_t m_extra = 0;
    int16_t m_small = 0;
    int32_t m_count = 0;
    float m_scale = 1.0f;
    int32_t m_kept = 0;
};

// Declared ahead for the PDescriptor alias below; the definition follows the header because it
// derives from a template over it.
template <typename Sample>
class PClusterTestPackedHeaderDescriptor;

// A header class whose children lie packed right behind it: its samples, then its nodes, each run at its class
// alignment. Instantiated over the run-time sample and over the wide one (the layout an older build wrote).
template <typename Sample>
struct PClusterTestPackedHeaderOf : Quelm::PBase {
    using PDescriptor = PClusterTestPackedHeaderDescriptor<Sample>;
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestPackedHeaderOf::m_sampleCount>(d, "m_sampleCount");
        Quelm::addMember<&PClusterTestPackedHeaderOf::m_nodeCount>(d, "m_nodeCount");
        Quelm::addMember<&PClusterTestPackedHeaderOf::m_favourite>(d, "m_favourite");
        Quelm::addMember<&PClusterTestPackedHeaderOf::m_lastSample>(d, "m_lastSample");
    }
    // Rounds up by whole division, so any alignment but 0 works: roundUp(20, 8) is 27 / 8 * 8 =
    // 24, and roundUp(24, 8) stays 24.
    static size_t roundUp(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }
    uint8_t* start() { return reinterpret_cast<uint8_t*>(this); }
    Sample* sample(uint32_t i) { return reinterpret_cast<Sample*>(start() + roundUp(sizeof *this, alignof(Sample))) + i; }
    // The nodes follow the end of the sample run, which is sample(m_sampleCount), so that count
    // must be set first. With a 24-byte header and three samples, the nodes start at byte 72 for
    // 16-byte samples and at 96 for 24-byte ones. Rounding the distance from the header is enough,
    // as the header holds pointers too and is aligned at least like a node.
    PClusterTestNode* node(uint32_t i)
    {
        auto* end = reinterpret_cast<uint8_t*>(sample(m_sampleCount));
        return reinterpret_cast<PClusterTestNode*>(start() + roundUp(size_t(end - start()), alignof(PClusterTestNode))) + i;
    }
    uint32_t m_sampleCount = 0;
    uint32_t m_nodeCount = 0;
    PClusterTestNode* m_favourite = nullptr;
    // Its type follows the template parameter, so it points to a wide sample in the wide header.
    // The accessors do not read it.
    Sample* m_lastSample = nullptr;
};
using PClusterTestPackedHeader = PClusterTestPackedHeaderOf<PClusterTestSample>;
using PClusterTestWidePackedHeader = PClusterTestPackedHeaderOf<PClusterTestWideSample>;

template <typename Sample>
class PClusterTestPackedHeaderDescriptor : public Quelm::PClassDescriptorConcrete<PClusterTestPackedHeaderOf<Sample>> {
public:
    PClusterTestPackedHeaderDescriptor(const char* name, uint32_t size, uint32_t alignment, Quelm::PClassDescriptor* parent,
                                       int32_t offsetFromParent)
        : Quelm::PClassDescriptorConcrete<PClusterTestPackedHeaderOf<Sample>>(name, size, alignment, parent, offsetFromParent)
    {
        // No offsets are stored here, so the children's places follow from the counts and the size
        // of Sample, and change when that size does. The other header descriptors set only
        // PCLASS_HEADER. The this-> is required because the base class depends on the template
        // parameter.
        this->m_flags |= Quelm::PCLASS_HEADER | Quelm::PCLASS_REPACK_CHILDREN;
    }
    // Reports samples before nodes, the order in which they lie in memory. An empty run is left
    // out, yet node(0) is still right without samples: it then falls on the first aligned place
    // behind the header.
    void visitChildClasses(Quelm::PBase* object, Quelm::PIChildClassVisitor& visitor) override
    {
        auto* header = static_cast<PClusterTestPackedHeaderOf<Sample>*>(object);
        if (header->m_sampleCount)
            visitor.visit(header->sample(0), Quelm::getTypeDescriptor<Sample>(), header->m_sampleCount, 0);
        if (header->m_nodeCount)
            visitor.visit(header->node(0), Quelm::getTypeDescriptor<PClusterTestNode>(), header->m_nodeCount, 0);
    }
};

// Values behind a plain pointer: an array member with no way to take an external buffer (no callback for it).
struct PClusterTestRawValues : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PClusterTestRawValues>;
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PClusterTestRawValues::m_tag>(d, "m_tag");
        Quelm::addMember<&PClusterTestRawValues::m_valueCount>(d, "m_valueCount");
        // The count callback reads m_valueCount, which is also registered as a member of its own,
        // as no callback sets it. PMEMBER_POINTER is absent, unlike in PClusterTestHolder, because
        // the elements are values.
        Quelm::addBufferMember<&PClusterTestRawValues::m_values>(
            d, "m_values", Quelm::getTypeDescriptor<int16_t>(), alignof(int16_t),
            {[](const PClusterTestRawValues& r) { return r.m_valueCount; },
             [](PClusterTestRawValues& r) { return static_cast<void*>(r.m_values); }, nullptr});
    }
    int32_t m_tag = 0;
    uint32_t m_valueCount = 0;
    int16_t* m_values = nullptr;
};

inline void registerClusterLoadPathClasses()
{
    static const Quelm::PRegistrationStep steps[] = {
        [] { Quelm::registerClass<PClusterTestWideSample>("PClusterTestWideSample"); },
        [] { Quelm::registerClass<PClusterTestPackedHeader>("PClusterTestPackedHeader"); },
        [] { Quelm::registerClass<PClusterTestWidePackedHeader>("PClusterTestWidePackedHeader"); },
        [] { Quelm::registerClass<PClusterTestRawValues>("PClusterTestRawValues"); },
    };
    registerClusterTestClasses();
    // Only a true result leads on to the member registration below. That covers the classes with
    // the run-time layout; the two wide ones are not in the list.
    if (!registerTestClasses(steps))
        return;
    // Loads find classes by name only once their registration is complete.
    for (Quelm::PClassDescriptor* c : std::initializer_list<Quelm::PClassDescriptor*>{Quelm::getTypeDescriptor<PClusterTestSample>(),
                                       Quelm::getTypeDescriptor<PClusterTestNode>(),
                                       Quelm::getTypeDescriptor<PClusterTestPackedHeader>()})
        c->ensureMembersRegistered();
}
