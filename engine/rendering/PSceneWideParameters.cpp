/*
 * Lays out eighteen scene-wide shader values once, then writes them into a ring of equal-sized
 * blocks as the camera state changes. initialize has to succeed before update returns a block.
 * update captures the state, compares it under the lock with that of the current block and, on a
 * difference, moves to the next block, waits until its use count is zero and lets fillBlock write
 * it. Index i means the same value in kRows, in the definitions and in the value list of
 * fillBlock, so the three must change together.
 */
#include "engine/rendering/PSceneWideParameters.h"

#include <atomic>
#include <cstring>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/maths/Matrices.h"
#include "engine/core/objects/PCamera.h"
#include "engine/core/objects/PParameterLayoutPacker.h"
#include "engine/core/threads/PThread.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/rendering/PRenderContext.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PTexture2D.h"

namespace Quelm::PRendering {

using kvo::Vectormath::Scalar::Aos::Matrix4;

namespace {

struct Row {
    const char* m_name;
    uint8_t m_dataType;
};

// Row i has parameter type code i.
constexpr Row kRows[PSceneWideParameters::kDefinitionCount] = {
    {"EyeDirWS", 3},
    {"EyePosWS", 3},
    {"Proj", 49},
    {"View", 49},
    {"ViewInv", 49},
    {"ViewInvTranspose", 49},
    {"ViewProj", 49},
    {"NearFarPlane", 1},
    {"NearTimesFarPlane", 0},
    {"FarMinusNearPlane", 0},
    {"FarMinusNearInv", 0},
    {"AspectRatio", 0},
    {"ViewportWidthHeight", 1},
    {"ViewportWidthHeightInv", 1},
    {"ScreenWidthHeight", 1},
    {"ScreenWidthHeightInv", 1},
    {"GlobalAmbientColor", 2},
    {"DitherNoiseTexture", kNoDataType},
};

// The names the definitions point at without owning: each row starts at an even address, as the not-owned mark
// in bit 0 requires.
struct alignas(2) NamePoolEntry {
    // Holds 31 characters and a terminator: initialize copies at most 31, and the last byte stays
    // zero from static storage.
    char m_text[32];
};
// Shared by all instances. Each initialize writes the same texts again, so names that other
// definitions already point at keep their content.
NamePoolEntry g_namePool[PSceneWideParameters::kDefinitionCount];

// Swaps rows and columns through the flat index 4 * c + r: element 1 (c 0, r 1) takes what was at
// element 4.
Matrix4 transposed(const Matrix4& m)
{
    Matrix4 t;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            t.m_elements[4 * c + r] = m.m_elements[4 * r + c];
    return t;
}

} // namespace

PSceneWideParameters& PSceneWideParameters::getInstance()
{
    static PSceneWideParameters s_instance;
    return s_instance;
}

const PShaderParameterDefinition* PSceneWideParameters::findDefinition(const char* name) const
{
    // A hit points into m_records, which the array borrows. Before initialize and after terminate
    // the array is empty and the result is null.
    for (const PShaderParameterDefinition& d : m_definitions)
        if (d.m_name == name)
            return &d;
    return nullptr;
}

PResult PSceneWideParameters::initialize(uint32_t blockCount, const PClassLayoutInterface& layout)
{
    if (blockCount == 0)
        return PRESULT_INVALID_ARGUMENT;
    // Laid out in a copy first, so that a failure leaves the set as it was.
    PShaderParameterDefinition records[kDefinitionCount];
    for (uint32_t i = 0; i < kDefinitionCount; ++i) {
        std::strncpy(g_namePool[i].m_text, kRows[i].m_name, sizeof(g_namePool[i].m_text) - 1);
        if (const PResult result = records[i].m_name.setNotOwned(g_namePool[i].m_text))
            return result;
        records[i].m_parameterType = uint8_t(i);
        records[i].m_dataType = kRows[i].m_dataType;
        records[i].m_arrayElementCount = 0;
        records[i].m_bufferLoc.m_offset = 0;
        // Clears the 13 size bits and keeps the light slot in the top three: 0x2040 would become
        // 0x2000.
        records[i].m_bufferLoc.m_size &= 0xE000u;
    }
    uint32_t end = 0;
    // Packing starts at byte 8, because bytes 0-3 hold the block size and bytes 4-7 the use count.
    if (const PResult result = packParameterLayout(kFirstValueOffset, records, kDefinitionCount, &end, layout))
        return result;
    // Rounds up to a multiple of 16, so that each following block starts aligned too: an end of
    // 500 gives 512, and 512 stays 512.
    const uint32_t blockSize = (end + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
    // An even ring makes neighbouring blocks, the last and the first included, use different slots
    // of m_cachedStates, which is indexed by c % 2. A request for 3 gives 4.
    const uint32_t count = (blockCount + 1) & ~1u;
    // 16-byte blocks, so that every block starts aligned for the matrices the render thread reads.
    auto* blocks = static_cast<uint8_t*>(PMemoryBase::allocate(size_t(count) * blockSize, kBlockAlignment));
    if (!blocks)
        return PRESULT_OUT_OF_MEMORY;
    // The members that describe the set are still untouched here, so a failure has only the new
    // blocks to give back.
    if (const PResult result = m_lock.initialize()) {
        PMemoryBase::free(blocks);
        return result;
    }
    // Zeroing also sets the use counts to 0, so update does not wait on a block that was never
    // used.
    std::memset(blocks, 0, size_t(count) * blockSize);

    // Blocks of an earlier initialize go only now, after the checked steps have passed. Pointers
    // that update returned into them are dead from here on.
    PMemoryBase::free(m_blocks);
    // Field by field: the copy assignment would make owned copies of the names.
    for (uint32_t i = 0; i < kDefinitionCount; ++i) {
        m_records[i].m_name.setNotOwned(g_namePool[i].m_text);
        m_records[i].m_parameterType = records[i].m_parameterType;
        m_records[i].m_dataType = records[i].m_dataType;
        m_records[i].m_arrayElementCount = records[i].m_arrayElementCount;
        m_records[i].m_bufferLoc = records[i].m_bufferLoc;
    }
    m_definitions.freeStorage();
    // The flag marks the storage as borrowed, since m_records is part of this object and must not
    // be freed by the array.
    m_definitions.setStorage(m_records, kDefinitionCount | kArrayNotOwned);
    m_blockSize = uint16_t(blockSize);
    m_blocks = blocks;
    m_blockCount = count;
    m_currentBlock = 0;
    // The first camera state that differs from this empty one lands in block 1, because update
    // advances before it fills.
    m_cachedStates[0] = PSceneWideCameraState{};
    m_cachedStates[1] = PSceneWideCameraState{};
    return PRESULT_OK;
}

// The current block index and the cached states keep their old values: update returns early
// without blocks, and initialize resets both.
void PSceneWideParameters::terminate()
{
    m_lock.terminate();
    m_definitions.freeStorage();
    m_definitions.setStorage(nullptr, 0);
    m_blockSize = 0;
    m_blockCount = 0;
    PMemoryBase::free(m_blocks);
    m_blocks = nullptr;
}

uint8_t* PSceneWideParameters::update(const PCamera& camera, const PRenderContext& renderContext,
                                      const PRendererBase& viewportSource)
{
    if (!m_blocks)
        return nullptr;
    PSceneWideCameraState state;
    // Captured into a local before locking, so the lock covers just the comparison and the refill.
    state.capture(camera, renderContext, viewportSource);
    m_lock.lockNonRecursive();
    uint32_t c = m_currentBlock;
    // Only the state of the current block is compared, so the camera states A, B, A cause three
    // fills.
    if (!state.equals(m_cachedStates[c % 2])) {
        c = c + 1 == m_blockCount ? 0 : c + 1;
        m_currentBlock = c;
        m_cachedStates[c % 2] = state;
        uint8_t* block = getBlock(c);
        std::atomic_ref<int32_t> useCount(*getUseCount(block));
        // The wait keeps the lock, so other callers of update wait as well. Whatever lowers the
        // count must therefore not need this lock. The acquire load keeps the fill's writes from
        // moving ahead of the moment the count was seen at zero.
        while (useCount.load(std::memory_order_acquire) != 0)
            PThread::sleep(1);
        fillBlock(block, camera, renderContext, state);
    }
    uint8_t* result = getBlock(c);
    m_lock.unlockNonRecursive();
    return result;
}

void PSceneWideParameters::fillBlock(uint8_t* block, const PCamera& camera, const PRenderContext& renderContext,
                                     const PSceneWideCameraState& state)
{
    const uint32_t blockSize = m_blockSize;
    // Writes the size word that getCaptureBufferSize reads. Bytes 4-7 are left alone, as they
    // belong to the use count.
    std::memcpy(block, &blockSize, 4);
    const Matrix4 view(camera.m_viewMatrix);
    const Matrix4 viewInverse = Matrix4::affineInverse(view);
    const Matrix4 viewInverseTranspose = transposed(viewInverse);
    PMatrix4x3 packedWorld;
    // Taken from the captured state, so the identity used for a camera without a world matrix
    // holds here too.
    std::memcpy(packedWorld.m_elements, state.m_world, sizeof(state.m_world));
    const Matrix4 world(packedWorld);
    const Matrix4& projection = camera.m_projectionMatrix;
    PRenderInterface& renderInterface = PRenderInterface::getInstance();
    const float screenWidth = float(uint32_t(renderInterface.getWidth()));
    const float screenHeight = float(uint32_t(renderInterface.getHeight()));
    const float nearPlane = camera.m_nearPlane;
    const float farPlane = camera.m_farPlane;

    // The direction gets 0 as its fourth component and the position 1, so a translation moves the
    // position but not the direction.
    const float eyeDir[4] = {world.get(0, 2), world.get(1, 2), world.get(2, 2), 0.0f};
    const float eyePos[4] = {world.get(0, 3), world.get(1, 3), world.get(2, 3), 1.0f};
    const float nearFar[2] = {nearPlane, farPlane};
    const float nearTimesFar = nearPlane * farPlane;
    const float farMinusNear = farPlane - nearPlane;
    const float farMinusNearInverse = 1.0f / farMinusNear;
    // With a symmetric perspective projection this is height over width: a 16:9 view gives 0.5625.
    const float aspectRatio = projection.get(0, 0) / projection.get(1, 1);
    const float viewport[2] = {state.m_viewportWidth, state.m_viewportHeight};
    const float viewportInverse[2] = {1.0f / state.m_viewportWidth, 1.0f / state.m_viewportHeight};
    const float screen[2] = {screenWidth, screenHeight};
    const float screenInverse[2] = {1.0f / screenWidth, 1.0f / screenHeight};
    PShaderParameterCaptureBufferTexture2D dither;
    dither.m_parameterType = 66;
    dither.m_textureBufferIndex = renderContext.m_ditherNoiseTexture ? renderContext.m_ditherNoiseTexture->m_currentSlot : 0;
    dither.m_samplerState = renderContext.m_ditherNoiseSamplerState;
    dither.m_texture = renderContext.m_ditherNoiseTexture;

    struct Value {
        const void* m_bytes;
        uint32_t m_size;
    };
    // In the order of kRows. Each size must equal the packed size of its definition, or the loop
    // below skips the value and its bytes stay zero.
    const Value values[kDefinitionCount] = {
        {eyeDir, sizeof(eyeDir)},
        {eyePos, sizeof(eyePos)},
        {projection.m_elements, 64},
        {view.m_elements, 64},
        {viewInverse.m_elements, 64},
        {viewInverseTranspose.m_elements, 64},
        {camera.m_viewProjectionMatrix.m_elements, 64},
        {nearFar, sizeof(nearFar)},
        {&nearTimesFar, 4},
        {&farMinusNear, 4},
        {&farMinusNearInverse, 4},
        {&aspectRatio, 4},
        {viewport, sizeof(viewport)},
        {viewportInverse, sizeof(viewportInverse)},
        {screen, sizeof(screen)},
        {screenInverse, sizeof(screenInverse)},
        {state.m_ambientColor, sizeof(state.m_ambientColor)},
        {&dither, sizeof(dither)},
    };
    for (uint32_t i = 0; i < kDefinitionCount; ++i) {
        const PShaderParameterDefinition& d = m_definitions[i];
        const uint32_t offset = d.m_bufferLoc.m_offset;
        const uint32_t size = d.m_bufferLoc.getValueSize();
        // A layout made for another record size is never read past its value.
        if (offset < 4 || offset + size > blockSize || size != values[i].m_size)
            continue;
        std::memcpy(block + offset, values[i].m_bytes, size);
    }
}

} // namespace Quelm::PRendering
