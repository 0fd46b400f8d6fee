/*
 * Checks the surfaces that hold the floor's lasting marks: stamping an instance onto one, keeping
 * snapshots of the floor as sprites, and resetting, clearing and rebuilding them. The surfaces and
 * the list of kept sprites live in globals, which each test shares with its set-up and tear-down.
 * Stamps are judged by the draw log, the rest by which surfaces and sprites still exist. The reset
 * script has to run first, because it makes the surfaces that the other scripts draw on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/game_flow/FloorSurfaces.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/game/scripts/game_flow/LevelWorld.h"

namespace {

using namespace leveltest;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

class FloorSurfaces : public LevelWorld {
protected:
    void SetUp() override
    {
        LevelWorld::SetUp();
        BuildLevelWorld();
        gml::scr_reset_surfaces(Make(obj_level_controller), nullptr);
    }
    // Surfaces and kept sprites are given back while the world still stands, so before the base
    // class tears it down. The sprite count bounds the loop: after a reset it is 0, and sprites
    // the script has already deleted are not deleted again.
    void TearDown() override
    {
        for (int32_t surface : {gml::kGlobal_view_surface, gml::kGlobal_decal_surface, gml::kGlobal_floor_surface})
            gml::surface_free(G(surface).ToSurface());
        for (int32_t i = 0; i < G(gml::kGlobal_floor_sprite_count).ToInt(); ++i)
            gml::sprite_delete(G(gml::kGlobal_floor_sprites).ReadIndex(i)->ToSprite());
        LevelWorld::TearDown();
    }
    // The log's sprite items drawn by a call.
    template <class F>
    std::vector<std::string> Drawn(F call)
    {
        // The log only grows, so its length before the call marks where the new lines begin. A
        // match at position 0 means that the line starts with the item prefix; other log lines are
        // dropped.
        const size_t before = Draws().Lines().size();
        call();
        Frame(); // the batches flush
        std::vector<std::string> items;
        for (size_t i = before; i < Draws().Lines().size(); ++i) {
            if (Draws().Lines()[i].rfind("  item ", 0) == 0)
                items.push_back(Draws().Lines()[i]);
        }
        return items;
    }
};

TEST_F(FloorSurfaces, ABakeDrawsTheInstanceDestroysItAndFlagsTheControllers)
{
    GMLObjectInstance* controller = Make(obj_floor_surface_controller);
    GMLObjectInstance* other = Make(obj_floor_surface_controller);
    for (bool shadow : {false, true}) {
        GMLObjectInstance* body = Make(obj_debris_7, 50, 60);
        V(body, gml::kSlot_sprite_index) = gml::spr_57;
        V(controller, gml::kSlot_surface_refresh) = 0;
        const std::vector<std::string> items = Drawn([&] {
            gml::scr_stamp_on_surface(body, body, G(gml::kGlobal_decal_surface), GMLVarHandle(shadow ? 1 : 0));
            // Counted inside the call, before Drawn runs its frame, so the instance must go within
            // the script itself and not at the frame's end.
            EXPECT_EQ(Count(obj_debris_7), 0) << "destroyed at once";
        });
        // The size is asserted because front() and back() on an empty list are undefined. The
        // shadow is drawn first, so the sprite itself is the last item in both rounds. The log has
        // y negated: 60 to 68 reads -60 to -68, and the shadow's 63 to 71 reads -63 to -71.
        ASSERT_EQ(items.size(), shadow ? 2u : 1u);
        // The 8 x 8 sprite at (50, 60); its shadow 3 px right and down, black at half alpha, under it.
        EXPECT_EQ(items.back(), "  item 50 -60 to 58 -68 z -4 uv 0 1 to 0.5 0.5 rgba 1 1 1 1");
        if (shadow) {
            EXPECT_EQ(items.front(), "  item 53 -63 to 61 -71 z -4 uv 0 1 to 0.5 0.5 rgba 0 0 0 0.5");
        }
        EXPECT_EQ(V(controller, gml::kSlot_surface_refresh).ToInt(), 1);
        EXPECT_EQ(V(other, gml::kSlot_surface_refresh).ToInt(), 1);
    }
}

TEST_F(FloorSurfaces, SnapshotsKeepOneSpriteEach)
{
    // Each snapshot must get a sprite of its own; with a shared index the second would replace the
    // first floor picture.
    const GMLVarHandle first = gml::scr_snapshot_floor_surface(nullptr, nullptr);
    const GMLVarHandle second = gml::scr_snapshot_floor_surface(nullptr, nullptr);
    EXPECT_EQ(G(gml::kGlobal_floor_sprite_count).ToInt(), 2);
    EXPECT_NE(first.ToSprite()->GetIndex(), second.ToSprite()->GetIndex());
    EXPECT_TRUE(gml::sprite_exists(second.ToSprite()));
}

TEST_F(FloorSurfaces, AResetDeletesTheKeptSprites)
{
    for (int32_t i = 0; i < 3; ++i)
        gml::scr_snapshot_floor_surface(nullptr, nullptr);
    // The reset walks over all three entries and must get past the one that no longer exists,
    // still deleting the last.
    gml::sprite_delete(G(gml::kGlobal_floor_sprites).ReadIndex(1)->ToSprite()); // one already gone
    GMLObjectInstance* screen = Make(obj_level_controller);
    gml::scr_reset_surfaces(screen, nullptr);
    EXPECT_EQ(G(gml::kGlobal_floor_sprite_count).ToInt(), 0);
    // The script's loop counter is a variable of the calling instance and ends at the number of
    // entries walked, here 3.
    EXPECT_EQ(V(screen, gml::kSlot_loop_index).ToInt(), 3);
    // The reset zeroes the count but leaves the entries readable, so the old references can still
    // be asked whether their sprites exist.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(gml::sprite_exists(G(gml::kGlobal_floor_sprites).ReadIndex(i)->ToSprite())) << i;
    EXPECT_TRUE(gml::surface_exists(G(gml::kGlobal_floor_surface).ToSurface()));
    EXPECT_EQ(gml::surface_get_width(G(gml::kGlobal_decal_surface).ToSurface()), 640);
    EXPECT_EQ(gml::surface_get_height(G(gml::kGlobal_floor_surface).ToSurface()), 480);
    EXPECT_EQ(gml::surface_get_width(G(gml::kGlobal_view_surface).ToSurface()), gml::view_wview.ReadIndex(0).ToReal());
}

// The kit's teardown fails on a surface left allocated: the temporary one is freed.
TEST_F(FloorSurfaces, ClearingTheFloorLeavesNoSurfaceBehind)
{
    GMLObjectInstance* controller = Make(obj_floor_surface_controller);
    // The script works through a temporary surface kept in a variable of the controller, which is
    // why self must be a real instance here, while scr_clear_surfaces below runs on null.
    gml::scr_clear_floor_surface(controller, nullptr);
    EXPECT_FALSE(gml::surface_exists(V(controller, gml::kSlot_scene_surface_75).ToSurface()));
    gml::scr_clear_surfaces(nullptr, nullptr);
    gml::scr_rebuild_floor_surface(controller, nullptr);
    EXPECT_EQ(V(controller, gml::kSlot_active).ToInt(), 1);
}

} // namespace
