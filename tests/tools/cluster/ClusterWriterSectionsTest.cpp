// The writer's arrays of strings, default objects and platform data, readSections back through readClusterFile.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/cluster/PClusterFileReader.h"
#include "engine/core/base/PMemberOffset.h"
#include "engine/core/script/PScript.h"
#include "engine/core/io/PStreamMemory.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
using namespace Quelm::PSerialization::PBinary;
using ::ClusterTool::ClusterWriter;
using ::ClusterTool::GroupForm;

namespace {

PClusterTestNode& fallbackNode()
{
    static PClusterTestNode node;
    return node;
}

// A default object that holds addresses: a pointer of its own and one inside an embedded node.
struct PClusterTestDefaults : PBase {
    using PDescriptor = PClassDescriptorConcrete<PClusterTestDefaults>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PClusterTestDefaults::m_level>(d, "m_level");
        addMember<&PClusterTestDefaults::m_fallback>(d, "m_fallback");
        addMember<&PClusterTestDefaults::m_inner>(d, "m_inner");
    }
    PClusterTestDefaults() { m_inner.m_next = &fallbackNode(); }
    int32_t m_level = 3;
    PClusterTestNode* m_fallback = &fallbackNode();
    PClusterTestNode m_inner;
};

void registerSectionTestClasses()
{
    static const PRegistrationStep steps[] = {
        [] { registerClass<PClusterTestDefaults>("PClusterTestDefaults"); },
    };
    registerClusterTestClasses();
    registerTestClasses(steps);
}

PResult readSections(const std::vector<uint8_t>& file, PClusterFileContents& contents)
{
    PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    return readClusterFile(reader, contents);
}

// One list's share of the decoded records and its place in the object data.
struct ListView {
    const PInstanceListHeader* m_header;
    const uint8_t* m_objects;
    const uint8_t* m_arrayData;
    const PArrayFixup* m_arrays;
    const PPointerFixup* m_pointers;
};

ListView viewOf(const PClusterFileContents& contents, uint32_t list)
{
    size_t data = 0, arrays = 0, pointers = 0;
    for (uint32_t l = 0; l < list; ++l) {
        data += contents.m_lists[l].m_size;
        arrays += contents.m_lists[l].m_arrayFixupCount;
        pointers += contents.m_lists[l].m_pointerFixupCount;
    }
    const PInstanceListHeader& h = contents.m_lists[list];
    return {&h, contents.m_objectData.data() + data, contents.m_objectData.data() + data + h.m_objectsSize,
            contents.m_arrayFixups.data() + arrays, contents.m_pointerFixups.data() + pointers};
}

std::string memberName(const PClusterFileContents& contents, uint32_t member)
{
    return contents.m_namespace.string(contents.m_namespace.members()[member].m_name);
}

uint32_t wordAt(const uint8_t* bytes, bool otherOrder)
{
    uint32_t w;
    std::memcpy(&w, bytes, 4);
    return otherOrder ? __builtin_bswap32(w) : w;
}

} // namespace

