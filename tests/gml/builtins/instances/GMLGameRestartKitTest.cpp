// A game restart in the headless world, over its surface manager.
#include <gtest/gtest.h>

#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/world/drawing/SurfaceManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;

constexpr int32_t kFirstGlobal = 300;
constexpr int32_t kSurfacesPerRun = 12;

class GameRestartKitTest : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        kit::FixtureWorld world;
        world.Object(obj_wall);
        world.Room(rm_1, 320, 180);
        Build(world);
        Frame();
    }
};

// Each run keeps its surfaces in globals, which the restart empties: the surfaces go with them, so runs after
// runs never run out of the 32 slots.
TEST_F(GameRestartKitTest, EachRestartFreesTheSurfacesTheRunBeforeHeld)
{
    for (int32_t run = 0; run < 4; ++run) {
        for (int32_t i = 0; i < kSurfacesPerRun; ++i) {
            gml::GMLVarHandle& global = *gml::g_globalTable.Get(kFirstGlobal + i);
            gml::surface_create(global, 16 + run, 16 + i); // no size taken back from a run before
            ASSERT_NE(global.ToSurface(), nullptr);
            ASSERT_GE(global.ToSurface()->GetIndex(), 0) << "run " << run << ", surface " << i;
        }
        gml::game_restart();
        Frames(3); // a freed surface goes at the second frame end
        for (int32_t id = 0; id < SurfaceManager::kSlotCount; ++id)
            EXPECT_FALSE(World().Surfaces().SurfaceExists(id)) << "run " << run << ", surface " << id;
    }
}

} // namespace
