#include "tests/fuzz/GeometryClusterSeeds.h"

#include "engine/core/PEngineModules.h"
#include "engine/core/reflection/PMathTypeDescriptors.h"
#include "engine/geometry/PLODGroup.h"
#include "engine/geometry/PUtilityLOD.h"
#include "engine/geometry/PUtilityDynamicGeometry.h"
#include "engine/rendering/PUtilitySprite.h"
#include "tests/engine/geometry/ModifierNetworkScene.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/rendering/GeometryClusterScene.h"
#include "tests/engine/rendering/SpriteClusterScene.h"
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;

void prepareGeometrySeedClasses()
{
    static bool done = [] {
        prepareRenderingClasses();
        // What the geometry, dynamic-geometry, sprite, text, scene, rendering and level-of-detail modules' starts
        // register (the render pass, light, shadow caster, context switch and texture format types among them); the
        // fuzz programs do not start the engine. The modules stay up for the process.
        registerModule<PGeometry::PUtilityGeometry>().initialize();
        registerModule<PDynamicGeometry::PUtilityDynamicGeometry>().initialize();
        registerModule<PSprite::PUtilitySprite>().initialize();
        registerModule<PText::PUtilityText>().initialize();
        registerModule<PScene::PUtilityScene>().initialize();
        registerModule<PRendering::PUtilityRendering>().initialize();
        registerModule<PLOD::PUtilityLOD>().initialize();
        // The math wrappers, as engine start registers them: the geometry classes hold vectors and matrices.
        using namespace kvo::Vectormath::Scalar::Aos;
        PType::registerType(getTypeDescriptor<Vector3>());
        PType::registerType(getTypeDescriptor<Vector4>());
        PType::registerType(getTypeDescriptor<Quat>());
        PType::registerType(getTypeDescriptor<Point3>());
        PType::registerType(getTypeDescriptor<Matrix3>());
        PType::registerType(getTypeDescriptor<Matrix4>());
        PType::registerType(getTypeDescriptor<PMatrix4>());
        PType::registerType(getTypeDescriptor<PMatrix4x3>());
        return true;
    }();
    (void)done;
}

void appendGeometrySeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    GeometryClusterScene scene("SeedDoor", "SeedLever");
    if (!scene.m_complete)
        return;
    ClusterTool::ClusterWriter writer;
    scene.addTo(writer);
    for (bool other : {false, true})
        seeds.push_back(writer.write({other}));
    for (std::vector<uint8_t>& seed : writeModifierNetworkSeeds())
        seeds.push_back(std::move(seed));
    SpriteClusterScene sprites;
    if (!sprites.m_complete)
        return;
    ClusterTool::ClusterWriter spriteWriter;
    sprites.addTo(spriteWriter);
    for (bool other : {false, true})
        seeds.push_back(spriteWriter.write({other}));
}
