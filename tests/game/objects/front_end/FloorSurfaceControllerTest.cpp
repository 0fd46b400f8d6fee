#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/builtins/instances/GMLInstances.h"
#include "game/objects/level_control/FloorSurfaceController.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitLevelControllers.h"

namespace floor_surface_controller_test {

using namespace gml::res;
using gml::Global;

constexpr int32_t kRoomWidth = 320;
constexpr int32_t kRoomHeight = 180;

// Two level rooms (12: 320 x 180, 24: 160 x 90), each with a floor surface controller (object 5) placed; gore 16 and
// the marker 99 (persistent, no sprite) as records without events. The shared surfaces start as the start-up makes
// them (64 x 64) unless a test says otherwise. scr_clear_floor_surface and scr_stamp_on_surface are fakes that
// record their calls (the stamp destroys its gore, as the script does); the snapshot fake turns the floor surface
// into a new sprite.
class FloorSurfaceControl : public kit::HeadlessWorld {
protected:
    void BuildFloor(bool surfaces = true)
    {
        kit::FixtureWorld world;
        world.AddSprite({spr_264, "spr_gore", 8, 8, 1, 0, 0});
        world.Object(obj_floor_surface_controller).Object(obj_gore_16, -1, 0, spr_264).Object(obj_marker_99);
        world.LastObject().persistent = 1;
        world.Room(rm_12, kRoomWidth, kRoomHeight, {{100001, obj_floor_surface_controller, 0, 0, 0}});
        world.Room(rm_24, 160, 90, {{100002, obj_floor_surface_controller, 0, 0, 0}});
        kit::UseLevelControllers();
        Build(world);
        Without(obj_gore_16, gml::eGMLEvent_Create);
        Without(obj_gore_16, gml::eGMLEvent_Step);
        Without(obj_gore_16, gml::eGMLEvent_Draw);
        if (surfaces) {
            gml::surface_create(Global(gml::kGlobal_decal_surface), 64, 64);
            gml::surface_create(Global(gml::kGlobal_floor_surface), 64, 64);
        }
        FakeStub("scr_clear_floor_surface", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_clear_floor_surface");
            if (m_loseFloor)
                gml::surface_free(Global(gml::kGlobal_floor_surface).ToSurface());
            return gml::GMLVarHandle();
        });
        FakeStub("scr_stamp_on_surface", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_stamp_on_surface");
            gml::instance_destroy(gml::GMLVarHandle(self));
            return gml::GMLVarHandle();
        });
        FakeStub("scr_snapshot_floor_surface", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_snapshot_floor_surface");
            gml::GMLVarHandle sprite;
            sprite.SetSprite(gml::sprite_create_from_surface(Global(gml::kGlobal_floor_surface).ToSurface(), 0, 0,
                                                             kRoomWidth, kRoomHeight, 0, 0));
            return sprite;
        });
        FakeStub("scr_level_map_export", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_level_map_export");
            return gml::GMLVarHandle();
        });
        Frame();
    }
    void TearDown() override
    {
        for (int32_t global : {gml::kGlobal_decal_surface, gml::kGlobal_floor_surface}) {
            if (gml::surface_exists(Global(global).ToSurface()))
                gml::surface_free(Global(global).ToSurface());
        }
        kit::HeadlessWorld::TearDown();
    }
    gml::GMLObjectInstance* Controller() const { return InstancesOf(obj_floor_surface_controller).front()->instance; }
    static double Width(int32_t global) { return gml::surface_get_width(Global(global).ToSurface()); }
    static bool Exists(int32_t global) { return gml::surface_exists(Global(global).ToSurface()); }
    void GoTo(int32_t room)
    {
        gml::room = room == rm_24 ? gml::rm_24 : gml::rm_12;
        Frame();
    }

    std::vector<std::string> m_calls;
    bool m_loseFloor = false;
};

// The create remakes both start-up surfaces at the room's size and sets its flags; the step forces the combo
// multiplier back to 1.
TEST_F(FloorSurfaceControl, CreateFitsTheSurfacesToTheRoom)
{
    BuildFloor();
    EXPECT_EQ(Width(gml::kGlobal_decal_surface), kRoomWidth);
    EXPECT_EQ(Width(gml::kGlobal_floor_surface), kRoomWidth);
    gml::GMLObjectInstance* floor = Controller();
    EXPECT_EQ(gml::Var(floor, gml::kSlot_surface_refresh).ToReal(), 0);
    EXPECT_EQ(gml::Var(floor, gml::kSlot_show_floor_surface).ToReal(), 1);
    EXPECT_EQ(gml::Var(floor, gml::kSlot_show_decal_surface).ToReal(), 1);
    Global(gml::kGlobal_combo_multiplier) = 4;
    StepPass();
    EXPECT_EQ(Global(gml::kGlobal_combo_multiplier).ToReal(), 1);
}

