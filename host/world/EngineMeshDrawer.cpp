/*
 * Draws segments owned by the caller through one reused mesh, instance and material. UseEffect has
 * to succeed first: until then setting parameters and drawing return PRESULT_NULL_POINTER. Place
 * writes the matrix the instance points at, so a placement holds for later draws until the next
 * Place.
 */
#include "host/world/EngineMeshDrawer.h"

#include <cmath>

#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PClusterIterator.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PTexture2D.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using kvo::Vectormath::Scalar::Aos::Matrix4;
using kvo::Vectormath::Scalar::Aos::Vector4;

EngineMeshDrawer::EngineMeshDrawer(PRenderer& renderer) : m_renderer(renderer)
{
    // One segment slot from the start, so the instance keeps one segment context for every swapped segment.
    m_mesh.m_meshSegments.setStorage(&m_placeholder, 1 | kArrayNotOwned);
    m_instance = std::make_unique<PMeshInstance>(&m_mesh);
    m_instance->setMesh(&m_mesh);
    // A pointer, not a copy: Place changes the matrix and the instance sees it without being told
    // again.
    m_instance->m_localToWorldMatrix = &m_world;
}

EngineMeshDrawer::~EngineMeshDrawer()
{
    // The instance goes first, while the mesh and the matrix it points at still exist; by member
    // order the matrix would be destroyed before it.
    m_instance.reset();
    // After a draw the storage is the caller's last segment, which may be gone by now, so the mesh
    // lets go of it.
    m_mesh.m_meshSegments.setStorage(nullptr, 0);
}

bool EngineMeshDrawer::UseEffect(PCluster& effect, PCluster* cloneInto)
{
    PClusterIterator<PMaterial> first(effect);
    if (first.isAtEnd())
        return false;
    PMaterial* material = first.get();
    if (cloneInto) {
        // Cloning goes through the effect variant, so a material without one cannot be cloned.
        // Each failure returns before m_material is written, and the material used before stays.
        if (!material->m_effectVariant)
            return false;
        material = material->m_effectVariant->createMaterial(cloneInto);
        if (!material)
            return false;
    }
    m_material = material;
    // The set gets an allocated one-element array, since the address of the local pointer would
    // not outlive this call.
    m_materials.m_materials.setStorage(m_materials.m_materials.allocateCopy(1, &material), 1);
    return true;
}

const PShaderParameterDefinition* EngineMeshDrawer::FindParameter(const char* name) const
{
    return m_material && m_material->m_effectVariant ? m_material->m_effectVariant->findParameter(name) : nullptr;
}

PResult EngineMeshDrawer::SetParameter(const PShaderParameterDefinition* parameter, const void* value)
{
    // The result of FindParameter can be passed in unchecked: null gives an error code.
    if (!m_material || !parameter)
        return PRESULT_NULL_POINTER;
    return m_material->m_parameterBuffer->setParameter(parameter, value);
}

PResult EngineMeshDrawer::SetTexture(const PShaderParameterDefinition* parameter, PTexture2D* texture,
                                     PSamplerState* sampler)
{
    if (!m_material || !parameter)
        return PRESULT_NULL_POINTER;
    PShaderParameterCaptureBufferTexture2D record;
    record.m_parameterType = 66;
    record.m_texture = texture;
    record.m_samplerState = sampler;
    return m_material->m_parameterBuffer->setTextureParameter(parameter, &record);
}

void EngineMeshDrawer::Place(float x, float y, float z, float xScale, float yScale, float angle)
{
    // These values serve angle 0, which skips the trigonometry and keeps an unturned mesh exactly
    // axis-aligned.
    float c = 1.0f, s = 0.0f;
    if (angle != 0.0f) {
        const double radians = double(angle) * 0.017453292519943295;
        c = float(std::cos(radians));
        s = float(std::sin(radians));
    }
    Matrix4 m = Matrix4::identity();
    // The columns are where the x and y axes end up, each with its own scale, so scaling comes
    // before the turn. Scales 2 and 3 at 90 degrees give about (0, 2) and (-3, 0).
    m.setCol(0, Vector4(xScale * c, xScale * s, 0, 0));
    m.setCol(1, Vector4(-yScale * s, yScale * c, 0, 0));
    m.setCol(3, Vector4(x, y, z, 1));
    m_world.m_matrix = PMatrix4x3(m);
}

PResult EngineMeshDrawer::Draw(PGeometry::PMeshSegment& segment)
{
    if (!m_material)
        return PRESULT_NULL_POINTER;
    // The flag keeps the array from taking ownership of the caller's segment. The count stays 1,
    // matching the one slot the instance was made with, and the mesh goes on pointing at the
    // segment after the return.
    m_mesh.m_meshSegments.setStorage(&segment, 1 | kArrayNotOwned);
    return m_renderer.renderMeshInstance(m_instance.get(), &m_materials);
}
