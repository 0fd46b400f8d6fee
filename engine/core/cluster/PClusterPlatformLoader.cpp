#include "engine/core/cluster/PClusterPlatformLoader.h"

namespace Quelm::PSerialization::PBinary {

namespace {
PClusterPlatformLoaderFactory g_platformLoaderFactory = nullptr;
}

void setClusterPlatformLoaderFactory(PClusterPlatformLoaderFactory factory) { g_platformLoaderFactory = factory; }

PClusterPlatformLoaderFactory getClusterPlatformLoaderFactory() { return g_platformLoaderFactory; }

} // namespace Quelm::PSerialization::PBinary