// An engine array of strings points at the first of its strings in a list of string objects, with its count;
// each string's text is array data of that list with a fix-up on the string's buffer. Null strings need none.
TEST(ClusterWriterSections, ArraysOfStringsTravelAsStringObjectsWithTheirTexts)
{
    registerSectionTestClasses();
    const std::vector<std::vector<const char*>> names = {{"init", "step_event", nullptr}, {}, {"draw"}};
    PScript scripts[3];
    for (size_t s = 0; s < 3; ++s) {
        uint32_t n = uint32_t(names[s].size());
        PString* block = n ? PArray<PString>::allocateBlock(n) : nullptr;
        for (uint32_t k = 0; k < n; ++k) {
            ::new (&block[k]) PString();
            if (names[s][k]) {
                ASSERT_EQ(block[k].set(names[s][k]), PRESULT_OK);
            }
        }
        scripts[s].m_functionNames.adoptOwned(block, n);
    }
    ASSERT_EQ(scripts[2].m_sourceName.set("chunk"), PRESULT_OK);

    for (bool otherOrder : {false, true}) {
        SCOPED_TRACE(otherOrder ? "other byte order" : "native byte order");
        ClusterWriter writer;
        for (PScript& s : scripts)
            writer.addObject(*getTypeDescriptor<PScript>(), reflectedFromObject(&s));
        std::vector<uint8_t> file = writer.write({otherOrder, GroupForm::Auto});
        ASSERT_FALSE(file.empty()) << writer.getError();
        PClusterFileContents contents;
        ASSERT_EQ(readSections(file, contents), PRESULT_OK);
        ASSERT_EQ(contents.m_lists.getCount(), 2u);
        const ListView scriptList = viewOf(contents, 0), stringList = viewOf(contents, 1);
        EXPECT_EQ(contents.m_namespace.string(contents.m_namespace.classes()[stringList.m_header->m_classID - 1].m_name),
                  std::string("PString"));
        ASSERT_EQ(stringList.m_header->m_count, 4u);

        // The scripts with names point into the string list; the one without names needs no fix-up.
        ASSERT_EQ(scriptList.m_header->m_pointerFixupCount, 2u);
        for (uint32_t p = 0; p < 2; ++p) {
            const PPointerFixup& f = scriptList.m_pointers[p];
            const uint32_t script = p == 0 ? 0 : 2;
            SCOPED_TRACE(script);
            EXPECT_EQ(memberName(contents, f.m_member), "m_functionNames");
            EXPECT_EQ(f.m_object, script);
            EXPECT_EQ(f.m_targetList, 1u);
            EXPECT_EQ(f.m_userFixup, kNoUserFixup);
            EXPECT_EQ(f.m_targetOffset, 0u);
            ASSERT_EQ(f.m_element, names[script].size()) << "the element count";
            // Each string of the array: its text through its own array fix-up, or nothing for a null string.
            for (uint32_t k = 0; k < f.m_element; ++k) {
                const uint32_t object = f.m_targetObject + k;
                const PArrayFixup* text = nullptr;
                for (uint32_t a = 0; a < stringList.m_header->m_arrayFixupCount; ++a)
                    if (stringList.m_arrays[a].m_object == object)
                        text = &stringList.m_arrays[a];
                uint64_t stored;
                std::memcpy(&stored, stringList.m_objects + object * sizeof(PString), sizeof stored);
                EXPECT_EQ(stored, 0u) << "no address in the stored string";
                if (!names[script][k]) {
                    EXPECT_EQ(text, nullptr);
                    continue;
                }
                ASSERT_NE(text, nullptr) << k;
                EXPECT_EQ(memberName(contents, text->m_member), "m_buffer");
                EXPECT_EQ(text->m_count, std::strlen(names[script][k]) + 1);
                EXPECT_EQ(text->m_offset % 2, 0u);
                EXPECT_STREQ(reinterpret_cast<const char*>(stringList.m_arrayData + text->m_offset), names[script][k]);
            }
        }
        // The arrays themselves are stored empty: the fix-ups give them their elements.
        for (uint32_t s = 0; s < 3; ++s) {
            const uint8_t* array = scriptList.m_objects + s * sizeof(PScript) + memberOffset(&PScript::m_functionNames);
            EXPECT_EQ(std::vector<uint8_t>(array, array + sizeof(PArray<PString>)),
                      std::vector<uint8_t>(sizeof(PArray<PString>), 0));
        }
    }
}

// Every class with a default object gets it in the default-data area, in the file's byte order and without the
// addresses it holds at run time (its own pointers and those of embedded objects).
TEST(ClusterWriterSections, DefaultObjectsAreStoredWithoutAddresses)
{
    registerSectionTestClasses();
    PClusterTestDefaults object; // the object itself points at nothing outside the cluster
    object.m_level = 50;
    object.m_fallback = nullptr;
    object.m_inner.m_next = nullptr;
    for (bool otherOrder : {false, true}) {
        SCOPED_TRACE(otherOrder ? "other byte order" : "native byte order");
        ClusterWriter writer;
        writer.addObject(*getTypeDescriptor<PClusterTestDefaults>(), reflectedFromObject(&object));
        std::vector<uint8_t> file = writer.write({otherOrder, GroupForm::Auto});
        ASSERT_FALSE(file.empty()) << writer.getError();
        PClusterFileContents contents;
        ASSERT_EQ(readSections(file, contents), PRESULT_OK);
        const PPackedNamespace& ns = contents.m_namespace;
        EXPECT_GT(ns.header().m_defaultDataSize, 0u);

        auto defaultOf = [&](const char* name) -> const uint8_t* {
            int64_t c = ns.findClass(name);
            return c < 0 ? nullptr : ns.defaultData(ns.classes()[c]);
        };
        const uint8_t* defaults = defaultOf("PClusterTestDefaults");
        ASSERT_NE(defaults, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(defaults) % 16, 0u) << "aligned as in memory";
        EXPECT_EQ(wordAt(defaults + memberOffset(&PClusterTestDefaults::m_level), otherOrder), 3u)
            << "the default, not the object's value";
        const uint8_t* inner = defaults + memberOffset(&PClusterTestDefaults::m_inner);
        EXPECT_EQ(wordAt(inner + memberOffset(&PClusterTestNode::m_value), otherOrder), 7u);
        float lastWeight;
        uint32_t w = wordAt(inner + memberOffset(&PClusterTestNode::m_weights) + 3 * sizeof(float), otherOrder);
        std::memcpy(&lastWeight, &w, 4);
        EXPECT_EQ(lastWeight, 4.0f);
        for (const uint8_t* pointer : {defaults + memberOffset(&PClusterTestDefaults::m_fallback),
                                       inner + memberOffset(&PClusterTestNode::m_next)}) {
            void* stored;
            std::memcpy(&stored, pointer, sizeof stored);
            EXPECT_EQ(stored, nullptr);
        }
        // The header classes have theirs too: the marker and the current header size.
        const uint8_t* header = defaultOf("PClusterHeader");
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(wordAt(header, otherOrder), kClusterMarker);
        EXPECT_EQ(wordAt(header + 4, otherOrder), kClusterHeaderSize);
    }
}

