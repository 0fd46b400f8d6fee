// The renderer's one drawing entry: a mesh instance's segments as draw records, one per shader pass.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>

#include <emmintrin.h>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/objects/PCamera.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/geometry/PLODLevel.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PDrawCommandArguments.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/gl/PPreprocessRingBuffer.h"
#include "engine/gl/PUseCount.h"
#include "engine/rendering/PDrawUseCounts.h"
#include "engine/rendering/PDynamicMesh.h"
#include "engine/rendering/PDynamicMeshInstance.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PLight.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PMaterialSet.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshDrawRecord.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PMeshInstanceSegmentContext.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PRenderTargetBase.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PSceneRenderPass.h"
#include "engine/rendering/PSceneWideParameters.h"
#include "engine/rendering/PShader.h"
#include "engine/rendering/PShaderParameterCaptureBuffer.h"
#include "engine/rendering/PShaderParameterCaptureBufferStream.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PShadowCaster.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTexture3D.h"
#include "engine/rendering/PTextureCubeMap.h"

namespace Quelm::PRendering {

using kvo::Vectormath::Scalar::Aos::Matrix4;
using kvo::Vectormath::Scalar::Aos::Vector4;
using PGeometry::PDataBlockGL;
using PGeometry::PDynamicMesh;
using PGeometry::PIndexDataBlockGL;
using PGeometry::PMeshSegment;

namespace {

// Bounds two stack arrays that count differently. The matrix array also holds the instance's own
// matrix, so it serves up to 127 nodes, while the parent-order flags serve up to 128.
constexpr uint32_t kStackMatrices = 128;
// The preprocess ring's default storage holds fewer matrices than this, block header included.
constexpr uint32_t kMatrixLimit = 8192;
// Fed inputs are tracked as bits of one 32-bit mask, so input 31 is the last that `1u << i` can
// represent.
constexpr uint32_t kMaxStreamDefinitions = 32;
// What the render thread's look-ahead hands one generation job.
constexpr uint32_t kMaxGeneratedBlocks = 32;
constexpr uint32_t kMaxPrimitiveType = 5;
// Narrows inner cone angles and widens outer ones before they are used, and is also the smallest
// range span that light value 195 divides by.
constexpr float kAngleEpsilon = 1e-6f;
// The smallest gap that light value 200 leaves between its inner and outer cone terms, both for
// the angles and for their cosines.
constexpr float kSpotEpsilon = 0.001f;
// Fills the components of light value 216 for splits the shadow caster does not have.
constexpr float kMissingSplitDistance = 100000.0f;
// Adding 15 and clearing the low four bits goes to the next multiple of 16: 0 stays 0, 1 gives 16,
// 16 stays 16 and 17 gives 32.
uint32_t roundUp16(uint32_t n) { return (n + 15u) & ~15u; }

// The unaligned forms are needed because a tail copy starts at `bytes - 16`, which can be any
// address.
__m128i load16(const uint8_t* source) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source)); }
void store16(uint8_t* target, __m128i value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(target), value); }

// Clears buffers the data ring gave in whole 16-byte granules, padding included: a few inline stores for the
// short buffers of a draw, where a library call would spend more on choosing its method than on the bytes.
[[gnu::always_inline]] inline void clearGranules(uint8_t* buffer, uint32_t bytes)
{
    const __m128i zero = _mm_setzero_si128();
    uint32_t offset = 0;
    for (; offset + 64 <= bytes; offset += 64) {
        store16(buffer + offset, zero);
        store16(buffer + offset + 16, zero);
        store16(buffer + offset + 32, zero);
        store16(buffer + offset + 48, zero);
    }
    // Each step stores a full 16 bytes, so a length that is not a multiple of 16 would clear past
    // its end; callers pass rounded sizes. For 80 bytes the loop above runs once and this one
    // once.
    for (; offset < bytes; offset += 16)
        store16(buffer + offset, zero);
}

// Copies a short buffer with 16-byte moves: up to 64 bytes as a head and a tail that may overlap, longer ones in
// steps with the tail last. For the material buffers, inline moves where the library call would cost more than
// the bytes.
void copyShort(uint8_t* target, const uint8_t* source, uint32_t bytes)
{
    // Below 16 bytes a tail load at `bytes - 16` would begin before the source, so these lengths
    // cannot use the overlapping scheme.
    if (bytes < 16) {
        std::memcpy(target, source, bytes);
        return;
    }
    // For 20 bytes the head covers 0 to 15 and the tail 4 to 19. Both are loaded before either is
    // stored, and the overlap receives the same bytes twice.
    if (bytes <= 32) {
        const __m128i head = load16(source), tail = load16(source + bytes - 16);
        store16(target, head);
        store16(target + bytes - 16, tail);
        return;
    }
    // The same idea with two moves at each end: 40 bytes are covered by 0 to 31 and 8 to 39.
    if (bytes <= 64) {
        const __m128i head0 = load16(source), head1 = load16(source + 16);
        const __m128i tail0 = load16(source + bytes - 32), tail1 = load16(source + bytes - 16);
        store16(target, head0);
        store16(target + 16, head1);
        store16(target + bytes - 32, tail0);
        store16(target + bytes - 16, tail1);
        return;
    }
    // The loop stops while at least one byte is left for the tail. For 70 bytes it moves offsets
    // 0, 16, 32 and 48, and the tail then covers 54 to 69; nothing is read or written past the 70
    // bytes.
    const __m128i tail = load16(source + bytes - 16);
    for (uint32_t offset = 0; offset + 16 < bytes; offset += 16)
        store16(target + offset, load16(source + offset));
    store16(target + bytes - 16, tail);
}

// Elements are stored column by column, so index `4 * c + r` is row r of column c, and it takes
// the source's row c, column r.
Matrix4 transpose(const Matrix4& m)
{
    Matrix4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.m_elements[4 * c + r] = m.get(c, r);
    return t;
}

// The full inverse by cofactors; a singular matrix gives non-finite elements, as the affine inverse does.
Matrix4 inverse(const Matrix4& matrix)
{
    // Works on all sixteen elements instead of assuming a last row of 0, 0, 0, 1, because its
    // callers pass a view-projection matrix times a world matrix, and a projection may change that
    // row.
    const float* m = matrix.m_elements;
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along the first four stored elements with cofactors already computed above, so the
    // determinant costs four more products. The division by it is unguarded, which is where the
    // non-finite elements of a singular matrix come from.
    const float determinant = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    Matrix4 result;
    for (int i = 0; i < 16; ++i)
        result.m_elements[i] = inv[i] / determinant;
    return result;
}

Vector4 transform(const Matrix4& m, const Vector4& v) { return m * v; }

Vector4 normalised3(float x, float y, float z)
{
    // A zero or NaN length fails the comparison below and yields the zero vector instead of a
    // division by it. The fourth component is 0 in both outcomes, so the result is a direction and
    // not a point.
    const float length = std::sqrt(x * x + y * y + z * z);
    return length > 0.0f ? Vector4{x / length, y / length, z / length, 0.0f} : Vector4{0.0f, 0.0f, 0.0f, 0.0f};
}

// The rotation part of m applied to (x, y, z).
Vector4 rotate(const Matrix4& m, float x, float y, float z)
{
    // With w at 0 the matrix's translation column is multiplied away.
    return transform(m, Vector4{x, y, z, 0.0f});
}

// A capture buffer being filled: values go to their definitions' places when they fit under the size word.
struct CaptureWriter {
    // The buffer begins with a 4-byte size word that bounds the writes made through this type. It
    // has to be stored before the first write, which is why the draw code puts it in right after
    // taking a buffer.
    uint8_t* m_buffer;

    uint32_t size() const { return getCaptureBufferSize(m_buffer); }

