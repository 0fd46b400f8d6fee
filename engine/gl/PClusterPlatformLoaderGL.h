#pragma once

#include <cstdint>

#include "engine/core/cluster/PClusterPlatformLoader.h"

namespace Quelm::PSerialization::PBinary {

// The GL half of one cluster load. begin creates and maps the cluster's shared index and vertex buffers (the
// cluster keeps them) and the texture staging buffer; end reads the file's platform data into them, binds
// every data block to its shared buffer, fills the textures level by level and creates the samplers; cleanup
// unmaps what a failed load left mapped and releases the staging buffer. A cluster whose three sizes are 0
// touches neither the lock nor the device.
class PClusterPlatformLoaderGL final : public PClusterPlatformLoader {
public:
    PResult begin(PCluster& cluster, const PClusterHeader& header) override;
    PResult end(PStreamReader& reader, PCluster& cluster) override;
    void cleanup() override;

    void* m_vertexMemory = nullptr;
    void* m_indexMemory = nullptr;
    uint32_t m_vertexBuffer = 0;
    uint32_t m_indexBuffer = 0;
    uint32_t m_pixelBuffer = 0;
    uint32_t m_vertexBufferSize = 0;
    uint32_t m_indexBufferSize = 0;
    uint32_t m_maxTextureBufferSize = 0;

private:
    bool hasPlatformData() const { return m_vertexBufferSize || m_indexBufferSize || m_maxTextureBufferSize; }
    PResult loadGeometry(PStreamReader& reader, PCluster& cluster);
    PResult loadTextures(PStreamReader& reader, PCluster& cluster);
    // Reads one level's bytes through the staging buffer; 6 when they exceed it, 9 when it cannot be mapped.
    PResult readLevel(PStreamReader& reader, uint64_t bytes);
};

} // namespace Quelm::PSerialization::PBinary

namespace Quelm::PRendering {

// Makes every cluster load use the GL platform loader (each load gets its own, deleted by the loader).
void installClusterPlatformLoaderGL();

} // namespace Quelm::PRendering