// Surfaces that do not exist are left to the step, which makes them at room size: the decals cleared here, the
// floor through scr_clear_floor_surface. A lost floor is made again the same way.
TEST_F(FloorSurfaceControl, TheStepRemakesLostSurfaces)
{
    BuildFloor(false);
    EXPECT_EQ(Width(gml::kGlobal_decal_surface), kRoomWidth) << "the first step made them";
    EXPECT_EQ(Width(gml::kGlobal_floor_surface), kRoomWidth);
    m_calls.clear();
    gml::surface_free(Global(gml::kGlobal_floor_surface).ToSurface());
    StepPass();
    EXPECT_TRUE(Exists(gml::kGlobal_floor_surface));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_clear_floor_surface"}));
    StepPass();
    EXPECT_EQ(m_calls.size(), 1u) << "nothing to remake";
}

// Nothing baked: no marker, the next room starts with a clear floor.
TEST_F(FloorSurfaceControl, NothingBakedCarriesNothing)
{
    BuildFloor();
    GoTo(rm_24);
    EXPECT_EQ(InstancesOf(obj_marker_99).size(), 0u);
    EXPECT_EQ(Width(gml::kGlobal_floor_surface), 160) << "a new floor at the new room's size";
}

// A floor with baked marks: at room end the gore still there is stamped first, then the snapshot goes into a
// marker that outlives the room; the next room start draws it into the new floor and deletes sprite and marker.
TEST_F(FloorSurfaceControl, BakedFloorCrossesTheRoomChange)
{
    BuildFloor();
    gml::Var(Controller(), gml::kSlot_surface_refresh) = 1;
    Create(obj_gore_16, 10, 10);
    Create(obj_gore_16, 20, 20);
    m_calls.clear();
    gml::obj_floor_surface_controller_room_end(Controller(), Controller());
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_stamp_on_surface", "scr_stamp_on_surface",
                                                 "scr_snapshot_floor_surface"}));
    ASSERT_EQ(InstancesOf(obj_marker_99).size(), 1u);
    gml::GMLObjectInstance* marker = InstancesOf(obj_marker_99).front()->instance;
    EXPECT_TRUE(gml::sprite_exists(gml::Var(marker, gml::kSlot_sprite_index).ToSprite()));
    EXPECT_EQ(gml::Var(marker, gml::kSlot_image_xscale).ToReal(), 1);

    const size_t before = Draws().Lines().size();
    gml::obj_floor_surface_controller_room_start(Controller(), Controller());
    EXPECT_EQ(InstancesOf(obj_marker_99).size(), 0u) << "consumed";
    bool drawnIntoTheFloor = false;
    for (size_t k = before; k < Draws().Lines().size(); ++k)
        drawnIntoTheFloor = drawnIntoTheFloor || Draws().Lines()[k].rfind("sprites", 0) == 0;
    EXPECT_TRUE(drawnIntoTheFloor);
    Frame(); // the sprite's removal; a sprite left behind fails the teardown
}

// A room start that cannot make its floor leaves the markers for the next one, which consumes them all in order.
TEST_F(FloorSurfaceControl, MarkersWaitForAFloor)
{
    BuildFloor();
    gml::Var(Controller(), gml::kSlot_surface_refresh) = 1;
    gml::obj_floor_surface_controller_room_end(Controller(), Controller());
    gml::obj_floor_surface_controller_room_end(Controller(), Controller());
    ASSERT_EQ(InstancesOf(obj_marker_99).size(), 2u);
    m_loseFloor = true;
    gml::obj_floor_surface_controller_room_start(Controller(), Controller());
    EXPECT_EQ(InstancesOf(obj_marker_99).size(), 2u) << "left for later";
    m_loseFloor = false;
    gml::obj_floor_surface_controller_room_start(Controller(), Controller());
    EXPECT_EQ(InstancesOf(obj_marker_99).size(), 0u);
    Frame();
}

// T does nothing; E marks the controller only while Shift is held.
TEST_F(FloorSurfaceControl, KeysTAndE)
{
    BuildFloor();
    m_calls.clear();
    for (Platform::Scancode key : {Platform::Scancode::T, Platform::Scancode::E}) {
        SetKey(key, true);
        InputPass();
        SetKey(key, false);
        InputPass();
    }
    EXPECT_TRUE(m_calls.empty());
    SetKey(Platform::Scancode::LeftShift, true);
    SetKey(Platform::Scancode::E, true);
    InputPass();
    SetKey(Platform::Scancode::E, false);
    SetKey(Platform::Scancode::LeftShift, false);
    InputPass();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_level_map_export"}));
}

} // namespace floor_surface_controller_test
