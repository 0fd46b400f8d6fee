#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"
#include "tests/support/HeadlessWorld.h"

namespace leveltest {

using namespace gml::res;

// The headless world of the level scripts: the level controllers, the player family, the enemies and what the
// level-clear rows and the displays read, as plain objects without events (the scripts are called directly);
// the rooms of the level-clear rows in ascending order (so room_previous of a room is the listed one before it),
// rooms 14 and 15 of the hints, 110 and 153; fonts 4 and 5; the texts of the displays ("T<id>"); sound 38; the
// arrow sprite 1481. Rooms are 320 x 180 with view 0 showing all of them.
class LevelWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kRooms[] = {
        rm_14, rm_15, rm_17, rm_20, rm_22, rm_23, rm_32, rm_33, rm_34, rm_35, rm_36, rm_45, rm_46, rm_47,
        rm_48, rm_49, rm_50, rm_53, rm_56, rm_57, rm_59, rm_63, rm_64, rm_65, rm_66, rm_110, rm_119, rm_124,
        rm_148, rm_153,
    };
    static constexpr int32_t kObjects[] = {
        obj_level_controller, obj_level_controller_69, obj_level_controller_98, obj_player_parent,
        obj_enemy_parent, obj_enemy_knocked_down, obj_enemy_658, obj_enemy_bullet, obj_text_popup_182,
        obj_scene_133, obj_enemy_469, obj_marker_217, obj_door_parent, obj_door_31, obj_pickup_715,
        obj_pickup_581, obj_touch_pickup_170, obj_pickup_260, obj_score_popup, obj_player_dead, obj_execution_53,
        obj_player_variant_589, obj_debris_7, obj_dialogue_box, obj_floor_surface_controller, obj_boss_298_partner,
    };

    void BuildLevelWorld(int32_t firstRoom = rm_17)
    {
        kit::FixtureWorld world;
        for (int32_t object : kObjects) {
            const int32_t parent = object == obj_door_31 ? obj_door_parent
                                   : object == obj_level_controller_69 || object == obj_level_controller_98
                                       ? obj_level_controller
                                   : object == obj_player_variant_589 ? obj_player_parent
                                                                      : -1;
            world.Object(object, parent);
        }
        world.AddSprite({spr_1481, "spr_arrow", 16, 8, 1, 8, 4}).AddSprite({spr_57, "spr_rifle", 8, 8});
        world.Font(fnt_4, {"fnt_hud", u"", 1, 12, 0, false, {}}).Font(fnt_5, {"fnt_hud_big", u"", 2, 16, 0, false, {}});
        world.Sound(snd_38, "snd_38");
        for (int32_t id = 1470; id <= 1496; ++id)
            world.Text(id, flowtest::FixtureText(id), flowtest::FixtureText(id));
        world.Text(1526, u" KILL COMBO", u" KILL COMBO");
        world.Room(firstRoom, 320, 180);
        for (int32_t room : kRooms) {
            if (room != firstRoom)
                world.Room(room, 320, 180);
        }
        Build(world);
        WorldPiecesAsPlaceholders();
        // The built objects among them stand in without their events.
        const std::pair<int32_t, std::vector<std::pair<int32_t, int32_t>>> hidden[] = {
            {obj_player_parent, {{gml::eGMLEvent_Alarm, 0}}},
            {obj_enemy_parent, {{gml::eGMLEvent_Create, 0}, {gml::eGMLEvent_Step, 0}, {gml::eGMLEvent_Draw, 0}, {gml::eGMLEvent_Alarm, 0},
                                {gml::eGMLEvent_Other, 4}, {gml::eGMLEvent_Other, 7}}},
            {obj_enemy_knocked_down, {{gml::eGMLEvent_Create, 0}, {gml::eGMLEvent_Step, 0}, {gml::eGMLEvent_Draw, 0},
                                      {gml::eGMLEvent_Other, 7}}},
            {obj_player_variant_589, {{gml::eGMLEvent_Create, 0}, {gml::eGMLEvent_Step, 0}, {gml::eGMLEvent_Draw, 0},
                                      {gml::eGMLEvent_Other, 4}, {gml::eGMLEvent_Other, 5}, {gml::eGMLEvent_Other, 7}}},
            {obj_execution_53, {{gml::eGMLEvent_Create, 0}, {gml::eGMLEvent_Step, 0}, {gml::eGMLEvent_Draw, 0}, {gml::eGMLEvent_Other, 7}}},
            {obj_touch_pickup_170, {{gml::eGMLEvent_Create, 0}, {gml::eGMLEvent_Step, 0}, {gml::eGMLEvent_Draw, 0},
                                    {gml::eGMLEvent_Collision, obj_player_parent}}},
            {obj_scene_133, {{gml::eGMLEvent_Create, 0}, {gml::eGMLEvent_Step, 0}, {gml::eGMLEvent_Draw, 0},
                             {gml::eGMLEvent_Alarm, 0}, {gml::eGMLEvent_Mouse, 50}}},
        };
        for (const auto& [object, events] : hidden) {
            for (const auto& [kind, subevent] : events)
                Without(object, kind, subevent);
        }
        Frame();
    }

    // The room is entered at the next frame; its creation code runs as in the game.
    void Enter(int32_t roomIndex)
    {
        ASSERT_TRUE(gml::room_goto(gml::HostGetRoomRef(roomIndex))) << "the fixture has room " << roomIndex;
        Frame();
        ASSERT_EQ(gml::room.ToInt(), roomIndex);
    }

    gml::GMLObjectInstance* Make(int32_t object, double x = 0.0, double y = 0.0)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    int32_t Count(int32_t object) const { return int32_t(InstancesOf(object).size()); }
    static gml::GMLVarHandle& G(int32_t index) { return gml::Global(index); }
    static gml::GMLVarHandle& V(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot); }
};

} // namespace leveltest
