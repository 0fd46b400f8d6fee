#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/scripts/interface/LevelScripts.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitWorld.h"

namespace {

namespace levelscripttest {

using gml::GMLObjectInstance;
using gml::GMLVarHandle;

// Level controllers (1 and its child 69), enemies (6 and its child 28), marker 470 and the floor weapon 7, all
// without events of their own, in room 1 and, when asked, one more room.
class LevelScriptWorld : public kit::HeadlessWorld {
protected:
    void BuildWorld(int32_t otherRoom = -1)
    {
        using namespace gml::res;
        kit::FixtureWorld world;
        world.Object(obj_level_controller).Object(obj_level_controller_69, obj_level_controller);
        world.Object(obj_enemy_parent).Object(obj_enemy_28, obj_enemy_parent).Object(obj_marker_470);
        world.Object(obj_debris_7);
        world.Room(rm_1, 320, 180);
        if (otherRoom >= 0)
            world.Room(otherRoom, 320, 180);
        Build(world);
        for (int32_t object : {obj_level_controller, obj_level_controller_69, obj_enemy_parent, obj_enemy_28,
                               obj_marker_470, obj_debris_7}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                On(object, kind, 0);
        }
        Frame();
    }

    // Room 130's creation code makes the floor surfaces; they go with the world.
    void TearDown() override
    {
        for (int32_t surface : {gml::kGlobal_floor_surface, gml::kGlobal_decal_surface})
            gml::surface_free(gml::Global(surface).ToSurface());
        kit::HeadlessWorld::TearDown();
    }

    GMLObjectInstance* Make(int32_t object)
    {
        gml::InstanceRecord* record = Create(object);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
};

// Only the first level controller (children included) opens the pause menu; without one nothing runs.
TEST_F(LevelScriptWorld, PauseOpensTheMenuOfTheFirstControllerOnly)
{
    BuildWorld();
    std::vector<GMLObjectInstance*> opened;
    FakeStub("scr_open_pause_menu", [&](GMLObjectInstance* self, GMLObjectInstance*, auto) {
        opened.push_back(self);
        return GMLVarHandle();
    });
    gml::scr_pause_level(nullptr, nullptr);
    EXPECT_TRUE(opened.empty());

    GMLObjectInstance* first = Make(gml::res::obj_level_controller_69);
    Make(gml::res::obj_level_controller);
    gml::scr_pause_level(nullptr, nullptr);
    EXPECT_EQ(opened, std::vector<GMLObjectInstance*>{first});
}

// ceil(ammo * 1.33) as an int on enemies (children too), markers 470 and floor weapons; undefined counts as 0;
// a second run multiplies again.
TEST_F(LevelScriptWorld, AmmoBonusMultipliesEveryHolder)
{
    using namespace gml;
    BuildWorld();
    struct Holder {
        int32_t object;
        GMLVarHandle ammo;
        int32_t once;
    };
    const Holder holders[] = {
        {res::obj_enemy_parent, GMLVarHandle(24), 32}, {res::obj_enemy_28, GMLVarHandle(6), 8},
        {res::obj_marker_470, GMLVarHandle(2), 3},     {res::obj_debris_7, GMLVarHandle(30), 40},
        {res::obj_enemy_28, GMLVarHandle(1), 2},       {res::obj_debris_7, GMLVarHandle(100.0), 133},
        {res::obj_marker_470, GMLVarHandle(-1), -1},   {res::obj_enemy_parent, GMLVarHandle(0), 0},
        {res::obj_debris_7, GMLVarHandle(), 0},
    };
    std::vector<GMLObjectInstance*> made;
    for (const Holder& holder : holders) {
        made.push_back(Make(holder.object));
        gml::Var(made.back(), kSlot_ammo) = holder.ammo;
    }
    GMLObjectInstance* controller = Make(res::obj_level_controller);
    gml::Var(controller, kSlot_ammo) = 24;

    scr_apply_ammo_bonus(controller, controller);
    for (size_t i = 0; i < made.size(); ++i) {
        // An int into a real variable stays real, as the runtime stores numbers.
        const bool real = holders[i].ammo.GetType() == eGMLVarType_Real;
        EXPECT_EQ(gml::Var(made[i], kSlot_ammo).GetType(), real ? eGMLVarType_Real : eGMLVarType_Int) << i;
        EXPECT_EQ(gml::Var(made[i], kSlot_ammo).ToReal(), double(holders[i].once)) << i;
    }
    EXPECT_EQ(gml::Var(controller, kSlot_ammo).ToInt(), 24) << "not a holder";
    scr_apply_ammo_bonus(controller, controller);
    EXPECT_EQ(gml::Var(made[0], kSlot_ammo).ToInt(), 43) << "twice: 24, 32, 43";
}

// The frame takes a pause request in a level room only: never in the unpausable rooms or without a room.
TEST_F(LevelScriptWorld, PauseRequestsAreTakenInLevelRoomsOnly)
{
    BuildWorld();
    EXPECT_TRUE(World().IsPausableRoom(gml::res::rm_3));
    for (int32_t room : {76, 1, 171, -1})
        EXPECT_FALSE(World().IsPausableRoom(room)) << room;
}

struct FacingCase {
    int32_t room;
    int32_t facing; // kKeeps: left as it was
};
constexpr int32_t kKeeps = 45;

class StartFacing : public LevelScriptWorld, public testing::WithParamInterface<FacingCase> {};

// The room's start direction, as an int; any other room keeps the facing.
TEST_P(StartFacing, FollowsTheRoom)
{
    BuildWorld(GetParam().room);
    ASSERT_TRUE(gml::room_goto(gml::HostGetRoomRef(GetParam().room)));
    Frame();
    ASSERT_EQ(gml::room.ToInt(), GetParam().room);
    GMLObjectInstance* player = Make(gml::res::obj_marker_470);
    gml::Var(player, gml::kSlot_facing) = kKeeps;
    gml::scr_set_start_facing(player, player);
    EXPECT_EQ(gml::Var(player, gml::kSlot_facing).GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(gml::Var(player, gml::kSlot_facing).ToInt(), GetParam().facing);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, StartFacing,
    testing::Values(FacingCase{14, 90}, FacingCase{16, -90}, FacingCase{19, 180}, FacingCase{21, 0},
                    FacingCase{51, 90}, FacingCase{31, -90}, FacingCase{118, 90}, FacingCase{66, 0},
                    FacingCase{33, -90}, FacingCase{141, 90}, FacingCase{59, 90}, FacingCase{45, -90},
                    FacingCase{116, 0}, FacingCase{52, 0}, FacingCase{144, -90}, FacingCase{123, 90},
                    FacingCase{3, -90}, FacingCase{130, 90}, FacingCase{132, 90}, FacingCase{145, -90},
                    FacingCase{65, 180}, FacingCase{148, 0}, FacingCase{20, kKeeps}),
    [](const testing::TestParamInfo<FacingCase>& info) { return "Room" + std::to_string(info.param.room); });

// The table holds the 22 rooms, each once.
TEST(StartFacingRows, HoldTwentyTwoRoomsOnce)
{
    const auto rows = gml::StartFacingRows();
    EXPECT_EQ(rows.size(), 22u);
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_NE(rows[i].room, rows[j].room) << i << " " << j;
    }
}

} // namespace levelscripttest

} // namespace
