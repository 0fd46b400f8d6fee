#include "tests/fuzz/GeometryClusterSeeds.h"

#include "engine/core/PEngineModules.h"
#include "engine/geometry/PLODGroup.h"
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
        // What the geometry, dynamic-geometry and level-of-detail modules' starts register; the fuzz programs do
        // not start the engine. The modules stay up for the process.
        registerModule<PGeometry::PUtilityGeometry>().initialize();
        registerModule<PDynamicGeometry::PUtilityDynamicGeometry>().initialize();
        registerModule<PSprite::PUtilitySprite>().initialize();
        registerModule<PText::PUtilityText>().initialize();
        registerModule<PScene::PUtilityScene>().initialize();
        PType::registerType(getTypeDescriptor<PLOD::PLODMetricType>());
        PType::registerType(getTypeDescriptor<PLOD::PLODBlendType>());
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
