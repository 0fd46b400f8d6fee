#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PClassDataMemberDynamic.h"
#include "engine/core/cluster/PClassDescriptorDynamic.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/io/PStreamMemory.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
using namespace Quelm::PSerialization::PBinary;
using ClusterTool::ClusterWriter;

namespace {

class ClusterLoadPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerClusterLoadPathClasses();
        PUtilitySerialization().initialize();
    }
};

PResult loadPaths(const std::vector<uint8_t>& file, PCluster& cluster)
{
    PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    return loadCluster(reader, cluster);
}

PInstanceList* listOf(PCluster& cluster, PClassDescriptor* objectClass)
{
    for (PInstanceList* list : cluster.getInstanceLists())
        if (list->getClass() == objectClass)
            return list;
    return nullptr;
}

template <typename T>
std::vector<T*> firstListObjects(PCluster& cluster)
{
    std::vector<T*> out;
    if (PInstanceList* list = listOf(cluster, getTypeDescriptor<T>()))
        for (uint32_t i = 0; i < list->getCapacity(); ++i)
            out.push_back(objectFromReflected<T>(list->getObject(i)));
    return out;
}

template <typename T>
void addObject(ClusterWriter& writer, T& object)
{
    writer.addObject(*getTypeDescriptor<T>(), reflectedFromObject(&object));
}

} // namespace

// An older build stored the header's samples wider (another member in front, alignment 8). The packed header
// class lets its children move together: the samples shrink and the nodes behind them move up, where the
// run-time header looks for them. Values survive, and pointers into the children (from the header and from one
// child to another) reach the children at their new places.
TEST_F(ClusterLoadPaths, HeaderChildrenRepackedBehindTheHeaderWhenAChildClassConverts)
{
    struct alignas(16) Storage {
        uint8_t bytes[512];
    } storage{};
    auto* header = ::new (storage.bytes) PClusterTestWidePackedHeader();
    header->m_sampleCount = 2;
    header->m_nodeCount = 3;
    for (uint32_t i = 0; i < 2; ++i) {
        auto* s = ::new (header->sample(i)) PClusterTestWideSample();
        s->m_extra = -1;
        s->m_small = int16_t(5 + i);
        s->m_count = int32_t(-40 - i);
        s->m_scale = 0.5f * float(i + 1);
        s->m_kept = int32_t(70 + i);
    }
    for (uint32_t i = 0; i < 3; ++i)
        (::new (header->node(i)) PClusterTestNode())->m_value = int32_t(10 + i);
    header->m_favourite = header->node(1);
    header->m_lastSample = header->sample(1);
    header->node(0)->m_next = header->node(2);
    header->node(2)->m_next = header->node(1);
    header->node(2)->m_weights[3] = -6.0f;

    for (bool otherOrder : {false, true}) {
        SCOPED_TRACE(otherOrder ? "other byte order" : "native byte order");
        ClusterWriter writer;
        addObject(writer, *header);
        ClusterWriter::Options options;
        options.m_otherByteOrder = otherOrder;
        options.m_drifts = {{"PClusterTestWideSample", "", 2, 0, "PClusterTestSample"},
                            {"PClusterTestWidePackedHeader", "", 2, 0, "PClusterTestPackedHeader"}};
        std::vector<uint8_t> file = writer.write(options);
        ASSERT_FALSE(file.empty()) << writer.getError();
        PCluster cluster;
        ASSERT_EQ(loadPaths(file, cluster), PRESULT_OK);
        auto headers = firstListObjects<PClusterTestPackedHeader>(cluster);
        ASSERT_EQ(headers.size(), 1u);
        PClusterTestPackedHeader& h = *headers[0];
        ASSERT_EQ(h.m_sampleCount, 2u);
        ASSERT_EQ(h.m_nodeCount, 3u);
        ASSERT_LT(reinterpret_cast<uint8_t*>(h.node(0)), reinterpret_cast<uint8_t*>(header->node(0)) - storage.bytes + h.start())
            << "the nodes moved up behind the narrower samples";
        for (uint32_t i = 0; i < 2; ++i) {
            EXPECT_EQ(h.sample(i)->m_small, 5 + int32_t(i)) << i;
            EXPECT_EQ(h.sample(i)->m_count, -40 - int32_t(i)) << i;
            EXPECT_EQ(h.sample(i)->m_scale, 0.5f * float(i + 1)) << i;
            EXPECT_EQ(h.sample(i)->m_kept, 70 + int32_t(i)) << i;
        }
        for (uint32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(h.node(i)->m_value, 10 + int32_t(i)) << i;
            EXPECT_EQ(h.node(i)->m_import, nullptr) << i;
        }
        EXPECT_EQ(h.node(2)->m_weights[3], -6.0f);
        EXPECT_EQ(h.m_favourite, h.node(1));
        EXPECT_EQ(h.m_lastSample, h.sample(1));
        EXPECT_EQ(h.node(0)->m_next, h.node(2));
        EXPECT_EQ(h.node(2)->m_next, h.node(1));
        EXPECT_EQ(h.node(1)->m_next, nullptr);
    }
}

