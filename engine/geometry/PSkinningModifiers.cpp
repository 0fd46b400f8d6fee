/*
 * Skins vertices in two stages: a state function fills a palette with one matrix per skin bone of
 * the mesh segment, and a code function takes that palette as its parameters to move positions
 * and, in some variants, normals and tangents. The index bytes of a vertex select palette entries,
 * so they refer to the segment's bones and not to the mesh's joints. World and local skinning
 * differ only in how the palette is built; the vertex loop is shared.
 */
#include "engine/geometry/PSkinningModifiers.h"

#include <cstring>

#include "engine/core/maths/Matrices.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshDrawRecord.h"
#include "engine/rendering/PMeshInstance.h"

namespace Quelm::PDynamicGeometry {

namespace {

using kvo::Vectormath::Scalar::Aos::Matrix4;

// Each entry is joint times skeleton matrix, so the skeleton matrix acts on the vertex first. In
// local mode the inverse of the instance's world matrix goes in front and takes the placement out
// again. A null destination returns just the size, 192 bytes for three bones.
uint32_t computePalette(void* destination, PModifierNetworkContext* context, bool local)
{
    const PRendering::PMeshDrawRecord* record = context ? context->m_renderContext : nullptr;
    const PGeometry::PMeshSegment* segment = record ? record->m_meshSegment : nullptr;
    if (!segment)
        return 0;
    const uint32_t bones = segment->m_skinBones.getCount();
    if (!destination)
        return 64 * bones;
    // The node matrices are the mesh's default pose in number, with the instance's world matrix in front.
    const PGeometry::PMesh* mesh = record->m_meshInstance ? record->m_meshInstance->m_mesh : nullptr;
    const Matrix4* hierarchy = record->m_nodeMatrices;
    // A missing hierarchy or mesh makes the counts zero, so the bounds test in the loop fails for
    // every bone and leaves the identity, with no null checks needed there.
    const uint32_t hierarchyCount = hierarchy && mesh ? mesh->m_defaultPose.getCount() : 0;
    const uint32_t skeletonCount = mesh ? mesh->m_skeletonMatrices.getCount() : 0;
    // Index -1 is the world matrix stored directly before the node matrices; the pointer must
    // therefore lead into a block that has it.
    const Matrix4 toLocal = local && hierarchy ? Matrix4::affineInverse(hierarchy[-1]) : Matrix4::identity();
    auto* palette = static_cast<uint8_t*>(destination);
    for (uint32_t i = 0; i < bones; ++i) {
        const PGeometry::PSkinBoneRemap& bone = segment->m_skinBones[i];
        Matrix4 m = Matrix4::identity();
        if (bone.m_hierarchyMatrixIndex < hierarchyCount && bone.m_skeletonMatrixIndex < skeletonCount) {
            const Matrix4 skeleton = mesh->m_skeletonMatrices[bone.m_skeletonMatrixIndex].toMatrix4();
            const Matrix4& joint = hierarchy[bone.m_hierarchyMatrixIndex];
            m = local ? Matrix4::multiply(Matrix4::multiply(toLocal, joint), skeleton)
                      : Matrix4::multiply(joint, skeleton);
        }
        std::memcpy(palette + 64 * i, m.m_elements, 64);
    }
    return 64 * bones;
}

struct Float3 {
    float x, y, z;
};

// col0·x + col1·y + col2·z (+ col3 for a point), summed in that order.
inline Float3 transform(const float* m, const float* v, bool point)
{
    // Columns lie one after another, four floats each, so m[4] starts the second. The bottom row
    // (m[3], m[7], m[11], m[15]) is never read, which treats the matrix as affine.
    Float3 r{m[0] * v[0] + m[4] * v[1], m[1] * v[0] + m[5] * v[1], m[2] * v[0] + m[6] * v[1]};
    r.x += m[8] * v[2];
    r.y += m[9] * v[2];
    r.z += m[10] * v[2];
    // Directions leave out the translation, so a moved bone turns a normal without shifting it.
    if (point) {
        r.x += m[12];
        r.y += m[13];
        r.z += m[14];
    }
    return r;
}

inline void store(void* out, uint32_t i, const Float3& v)
{
    std::memcpy(static_cast<uint8_t*>(out) + 12 * size_t(i), &v, 12);
}

// Directions: the count of position inputs that follow the positions (normals, tangents), each moved by bone 0.
template <uint32_t Directions>
void skin(const void* parameters, uint32_t count, void* const* inputs, void* const* outputs)
{
    const auto* palette = static_cast<const float*>(parameters);
    const auto* positions = static_cast<const float*>(inputs[0]);
    // Weights and indices come after the direction streams: with one direction they are inputs[2]
    // and inputs[3].
    const auto* weights = static_cast<const float*>(inputs[1 + Directions]);
    const auto* indices = static_cast<const uint8_t*>(inputs[2 + Directions]);
    for (uint32_t i = 0; i < count; ++i) {
        const float* p = positions + 3 * size_t(i);
        const float* w = weights + 4 * size_t(i);
        const uint8_t* b = indices + 4 * size_t(i);
        // A palette entry is 16 floats, so bone 2 starts at float 32. All four bones are read even
        // at weight 0, so each index byte must name an entry of the palette.
        const Float3 t0 = transform(palette + 16 * b[0], p, true);
        const Float3 t1 = transform(palette + 16 * b[1], p, true);
        const Float3 t2 = transform(palette + 16 * b[2], p, true);
        const Float3 t3 = transform(palette + 16 * b[3], p, true);
        // The sum is not divided by the total weight: weights that do not add up to 1 scale the
        // position.
        Float3 sum{w[0] * t0.x + w[1] * t1.x, w[0] * t0.y + w[1] * t1.y, w[0] * t0.z + w[1] * t1.z};
        sum = {sum.x + w[2] * t2.x, sum.y + w[2] * t2.y, sum.z + w[2] * t2.z};
        sum = {sum.x + w[3] * t3.x, sum.y + w[3] * t3.y, sum.z + w[3] * t3.z};
        store(outputs[0], i, sum);
        for (uint32_t d = 0; d < Directions; ++d) {
            const float* v = static_cast<const float*>(inputs[1 + d]) + 3 * size_t(i);
            // The result is not renormalized, so a scaling bone also changes the length of the
            // direction.
            store(outputs[1 + d], i, transform(palette + 16 * b[0], v, false));
        }
    }
}

} // namespace

uint32_t computeSkinMatrices(void* destination, PModifierNetworkContext* context)
{
    return computePalette(destination, context, false);
}

uint32_t computeLocalSkinMatrices(void* destination, PModifierNetworkContext* context)
{
    return computePalette(destination, context, true);
}

void skinPositions(const void* palette, uint32_t count, void* const* inputs, void* const* outputs, void**)
{
    skin<0>(palette, count, inputs, outputs);
}

void skinPositionsNormals(const void* palette, uint32_t count, void* const* inputs, void* const* outputs, void**)
{
    skin<1>(palette, count, inputs, outputs);
}

void skinPositionsNormalsTangents(const void* palette, uint32_t count, void* const* inputs, void* const* outputs,
                                  void**)
{
    skin<2>(palette, count, inputs, outputs);
}

} // namespace Quelm::PDynamicGeometry
