#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/PClusterFileReader.h"
#include "engine/core/PLoadedNamespace.h"
#include "engine/core/PNamespace.h"
#include "engine/core/PStreamMemory.h"
#include "engine/core/PTTYCallback.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
using namespace Quelm::PSerialization::PBinary;
using ClusterTool::ClusterWriter;

namespace {

class Recorder : public PTTYCallback {
public:
    void print(int32_t, const char* text) override { m_text += text; }
    std::string m_text;
};

struct DriftCase {
    const char* name;
    std::vector<ClusterWriter::Drift> drifts;
    uint32_t flags;
    const char* message;
};

class LayoutDrift : public ::testing::TestWithParam<DriftCase> {};

} // namespace

TEST_P(LayoutDrift, CompareLayoutsSetsItsFlagAndReports)
{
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

    Recorder recorder;
    PTTYCallback* previous = setTTYCallback(&recorder);
    PLoadedNamespace loaded(contents.m_namespace, PNamespace::GetGlobalNamespace(), true);
    setTTYCallback(previous);
    PLoadedClass* node_ = loaded.findRuntimeClass(getTypeDescriptor<PClusterTestNode>());
    ASSERT_NE(node_, nullptr);
    EXPECT_EQ(node_->m_ownFlags, c.flags);
    EXPECT_NE(recorder.m_text.find(c.message), std::string::npos) << recorder.m_text;
}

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
