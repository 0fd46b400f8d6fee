// The decoder entry of the cluster fuzz target: the whole reading side over arbitrary bytes, then the whole load
// into a fresh cluster that is destroyed afterwards. A failed load must leave nothing in the cluster.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PClusterFileReader.h"
#include "engine/core/cluster/PLoadedNamespace.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/io/PStreamMemory.h"
#include "tests/tools/cluster/ClusterTestClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Quelm;
    using namespace Quelm::PSerialization;
    static bool registered = [] {
        registerClusterTestClasses(); // the seeds' classes, with the engine's
        PUtilitySerialization().initialize();
        return true;
    }();
    (void)registered;
    if (size > 0x7FFFFFFF)
        return 0;
    PStreamReaderMemory reader(data, uint32_t(size));
    PBinary::PClusterFileContents contents;
    if (PBinary::readClusterFile(reader, contents) == PRESULT_OK) {
        PBinary::PLoadedNamespace loaded(contents.m_namespace, PNamespace::GetGlobalNamespace(), false);
        loaded.computeNestedConversionFlags();
    }
    PCluster cluster;
    PStreamReaderMemory again(data, uint32_t(size));
    if (PBinary::loadCluster(again, cluster) != PRESULT_OK &&
        (cluster.getInstanceLists().first() || cluster.hasPreallocatedBlock())) {
        std::fprintf(stderr, "cluster fuzz: a failed load left objects behind\n");
        std::abort();
    }
    return 0;
}