// The platform data is the index data, the vertex data and the texture levels as given; the header holds the two
// buffer sizes and the largest level as the staging size. A file without them has all three sizes 0.
TEST(ClusterWriterSections, PlatformDataFollowsTheFixupTables)
{
    registerSectionTestClasses();
    PClusterTestNode node;
    const std::vector<uint8_t> indices = {1, 0, 2, 0, 3, 0};
    const std::vector<uint8_t> vertices(24, 0x5A);
    const std::vector<std::vector<uint8_t>> levels = {std::vector<uint8_t>(64, 1), std::vector<uint8_t>(16, 2),
                                                      std::vector<uint8_t>(4, 3), std::vector<uint8_t>(96, 4)};
    for (bool otherOrder : {false, true}) {
        SCOPED_TRACE(otherOrder ? "other byte order" : "native byte order");
        ClusterWriter writer;
        writer.addObject(*getTypeDescriptor<PClusterTestNode>(), reflectedFromObject(&node));
        PClusterFileContents plain;
        ASSERT_EQ(readSections(writer.write({otherOrder, GroupForm::Auto}), plain), PRESULT_OK);
        EXPECT_EQ(plain.m_header.m_indexBufferSize + plain.m_header.m_vertexBufferSize +
                      plain.m_header.m_maxTextureBufferSize + plain.m_platformData.getCount(),
                  0u);

        writer.setPlatformData(indices, vertices, levels);
        std::vector<uint8_t> file = writer.write({otherOrder, GroupForm::Auto});
        PClusterFileContents contents;
        ASSERT_EQ(readSections(file, contents), PRESULT_OK);
        EXPECT_EQ(contents.m_header.m_indexBufferSize, 6u);
        EXPECT_EQ(contents.m_header.m_vertexBufferSize, 24u);
        EXPECT_EQ(contents.m_header.m_maxTextureBufferSize, 96u);
        std::vector<uint8_t> expected = indices;
        expected.insert(expected.end(), vertices.begin(), vertices.end());
        for (const auto& level : levels)
            expected.insert(expected.end(), level.begin(), level.end());
        EXPECT_EQ(std::vector<uint8_t>(contents.m_platformData.begin(), contents.m_platformData.end()), expected);

        // Sizes that the file cannot hold: buffers past its end are a short readSections, a staging size larger than
        // all texture data a corrupt file.
        struct Case {
            uint32_t offset;
            uint32_t value;
            PResult expected;
        } cases[] = {{72, uint32_t(expected.size()), PRESULT_UNKNOWN_ERROR},
                     {76, 0xFFFFFFF0u, PRESULT_UNKNOWN_ERROR},
                     {80, 64 + 16 + 4 + 96 + 1, PRESULT_CORRUPT_DATA}};
        for (const Case& c : cases) {
            std::vector<uint8_t> damaged = file;
            uint32_t value = otherOrder ? __builtin_bswap32(c.value) : c.value;
            std::memcpy(&damaged[c.offset], &value, 4);
            PClusterFileContents out;
            EXPECT_EQ(readSections(damaged, out), c.expected) << c.offset;
        }
    }
}
