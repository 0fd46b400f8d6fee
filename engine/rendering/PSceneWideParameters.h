#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PResult.h"
#include "engine/core/reflection/PClassLayoutInterface.h"
#include "engine/core/threads/PMutex.h"
#include "engine/rendering/PSceneWideCameraState.h"
#include "engine/rendering/PShaderParameterDefinition.h"

namespace Quelm::PRendering {

// The frequency-0 capture buffers: eighteen camera, viewport and scene values laid out once, and a ring of blocks
// filled from the current camera. A block is rewritten only when the camera state changes and never while its use
// count (bytes 4-7, changed by recording and by the render thread) says queued draws still read it.
class PSceneWideParameters {
public:
    static constexpr uint32_t kDefinitionCount = 18;
    static constexpr uint32_t kFirstValueOffset = 8;
    static constexpr uint32_t kBlockAlignment = 16;

    PSceneWideParameters() = default;
    PSceneWideParameters(const PSceneWideParameters&) = delete;
    PSceneWideParameters& operator=(const PSceneWideParameters&) = delete;
    ~PSceneWideParameters() { terminate(); }

    // The set the rendering module starts and the renderers read.
    static PSceneWideParameters& getInstance();

    // Names and lays out the definitions with `layout` and allocates blockCount (rounded up to even) zeroed blocks.
    // 5 for a count of 0, 13 when the blocks cannot be allocated, the packer's error: then nothing is set up.
    PResult initialize(uint32_t blockCount,
                       const PClassLayoutInterface& layout = *PClassLayoutInterface::getInstance());
    // Frees the blocks and forgets the definitions; nothing when not set up.
    void terminate();
    // The block holding the values for this camera state: the last one when the state is unchanged, else the next
    // block of the ring, once no queued draw reads it, filled anew. Null when not set up.
    uint8_t* update(const PCamera& camera, const PRenderContext& renderContext, const PRendererBase& viewportSource);

    const PArray<PShaderParameterDefinition>& getDefinitions() const { return m_definitions; }
    const PShaderParameterDefinition* findDefinition(const char* name) const;
    uint32_t getBlockSize() const { return m_blockSize; }
    uint32_t getBlockCount() const { return m_blockCount; }
    uint32_t getCurrentBlock() const { return m_currentBlock; }
    uint8_t* getBlock(uint32_t index) const { return m_blocks + size_t(index) * m_blockSize; }

    // The signed count of queued draws that read a block, at bytes 4-7.
    static int32_t* getUseCount(uint8_t* block) { return reinterpret_cast<int32_t*>(block + 4); }

private:
    void fillBlock(uint8_t* block, const PCamera& camera, const PRenderContext& renderContext,
                   const PSceneWideCameraState& state);

    PShaderParameterDefinition m_records[kDefinitionCount];
    PArray<PShaderParameterDefinition> m_definitions;
    uint16_t m_blockSize = 0;
    uint8_t* m_blocks = nullptr;
    uint32_t m_blockCount = 0;
    PMutex m_lock;
    uint32_t m_currentBlock = 0;
    PSceneWideCameraState m_cachedStates[2];
};

} // namespace Quelm::PRendering
