#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"

namespace Quelm {
class PCluster;
} // namespace Quelm

namespace Quelm::PSerialization {
class PStreamReader;
} // namespace Quelm::PSerialization

namespace Quelm::PSerialization::PBinary {

class PClusterHeader;

// The device half of a cluster load: the GL back end creates and maps the shared buffers before the objects
// are placed (begin), fills them and the textures from the file's last section afterwards (end), and unmaps
// whatever is still mapped when the load ends either way (cleanup). One object per load.
class PClusterPlatformLoader {
public:
    virtual ~PClusterPlatformLoader() = default;
    virtual PResult begin(PCluster& cluster, const PClusterHeader& header) = 0;
    virtual PResult end(PStreamReader& reader, PCluster& cluster) = 0;
    virtual void cleanup() = 0;
};

// Makes the platform loader of one load; the back end installs it at start-up, since the engine core cannot
// link the back end. Without one, a cluster that carries device data fails its load with 21 and a cluster
// without any loads as usual.
using PClusterPlatformLoaderFactory = PClusterPlatformLoader* (*)();
void setClusterPlatformLoaderFactory(PClusterPlatformLoaderFactory factory);
PClusterPlatformLoaderFactory getClusterPlatformLoaderFactory();

// Deletes the shared device buffers of a cluster that goes (count names, none 0); installed with the factory.
using PClusterDeviceBufferRelease = void (*)(const uint32_t* names, uint32_t count);
void setClusterDeviceBufferRelease(PClusterDeviceBufferRelease release);
PClusterDeviceBufferRelease getClusterDeviceBufferRelease();

} // namespace Quelm::PSerialization::PBinary
