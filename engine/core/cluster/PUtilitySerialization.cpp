/*
 * Registers the members of four cluster header types and then raises an atomic process-wide flag;
 * terminate empties the converter registry and lowers the flag again.
 */
#include "engine/core/cluster/PUtilitySerialization.h"

#include <atomic>

#include "engine/core/cluster/PClusterFormat.h"
#include "engine/core/cluster/PTypeConverters.h"

namespace Quelm {

namespace PSerialization {

namespace {

std::atomic<bool> g_serializationReady{false};

} // namespace

PResult PUtilitySerialization::initialize()
{
    using namespace PBinary;
    getTypeDescriptor<PInstanceListHeader>()->ensureMembersRegistered();
    getTypeDescriptor<PClusterHeaderBase>()->ensureMembersRegistered();
    getTypeDescriptor<PClusterHeaderGL>()->ensureMembersRegistered();
    getTypeDescriptor<PClusterHeader>()->ensureMembersRegistered();
    // Raised last: a thread that reads the flag as true also sees the registrations made above,
    // since the store and the load are sequentially consistent.
    g_serializationReady = true;
    return PRESULT_OK;
}

PResult PUtilitySerialization::terminate()
{
    PBinary::clearTypeConverters();
    g_serializationReady = false;
    return PRESULT_OK;
}

bool PUtilitySerialization::isSerializationReady() { return g_serializationReady; }

} // namespace PSerialization

} // namespace Quelm
