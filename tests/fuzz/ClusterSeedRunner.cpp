// Writes the seed corpus of the cluster fuzz target with our writer (every group kind and subgroup kind, both byte
// orders, each group option bit of the fix-up tables; arrays of strings and of objects holding references, default
// objects, header objects with basic-value children and platform data; the engine's geometry, sprite, font and node
// classes) and runs the decoder entry over it and over damaged copies; with a folder argument the seeds are also
// saved there.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/cluster/PAssetReferenceImport.h"
#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/script/PScript.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/base/PTTYCallback.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "tests/fuzz/GeometryClusterSeeds.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tools/cluster/ClusterWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    using namespace Quelm;
    using ClusterTool::GroupForm;
    prepareGeometrySeedClasses();
    registerClusterEntryTestClasses();
    PWorldMatrix matrices[3];
    PAssetReferenceImport imports[2];
    ClusterTool::ClusterWriter writer;
    for (auto& m : matrices)
        writer.addObject(*getTypeDescriptor<PWorldMatrix>(), reflectedFromObject(&m));
    for (auto& im : imports)
        writer.addObject(*getTypeDescriptor<PAssetReferenceImport>(), reflectedFromObject(&im));
    // A script with function names (a list of string objects, pointer fix-ups with counts, texts).
    PScript script;
    PString* names = PArray<PString>::allocateBlock(2);
    for (uint32_t k = 0; k < 2; ++k)
        ::new (&names[k]) PString();
    names[0].set("create");
    names[1].set("step");
    script.m_functionNames.adoptOwned(names, 2);
    script.m_sourceName.set("seed");
    writer.addObject(*getTypeDescriptor<PScript>(), reflectedFromObject(&script));
    writer.setPlatformData({0, 1, 2, 3}, std::vector<uint8_t>(12, 7), {std::vector<uint8_t>(16, 1), {2, 2, 2, 2}});
    std::vector<std::vector<uint8_t>> seeds;
    for (bool other : {false, true})
        for (GroupForm form : {GroupForm::Auto, GroupForm::Subgroups, GroupForm::List, GroupForm::AllBut,
                               GroupForm::Bitmask, GroupForm::Explicit, GroupForm::Run})
            seeds.push_back(writer.write({other, form}));
    // Objects that reach every fix-up pass of a load: links, imports, a string, an array, a pointer array,
    // embedded objects and a header object with children; native, other byte order and a drifted layout.
    PClusterTestNode nodes[3];
    PClusterTestHolder holder;
    PClusterTestOuter outers[2];
    PClusterTestNode* pointers[2] = {&nodes[2], &nodes[0]};
    nodes[0].m_next = &nodes[1];
    nodes[1].m_import = &imports[0];
    holder.m_name.set("name");
    float* samples = PArray<float>::allocateBlock(2);
    samples[0] = 1, samples[1] = 2;
    holder.m_samples.adoptOwned(samples, 2);
    holder.m_nodes = pointers;
    holder.m_nodeCount = 2;
    outers[0].m_other = &outers[1].m_inner;
    outers[1].m_inner.m_next = &nodes[0];
    alignas(16) static uint8_t storage[512] = {};
    auto* header = ::new (storage) PClusterTestHeader();
    header->m_nodeCount = 2;
    header->m_nodeOffset = 32;
    header->m_sampleCount = 1;
    header->m_sampleOffset = 32 + 2 * sizeof(PClusterTestNode);
    ::new (header->node(0)) PClusterTestNode();
    ::new (header->node(1)) PClusterTestNode();
    ::new (header->sample(0)) PClusterTestSample();
    header->m_favourite = header->node(1);
    header->node(0)->m_next = &nodes[2];
    ClusterTool::ClusterWriter scene;
    for (auto& n : nodes)
        scene.addObject(*getTypeDescriptor<PClusterTestNode>(), reflectedFromObject(&n));
    for (auto& im : imports)
        scene.addObject(*getTypeDescriptor<PAssetReferenceImport>(), reflectedFromObject(&im));
    scene.addObject(*getTypeDescriptor<PClusterTestHolder>(), reflectedFromObject(&holder));
    for (auto& o : outers)
        scene.addObject(*getTypeDescriptor<PClusterTestOuter>(), reflectedFromObject(&o));
    scene.addObject(*getTypeDescriptor<PClusterTestHeader>(), reflectedFromObject(header));
    ClusterTool::ClusterWriter::Options drifted;
    drifted.m_drifts = {{"PClusterTestNode", "m_value", 2, 24}};
    for (const ClusterTool::ClusterWriter::Options& options : {ClusterTool::ClusterWriter::Options{},
                                                                ClusterTool::ClusterWriter::Options{true}, drifted})
        seeds.push_back(scene.write(options));
    // A header object whose children are nodes and basic values (floats and 16-bit values behind the last node).
    alignas(16) static uint8_t valueStorage[256] = {};
    auto* values = ::new (valueStorage) PClusterTestValueHeader();
    values->m_nodeCount = 2;
    values->m_floatCount = 3;
    values->m_shortCount = 3;
    for (uint32_t i = 0; i < 2; ++i)
        ::new (values->node(i)) PClusterTestNode();
    values->node(0)->m_next = values->node(1);
    for (uint32_t i = 0; i < 3; ++i) {
        values->floats()[i] = 1.5f * float(i + 1);
        values->shorts()[i] = int16_t(0x1234 * (i + 1));
    }
    ClusterTool::ClusterWriter valueWriter;
    valueWriter.addObject(*getTypeDescriptor<PClusterTestValueHeader>(), reflectedFromObject(values));
    for (bool other : {false, true}) {
        seeds.push_back(valueWriter.write({other}));
        if (seeds.back().empty()) {
            std::fprintf(stderr, "no value header seed written: %s\n", valueWriter.getError().c_str());
            return 1;
        }
    }
    // Fix-up groups with each option bit, all of them, and all of them inside subgroups.
    using namespace Quelm::PSerialization::PBinary;
    for (uint8_t bits : {uint8_t(PFIXUP_OPTION_NO_COUNT), uint8_t(PFIXUP_OPTION_NO_USER_FIXUP),
                         uint8_t(PFIXUP_OPTION_SHARED_LIST), uint8_t(PFIXUP_OPTION_NO_TARGET_OFFSET),
                         ClusterTool::kAllFixupOptions}) {
        ClusterTool::ClusterWriter::Options options;
        options.m_fixupOptions = bits;
        seeds.push_back(scene.write(options));
    }
    ClusterTool::ClusterWriter::Options inSubgroups{false, GroupForm::Subgroups};
    inSubgroups.m_fixupOptions = ClusterTool::kAllFixupOptions;
    seeds.push_back(scene.write(inSubgroups));
    // Ten nodes, every other one linked: "all but" groups with several exclusions, two-byte bitmasks and runs of
    // step two. Ten nodes all linked, in two runs of equal targets: subgroups of every sub-kind.
    PClusterTestNode chain[10], ring[10];
    ClusterTool::ClusterWriter chainWriter, ringWriter;
    for (uint32_t i = 0; i < 10; ++i) {
        chain[i].m_next = i % 2 == 0 ? &chain[i + 1] : nullptr;
        ring[i].m_next = i < 4 ? &ring[9] : &ring[0];
        chainWriter.addObject(*getTypeDescriptor<PClusterTestNode>(), reflectedFromObject(&chain[i]));
        ringWriter.addObject(*getTypeDescriptor<PClusterTestNode>(), reflectedFromObject(&ring[i]));
    }
    for (GroupForm form : {GroupForm::AllBut, GroupForm::Bitmask, GroupForm::Run})
        seeds.push_back(chainWriter.write({false, form}));
    for (GroupForm form : {GroupForm::List, GroupForm::AllBut, GroupForm::Bitmask}) {
        ClusterTool::ClusterWriter::Options options{false, GroupForm::Subgroups};
        options.m_subgroupForm = form;
        seeds.push_back(ringWriter.write(options));
    }
    // Array elements that hold references, as objects of their class's list: an engine array of entries with a
    // pointer, a string and values each, small arrays of one link (in place) and of two, a small array of one
    // string, small arrays of pointers with one (in place) and with two; in both byte orders.
    PClusterTestNode targets[2];
    PClusterTestEntries entries;
    entries.m_id = 3;
    if (entries.m_entries.resize(2) != PRESULT_OK || entries.m_tags.resize(1) != PRESULT_OK)
        return 1;
    entries.m_entries[0].m_node = &targets[1];
    entries.m_entries[0].m_name.set("entry");
    entries.m_entries[1].m_weight = -4;
    entries.m_entries[1].m_node = &targets[0];
    if (entries.m_entries[1].m_values.resize(2) != PRESULT_OK)
        return 1;
    entries.m_tags[0].set("tag");
    PClusterTestNode* targetPointers[2] = {&targets[1], &targets[0]};
    entries.m_targets.setStorage(entries.m_targets.allocateCopy(1, targetPointers), 1);
    entries.m_entries[1].m_targets.setStorage(entries.m_entries[1].m_targets.allocateCopy(2, targetPointers), 2);
    PClusterTestLink links[2];
    links[0].m_node = &targets[0];
    links[1].m_node = &targets[1];
    entries.m_links.setStorage(entries.m_links.allocateCopy(1, links), 1);
    PSharray<PClusterTestLink> pair;
    pair.setStorage(pair.allocateCopy(2, links), 2);
    ClusterTool::ClusterWriter entryWriter;
    for (auto& t : targets)
        entryWriter.addObject(*getTypeDescriptor<PClusterTestNode>(), reflectedFromObject(&t));
    entryWriter.addObject(*getTypeDescriptor<PClusterTestEntries>(), reflectedFromObject(&entries));
    entryWriter.addObject(*getTypeDescriptor<PSharray<PClusterTestLink>>(), reflectedFromObject(&pair));
    for (bool other : {false, true})
        seeds.push_back(entryWriter.write({other}));
    appendGeometrySeeds(seeds);
    if (seeds.empty() || seeds[0].empty() || seeds.back().empty()) {
        std::fprintf(stderr, "no seeds written: %s%s%s\n", writer.getError().c_str(), scene.getError().c_str(),
                     entryWriter.getError().c_str());
        return 1;
    }
    if (argc > 1) {
        std::filesystem::create_directories(argv[1]);
        for (size_t i = 0; i < seeds.size(); ++i) {
            std::ofstream out(std::string(argv[1]) + "/seed" + std::to_string(i) + ".quelm", std::ios::binary);
            out.write(reinterpret_cast<const char*>(seeds[i].data()), std::streamsize(seeds[i].size()));
        }
    }
    // Damaged loads say what was wrong, hundreds of thousands of times: the run counts the messages instead of
    // writing them out.
    struct CountingCallback : PTTYCallback {
        size_t m_count = 0;
        void print(int32_t, const char*) override { ++m_count; }
    } messages;
    PTTYCallback* const previous = setTTYCallback(&messages);
    size_t runs = 0;
    for (const auto& seed : seeds) {
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
        // Every truncation and one flipped byte per position. A cut is a buffer of its own size, so that a read
        // past its end leaves the allocation where the sanitizer sees it (never null, as a fuzzer's input is not).
        for (size_t cut = 0; cut < seed.size(); ++cut, ++runs) {
            const std::unique_ptr<uint8_t[]> truncated(new uint8_t[cut]);
            std::memcpy(truncated.get(), seed.data(), cut);
            LLVMFuzzerTestOneInput(truncated.get(), cut);
        }
        for (size_t at = 0; at < seed.size(); ++at, ++runs) {
            std::vector<uint8_t> damaged = seed;
            damaged[at] ^= 0xA5;
            LLVMFuzzerTestOneInput(damaged.data(), damaged.size());
        }
    }
    setTTYCallback(previous);
    std::printf("%zu seeds, %zu damaged runs, %zu messages\n", seeds.size(), runs, messages.m_count);
    return 0;
}
