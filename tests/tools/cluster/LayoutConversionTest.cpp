/*
 * Builds cluster files in memory, some with class or member records altered on purpose, and checks
 * how the stored layouts are matched with the run-time ones and how object bytes are converted
 * between them. Objects go into a ClusterWriter, write() returns the file's bytes,
 * readClusterFile() fills a PClusterFileContents, and a PLoadedNamespace built over that pairs
 * stored classes and members with run-time descriptors. convertObjects() then uses a paired class
 * to move values into the run-time layout; two tests go through loadCluster() instead and look at
 * the finished objects. The test classes have to be registered before their descriptors are asked
 * for, and the process-wide text callback is swapped just around the calls whose reports matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PClassDescriptorDynamic.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PClusterFileReader.h"
#include "engine/core/base/PMemberOffset.h"
#include "engine/core/cluster/PLoadedNamespace.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/base/PTTYCallback.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
using namespace Quelm::PSerialization::PBinary;
using ClusterTool::ClusterWriter;

namespace {

// Joins the printed pieces into one string, so a message can be found even if it arrives in
// several calls. The instance is a local of the test, so the previous callback has to be put back
// before the test body ends.
class ConversionRecorder : public PTTYCallback {
public:
    void print(int32_t, const char* text) override { m_text += text; }
    std::string m_text;
};

struct DriftCase {
    const char* name;
    // Each drift names a class, a member (empty for the class's own record), the number of a field
    // in that record and its new value. As the tests use them, a member's fields are 0 name, 1
    // type, 2 offset, 3 size, 4 flags and 5 array count; a class's are 0 super, 1 size and 2 name.
    std::vector<ClusterWriter::Drift> drifts;
    // Compared for equality, so a flag set in addition to the expected ones fails the case too.
    uint32_t flags;
    // Looked for anywhere in the recorded text, so a row may give just the tail of a message.
    const char* message;
};

class LayoutDrift : public ::testing::TestWithParam<DriftCase> {};

} // namespace

TEST_P(LayoutDrift, CompareLayoutsSetsItsFlagAndReports)
{
    // Each test registers the classes itself, so it can run alone or in any order; the
    // registration therefore has to bear being called again in the same process.
    registerClusterTestClasses();
    const DriftCase& c = GetParam();
    PClusterTestNode node;
    ClusterWriter writer;
    writer.addObject(*getTypeDescriptor<PClusterTestNode>(), reflectedFromObject(&node));
    ClusterWriter::Options options;
    options.m_drifts = c.drifts;
    std::vector<uint8_t> file = writer.write(options);
    PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    PClusterFileContents contents;
    ASSERT_EQ(readClusterFile(reader, contents), PRESULT_OK);

    ConversionRecorder recorder;
    // The layouts are compared while the PLoadedNamespace is constructed, so the recorder has to
    // be in place before that line and is needed no longer after it.
    PTTYCallback* previous = setTTYCallback(&recorder);
    PLoadedNamespace loaded(contents.m_namespace, PNamespace::GetGlobalNamespace(), true);
    setTTYCallback(previous);
    PLoadedClass* node_ = loaded.findRuntimeClass(getTypeDescriptor<PClusterTestNode>());
    ASSERT_NE(node_, nullptr);
    EXPECT_EQ(node_->m_ownFlags, c.flags);
    EXPECT_NE(recorder.m_text.find(c.message), std::string::npos) << recorder.m_text;
}

// The "Resized" row changes two records: m_weights is cut from four elements to two, and the class
// record gets the size 32, held in the low bits of its value, against 40 at run time. In "Missing"
// the stored name is taken away, so m_weights finds no partner and the added flag joins the differ
// flag. The lambda gives each case its name, which googletest requires to be unique and made of
// plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Drifts, LayoutDrift,
    ::testing::Values(
        DriftCase{"Resized",
                  {{"PClusterTestNode", "m_weights", 5, 2}, {"PClusterTestNode", "", 1, 32u | 3u << 28}},
                  PCONVERT_RESIZED | PCONVERT_MEMBERS_DIFFER,
                  "Class 'PClusterTestNode' has resized from 32 bytes (in file) to 40 bytes (in runtime)\n"},
        DriftCase{"Moved", {{"PClusterTestNode", "m_value", 2, 4}}, PCONVERT_MEMBERS_DIFFER,
                  "Data member 'PClusterTestNode::m_value' has moved from 4 bytes from the start of the class (in file) to 0 bytes (in runtime)\n"},
        DriftCase{"Flags", {{"PClusterTestNode", "m_value", 4, 0x10}}, PCONVERT_MEMBERS_DIFFER,
                  "has changed flags from 0x00000010 (in file) to 0x00000000 (in runtime)\n"},
        DriftCase{"ArrayCount", {{"PClusterTestNode", "m_weights", 5, 2}}, PCONVERT_MEMBERS_DIFFER,
                  "Data member array PClusterTestNode::m_weights has changed size from 2 elements (in file) to 4 elements (in runtime)\n"},
        DriftCase{"Missing", {{"PClusterTestNode", "m_weights", 0, 0}}, PCONVERT_MEMBERS_DIFFER | PCONVERT_MEMBERS_ADDED,
                  "exists in runtime but does not exist in file\n"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Reads a file's namespace; `contents` must outlive the loaded namespace built over it.
void readNamespace(const std::vector<uint8_t>& file, PClusterFileContents& contents)
{
    PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    // A failed ASSERT returns from this helper alone, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE and why the result comes back through a parameter. Some callers pass
    // a temporary vector and go on using the contents after it is destroyed, so the contents must
    // not point into the file's bytes.
    ASSERT_EQ(readClusterFile(reader, contents), PRESULT_OK);
}

// Walks the class's run of stored member records and compares the characters of the names, not the
// pointers. Returns null if no record has the name.
const PLoadedMember* findMember(PLoadedClass& c, const char* name)
{
    for (uint32_t i = 0; i < c.memberCount(); ++i)
        if (std::string(c.m_firstMember[i].m_name) == name)
            return &c.m_firstMember[i];
    return nullptr;
}

} // namespace

// Objects stored with a drifted layout (two members swapped places, one stored narrower) come out in the
// run-time layout with every value where it belongs and the narrow value sign-extended.
TEST(LayoutConversion, DriftedObjectsConvertToTheRuntimeLayout)
{
    registerClusterTestClasses();
    PClusterTestSample sample;
    ClusterWriter writer;
    writer.addObject(*getTypeDescriptor<PClusterTestSample>(), reflectedFromObject(&sample));
    // A member record names its type by a number belonging to the file, so the number cannot be
    // written down here. An unaltered file is written first and the number is read from m_small,
    // whose stored type is the 16-bit integer. It holds for the second file because the same
    // writer writes the same object again.
    uint32_t int16Type = 0;
    {
        PClusterFileContents plain;
        ASSERT_NO_FATAL_FAILURE(readNamespace(writer.write(), plain));
        PLoadedNamespace loaded(plain.m_namespace, PNamespace::GetGlobalNamespace(), false);
        int16Type = findMember(*loaded.findRuntimeClass(getTypeDescriptor<PClusterTestSample>()), "m_small")
                        ->m_record->m_type;
    }
    // The offsets come from the compiled class, so the test does not depend on the order or
    // padding of its members.
    const uint32_t countAt = memberOffset(&PClusterTestSample::m_count);
    const uint32_t scaleAt = memberOffset(&PClusterTestSample::m_scale);
    const uint32_t keptAt = memberOffset(&PClusterTestSample::m_kept);
    ClusterWriter::Options options;
    // Narrowing m_count takes two drifts, its type and its size of 2 bytes, because the record
    // keeps them apart. m_scale and m_kept simply exchange offsets, which works because both take
    // four bytes.
    options.m_drifts = {{"PClusterTestSample", "m_count", 1, int16Type},
                        {"PClusterTestSample", "m_count", 3, 2},
                        {"PClusterTestSample", "m_scale", 2, keptAt},
                        {"PClusterTestSample", "m_kept", 2, scaleAt}};
    PClusterFileContents contents;
    ASSERT_NO_FATAL_FAILURE(readNamespace(writer.write(options), contents));
    PLoadedNamespace loaded(contents.m_namespace, PNamespace::GetGlobalNamespace(), false);
    PLoadedClass* lc = loaded.findRuntimeClass(getTypeDescriptor<PClusterTestSample>());
    ASSERT_NE(lc, nullptr);
    // The drifts leave the size in the class record alone, so the resized flag must not appear.
    EXPECT_EQ(lc->m_ownFlags, uint32_t(PCONVERT_MEMBERS_DIFFER));

    // Two objects in the stored layout, built by hand.
    constexpr uint32_t kSize = sizeof(PClusterTestSample);
    // The stored objects below are laid out at steps of kSize, which is right only while the
    // stored size equals the run-time size.
    ASSERT_EQ(lc->m_record->size(), kSize);
    uint8_t stored[2 * kSize] = {};
    // The two objects hold different values (counts -300 and -301, scales 2.5 and 5.0), so a wrong
    // step between objects or one object converted twice shows up.
    for (uint32_t o = 0; o < 2; ++o) {
        uint8_t* s = stored + o * kSize;
        int16_t small = int16_t(11 + o), count = int16_t(-300 - int(o));
        float scale = 2.5f * float(o + 1);
        int32_t kept = 77 + int32_t(o);
        std::memcpy(s + memberOffset(&PClusterTestSample::m_small), &small, 2);
        // Fills two bytes of a four-byte place and leaves the rest zero. Reading all four on a
        // little-endian machine would give 65236 instead of -300, so the check below proves both
        // the stored width and the sign extension.
        std::memcpy(s + countAt, &count, 2);
        std::memcpy(s + keptAt, &scale, 4); // the stored m_scale lies where m_kept lies at run time
        std::memcpy(s + scaleAt, &kept, 4);
    }
    PClusterTestSample converted[2];
    convertObjects(*lc, 2, stored, reinterpret_cast<uint8_t*>(converted));
    for (int32_t o = 0; o < 2; ++o) {
        EXPECT_EQ(converted[o].m_small, 11 + o);
        EXPECT_EQ(converted[o].m_count, -300 - o) << "widened with its sign";
        EXPECT_EQ(converted[o].m_scale, 2.5f * float(o + 1));
        EXPECT_EQ(converted[o].m_kept, 77 + o);
    }
}

namespace {

// Writes the value over the file's bytes at the given offset, turned round for the other byte
// order: int16_t(-300) is D4 FE on a little-endian machine and goes in as FE D4. The copy goes
// through a byte array because the offset need not be aligned for T. The caller must leave room
// for sizeof(T) bytes after it.
template <typename T>
void putStored(std::vector<uint8_t>& file, size_t at, T value, bool otherOrder)
{
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if (otherOrder)
        std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(&file[at], bytes, sizeof(T));
}

// The parameter is true for a file in the byte order opposite to this machine's.
class ChangedTypes : public ::testing::TestWithParam<bool> {};

} // namespace

// Members stored as another basic type than they have at run time (a narrower integer, a float for an integer and
// the reverse) load with their values from a file of either byte order: a value in the other order is converted
// from its swapped bytes, and the swap of the loaded object leaves the converted value as it is.
TEST_P(ChangedTypes, ConvertFromTheFilesByteOrder)
{
    registerClusterTestClasses();
    PUtilitySerialization().initialize();
    const bool other = GetParam();
    PClusterTestSample sample;
    // Set in the object and left out of the drifts, so it goes through the ordinary write and load
    // and shows that unconverted members are still swapped correctly.
    sample.m_small = 11;
    ClusterWriter writer;
    writer.addObject(*getTypeDescriptor<PClusterTestSample>(), reflectedFromObject(&sample));
    uint32_t int16Type = 0, int32Type = 0, floatType = 0;
    {
        PClusterFileContents plain;
        ASSERT_NO_FATAL_FAILURE(readNamespace(writer.write(), plain));
        PLoadedNamespace loaded(plain.m_namespace, PNamespace::GetGlobalNamespace(), false);
        PLoadedClass& c = *loaded.findRuntimeClass(getTypeDescriptor<PClusterTestSample>());
        int16Type = findMember(c, "m_small")->m_record->m_type;
        int32Type = findMember(c, "m_count")->m_record->m_type;
        floatType = findMember(c, "m_scale")->m_record->m_type;
    }
    ClusterWriter::Options options{other};
    // Only m_count needs a size drift, from four bytes to two. m_scale and m_kept change between
    // four-byte types, so their stored sizes stay true.
    options.m_drifts = {{"PClusterTestSample", "m_count", 1, int16Type},
                        {"PClusterTestSample", "m_count", 3, 2},
                        {"PClusterTestSample", "m_scale", 1, int32Type},
                        {"PClusterTestSample", "m_kept", 1, floatType}};
    std::vector<uint8_t> file = writer.write(options);
    PClusterFileContents contents;
    ASSERT_NO_FATAL_FAILURE(readNamespace(file, contents));
    // The object's place is worked out next as the file header, the packed namespace and one
    // instance list header. That sum is right for the first object of the first list, and a single
    // list means there is no other object to patch.
    ASSERT_EQ(contents.m_lists.getCount(), 1u);
    // The stored values, written in the file's byte order as their stored types over the object's bytes.
    const size_t object = contents.m_header.m_size + contents.m_header.m_packedNamespaceSize + kInstanceListHeaderSize;
    // The type of each argument matters, since putStored writes as many bytes as its T has. The
    // cast to int16_t fills the two bytes the altered record declares; a plain int would write
    // four.
    putStored(file, object + memberOffset(&PClusterTestSample::m_count), int16_t(-300), other);
    putStored(file, object + memberOffset(&PClusterTestSample::m_scale), int32_t(-7), other);
    putStored(file, object + memberOffset(&PClusterTestSample::m_kept), 2.75f, other);

    PCluster cluster;
    // A fresh reader over the patched bytes. The earlier read served to get the header sizes and
    // does not affect this load.
    PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    ASSERT_EQ(loadCluster(reader, cluster), PRESULT_OK);
    PInstanceList* list = cluster.getInstanceLists().first();
    ASSERT_NE(list, nullptr);
    // Turns the reflected pointer back into the object's own type, the reverse of
    // reflectedFromObject() used when writing. The object is reached through the cluster, which
    // stays in scope until the checks are done.
    const auto* loaded = objectFromReflected<PClusterTestSample>(list->getObject(0));
    EXPECT_EQ(loaded->m_small, 11) << "an unchanged member";
    EXPECT_EQ(loaded->m_count, -300) << "widened with its sign";
    EXPECT_EQ(loaded->m_scale, -7.0f);
    EXPECT_EQ(loaded->m_kept, 2) << "truncated";
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, ChangedTypes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OtherByteOrder" : "Native"; });

// Stored classes unknown at run time and marked dynamic are created in the cluster's namespace, a stored super
// (and its members) before its subclass.
TEST(LayoutConversion, UnknownDynamicClassesAreCreatedInTheClusterNamespace)
{
    registerClusterTestClasses();
    std::vector<uint8_t> file;
    {
        // A dynamic class over a run-time class and a dynamic child of it, written from a cluster of their own
        // that is gone before the file is read.
        PCluster source;
        auto* ghost = new PClassDescriptorDynamic(&source.getNamespace(), "PClusterTestGhost",
                                                  getTypeDescriptor<PClusterHeaderBase>());
        ghost->completeRegistration();
        ASSERT_NE(ghost->addDynamicMember("m_small", getTypeDescriptor<short>(), 0), nullptr);
        ASSERT_NE(ghost->addDynamicMember("m_count", getTypeDescriptor<int32_t>(), 0), nullptr);
        ASSERT_NE(ghost->addDynamicMember("m_scale", getTypeDescriptor<float>(), 0), nullptr);
        ASSERT_NE(ghost->addDynamicMember("m_kept", getTypeDescriptor<int32_t>(), 0), nullptr);
        // Made after all four members of its parent, because the parent's size decides where the
        // child's own members begin.
        auto* child = new PClassDescriptorDynamic(&source.getNamespace(), "PClusterTestGhostChild", ghost);
        child->completeRegistration();
        ASSERT_NE(child->addDynamicMember("m_value", getTypeDescriptor<int32_t>(), 0), nullptr);
        // Copies of the default buffers serve as the objects to write. reflectedFromStart() turns
        // the first byte of such a buffer into the reflected pointer the writer takes, and the
        // buffers stay in scope until write() has run.
        std::vector<uint8_t> ghostObject(ghost->getDefaultBuffer(), ghost->getDefaultBuffer() + ghost->getSize());
        std::vector<uint8_t> childObject(child->getDefaultBuffer(), child->getDefaultBuffer() + child->getSize());
        ClusterWriter writer;
        writer.addObject(*ghost, ghost->reflectedFromStart(ghostObject.data()));
        writer.addObject(*child, child->reflectedFromStart(childObject.data()));
        file = writer.write();
        ASSERT_FALSE(file.empty()) << writer.getError();
    }
    PClusterFileContents contents;
    ASSERT_NO_FATAL_FAILURE(readNamespace(file, contents));
    int64_t sampleIndex = contents.m_namespace.findClass("PClusterTestGhost");
    int64_t nodeIndex = contents.m_namespace.findClass("PClusterTestGhostChild");
    // findClass() gives a signed index that is negative for a missing class, so this is checked
    // before the casts to uint32_t below.
    ASSERT_GE(sampleIndex, 0);
    ASSERT_LT(sampleIndex, nodeIndex) << "the super's record must come before its subclass's";
    PLoadedNamespace loaded(contents.m_namespace, PNamespace::GetGlobalNamespace(), false);
    PLoadedClass* ghost = loaded.getClass(uint32_t(sampleIndex));
    PLoadedClass* child = loaded.getClass(uint32_t(nodeIndex));
    // Neither name is known to the global namespace, so both classes start without a run-time
    // partner; that is the state resolveForCluster() has to change.
    EXPECT_EQ(child->m_runtime, nullptr);
    EXPECT_EQ(ghost->m_runtime, nullptr);

    PCluster cluster;
    ConversionRecorder recorder;
    PTTYCallback* previous = setTTYCallback(&recorder);
    // Creates the missing classes and fills in m_runtime of the loaded classes fetched above, so
    // the same two pointers are checked again afterwards.
    PResult result = loaded.resolveForCluster(cluster, true, true);
    setTTYCallback(previous);
    ASSERT_EQ(result, PRESULT_OK) << recorder.m_text;
    ASSERT_NE(ghost->m_runtime, nullptr);
    ASSERT_NE(child->m_runtime, nullptr);
    EXPECT_TRUE(ghost->m_runtime->isDynamic());
    EXPECT_TRUE(child->m_runtime->isDynamic());
    EXPECT_EQ(cluster.getNamespace().getClassDescriptor("PClusterTestGhost"), ghost->m_runtime);
    EXPECT_EQ(cluster.getNamespace().getClassDescriptor("PClusterTestGhostChild"), child->m_runtime);
    EXPECT_EQ(child->m_runtime->getParent(), ghost->m_runtime);
    EXPECT_EQ(ghost->m_runtime->getParent(), getTypeDescriptor<PClusterHeaderBase>());
    // The stored members of basic types become members of the created classes, with their stored types.
    for (const char* name : {"m_small", "m_count", "m_scale", "m_kept"}) {
        const PLoadedMember* m = findMember(*ghost, name);
        ASSERT_NE(m, nullptr) << name;
        ASSERT_NE(m->m_runtime, nullptr) << name;
        EXPECT_EQ(m->m_runtime->m_type, m->m_fileType) << name;
        EXPECT_STREQ(m->m_runtime->getName(), name);
    }
    // The loop compares the created type with the type read from the file; this line ties it to a
    // known type, so the two cannot agree on a wrong one.
    EXPECT_EQ(findMember(*ghost, "m_small")->m_runtime->m_type, getTypeDescriptor<short>());
}

// A stored dynamic class B over a stored dynamic class A, both with members of their own: at run time B is made
// only once A's members (and so its size) are final, B's members follow A's, and objects converted into the
// created classes keep every value; B's default object comes from the file's default data.
TEST(LayoutConversion, DynamicSubclassOfADynamicClassKeepsItsOwnMembers)
{
    registerClusterTestClasses();
    // Two objects, so that the step from one to the next is tested as well as the members' places.
    constexpr uint32_t kObjects = 2;
    std::vector<uint8_t> file;
    {
        // The stored classes live in a cluster of their own that is gone before the file is read.
        PCluster source;
        auto* a = new PClassDescriptorDynamic(&source.getNamespace(), "PClusterTestStoredA",
                                              getTypeDescriptor<PClusterTestSample>());
        a->completeRegistration();
        ASSERT_NE(a->addDynamicMember("m_a1", getTypeDescriptor<int32_t>(), 0), nullptr);
        ASSERT_NE(a->addDynamicMember("m_a2", getTypeDescriptor<double>(), 0), nullptr);
        auto* b = new PClassDescriptorDynamic(&source.getNamespace(), "PClusterTestStoredB", a);
        b->completeRegistration();
        ASSERT_NE(b->addDynamicMember("m_b1", getTypeDescriptor<int16_t>(), 0), nullptr);
        ASSERT_NE(b->addDynamicMember("m_b2", getTypeDescriptor<float>(), 0), nullptr);
        // B's own members have to enlarge it, or the later check that they lie between the end of
        // A and the end of B would have no room to hold.
        ASSERT_GT(b->getSize(), a->getSize());
        // B's default object has values of its own, which the created B takes from the file's default data.
        std::vector<uint8_t> image(b->getDefaultBuffer(), b->getDefaultBuffer() + b->getSize());
        PBase* defaults = b->reflectedFromStart(image.data());
        *static_cast<int32_t*>(b->findDataMember("m_a1")->getAddress(defaults)) = 11;
        *static_cast<float*>(b->findDataMember("m_b2")->getAddress(defaults)) = 9.5f;
        // Must come before the objects are built, since each starts as a copy of the default
        // buffer. m_b1 is not set in the image, which is why its default is expected to be 0 after
        // loading.
        b->mergeDefaultObject(image.data());

        // Sized once for all the objects, so the pointers handed to the writer are not moved by a
        // growing vector.
        std::vector<uint8_t> objects(size_t(b->getSize()) * kObjects);
        ClusterWriter writer;
        // Object 0 gets 40, -7, 0.25, 300 and 1.5, object 1 gets 41, -8, 0.5, 301 and 2.5. None
        // equals the defaults 11 and 9.5 set above, so a member left at its default would be
        // noticed.
        for (uint32_t o = 0; o < kObjects; ++o) {
            uint8_t* start = objects.data() + size_t(o) * b->getSize();
            std::memcpy(start, b->getDefaultBuffer(), b->getSize());
            PBase* object = b->reflectedFromStart(start);
            *static_cast<int32_t*>(b->findDataMember("m_count")->getAddress(object)) = 40 + int32_t(o);
            *static_cast<int32_t*>(b->findDataMember("m_a1")->getAddress(object)) = -7 - int32_t(o);
            *static_cast<double*>(b->findDataMember("m_a2")->getAddress(object)) = 0.25 * (o + 1);
            *static_cast<int16_t*>(b->findDataMember("m_b1")->getAddress(object)) = int16_t(300 + o);
            *static_cast<float*>(b->findDataMember("m_b2")->getAddress(object)) = 1.5f + float(o);
            writer.addObject(*b, object);
        }
        file = writer.write();
        ASSERT_FALSE(file.empty()) << writer.getError();
    }

    PClusterFileContents contents;
    ASSERT_NO_FATAL_FAILURE(readNamespace(file, contents));
    PLoadedNamespace loaded(contents.m_namespace, PNamespace::GetGlobalNamespace(), false);
    PLoadedClass* storedA = loaded.getClass(uint32_t(contents.m_namespace.findClass("PClusterTestStoredA")));
    PLoadedClass* storedB = loaded.getClass(uint32_t(contents.m_namespace.findClass("PClusterTestStoredB")));
    // The link between the stored classes exists as soon as the namespace is loaded, before either
    // has a run-time class.
    ASSERT_EQ(storedB->m_super, storedA);
    PCluster cluster;
    ConversionRecorder recorder;
    PTTYCallback* previous = setTTYCallback(&recorder);
    PResult result = loaded.resolveForCluster(cluster, true, true);
    setTTYCallback(previous);
    ASSERT_EQ(result, PRESULT_OK) << recorder.m_text;
    PClassDescriptor* runA = storedA->m_runtime;
    PClassDescriptor* runB = storedB->m_runtime;
    ASSERT_NE(runA, nullptr);
    ASSERT_NE(runB, nullptr);
    EXPECT_EQ(runB->getParent(), runA);
    // The created classes take the same members in the same order as the stored ones, so the sizes
    // agree, and the zero flags below say that no difference was found for B.
    EXPECT_EQ(runA->getSize(), storedA->m_record->size());
    EXPECT_EQ(runB->getSize(), storedB->m_record->size());
    EXPECT_EQ(storedB->m_ownFlags, 0u) << recorder.m_text;
    for (const char* name : {"m_b1", "m_b2"}) {
        const PLoadedMember* m = findMember(*storedB, name);
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->m_runtime, nullptr) << name;
        EXPECT_EQ(m->m_runtime->m_offset, m->m_record->m_offset) << name;
    }
    // In an object, B's members lie past the whole of A and inside B.
    std::vector<uint8_t> converted(size_t(runB->getSize()) * kObjects);
    // A member's m_offset counts from its class, not from the object. Taking the member's address
    // in a real buffer and subtracting the buffer's start gives the distance from the object's
    // first byte, which can be held against the size of A.
    PBase* first = runB->reflectedFromStart(converted.data());
    for (const char* name : {"m_b1", "m_b2"}) {
        auto at = static_cast<uint8_t*>(runB->findDataMember(name)->getAddress(first)) - converted.data();
        EXPECT_GE(at, ptrdiff_t(runA->getSize())) << name;
        EXPECT_LT(at, ptrdiff_t(runB->getSize())) << name;
    }

    // The cluster that defined these defaults is gone, so 11 and 9.5 can have come only through
    // the file.
    PBase* defaults = runB->reflectedFromStart(runB->getDefaultBuffer());
    EXPECT_EQ(*static_cast<int32_t*>(runB->findDataMember("m_a1")->getAddress(defaults)), 11);
    EXPECT_EQ(*static_cast<float*>(runB->findDataMember("m_b2")->getAddress(defaults)), 9.5f);
    EXPECT_EQ(*static_cast<int16_t*>(runB->findDataMember("m_b1")->getAddress(defaults)), 0);

    // B is the only class whose objects were added, so its objects are the first in the file's
    // object data, and the start of that data can be passed as it is.
    convertObjects(*storedB, kObjects, contents.m_objectData.data(), converted.data());
    for (uint32_t o = 0; o < kObjects; ++o) {
        PBase* object = runB->reflectedFromStart(converted.data() + size_t(o) * runB->getSize());
        EXPECT_EQ(*static_cast<int32_t*>(runB->findDataMember("m_count")->getAddress(object)), 40 + int32_t(o));
        EXPECT_EQ(*static_cast<int32_t*>(runB->findDataMember("m_a1")->getAddress(object)), -7 - int32_t(o));
        EXPECT_EQ(*static_cast<double*>(runB->findDataMember("m_a2")->getAddress(object)), 0.25 * (o + 1));
        EXPECT_EQ(*static_cast<int16_t*>(runB->findDataMember("m_b1")->getAddress(object)), 300 + int32_t(o));
        EXPECT_EQ(*static_cast<float*>(runB->findDataMember("m_b2")->getAddress(object)), 1.5f + float(o));
    }
}

namespace {

// A class that has gained a wide member since its files were written (the stored member has another name).
struct PClusterGrownClass : PBase {
    using PDescriptor = PClassDescriptorConcrete<PClusterGrownClass>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PClusterGrownClass::m_kept>(d, "m_kept");
        addMember<&PClusterGrownClass::m_wide>(d, "m_wide");
    }
    int32_t m_kept = 5;
    // The default differs from the 5 that the test writes. Loading 777 means the default was kept;
    // loading 5 would mean the renamed stored member had been taken for this one.
    int64_t m_wide = 777;
};

// A root class, to be stored under the name of the root of every class.
struct PClusterRootStandIn : PBase {
    using PDescriptor = PClassDescriptorConcrete<PClusterRootStandIn>;
    static void registerMembers(PClassDescriptor&) {}
};

void registerLayoutClasses()
{
    // Static, so the array stays valid after this function returns. The lambdas capture nothing,
    // which lets them convert to plain function pointers.
    static const PRegistrationStep steps[] = {
        [] { registerClass<PClusterGrownClass>("PClusterGrownClass"); },
        [] { registerClass<PClusterRootStandIn>("PClusterRootStandIn"); },
    };
    registerClusterTestClasses();
    registerTestClasses(steps);
    // Done here so that the test going through loadCluster() has it before its first load.
    PUtilitySerialization().initialize();
}

} // namespace

// A member the file lacks keeps its default in either byte order: the swap of the stored members leaves it alone.
TEST(LayoutConversion, MissingMembersKeepTheirDefaultsInBothByteOrders)
{
    registerLayoutClasses();
    PClusterGrownClass object;
    // Four different bytes, so a missing or doubled swap cannot go unseen: turned round, the value
    // would read 0x04030201.
    object.m_kept = 0x01020304;
    object.m_wide = 5;
    ClusterWriter writer;
    writer.addObject(*getTypeDescriptor<PClusterGrownClass>(), reflectedFromObject(&object));
    for (bool other : {false, true}) {
        ClusterWriter::Options options{other};
        // Field 0 with a fifth entry replaces the stored name, so the file holds an m_older that
        // matches nothing and lacks m_wide.
        options.m_drifts = {{"PClusterGrownClass", "m_wide", 0, 0, "m_older"}};
        const std::vector<uint8_t> file = writer.write(options);
        PCluster cluster;
        PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
        ASSERT_EQ(loadCluster(reader, cluster), PRESULT_OK) << other;
        PInstanceList* list = cluster.getInstanceLists().first();
        ASSERT_NE(list, nullptr);
        auto* loaded = objectFromReflected<PClusterGrownClass>(list->getObject(0));
        EXPECT_EQ(loaded->m_kept, 0x01020304) << other;
        // If the default were swapped along with the stored members, 777 (0x309) would come out as
        // 0x0903000000000000 in the other byte order.
        EXPECT_EQ(loaded->m_wide, 777) << other;
    }
}

// A stored class whose super is the root of every class is a root class itself: no report of a lost super.
TEST(LayoutConversion, AStoredSuperOfTheRootClassIsNoSuper)
{
    registerLayoutClasses();
    PClusterRootStandIn root;
    PClusterTestNode node;
    ClusterWriter writer;
    writer.addObject(*getTypeDescriptor<PClusterRootStandIn>(), reflectedFromObject(&root));
    writer.addObject(*getTypeDescriptor<PClusterTestNode>(), reflectedFromObject(&node));
    PClusterFileContents plain;
    ASSERT_NO_FATAL_FAILURE(readNamespace(writer.write(), plain));
    // The super field of a class record holds the super's index plus one, so a record at index 0
    // is named by 1. The index is read from an unaltered file of the same writer, whose records
    // stand in the same order.
    const uint32_t rootRecord = uint32_t(plain.m_namespace.findClass("PClusterRootStandIn")) + 1;
    ClusterWriter::Options options;
    options.m_drifts = {{"PClusterRootStandIn", "", 2, 0, "PBase"}, {"PClusterTestNode", "", 0, rootRecord}};
    PClusterFileContents contents;
    ASSERT_NO_FATAL_FAILURE(readNamespace(writer.write(options), contents));
    ConversionRecorder recorder;
    PTTYCallback* previous = setTTYCallback(&recorder);
    PLoadedNamespace loaded(contents.m_namespace, PNamespace::GetGlobalNamespace(), true);
    setTTYCallback(previous);
    ASSERT_EQ(loaded.getStatus(), PRESULT_OK) << recorder.m_text;
    // Looks for the name rather than a whole message, so a report that mentions PBase in any
    // wording fails the test while other reports do not.
    EXPECT_EQ(recorder.m_text.find("PBase"), std::string::npos) << recorder.m_text;
}