    // Writes the definition's bytes from value, which holds `available` bytes; what the value lacks is zero.
    void write(const PShaderParameterDefinition& definition, const void* value, uint32_t available) const
    {
        const uint32_t offset = definition.m_bufferLoc.m_offset;
        const uint32_t bytes = definition.m_bufferLoc.getValueSize();
        // An offset below 4 would overwrite the size word. The sum is taken in 64 bits so that it
        // cannot wrap, and a value that does not fit is dropped whole instead of being cut.
        if (offset < 4 || uint64_t(offset) + bytes > size())
            return;
        // A null value copies nothing, so the clearing step below zeroes the whole place; `zero()`
        // depends on that.
        const uint32_t copied = value ? std::min(bytes, available) : 0;
        // A copy of a size known here is a few moves; one of a size known only at run time is a string move,
        // slow to start for the 16 and 64 bytes of nearly every value.
        if (copied == 64)
            std::memcpy(m_buffer + offset, value, 64);
        else if (copied == 16)
            std::memcpy(m_buffer + offset, value, 16);
        else if (copied)
            std::memcpy(m_buffer + offset, value, copied);
        // A 16-byte vector written to a 64-byte definition copies 16 bytes and clears 48. Written
        // to a 4-byte definition it leaves just its first float, and nothing remains to clear.
        if (copied < bytes)
            std::memset(m_buffer + offset + copied, 0, bytes - copied);
    }
    void write(const PShaderParameterDefinition& definition, const Vector4& value) const
    {
        write(definition, value.m_elements, sizeof value.m_elements);
    }
    void write(const PShaderParameterDefinition& definition, const Matrix4& value) const
    {
        write(definition, value.m_elements, sizeof value.m_elements);
    }
    // Takes the null-value path of `write()`, so the bounds check applies here as well.
    void zero(const PShaderParameterDefinition& definition) const { write(definition, nullptr, 0); }
    // Where a 64-byte matrix value of the definition goes, or null when the definition is not one or does not
    // fit: the caller then writes through write(), which pads or cuts the value.
    float* matrixPlace(const PShaderParameterDefinition& definition) const
    {
        const uint32_t offset = definition.m_bufferLoc.m_offset;
        // Tests the same bounds as `write()`, but accepts exactly 64 bytes, because the caller
        // stores sixteen floats through the pointer with no further check.
        if (definition.m_bufferLoc.getValueSize() != 64 || offset < 4 || uint64_t(offset) + 64 > size())
            return nullptr;
        return reinterpret_cast<float*>(m_buffer + offset);
    }
};

Vector4 splat(float value) { return {value, value, value, value}; }

// A run of matrices at the definition's place, 16 floats each, or for data type 48 the x, y, z of each column.
void writeMatrices(const CaptureWriter& writer, const PShaderParameterDefinition& definition, const Matrix4* matrices,
                   uint32_t count)
{
    const uint32_t offset = definition.m_bufferLoc.m_offset;
    // Data type 48 takes 12 floats, or 48 bytes, per matrix; other types take 16 floats, or 64
    // bytes. Callers that place matrices one at a time step their offsets by these same sizes.
    const uint32_t floats = definition.m_dataType == 48 ? 12 : 16;
    const uint32_t bytes = count * floats * 4;
    // The run is checked as a whole: if its last matrix would pass the size word, none of it is
    // written.
    if (offset < 4 || uint64_t(offset) + bytes > writer.size())
        return;
    float* out = reinterpret_cast<float*>(writer.m_buffer + offset);
    for (uint32_t m = 0; m < count; ++m) {
        if (floats == 16) {
            std::memcpy(out, matrices[m].m_elements, 64);
        } else {
            // Drops the fourth row and packs the columns tightly: column c starts at float 3 * c,
            // so the translation column lands in floats 9 to 11.
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 3; ++r)
                    out[3 * c + r] = matrices[m].get(r, c);
        }
        out += floats;
    }
}

bool isLightOfType(const PLight* light, const char* name)
{
    // The type and its name may be missing, and such a light matches no name. The name is compared
    // by content, not by pointer.
    return light && light->m_lightType && light->m_lightType->m_name && std::strcmp(light->m_lightType->m_name, name) == 0;
}

// Component i of each vector belongs to light slot i. The vectors form two scale-and-offset pairs,
// and the defaults 0 and 1 make a pair evaluate to 1 for any input, so an empty slot, or a light
// without range or cone, has a neutral factor.
struct CombinedCoefficients {
    Vector4 m_attenuation0{0, 0, 0, 0};
    Vector4 m_attenuation1{1, 1, 1, 1};
    Vector4 m_spot0{0, 0, 0, 0};
    Vector4 m_spot1{1, 1, 1, 1};
};

CombinedCoefficients combineLights(const PMeshSegmentContext& selection)
{
    CombinedCoefficients c;
    // The count is capped at the array's capacity, so a larger stored count cannot index past the
    // lights.
    const uint32_t count = std::min(selection.m_lightCount, PMeshSegmentContext::kMaxLights);
    for (uint32_t i = 0; i < count; ++i) {
        const PLight* light = selection.m_lights[i];
        if (!light)
            continue;
        const bool spot = isLightOfType(light, "SpotLight");
        // Applied to a squared distance, the pair falls from 1 at the inner range to 0 at the
        // outer. With ranges 1 and 3 the span is 8, the scale -0.125 and the offset 1.125: a
        // squared distance of 1 gives 1, and 9 gives 0. Spot lights get this as well as their cone
        // terms.
        if (spot || isLightOfType(light, "PointLight")) {
            const float R = light->m_outerRange, r = light->m_innerRange;
            const float span = R * R - r * r;
            c.m_attenuation0.m_elements[i] = -1.0f / span;
            c.m_attenuation1.m_elements[i] = r * r / span + 1.0f;
        }
        if (spot) {
            // Applied to the cosine of an angle, the pair gives 1 at the inner cone and 0 at the
            // outer. Cosines of 0.9 inner and 0.7 outer give scale 5 and offset -3.5: 0.9 maps to
            // 1 and 0.7 to 0.
            const float cosOuter = std::cos(light->m_outerConeAngle + kAngleEpsilon);
            const float cosInner = std::cos(light->m_innerConeAngle - kAngleEpsilon);
            c.m_spot0.m_elements[i] = -1.0f / (cosOuter - cosInner);
            c.m_spot1.m_elements[i] = cosOuter / (cosOuter - cosInner);
        }
    }
    return c;
}

// A texture record of kind 66 for the texture (none: slot 0 and no texture).
void writeShadowMapRecord(const CaptureWriter& writer, const PShaderParameterDefinition& definition,
                          PTexture2D* texture, PSamplerState* sampler)
{
    PShaderParameterCaptureBufferTexture2D record;
    record.m_parameterType = 66;
    // The slot is read when the record is written, so the draw keeps naming the slot that was
    // current at recording time.
    record.m_textureBufferIndex = texture ? texture->m_currentSlot : 0;
    record.m_samplerState = sampler;
    record.m_texture = texture;
    writer.write(definition, &record, sizeof record);
}

// What the drawing of one segment computes before its records are written.
struct DrawInfo {
    // Index 0 is the scene-wide buffer, 1 the material copy, 2 the instance buffer and 3 the light
    // and stream buffer, matching frequency bits 1, 2, 4 and 8. An entry stays null when its
    // buffer is not required or could not be made.
    uint8_t* m_buffers[4] = {};
    // Owned by this draw until a command carries it. The paths that end without a command release
    // it.
    PPreprocessRingBufferBlock* m_preprocess = nullptr;
    // Points into the tail of the light buffer in the data ring, as the generated index block
    // below does, so neither is freed separately.
    PDataBlockGL* m_transientBlocks = nullptr;
    PIndexDataBlockGL* m_transientIndices = nullptr;
    // Zero selects the plain draw command. A non-zero value is either a real count or the marker
    // that the count comes from generated data.
    uint32_t m_instanceCount = 0;
};

void releaseBlock(PPreprocessRingBufferBlock* block)
{
    // Accepting null lets the exit paths release both preprocess blocks without knowing which were
    // taken.
    if (block)
        block->release();
}

} // namespace

