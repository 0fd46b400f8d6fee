// Damaged packed fix-up tables inside whole cluster files: the load fails with 6, leaves nothing behind and says
// which table, list and group were wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PPackedFixups.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/io/PStreamMemory.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
using namespace Quelm::PSerialization::PBinary;
using ClusterTool::ClusterWriter;
using ClusterTool::GroupForm;

namespace {

class Recorder : public PTTYCallback {
public:
    Recorder() : m_previous(setTTYCallback(this)) {}
    ~Recorder() override { setTTYCallback(m_previous); }
    void print(int32_t, const char* text) override { m_text += text; }
    std::string m_text;

private:
    PTTYCallback* m_previous;
};

enum class Table { Pointers, Arrays };

// Three objects of which only the first has a fix-up in the table, written as an "all but" group excluding 1 and
// 2; the exclusions are then swapped to 2, 1 with the header's count left at 1. Walking towards 2 the decoder
// would write records for 0 and 1 into room for one.
std::vector<uint8_t> descendingExclusions(Table table, bool otherOrder)
{
    registerClusterTestClasses();
    PClusterTestNode nodes[3];
    PClusterTestHolder holders[3];
    ClusterWriter writer;
    if (table == Table::Pointers) {
        nodes[0].m_next = &nodes[2];
        for (auto& n : nodes)
            add(writer, n);
    } else {
        float* samples = PArray<float>::allocateBlock(2);
        samples[0] = 1, samples[1] = 2;
        holders[0].m_samples.adoptOwned(samples, 2);
        for (auto& h : holders)
            add(writer, h);
    }
    std::vector<uint8_t> file = writer.write({otherOrder, GroupForm::AllBut});
    // No platform data: the array table ends the file, the pointer table stands before it.
    const uint32_t arrays = ClusterTool::readWord(file, 20, otherOrder);
    const uint32_t pointers = ClusterTool::readWord(file, 28, otherOrder);
    auto begin = file.end() - arrays - (table == Table::Pointers ? pointers : 0);
    auto end = begin + (table == Table::Pointers ? pointers : arrays);
    const uint8_t group[] = {2, 1, 2};
    auto at = std::search(begin, end, group, group + 3);
    EXPECT_NE(at, end) << "no all-but group excluding 1 and 2";
    if (at != end)
        at[1] = 2, at[2] = 1;
    return file;
}

} // namespace

TEST(DamagedFixupTables, DescendingExclusionsFailTheLoadAndSayWhere)
{
    registerClusterTestClasses();
    PUtilitySerialization().initialize();
    for (Table table : {Table::Pointers, Table::Arrays}) {
        for (bool otherOrder : {false, true}) {
            const std::vector<uint8_t> file = descendingExclusions(table, otherOrder);
            Recorder recorder;
            PCluster cluster;
            PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
            EXPECT_EQ(loadCluster(reader, cluster), PRESULT_CORRUPT_DATA);
            EXPECT_EQ(cluster.getInstanceLists().first(), nullptr);
            const std::string where = table == Table::Pointers ? "pointer fix-ups of list 0, group 0"
                                                               : "array fix-ups of list 0, group 0";
            EXPECT_NE(recorder.m_text.find("Damaged cluster: " + where + ": more records than the list's count"),
                      std::string::npos)
                << recorder.m_text;
        }
    }
}

// Sections other than the tables say what and where too.
TEST(DamagedFixupTables, DamagedSectionsSayWhatAndWhere)
{
    registerClusterTestClasses();
    PUtilitySerialization().initialize();
    PClusterTestNode nodes[2];
    ClusterWriter writer;
    for (auto& n : nodes)
        add(writer, n);
    const std::vector<uint8_t> good = writer.write();
    struct Case {
        const char* name;
        uint32_t offset, value; // a header word
        bool cut;               // or the file cut at `offset`
        const char* message;
    } cases[] = {
        {"not a cluster", 0, 0x12345678, false, "no cluster marker in either byte order, in the header"},
        {"list count", 16, 9, false, "in the instance-list headers"},
        {"cut short", uint32_t(good.size() - 1), 0, true, "the file ends inside it, in "},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = good;
        if (c.cut)
            file.resize(c.offset);
        else
            std::memcpy(&file[c.offset], &c.value, 4);
        Recorder recorder;
        PCluster cluster;
        PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
        EXPECT_NE(loadCluster(reader, cluster), PRESULT_OK) << c.name;
        EXPECT_NE(recorder.m_text.find(c.message), std::string::npos) << c.name << ": " << recorder.m_text;
    }
}
