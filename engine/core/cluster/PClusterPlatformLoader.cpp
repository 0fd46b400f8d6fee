/*
 * Holds the two hooks through which a graphics back end joins cluster loading and release; both
 * are null until set, a later call replaces the earlier hook, and they must be set before a load
 * needs them.
 */
#include "engine/core/cluster/PClusterPlatformLoader.h"

namespace Quelm::PSerialization::PBinary {

namespace {
PClusterPlatformLoaderFactory g_platformLoaderFactory = nullptr;
PClusterDeviceBufferRelease g_deviceBufferRelease = nullptr;
} // namespace

void setClusterPlatformLoaderFactory(PClusterPlatformLoaderFactory factory) { g_platformLoaderFactory = factory; }

PClusterPlatformLoaderFactory getClusterPlatformLoaderFactory() { return g_platformLoaderFactory; }

void setClusterDeviceBufferRelease(PClusterDeviceBufferRelease release) { g_deviceBufferRelease = release; }

PClusterDeviceBufferRelease getClusterDeviceBufferRelease() { return g_deviceBufferRelease; }

} // namespace Quelm::PSerialization::PBinary
