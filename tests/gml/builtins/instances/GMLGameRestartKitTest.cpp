// A game restart in the headless world, with surfaces of the test's own behind the surface hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/runtime/GMLHostHooks.h"
#include "gml/runtime/GMLSimulation.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;
using gml::GMLVarHandle;

std::vector<int32_t> g_made;
std::vector<int32_t> g_removed;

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
        g_made.clear();
        g_removed.clear();
        auto create = [](int32_t, int32_t) {
            g_made.push_back(int32_t(g_made.size()));
            return g_made.back();
        };
        auto remove = [](int32_t id) { g_removed.push_back(id); };
        gml::SurfaceHooks().createSurface = create;
        gml::SurfaceHooks().queueRemoveSurface = remove;
        gml::HostHooks().createSurface = create;
        gml::HostHooks().queueRemoveSurface = remove;
    }
    void TearDown() override
    {
        gml::SurfaceHooks() = gml::GMLSurfaceHooks();
        gml::HostHooks().createSurface = nullptr;
        gml::HostHooks().queueRemoveSurface = nullptr;
        HeadlessWorld::TearDown();
    }
};

// The restart empties the globals: the surfaces they held are queued for removal, so each run starts with every
// slot it had before (the dynamic sprites are queued by the frame itself).
TEST_F(GameRestartKitTest, SurfacesTheGlobalsHeldAreQueuedForRemoval)
{
    gml::surface_create(*gml::g_globalTable.Get(300), 64, 32);
    gml::surface_create(*gml::g_globalTable.Get(301), 16, 16);
    gml::game_restart();
    Frame();
    std::sort(g_removed.begin(), g_removed.end());
    EXPECT_EQ(g_removed, (std::vector<int32_t>{0, 1}));
}

} // namespace