namespace {

// Everything the per-segment steps share.
struct SegmentDraw {
    // These references reach into one iteration of the segment loop: the record is rewritten for
    // the next segment, and the lights may be a local of that iteration, so the object must not
    // outlive it.
    PRenderer& m_renderer;
    PMeshDrawRecord& m_record;
    PMeshInstanceSegmentContext& m_context;
    const PMeshSegmentContext& m_lights;
    const PMaterial& m_material;
    const PShader& m_shader;
    DrawInfo m_info;

    void buildInstanceBuffer(uint8_t* buffer);
    void buildLightBuffer(uint8_t* buffer);
    void writeLightValue(const CaptureWriter& writer, const PShaderParameterDefinition& definition,
                         const CombinedCoefficients& combined);
    // Sets bit i of `fedMask` for each shader input i that generated data serves. `matchStreams`
    // takes that mask and leaves those inputs alone, so this has to run first.
    void buildTransientBlocks(uint8_t* lightBuffer, uint32_t& fedMask);
    PResult matchStreams(uint8_t* lightBuffer, uint32_t fedMask);
};

void SegmentDraw::buildInstanceBuffer(uint8_t* buffer)
{
    // The instance values come from the effect variant's definitions, whereas the light values
    // come from the shader's. The caller has already cleared the buffer and stored its size word.
    const PEffectVariant& variant = *m_record.m_effectVariant;
    const CaptureWriter writer{buffer};
    // The record's matrices are read where a value needs them: most draws write one value.
    const Matrix4& W = *m_record.m_segmentWorldMatrix;
    // The camera and mesh are reached through lambdas so that they are read just for the values
    // that need them. The camera pointer is not checked here: the caller makes no instance buffer
    // without a camera.
    const auto V = [this]() -> const Matrix4& { return *m_record.m_viewMatrix; };
    const auto C = [this]() -> const Matrix4& { return *m_record.m_cameraWorldMatrix; };
    const auto VP = [this]() -> const Matrix4& { return m_record.m_camera->m_viewProjectionMatrix; };
    const auto mesh = [this]() -> const PGeometry::PMesh& { return *m_record.m_meshInstance->m_mesh; };
    // A range loop reads the bounds once: the buffer's stores could alias them as far as the compiler knows.
    for (const PShaderParameterDefinition& d : variant.m_untweakableShaderParameterDefinitions) {
        // Types 128 and 129 are the camera matrix's third and fourth columns taken into segment
        // space. 130 to 132 are W, V * W and VP * W, 133 to 135 are inverses, 136 to 138 are
        // transposes of those inverses, and 139 to 141 are transposes of 130 to 132.
        switch (d.m_parameterType) {
        case 128: writer.write(d, transform(m_record.inverseSegmentWorldMatrix(), C().getCol(2))); break;
        case 129: writer.write(d, transform(m_record.inverseSegmentWorldMatrix(), C().getCol(3))); break;
        case 130: writer.write(d, W); break;
        case 131: writer.write(d, V() * W); break;
        case 132:
            // Stored straight into the buffer: a temporary copied there would be read back in wider loads than
            // it was written with, which stalls.
            if (float* place = writer.matrixPlace(d))
                Matrix4::multiplyAffine(VP(), W, place);
            else
                writer.write(d, Matrix4::multiplyAffine(VP(), W));
            break;
        case 133: writer.write(d, m_record.inverseSegmentWorldMatrix()); break;
        // The inverse of V * W is W's inverse times V's inverse. The camera's world matrix takes
        // the place of V's inverse, so this value relies on the two camera matrices being inverses
        // of each other.
        case 134: writer.write(d, m_record.inverseSegmentWorldMatrix() * C()); break;
        // The product includes the projection, so the general cofactor inverse is used here and in
        // type 138 instead of the segment's stored inverse.
        case 135: writer.write(d, inverse(Matrix4::multiplyAffine(VP(), W))); break;
        case 136: writer.write(d, transpose(m_record.inverseSegmentWorldMatrix())); break;
        case 137: writer.write(d, transpose(m_record.inverseSegmentWorldMatrix() * C())); break;
        case 138: writer.write(d, transpose(inverse(Matrix4::multiplyAffine(VP(), W)))); break;
        case 139: writer.write(d, transpose(W)); break;
        case 140: writer.write(d, transpose(V() * W)); break;
        case 141: writer.write(d, transpose(Matrix4::multiplyAffine(VP(), W))); break;
        case 142: {
            // The count is passed as a 4-byte float; a wider definition has its remaining bytes
            // cleared by the writer.
            const float bones = float(mesh().m_skeletonMatrices.getCount());
            writer.write(d, &bones, sizeof bones);
            break;
        }
        case 143: {
            // An unknown data type leaves the value as the zeros the buffer started with. The
            // static flag keeps the message to the first occurrence, since this can recur for each
            // draw.
            if (d.m_dataType != 48 && d.m_dataType != 49) {
                static bool s_reported = false;
                if (!s_reported) {
                    s_reported = true;
                    ttyPrintf(PTTY_WARNING, "Could not process skeleton matrices of unknown PTypeID:%d\n",
                              int(d.m_dataType));
                }
                break;
            }
            const auto& bones = m_record.m_meshSegment->m_skinBones;
            const uint32_t perBone = d.m_dataType == 48 ? 48 : 64;
            // The value's size limits the bones as well as the segment's list: a 480-byte value at
            // 48 bytes per bone holds 10, so a segment with 14 bones writes its first 10.
            const uint32_t k = std::min(bones.getCount(), d.m_bufferLoc.getValueSize() / perBone);
            const uint32_t nodes = mesh().m_defaultPose.getCount();
            for (uint32_t j = 0; j < k; ++j) {
                // A bone naming a node or skeleton matrix that does not exist writes identity.
                const uint32_t node = bones[j].m_hierarchyMatrixIndex;
                const uint32_t skeleton = bones[j].m_skeletonMatrixIndex;
                // Identity stands until both indices are proven in range. For a valid bone the
                // skeleton matrix is applied first and the node's world matrix second.
                Matrix4 bone = Matrix4::identity();
                if (node < nodes && skeleton < mesh().m_skeletonMatrices.getCount())
                    bone = m_record.m_nodeMatrices[node] * mesh().m_skeletonMatrices[skeleton].toMatrix4();
                // A copy of the definition is moved to the bone's place, so each bone gets its own
                // bounds check. From offset 16 at 48 bytes per bone, bone 2 goes to 112.
                PShaderParameterDefinition one = d;
                one.m_bufferLoc.m_offset = uint16_t(d.m_bufferLoc.m_offset + j * perBone);
                writeMatrices(writer, one, &bone, 1);
            }
            break;
        }
        // Types not handled here keep the cleared bytes.
        default:
            break;
        }
    }
}

// The order of the tests matters. Values that belong to no single light come first, then the
// fallback for an empty slot, then values read from the light, and last those that need its shadow
// caster. Each stage may rely on the pointers that the earlier ones checked.
void SegmentDraw::writeLightValue(const CaptureWriter& writer, const PShaderParameterDefinition& d,
                                  const CombinedCoefficients& combined)
{
    const uint32_t type = d.m_parameterType;
    switch (type) {
    case 207: writer.write(d, combined.m_attenuation0); return;
    case 208: writer.write(d, combined.m_attenuation1); return;
    case 209: writer.write(d, combined.m_spot0); return;
    case 210: writer.write(d, combined.m_spot1); return;
    case 222: {
        // Without a LOD level, or without a record at index 0, the blend stays at 1.
        float blend = 1.0f;
        if (const PLOD::PLODLevel* level = m_record.m_meshInstance->m_lodLevel)
            if (const PLOD::PLODLevelContextRecord* record = level->getContextRecord(0))
                blend = record->blendValue;
        writer.write(d, &blend, sizeof blend);
        return;
    }
    default:
        break;
    }
    // The light slot is packed into the definition's buffer location. A slot past the array is
    // treated like an empty one.
    const uint32_t slot = d.m_bufferLoc.getLightSlot();
    const PLight* light = slot < PMeshSegmentContext::kMaxLights ? m_lights.m_lights[slot] : nullptr;
    if (!light) {
        // An empty slot still gets a usable value: identity for the split matrices, a record with
        // no texture and slot 0 for the shadow maps, and zeros for the rest.
        if (type >= 211 && type <= 214) {
            writer.write(d, Matrix4::identity());
        } else if (type == 215) {
            // The array form fills each declared element with identity, stepping by the element
            // size that `writeMatrices` uses for the data type.
            const uint32_t count = d.m_arrayElementCount;
            for (uint32_t m = 0; m < count; ++m) {
                PShaderParameterDefinition one = d;
                one.m_bufferLoc.m_offset = uint16_t(d.m_bufferLoc.m_offset + m * (d.m_dataType == 48 ? 48 : 64));
                const Matrix4 identity = Matrix4::identity();
                writeMatrices(writer, one, &identity, 1);
            }
        } else if (type >= 217 && type <= 220) {
            writeShadowMapRecord(writer, d, nullptr, nullptr);
        } else {
            writer.zero(d);
        }
        return;
    }
    // A light without a matrix sits at the origin and points along (0, 0, 1), the third column of
    // the identity.
    const Matrix4 L = light->m_localToWorldMatrix ? Matrix4(light->m_localToWorldMatrix->m_matrix) : Matrix4::identity();
    const Vector4 direction = L.getCol(2);
    const Vector4 position = L.getCol(3);
    const float dx = direction.m_elements[0], dy = direction.m_elements[1], dz = direction.m_elements[2];
    // The position's w is set to 1 so that later transforms apply their translation.
    const Vector4 p{position.m_elements[0], position.m_elements[1], position.m_elements[2], 1.0f};
    const float inner = light->m_innerConeAngle, outer = light->m_outerConeAngle;
    const PShadowCaster* caster = light->m_shadowCaster;
    // Zero splits without a caster lets the comparisons further down work without another null
    // test.
    const uint32_t splits = caster ? caster->m_splits.getCount() : 0;
    switch (type) {
    case 192: writer.write(d, light->m_color); return;
    case 193: writer.write(d, splat(light->m_intensity)); return;
    case 194: {
        Vector4 v = light->m_color;
        // The intensity scales all four components, the fourth included.
        for (float& e : v.m_elements)
            e *= light->m_intensity;
        writer.write(d, v);
        return;
    }
    case 195: {
        // An outer range of FLT_MAX marks a light without a limit. Its scale of 0 and offset of
        // -100000 give the same result at any distance, and computing a reciprocal from FLT_MAX is
        // avoided.
        if (light->m_outerRange == FLT_MAX) {
            writer.write(d, Vector4{99999.0f, 100000.0f, 0.0f, -100000.0f});
            return;
        }
        // The last two components map a distance to 0 at the inner range and 1 at the outer.
        // Ranges 2 and 6 give scale 0.25 and offset -0.5: distance 2 maps to 0 and 6 to 1. The
        // lower bound keeps equal ranges from dividing by zero.
        const float r = 1.0f / std::max(light->m_outerRange - light->m_innerRange, kAngleEpsilon);
        writer.write(d, Vector4{light->m_innerRange, light->m_outerRange, r, -light->m_innerRange * r});
        return;
    }
    // Types 196 to 199 shift the angles by the same epsilon, in the same directions, as the
    // combined coefficients do, so both descriptions of a cone agree.
    case 196: writer.write(d, splat(inner - kAngleEpsilon)); return;
    case 197: writer.write(d, splat(outer + kAngleEpsilon)); return;
    case 198: writer.write(d, splat(std::cos(inner - kAngleEpsilon))); return;
    case 199: writer.write(d, splat(std::cos(outer + kAngleEpsilon))); return;
    case 200: {
        // Angle and cosine move in opposite directions, so the gap is added to one and subtracted
        // from the other. Inner and outer angles both at 0.5 give 0.5 and 0.501, then the cosine
        // and that cosine less 0.001.
        const float cosInner = std::cos(inner), cosOuter = std::cos(outer);
        writer.write(d, Vector4{inner, inner + std::max(outer - inner, kSpotEpsilon), cosInner,
                                cosInner - std::max(cosInner - cosOuter, kSpotEpsilon)});
        return;
    }
    case 201: {
        // The direction is normalised after the transform, because a segment matrix with scale
        // would change its length.
        const Vector4 v = rotate(m_record.inverseSegmentWorldMatrix(), dx, dy, dz);
        writer.write(d, normalised3(v.m_elements[0], v.m_elements[1], v.m_elements[2]));
        return;
    }
    case 202: {
        Vector4 v = transform(m_record.inverseSegmentWorldMatrix(), p);
        // Replaces whatever w the transform produced, so the shader receives a plain point.
        v.m_elements[3] = 1.0f;
        writer.write(d, v);
        return;
    }
    case 203: writer.write(d, normalised3(dx, dy, dz)); return;
    case 204: writer.write(d, p); return;
    case 205: {
        const Vector4 v = rotate(*m_record.m_viewMatrix, dx, dy, dz);
        writer.write(d, normalised3(v.m_elements[0], v.m_elements[1], v.m_elements[2]));
        return;
    }
    case 206: {
        Vector4 v = transform(*m_record.m_viewMatrix, p);
        v.m_elements[3] = 1.0f;
        writer.write(d, v);
        return;
    }
    default:
        break;
    }
    // A light without a caster yields an empty record for the shadow maps and zeros for the single
    // matrices and the distances. The matrix array is passed over and keeps the buffer's initial
    // zeros.
    if (type >= 211 && type <= 220 && !caster) {
        if (type >= 217)
            writeShadowMapRecord(writer, d, nullptr, nullptr);
        else if (type != 215)
            writer.zero(d);
        return;
    }
    if (type >= 211 && type <= 214) {
        // Types 211 to 214 name splits 0 to 3. Asking for one the caster lacks gives zeros, unlike
        // an empty light slot, which gives identity.
        const uint32_t split = type - 211;
        if (split >= splits) {
            ttyPrintf(PTTY_WARNING, "Shadow split transform %d requested by shader; shadow caster only has %d splits.\n",
                      int(split), int(splits));
            writer.zero(d);
            return;
        }
        writeMatrices(writer, d, &caster->m_splits[split].m_matrices[2], 1);
        return;
    }
    if (type == 215) {
        // Copies as many matrices as both the shader's array and the caster have; array elements
        // beyond the caster's splits keep the buffer's initial zeros.
        const uint32_t count = std::min<uint32_t>(d.m_arrayElementCount, splits);
        for (uint32_t m = 0; m < count; ++m) {
            PShaderParameterDefinition one = d;
            one.m_bufferLoc.m_offset = uint16_t(d.m_bufferLoc.m_offset + m * (d.m_dataType == 48 ? 48 : 64));
            writeMatrices(writer, one, &caster->m_splits[m].m_matrices[2], 1);
        }
        return;
    }
    if (type == 216) {
        // Two splits with far planes 10 and 40 give 10, 40, 100000 and 100000. The loop stops at
        // four, the number of components.
        Vector4 distances = splat(kMissingSplitDistance);
        for (uint32_t s = 0; s < std::min(splits, 4u); ++s)
            distances.m_elements[s] = caster->m_splits[s].m_farPlane;
        writer.write(d, distances);
        return;
    }
    if (type >= 217 && type <= 220) {
        // Types 217 to 220 name splits 0 to 3. A split past the caster's list gets a record with
        // neither texture nor sampler.
        const uint32_t split = type - 217;
        PTexture2D* texture = nullptr;
        if (split < splits) {
            const PRenderTargetBase* map = caster->m_splits[split].m_shadowMap;
            if (!map) {
                static bool s_reported = false;
                if (!s_reported) {
                    s_reported = true;
                    ttyPrintf(PTTY_WARNING, "Error: shadow caster has no shadow map for this split.");
                }
            } else if (map->m_textureKind == 0) {
                // The cast is made for texture kind 0 alone; a map of another kind leaves the
                // texture null.
                texture = static_cast<PTexture2D*>(map->m_texture);
            }
        }
        // The sampler depends on the split alone, so an existing split without a usable map still
        // carries the caster's sampler.
        writeShadowMapRecord(writer, d, texture,
                             split < splits ? const_cast<PSamplerState*>(&caster->m_shadowMapSampler) : nullptr);
        return;
    }
    // Reached by types that none of the cases above handled.
    writer.zero(d);
}

void SegmentDraw::buildLightBuffer(uint8_t* buffer)
{
    const auto& definitions = m_shader.m_parameterDefinitionsForPasses;
    if (definitions.getCount() == 0)
        return; // a buffer of vertex-stream records only
    const CaptureWriter writer{buffer};
    // Computed once for the whole buffer, since it depends on the chosen lights and not on any
    // definition.
    const CombinedCoefficients combined = combineLights(m_lights);
    for (const PShaderParameterDefinition& definition : definitions)
        writeLightValue(writer, definition, combined);
}

// The stream record of a definition in the light buffer; null when it does not fit under the size word.
PShaderParameterCaptureBufferStream* streamRecord(uint8_t* lightBuffer, const PShaderStreamDefinition& definition)
{
    const uint32_t offset = definition.m_bufferLoc.m_offset;
    // The size word covers the shader's parameters and not the generated blocks behind them, so a
    // record cannot land on those blocks.
    if (offset < 4 || uint64_t(offset) + sizeof(PShaderParameterCaptureBufferStream) > getCaptureBufferSize(lightBuffer))
        return nullptr;
    return reinterpret_cast<PShaderParameterCaptureBufferStream*>(lightBuffer + offset);
}

void setStream(uint8_t* lightBuffer, const PShaderStreamDefinition& definition, PDataBlockGL* block,
               PGeometry::PVertexStream* stream, uint32_t slot)
{
    // A record that does not fit is passed over without telling the caller.
    if (PShaderParameterCaptureBufferStream* record = streamRecord(lightBuffer, definition)) {
        record->m_dataBlock = block;
        record->m_vertexStream = stream;
        record->m_slotIndex = slot;
    }
}

PGeometry::PVertexStream* findStream(PDataBlockGL& block, const PGeometry::PRenderDataType* type, int32_t streamSet)
{
    // The first match in stream order wins. Types are compared by pointer, and a negative set
    // accepts any set.
    for (PGeometry::PVertexStream& stream : block.m_streams)
        if (stream.m_renderDataType == type && (streamSet < 0 || stream.m_streamSet == uint32_t(streamSet)))
            return &stream;
    return nullptr;
}

void SegmentDraw::buildTransientBlocks(uint8_t* lightBuffer, uint32_t& fedMask)
{
    PDynamicMeshInstance* dynamicInstance = m_record.m_meshInstance->m_dynamicMeshInstance;
    PDynamicMesh* mesh = dynamicInstance->m_dynamicMesh;
    const uint32_t segment = m_record.m_segmentIndex;
    // With nothing to generate, the mask stays as it was and `matchStreams` looks for all inputs
    // in stored vertex data.
    if (!mesh || segment >= mesh->m_segments.getCount())
        return;
    const PDynamicMesh::PDynamicSegmentDesc& desc = mesh->m_segments[segment];
    // The light buffer was sized as the parameter buffer plus room for the generated descriptors:
    // first the blocks, rounded up to 16 bytes, then one index block. The layout here must stay in
    // step with the caller's `dynamicBytes`.
    uint8_t* area = lightBuffer + m_shader.m_parameterBufferSize;
    const uint32_t blockCount = mesh->getDataBlockCount(segment);
    uint32_t blocksBytes = 0;
    if (blockCount && desc.m_elementCount) {
        auto* storage = reinterpret_cast<PDataBlockGL*>(area);
        PDataBlockGL* built[kMaxGeneratedBlocks] = {}; // the caller refused segments with more blocks
        mesh->buildDataBlocks(&m_shader, segment, storage, built);
        m_info.m_transientBlocks = storage;
        const auto& definitions = m_shader.m_streamDefinitionsForPasses;
        for (uint32_t i = 0; i < definitions.getCount(); ++i) {
            for (uint32_t b = 0; b < blockCount; ++b) {
                PGeometry::PVertexStream* stream = findStream(storage[b], definitions[i].m_renderType, -1);
                // A null type can match a stream whose own type is null, so it is ruled out here
                // and the input stays unfed.
                if (!stream || !definitions[i].m_renderType)
                    continue;
                setStream(lightBuffer, definitions[i], &storage[b], stream, 0);
                // The instance count is not taken from the block here; the marker goes in its
                // place, and it also selects the instanced command.
                if (definitions[i].m_renderType->m_perInstance)
                    m_info.m_instanceCount = kInstanceCountFromGeneratedData;
                // One bit per input; the shift is defined because the caller turned away shaders
                // with more than 32 inputs.
                fedMask |= 1u << i;
                break;
            }
        }
        // Rounded exactly as in the size computation, so the index block starts where room was
        // reserved. When no blocks are built this stays 0 and the index block goes to the start of
        // the area.
        blocksBytes = roundUp16(blockCount * uint32_t(sizeof(PDataBlockGL)));
    }
    if (desc.m_indexCount != 0)
        m_info.m_transientIndices =
            mesh->buildIndexDataBlock(segment, reinterpret_cast<PIndexDataBlockGL*>(area + blocksBytes));
}

// Works in two passes: explicit bindings from the segment context claim inputs first, then each
// input still unfed takes the first stream of its type. An input left without a stream fails the
// whole call.
PResult SegmentDraw::matchStreams(uint8_t* lightBuffer, uint32_t fedMask)
{
    const auto& definitions = m_shader.m_streamDefinitionsForPasses;
    const uint32_t n = definitions.getCount();
    PMeshSegment& segment = *m_record.m_meshSegment;
    for (uint32_t b = 0; b < m_context.m_streamBindings.getCount(); ++b) {
        const PMeshInstanceSegmentStreamBinding* binding = m_context.m_streamBindings[b];
        if (!binding)
            continue;
        // The value n means that no input was found, and both searches stop as soon as it changes.
        uint32_t target = n;
        const char* name = binding->m_name.c_str();
        // A named binding is matched by name first. The hash rejects most candidates cheaply, and
        // the string comparison settles hash collisions.
        if (name && *name)
            for (uint32_t i = 0; i < n && target == n; ++i)
                if (!(fedMask & (1u << i)) && definitions[i].m_renderType == binding->m_renderDataType &&
                    definitions[i].m_nameHash == binding->m_nameHash && definitions[i].m_name.c_str() &&
                    std::strcmp(definitions[i].m_name.c_str(), name) == 0)
                    target = i;
        // A binding without a name, or whose name matched nothing, falls back to type and index.
        // Inputs already fed are skipped in both searches, so two bindings cannot claim the same
        // one.
        for (uint32_t i = 0; i < n && target == n; ++i)
            if (!(fedMask & (1u << i)) && definitions[i].m_renderType == binding->m_renderDataType &&
                definitions[i].m_index == binding->m_index)
                target = i;
        if (target == n)
            continue;
        // If no block has the requested type and set, the bit stays clear and the second pass may
        // still feed the input from any set.
        for (uint32_t k = 0; k < segment.m_vertexData.getCount(); ++k) {
            PDataBlockGL& block = segment.m_vertexData[k];
            if (PGeometry::PVertexStream* stream = findStream(block, binding->m_renderDataType, binding->m_inputSet)) {
                setStream(lightBuffer, definitions[target], &block, stream, block.m_currentSlot);
                fedMask |= 1u << target;
                break;
            }
        }
    }
    // The stream records' stores could alias the tables as far as the compiler knows: their bounds are read once.
    const PShaderStreamDefinition* const streams = definitions.begin();
    PMeshSegment* const instanceSegment = m_record.m_instanceSegment;
    for (uint32_t i = 0; i < n; ++i) {
        if (fedMask & (1u << i))
            continue;
        const PShaderStreamDefinition& definition = streams[i];
        const PGeometry::PRenderDataType* type = definition.m_renderType;
        // Per-instance inputs read from the instance segment when there is one, and from the mesh
        // segment otherwise.
        const bool perInstance = type && type->m_perInstance;
        PMeshSegment& source = perInstance && instanceSegment ? *instanceSegment : segment;
        PDataBlockGL* fedBlock = nullptr;
        for (PDataBlockGL& block : source.m_vertexData) {
            if (PGeometry::PVertexStream* stream = findStream(block, type, -1)) {
                // The block's current slot is stored with the record, so an upload recorded later,
                // which moves to another slot, does not change what this draw reads.
                setStream(lightBuffer, definition, &block, stream, block.m_currentSlot);
                fedBlock = &block;
                break;
            }
        }
        if (!fedBlock) {
            if (type)
                ttyPrintf(PTTY_WARNING, "Failed to find data block/vertex stream to satisfy RDT %s for stream %d\n",
                          type->m_name ? type->m_name : "", int(definition.m_index));
            // The caller returns this result before writing the segment's commands, so a draw with
            // a missing input is not recorded.
            return PRESULT_NOT_FOUND;
        }
        // With several per-instance inputs the last one sets the count, and it replaces a marker
        // left by generated data.
        if (perInstance)
            m_info.m_instanceCount = fedBlock->m_elementCount;
    }
    return PRESULT_OK;
}

// A segment that damaged data would make read past its tables: skipped, with the reason.
bool segmentIsDrawable(const PGeometry::PMesh& mesh, const PMeshSegment& segment, uint32_t index,
                       const bool* nodeValid, uint32_t nodeCount)
{
    const char* reason = nullptr;
    // The cast to unsigned makes negative types fail too. The range check on the matrix index has
    // to precede the read of `nodeValid`; -1 is allowed and stands for the instance's own matrix.
    if (uint32_t(segment.m_primitiveType) > kMaxPrimitiveType)
        reason = "its primitive type is not one of 0 to 5";
    else if (segment.m_matrixIndex < -1 || segment.m_matrixIndex >= int32_t(nodeCount))
        reason = "its matrix index is past the pose";
    else if (segment.m_matrixIndex >= 0 && !nodeValid[segment.m_matrixIndex])
        reason = "its node's parents break node order";
    if (!reason)
        return true;
    (void)mesh;
    ttyPrintf(PTTY_WARNING, "Mesh segment %u not drawn: %s\n", index, reason);
    return false;
}

} // namespace