// A member that points at plain values and cannot take an external buffer (its array has no callback for it)
// receives the address of its elements in the list's array data, as stored, converted or swapped.
TEST_F(ClusterLoadPaths, ArrayFixupWithoutAnExternalBufferWritesTheAddressIntoTheMember)
{
    int16_t first[] = {3, -2, 0x1234};
    int16_t second[] = {-30000};
    PClusterTestRawValues raws[3];
    raws[0].m_tag = 1, raws[0].m_values = first, raws[0].m_valueCount = 3;
    raws[1].m_tag = 2; // no values: the member keeps its null
    raws[2].m_tag = 3, raws[2].m_values = second, raws[2].m_valueCount = 1;
    struct Case {
        const char* name;
        bool otherOrder;
        bool drifted; // the stored tag and count at each other's places: the list converts
    } cases[] = {{"in place", false, false}, {"other byte order", true, false}, {"converted", false, true},
                 {"converted, other byte order", true, true}};
    const uint32_t tagAt = memberOffset(&PClusterTestRawValues::m_tag);
    const uint32_t countAt = memberOffset(&PClusterTestRawValues::m_valueCount);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClusterWriter writer;
        for (auto& r : raws)
            addObject(writer, r);
        ClusterWriter::Options options;
        options.m_otherByteOrder = c.otherOrder;
        if (c.drifted) {
            // The stored bytes hold the tag where the record says the count is, and the other way round.
            options.m_drifts = {{"PClusterTestRawValues", "m_tag", 2, countAt},
                                {"PClusterTestRawValues", "m_valueCount", 2, tagAt}};
        }
        std::vector<uint8_t> file = writer.write(options);
        ASSERT_FALSE(file.empty()) << writer.getError();
        PCluster cluster;
        ASSERT_EQ(loadPaths(file, cluster), PRESULT_OK);
        auto loaded = firstListObjects<PClusterTestRawValues>(cluster);
        ASSERT_EQ(loaded.size(), 3u);
        PInstanceList* list = listOf(cluster, getTypeDescriptor<PClusterTestRawValues>());
        const uint8_t* storage = list->getStorage();
        for (uint32_t i = 0; i < 3; ++i) {
            const int32_t tag = c.drifted ? int32_t(raws[i].m_valueCount) : raws[i].m_tag;
            const uint32_t count = c.drifted ? uint32_t(raws[i].m_tag) : raws[i].m_valueCount;
            EXPECT_EQ(loaded[i]->m_tag, tag) << i;
            EXPECT_EQ(loaded[i]->m_valueCount, count) << i;
        }
        EXPECT_EQ(loaded[1]->m_values, nullptr);
        for (uint32_t i : {0u, 2u}) {
            const int16_t* values = loaded[i]->m_values;
            ASSERT_NE(values, nullptr) << i;
            EXPECT_GE(reinterpret_cast<const uint8_t*>(values), storage + sizeof raws) << "in the array data behind the objects";
            EXPECT_EQ(reinterpret_cast<uintptr_t>(values) % alignof(int16_t), 0u);
            for (uint32_t e = 0; e < raws[i].m_valueCount; ++e)
                EXPECT_EQ(values[e], raws[i].m_values[e]) << i << "." << e;
        }
    }
}

