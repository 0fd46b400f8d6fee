// Feeds arbitrary bytes to the cluster decoder and then to the whole cluster load, into a fresh cluster that is
// destroyed afterwards. The file's classes are the small test classes, so that the seeds reach every fix-up
// pass. A load either succeeds or fails with nothing left in the cluster.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/PBinaryLoadCluster.h"
#include "engine/core/PCluster.h"
#include "engine/core/PClusterFileReader.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/PStreamMemory.h"
#include "engine/core/PTTYCallback.h"
#include "tests/tools/cluster/ClusterTestClasses.h"

using namespace Quelm;
using namespace Quelm::PSerialization;
using namespace Quelm::PSerialization::PBinary;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = [] {
        registerClusterTestClasses();
        PUtilitySerialization().initialize();
        return true;
    }();
    (void)ready;
    if (size > 0x100000)
        return 0;
    {
        PStreamReaderMemory reader(data, uint32_t(size));
        PClusterFileContents contents;
        readClusterFile(reader, contents);
    }
    PCluster cluster;
    PStreamReaderMemory reader(data, uint32_t(size));
    if (loadCluster(reader, cluster) != PRESULT_OK &&
        (cluster.getInstanceLists().first() || cluster.hasPreallocatedBlock())) {
        std::fprintf(stderr, "cluster fuzz: a failed load left objects behind\n");
        std::abort();
    }
    return 0;
}
