// The decoder entry of the cluster fuzz target: the whole reading side over arbitrary bytes, then the whole load
// into a fresh cluster that is destroyed afterwards, through a memory reader and through copying streams. A
// failed load must leave nothing in the cluster, and every reader must give the same result.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <set>

#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PClusterFileReader.h"
#include "engine/core/cluster/PLoadedNamespace.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/io/PStreamMemory.h"
#include "fuzz/QuietTTY.h"
#include "tests/fuzz/GeometryClusterSeeds.h"
#include "tests/tools/cluster/ClusterTestClasses.h"
#include "tests/tools/cluster/ClusterTestStream.h"

namespace {

// A class, its parent and the classes of its members, completed as a writer completes what it writes.
void completeWithMemberClasses(Quelm::PClassDescriptor* c, std::set<Quelm::PClassDescriptor*>& seen)
{
    if (!c || !seen.insert(c).second)
        return;
    c->ensureMembersRegistered(); // a placeholder never completes and has no members
    completeWithMemberClasses(c->getParent(), seen);
    for (Quelm::PClassMember* m = c->getDataMembers().first(); m; m = c->getDataMembers().next(m)) {
        Quelm::PType* type = static_cast<Quelm::PClassDataMember*>(m)->m_type;
        completeWithMemberClasses(type ? type->asClassDescriptor() : nullptr, seen);
    }
}

// A load finds a class by name only once its registration is complete, and engine start completes them all
// before any load. Left to the loads, the first load of a process would meet classes unknown that a later one
// (after the first registered them on its way) knows, and two readers of the same bytes would disagree. The seed
// program's writer completes what it writes; this completes the same classes wherever the entry runs.
void completeSeedClasses()
{
    using namespace Quelm;
    std::set<PClassDescriptor*> seen;
    for (PClassDescriptor* c : getStaticClasses())
        completeWithMemberClasses(c, seen);
    for (PClassDescriptor* c : std::initializer_list<PClassDescriptor*>{
             getTypeDescriptor<PClusterTestNode>(), getTypeDescriptor<PClusterTestSample>(),
             getTypeDescriptor<PClusterTestHolder>(), getTypeDescriptor<PClusterTestOuter>(),
             getTypeDescriptor<PClusterTestHolderPair>(), getTypeDescriptor<PClusterTestHeader>(),
             getTypeDescriptor<PClusterTestValueHeader>(), getTypeDescriptor<PClusterTestVirtuals>(),
             getTypeDescriptor<PClusterTestEntries>(), getTypeDescriptor<PSharray<PClusterTestLink>>()})
        completeWithMemberClasses(c, seen);
    PType::registerType(PClassDescriptorBase::getInstance());
    PNamespace::GetGlobalNamespace()->initializeClasses();
}

} // namespace

// Only the fuzzing program calls this: damaged files by the thousand would only slow it down with their messages.
// The seed program counts them instead.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QuietTTY quiet;
    Quelm::setTTYCallback(&quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Quelm;
    using namespace Quelm::PSerialization;
    static bool registered = [] {
        prepareGeometrySeedClasses();
        registerClusterEntryTestClasses(); // the seeds' classes, after the engine's
        PUtilitySerialization().initialize();
        completeSeedClasses();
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
    // A memory reader lends the file's bytes; a copying stream (of known and of unknown size) reads them into
    // their place. Every reader must come to the same result.
    PResult first = PRESULT_OK;
    for (int kind = 0; kind < 3; ++kind) {
        PCluster cluster;
        PStreamReaderMemory memory(data, uint32_t(size));
        ClusterTestStream copying(data, uint32_t(size), kind == 1);
        PResult result = PBinary::loadCluster(kind == 0 ? static_cast<PStreamReader&>(memory) : copying, cluster);
        if (result != PRESULT_OK && (cluster.getInstanceLists().first() || cluster.hasPreallocatedBlock())) {
            std::fprintf(stderr, "cluster fuzz: a failed load left objects behind\n");
            std::abort();
        }
        // A stream of unknown size cannot check the platform data against the file's end: only its cleanliness
        // counts.
        if (kind == 0) {
            first = result;
        } else if (kind == 1 && result != first) {
            std::fprintf(stderr, "cluster fuzz: reader %d gave %d, the memory reader %d\n", kind, int(result),
                         int(first));
            std::abort();
        }
    }
    return 0;
}