// A cluster that carries a dynamic class twice: in its namespace (so the layout conversion builds a class for the
// objects of that class) and as a PClassDescriptorDynamic object with its members. The loaded descriptor takes
// the place of the built class; the objects' list moves to it, and its default object takes the file's default
// data. With `widerDescriptor` the stored descriptor is one of the same name with one more member than the class
// its objects were written with.
std::vector<uint8_t> writeLoadedClassCluster(bool widerDescriptor)
{
    std::vector<uint8_t> file;
    const uint32_t parentSize = getTypeDescriptor<PClusterTestSample>()->getSize();
    {
        PCluster source;
        auto* dynamic = new PClassDescriptorDynamic(&source.getNamespace(), "PClusterTestLoadedClass",
                                                    getTypeDescriptor<PClusterTestSample>());
        dynamic->completeRegistration();
        auto* extraA = dynamic->addDynamicMember("m_extraA", getTypeDescriptor<int32_t>(), 0);
        auto* extraB = dynamic->addDynamicMember("m_extraB", getTypeDescriptor<float>(), 0);
        EXPECT_TRUE(extraA && extraB);
        const uint32_t size = dynamic->getSize();
        auto setInt = [&](uint8_t* image, uint32_t at, int32_t v) { std::memcpy(image + at, &v, 4); };
        std::vector<uint8_t> defaults(dynamic->getDefaultBuffer(), dynamic->getDefaultBuffer() + size);
        setInt(defaults.data(), parentSize + extraA->m_offset, 99);
        dynamic->mergeDefaultObject(defaults.data());
        std::vector<uint8_t> objects[2];
        for (int i = 0; i < 2; ++i) {
            objects[i].assign(dynamic->getDefaultBuffer(), dynamic->getDefaultBuffer() + size);
            auto* sample = reinterpret_cast<PClusterTestSample*>(objects[i].data());
            sample->m_count = 500 + i;
            sample->m_kept = -i;
            setInt(objects[i].data(), parentSize + extraA->m_offset, 10 * (i + 1));
            float b = 1.25f * float(i + 1);
            std::memcpy(objects[i].data() + parentSize + extraB->m_offset, &b, 4);
        }
        ClusterWriter writer;
        for (auto& o : objects)
            writer.addObject(*dynamic, dynamic->reflectedFromStart(o.data()));
        PCluster other;
        auto* stored = dynamic;
        std::vector<PClassDataMemberDynamic*> members = {extraA, extraB};
        if (widerDescriptor) {
            stored = new PClassDescriptorDynamic(&other.getNamespace(), "PClusterTestLoadedClass",
                                                 getTypeDescriptor<PClusterTestSample>());
            stored->completeRegistration();
            members = {stored->addDynamicMember("m_extraA", getTypeDescriptor<int32_t>(), 0),
                       stored->addDynamicMember("m_extraB", getTypeDescriptor<float>(), 0),
                       stored->addDynamicMember("m_extraC", getTypeDescriptor<double>(), 0)};
        }
        writer.addObject(*getTypeDescriptor<PClassDescriptorDynamic>(), stored);
        for (PClassDataMemberDynamic* m : members)
            writer.addObject(*getTypeDescriptor<PClassDataMemberDynamic>(), m);
        file = writer.write();
        EXPECT_FALSE(file.empty()) << writer.getError();
    }

    return file;
}

TEST_F(ClusterLoadPaths, ListOfAStoredDynamicClassMovesToTheLoadedDescriptorOfItsName)
{
    const std::vector<uint8_t> file = writeLoadedClassCluster(false);
    PCluster cluster;
    ASSERT_EQ(loadPaths(file, cluster), PRESULT_OK);
    PInstanceList* descriptors = listOf(cluster, getTypeDescriptor<PClassDescriptorDynamic>());
    ASSERT_NE(descriptors, nullptr);
    auto* loaded = static_cast<PClassDescriptorDynamic*>(descriptors->getObject(0));
    EXPECT_EQ(cluster.getNamespace().getClassDescriptor("PClusterTestLoadedClass"), loaded);
    uint32_t named = 0;
    for (PClassDescriptor* c : cluster.getNamespace().m_classes)
        named += c->getName() && std::strcmp(c->getName(), "PClusterTestLoadedClass") == 0;
    EXPECT_EQ(named, 1u) << "the class built from the namespace record is gone";
    EXPECT_EQ(loaded->getParent(), getTypeDescriptor<PClusterTestSample>());
    PClassDataMember* extraA = loaded->findDataMember("m_extraA");
    PClassDataMember* extraB = loaded->findDataMember("m_extraB");
    ASSERT_NE(extraA, nullptr);
    ASSERT_NE(extraB, nullptr);

    PInstanceList* list = listOf(cluster, loaded);
    ASSERT_NE(list, nullptr) << "the objects' list uses the loaded class";
    ASSERT_EQ(list->getCapacity(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
        PBase* object = list->getObject(i);
        auto* sample = reinterpret_cast<PClusterTestSample*>(loaded->startFromReflected(object));
        EXPECT_EQ(sample->m_count, int32_t(500 + i));
        EXPECT_EQ(sample->m_kept, -int32_t(i));
        int32_t a;
        float b;
        std::memcpy(&a, extraA->getAddress(object), 4);
        std::memcpy(&b, extraB->getAddress(object), 4);
        EXPECT_EQ(a, int32_t(10 * (i + 1))) << i;
        EXPECT_EQ(b, 1.25f * float(i + 1)) << i;
    }
    int32_t defaultA;
    std::memcpy(&defaultA, extraA->getAddress(loaded->reflectedFromStart(const_cast<uint8_t*>(loaded->getDefaultBuffer()))), 4);
    EXPECT_EQ(defaultA, 99) << "the default object took the file's default data";
}

TEST_F(ClusterLoadPaths, LoadedDescriptorOfAnotherSizeThanItsObjectsIsACorruptFile)
{
    // The class the objects were placed with is gone once the loaded descriptor replaced it; objects of another
    // size cannot move to the new one, and nothing may keep pointing at the old one.
    PCluster cluster;
    EXPECT_EQ(loadPaths(writeLoadedClassCluster(true), cluster), PRESULT_CORRUPT_DATA);
    EXPECT_EQ(cluster.getInstanceLists().first(), nullptr);
}