PResult PRenderer::renderMeshInstance(PMeshInstance* instance, PGeometry::PMaterialSet* materials,
                                      PMeshSegment* instanceSegment)
{
    if (!isRenderingOpen())
        return PRESULT_ALREADY_SET;
    if (!m_sceneRenderPassType)
        return PRESULT_NOT_INITIALIZED;
    if (!instance || !instance->m_mesh)
        return PRESULT_NULL_POINTER;
    // An instance segment passed by the caller takes precedence. Both may be null, and
    // per-instance inputs then come from the mesh segment.
    if (!instanceSegment)
        instanceSegment = instance->m_instanceSegment;
    PGeometry::PMesh& mesh = *instance->m_mesh;

    // Node world matrices, the instance's own first: on the stack up to 128, else borrowed from the
    // preprocess ring until the call returns.
    const uint32_t nodeCount = mesh.m_defaultPose.getCount();
    // Entry 0 is the instance's own matrix and node i is entry i + 1, which lets an index of -1
    // address the instance without a branch.
    const uint32_t matrixCount = nodeCount + 1;
    // Raw storage: only the matrices the mesh has are constructed, not all 128 zeroed on every call.
    alignas(16) unsigned char stackStorage[kStackMatrices * sizeof(Matrix4)];
    Matrix4* matrices = nullptr;
    PPreprocessRingBufferBlock* matrixBlock = nullptr;
    if (matrixCount > kStackMatrices) {
        // The limit is tested before the byte size is multiplied out. A mesh over the limit and a
        // ring that refuses the block both end in the null test below.
        if (matrixCount < kMatrixLimit)
            matrixBlock = PPreprocessRingBuffer::getInstance().allocateBlock(matrixCount * uint32_t(sizeof(Matrix4)));
        if (!matrixBlock) {
            ttyPrintf(PTTY_WARNING, "Mesh of %u node matrices does not fit the preprocess buffer; not drawn\n",
                      nodeCount);
            return PRESULT_OUT_OF_MEMORY;
        }
        matrices = reinterpret_cast<Matrix4*>(matrixBlock->getData());
    } else {
        matrices = reinterpret_cast<Matrix4*>(stackStorage);
    }
    // Each matrix is constructed once with its value: constructing the array first would clear it for nothing.
    Matrix4* nodes = matrices + 1;
    ::new (static_cast<void*>(matrices)) Matrix4(instance->m_localToWorldMatrix
                                                     ? Matrix4(instance->m_localToWorldMatrix->m_matrix)
                                                     : Matrix4::identity());
    // A node whose parent does not come before it (or is itself out of order) cannot be computed in node order.
    bool nodeValidStack[kStackMatrices];
    // These flags have their own threshold: 128 nodes need the ring for 129 matrices but still fit
    // the stack for their flags.
    bool* nodeValid = nodeValidStack;
    std::unique_ptr<bool[]> nodeValidHeap;
    if (nodeCount > kStackMatrices) {
        nodeValidHeap.reset(new (std::nothrow) bool[nodeCount]);
        nodeValid = nodeValidHeap.get();
        if (!nodeValid) {
            // From here on, each return has to give a borrowed matrix block back; the flags free
            // themselves.
            releaseBlock(matrixBlock);
            return PRESULT_OUT_OF_MEMORY;
        }
    }
    for (uint32_t i = 0; i < nodeCount; ++i) {
        // A node beyond the parent table counts as a root.
        const int32_t parent = i < mesh.m_matrixParents.getCount() ? mesh.m_matrixParents[i] : -1;
        // For parents -1, 0, 3, 1, nodes 0, 1 and 3 are valid, and node 2 is not because its
        // parent comes later. A child of node 2 would be invalid as well.
        const bool valid = parent == -1 || (parent >= 0 && uint32_t(parent) < i && nodeValid[parent]);
        nodeValid[i] = valid;
        // Nodes the current pose does not cover use the default pose. An invalid node is placed
        // under the instance's matrix, so its entry still holds a constructed value; segments
        // attached to it are skipped later.
        const Matrix4 pose = i < instance->m_currentPose.getCount() ? instance->m_currentPose[i].toMatrix4()
                                                                     : mesh.m_defaultPose[i].toMatrix4();
        ::new (static_cast<void*>(nodes + i)) Matrix4(Matrix4::multiplyAffine(valid ? matrices[parent + 1] : matrices[0], pose));
    }

    const uint32_t segmentCount = mesh.m_meshSegments.getCount();
    // A null set counts as having no materials, so the range check in the loop skips each segment
    // before the set is dereferenced.
    const uint32_t materialCount = materials ? materials->m_materials.getCount() : 0;
    // What the segments' records share is written once; each segment writes its own part below.
    PMeshDrawRecord record;
    record.m_camera = m_camera;
    record.m_cameraWorldMatrix = &m_cameraWorldMatrix;
    record.m_viewMatrix = &m_cameraViewMatrix;
    record.m_meshInstance = instance;
    record.m_nodeMatrices = nodes;
    record.m_instanceSegment = instanceSegment;
    for (uint32_t s = 0; s < segmentCount; ++s) {
        PMeshSegment& segment = mesh.m_meshSegments[s];
        PMeshInstanceSegmentContext* context = instance->getSegmentContext(s);
        if (!context) {
            ttyPrintf(PTTY_WARNING, "Mesh segment %u not drawn: the instance has no segment context for it\n", s);
            continue;
        }
        // This segment is skipped and the loop goes on, whereas a null entry inside the set ends
        // the call.
        if (segment.m_materialIndex >= materialCount) {
            ttyPrintf(PTTY_WARNING, "Mesh segment %u not drawn: material %u is past the material set\n", s,
                      segment.m_materialIndex);
            continue;
        }
        PMaterial* material = materials->m_materials[segment.m_materialIndex];
        if (!material) {
            // Commands of earlier segments are already in the ring and stay there; just the
            // borrowed matrices are given back.
            releaseBlock(matrixBlock);
            return PRESULT_INSUFFICIENT_INFORMATION;
        }
        // Has to pass before the matrix index is used below to address the matrix array.
        if (!segmentIsDrawable(mesh, segment, s, nodeValid, nodeCount))
            continue;
        PEffectVariant* variant = material->m_effectVariant;
        if (!variant)
            continue;

        record.m_meshSegment = &segment;
        record.m_segmentIndex = s;
        // A matrix index of -1 selects entry 0, the instance's own matrix.
        record.setSegmentWorldMatrix(&matrices[segment.m_matrixIndex + 1]);
        record.m_effectVariant = variant;
        record.m_shader = nullptr; // until the segment's shader is chosen

        // Each segment starts from no lights: a segment must not draw with the lights an earlier one chose.
        PMeshSegmentContext callLights;
        // The context remembers which effect variant its shader index and lights belong to. If the
        // material now uses another variant, both are looked up afresh instead.
        const bool cached = context->m_cachedEffectVariant == variant;
        const PMeshSegmentContext& lights = cached ? *context : callLights;

        const PSceneRenderPass* scenePass = material->resolveSceneRenderPass(m_sceneRenderPassType);
        if (!scenePass)
            continue;
        // Read unconditionally but replaced when the cache does not match. A negative index,
        // including the one given to a variant without an effect, means there is nothing to draw.
        int32_t shaderIndex = context->m_cachedContextVariantIndex;
        if (!cached)
            shaderIndex = variant->m_effect ? variant->m_effect->findContextVariant(instance, m_renderContext,
                                                                                    &callLights, &record)
                                            : -1;
        if (shaderIndex < 0)
            continue;
        const PShader* shader = scenePass->getShader(uint32_t(shaderIndex));
        if (!shader) {
            ttyPrintf(PTTY_WARNING, "Mesh segment %u not drawn: shader %d is past the pass's shaders\n", s,
                      int(shaderIndex));
            continue;
        }
        // Protects the one-bit-per-input mask used while the streams are matched.
        if (shader->m_streamDefinitionsForPasses.getCount() > kMaxStreamDefinitions) {
            ttyPrintf(PTTY_WARNING, "Mesh segment %u not drawn: its shader has more than 32 vertex inputs\n", s);
            continue;
        }
        record.m_shader = const_cast<PShader*>(shader);
        const uint32_t passCount = shader->m_passes.getCount();

        // Sizes, then room for all of the segment's data and records in one segment of each ring.
        const uint32_t frequencies = shader->m_parameterBufferFrequenciesRequired & 0xFF;
        PParameterBuffer* materialBuffer = material->m_parameterBuffer;
        const uint32_t materialBytes =
            (frequencies & 2) && materialBuffer ? roundUp16(materialBuffer->m_parameterBufferSize) : 0;
        // The instance values read the camera, so without one the buffer is left out and its
        // pointer stays null.
        const uint32_t instanceBytes = (frequencies & 4) && m_camera ? variant->m_untweakableParameterBufferSize : 0;
        uint32_t dynamicBytes = 0;
        PDynamicMesh* dynamicMesh =
            instance->m_dynamicMeshInstance ? instance->m_dynamicMeshInstance->m_dynamicMesh : nullptr;
        // Keeps the fixed array that receives the generated blocks from overflowing, so this test
        // must come before the build.
        if (dynamicMesh && dynamicMesh->getDataBlockCount(s) > kMaxGeneratedBlocks) {
            ttyPrintf(PTTY_WARNING, "Mesh segment %u not drawn: its dynamic mesh generates more than 32 blocks\n", s);
            continue;
        }
        if (dynamicMesh) {
            // Reserves room for the block descriptors even when the segment has no elements to
            // generate; the index block is counted under the same condition that later builds it.
            dynamicBytes = roundUp16(dynamicMesh->getDataBlockCount(s) * uint32_t(sizeof(PDataBlockGL)));
            if (s < dynamicMesh->m_segments.getCount() && dynamicMesh->m_segments[s].m_indexCount != 0)
                dynamicBytes += uint32_t(sizeof(PIndexDataBlockGL));
        }
        // Without bit 8 there is no light buffer, and then no blocks are generated and no streams
        // are matched either.
        const uint32_t lightBytes = (frequencies & 8) ? shader->m_parameterBufferSize + dynamicBytes : 0;
        // Each buffer starts at the ring's 16-byte granule, so the space check counts them that way.
        const uint32_t dataBytes = materialBytes + roundUp16(instanceBytes) + roundUp16(lightBytes);
        // Any submit has to happen here, before the first allocation, so that data and commands go
        // out together. Sizes of 40, 100 and 200 bytes are counted as 48 + 112 + 208 = 368.
        hasCommandSpace(dataBytes, passCount);

        SegmentDraw draw{*this, record, *context, lights, *material, *shader, {}};
        DrawInfo& info = draw.m_info;
        // The scene-wide block is built by the first draw that needs it and reused while the
        // pointer is set. An empty static context stands in when the renderer has none.
        if ((frequencies & 1) && !m_sceneWideParameterBlock && m_sceneWideParameters && m_camera) {
            static PRenderContext s_noContext;
            m_sceneWideParameterBlock =
                m_sceneWideParameters->update(*m_camera, m_renderContext ? *m_renderContext : s_noContext, *this);
        }
        if (frequencies & 1)
            info.m_buffers[0] = static_cast<uint8_t*>(m_sceneWideParameterBlock);
        // The buffers are cut from one allocation, in the order they would be taken one by one: a single move
        // of the cursor per segment. A total the ring cannot hold at all is taken buffer by buffer instead, so
        // that those that fit are still made.
        uint8_t* dataBlock = dataBytes && dataBytes <= m_dataRing.capacity()
                                 ? m_dataRing.allocate(dataBytes)
                                 : nullptr;
        // The instance and light buffers start cleared; they follow the material copy, so one clear serves both.
        if (dataBlock && dataBytes > materialBytes)
            clearGranules(dataBlock + materialBytes, dataBytes - materialBytes);
        // Hands out the next piece of the single allocation, which is already cleared where
        // needed, or allocates separately when there is none. The pieces must be requested in the
        // order material, instance, light and with the rounded sizes, since the clearing skipped
        // the first `materialBytes`.
        const auto takeData = [&](uint32_t bytes, bool cleared) {
            if (!dataBlock) {
                uint8_t* taken = m_dataRing.allocate(bytes);
                if (taken && cleared)
                    clearGranules(taken, bytes);
                return taken;
            }
            uint8_t* taken = dataBlock;
            dataBlock += bytes;
            return taken;
        };
        if (materialBytes) {
            // A failed allocation leaves this buffer's entry null and the draw goes on. The
            // padding after the copied size is not cleared.
            if (uint8_t* copy = takeData(materialBytes, false)) {
                copyShort(copy, reinterpret_cast<const uint8_t*>(materialBuffer),
                          materialBuffer->m_parameterBufferSize);
                // The copy's slots are those current now: a later texture write goes to another slot.
                const uint32_t copySize = materialBuffer->m_parameterBufferSize;
                for (const PShaderParameterDefinition& definition :
                     materialBuffer->m_tweakableShaderParameterDefinitions) {
                    PShaderParameterCaptureBufferTexture2D* record = textureRecordAt(copy, copySize, definition);
                    // A definition without a texture record in the copy needs no slot.
                    if (!record)
                        continue;
                    auto& texture = *record;
                    // Kinds 66 to 68 with a texture take its current slot; other records, and
                    // those without a texture, get slot 0.
                    const uint32_t kind = texture.m_parameterType;
                    texture.m_textureBufferIndex =
                        (kind >= 66 && kind <= 68 && texture.m_texture)
                            ? reinterpret_cast<PTextureCommonBase*>(texture.m_texture)->m_currentSlot
                            : 0;
                }
                info.m_buffers[1] = copy;
            }
        }
        if (instanceBytes) {
            if (uint8_t* buffer = takeData(roundUp16(instanceBytes), true)) {
                // The size word must precede the values, because the writer checks against it. It
                // holds the unrounded size, so the padding is out of reach for values.
                std::memcpy(buffer, &instanceBytes, 4);
                draw.buildInstanceBuffer(buffer);
                info.m_buffers[2] = buffer;
            }
        }
        if (lightBytes) {
            if (uint8_t* buffer = takeData(roundUp16(lightBytes), true)) {
                // States the parameter part alone. The generated blocks lie beyond it, where no
                // parameter or stream record can be written.
                const uint32_t sizeWord = shader->m_parameterBufferSize;
                std::memcpy(buffer, &sizeWord, 4);
                draw.buildLightBuffer(buffer);
                info.m_buffers[3] = buffer;
                // Generated data claims its inputs first, and the stream matching below then fills
                // the rest.
                uint32_t fedMask = 0;
                if (dynamicMesh)
                    draw.buildTransientBlocks(buffer, fedMask);
                if (PDynamicMeshInstance* dynamicInstance = instance->m_dynamicMeshInstance) {
                    // A size of zero means that no preprocessing is wanted. If the block cannot be
                    // had or laid out, the draw is still recorded, with a null block.
                    if (const uint32_t bytes = dynamicInstance->getPreprocessSize(&record)) {
                        info.m_preprocess = PPreprocessRingBuffer::getInstance().allocateBlock(bytes);
                        // A block left unlaid would hand the generator a header of stale bytes.
                        if (info.m_preprocess &&
                            dynamicInstance->preprocess(info.m_preprocess, &record) != PRESULT_OK) {
                            releaseBlock(info.m_preprocess);
                            info.m_preprocess = nullptr;
                        }
                    }
                }
                // Neither block has been handed to a command yet, so both are released here before
                // the failure is returned.
                if (const PResult result = draw.matchStreams(buffer, fedMask)) {
                    releaseBlock(info.m_preprocess);
                    releaseBlock(matrixBlock);
                    return result;
                }
            }
        }

        // One record per pass; the counts are taken once for all of them.
        PIndexDataBlockGL* indices = info.m_transientIndices;
        uint32_t indexSlot = 0;
        // Generated indices take precedence and use slot 0; the segment's own are used with the
        // slot current now.
        if (!indices && segment.m_indexData.m_elementCount != 0) {
            indices = &segment.m_indexData;
            indexSlot = segment.m_indexData.m_currentSlot;
        }
        // Indexed draws count indices. Others count the first vertex block's elements, and a
        // segment with neither is recorded with 0.
        uint32_t elementCount = 0;
        if (indices)
            elementCount = indices->m_elementCount;
        else if (segment.m_vertexData.getCount())
            elementCount = segment.m_vertexData[0].m_elementCount;
        // Each word is stored straight into the ring, once: a record laid out on the stack and copied would be
        // read back in wider loads than it was written with, which the store buffer cannot forward, and
        // clearing the ring's lines first would make every store wait for them twice.
        const int32_t kind = info.m_instanceCount ? PRENDER_COMMAND_DRAW_INSTANCED : PRENDER_COMMAND_DRAW;
        // The segment index sits in the low 16 bits and the index slot in the high 16: segment 5
        // with slot 2 gives 0x00020005.
        const uint32_t segmentAndSlot = (s & 0xFFFFu) | (indexSlot << 16);
        // What the render thread reads of the segment and its indices, as they are now: the next upload of the
        // segment may set them anew before these records have run.
        const uint64_t indexRange =
            indices ? uint64_t(indices->m_minimumIndex) | (uint64_t(indices->m_maximumIndex) << 32) : 0;
        // The primitive type takes the low eight bits and the index type starts at bit 8:
        // primitive 3 with index type 1 gives 0x103.
        const uint32_t primitiveAndIndexType =
            (uint32_t(segment.m_primitiveType) & 0xFFu) | (indices ? uint32_t(indices->m_type) << 8 : 0u);
        // The counts are taken before the records are stored, from the words the records will hold (as the render
        // thread will read them back): a locked add waits for every store before it, and the records' lines may
        // not be in the cache yet. Records that the ring could not take give theirs back below.
        const PDrawUseCounts counts =
            PDrawUseCounts::ofDrawWords(shader, info.m_buffers, dynamicMesh, segmentAndSlot & 0xFFFFu, indices,
                                        segmentAndSlot >> 16);
        if (passCount)
            counts.change(int32_t(passCount));
        PRenderCommand* first = nullptr;
        uint32_t written = 0;
        for (uint32_t p = 0; p < passCount; ++p) {
            auto* command = reinterpret_cast<PRenderCommand*>(m_commandRing.allocate(sizeof(PRenderCommand)));
            // Passes recorded so far are kept; the correction after the loop accounts for the
            // missing ones.
            if (!command)
                break;
            // Draws bypass `allocateCommand`, so the pending range is kept up here in the same
            // way. Without this the next submit would not include them.
            if (!m_firstCommand)
                m_firstCommand = command;
            m_commandsEnd = reinterpret_cast<uint8_t*>(command + 1);
            command->m_kind = kind;
            // Ring memory is not cleared for records, so each word has to be set, even unused
            // ones.
            command->m_spare = 0;
            command->set(kDrawArgumentDynamicMesh, dynamicMesh);
            command->set(kDrawArgumentTransientBlocks, info.m_transientBlocks);
            command->set(kDrawArgumentPreprocessBlock, info.m_preprocess);
            command->set(kDrawArgumentShader, shader);
            // The command stores pointers to the shader, the pass and the segment, not copies, so
            // they have to stay alive until it has run.
            command->set(kDrawArgumentPass,
                         static_cast<PShaderPassGL*>(const_cast<PShaderPass*>(&shader->m_passes[p])));
            command->set(kDrawArgumentSegment, &segment);
            command->set(kDrawArgumentSegmentIndexAndSlot, segmentAndSlot);
            for (uint32_t f = 0; f < 4; ++f)
                command->set(kDrawArgumentFirstCaptureBuffer + f, info.m_buffers[f]);
            command->set(kDrawArgumentIndexBlock, indices);
            command->set(kDrawArgumentElementCount, elementCount);
            command->set(kDrawArgumentInstanceCount, info.m_instanceCount);
            // The minimum index is in the low 32 bits and the maximum in the high 32: 4 and 9 give
            // 0x0000000900000004. Draws without indices carry 0.
            command->set(kDrawArgumentIndexRange, indexRange);
            command->set(kDrawArgumentPrimitiveAndIndexType, primitiveAndIndexType);
            // Breaks the build if an argument is added after the last one set here, which would
            // otherwise go out with stale ring contents.
            static_assert(kDrawArgumentPrimitiveAndIndexType + 1 == PRenderCommand::kArgumentCount);
            if (!first)
                first = command;
            ++written;
        }
        // If 2 of 5 passes were written, the counts change by -3, leaving what the 2 records will
        // give back.
        if (written < passCount)
            counts.change(int32_t(written) - int32_t(passCount));
        if (!first)
            releaseBlock(info.m_preprocess); // no draw will carry it to the look-ahead
    }
    // The commands hold no pointer to the node matrices, so the block can go back as soon as the
    // last segment is recorded.
    releaseBlock(matrixBlock);
    // Skipped segments do not show in the result: a call that drew nothing for such reasons still
    // returns success.
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
