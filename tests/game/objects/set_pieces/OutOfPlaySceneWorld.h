#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/tables/EventTables.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/game/objects/player/PlayerWorld.h"

namespace outofplaytest {

using namespace playertest;

// Objects that only rooms place: the program holds no constant for them.
inline constexpr int32_t kScene190 = 190;
inline constexpr int32_t kScene192 = 192;
inline constexpr int32_t kTrigger401 = 401;
inline constexpr int32_t kPerson464 = 464;

// The sprites the scenes' frame counts rely on (their objects' own sprites where the scene keeps its object's).
inline constexpr int32_t kEnterSprite = spr_1300;  // 324's own: 20 frames, not 802
inline constexpr int32_t kLeaveSprite = spr_1301;  // 325's own: 13 frames
inline constexpr int32_t kMarkSprite = spr_1302;   // 323's own: 7 frames
inline constexpr int32_t kMaskOffSprite = spr_1304; // 341's own: 51 frames
inline constexpr int32_t kPassageSprite = spr_1307; // 402's own: 12 frames
inline constexpr int32_t kPropSprite = spr_1320;    // 380's own: 4 frames
inline constexpr int32_t kTargetSprite = spr_1324;  // 191's own: 2 frames
inline constexpr int32_t kTriggerSprite = spr_1330; // 401's own: 32 x 8 from its top left corner

// One event of an object as the program's tables give it (null: no handler).
struct OutOfPlaySceneRow {
    int32_t object, kind, subevent;
    gml::GMLEventHandler handler;
};
inline constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
inline constexpr int32_t kAlarm = gml::eGMLEvent_Alarm, kMouse = gml::eGMLEvent_Mouse,
                         kKeyboard = gml::eGMLEvent_Keyboard, kKeyPress = gml::eGMLEvent_KeyPress,
                         kOther = gml::eGMLEvent_Other;

inline void ExpectScenePieceRows(std::initializer_list<OutOfPlaySceneRow> rows)
{
    for (const OutOfPlaySceneRow& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " subevent " << row.subevent;
}

// The player's world with the scenes that take the player out of play and what they meet: the scene chain
// 323-326 with the character 310 and the obstacle 11, the mask removal 341 and its marker 342, the quake 303, the
// trigger 401 with the passage 402, its marker 403 and the prop 380, the hand-over 863 with its marker 846, the
// person 464, the interaction point 190 with the second character 656, the scripted person 698, the trio 595 and
// the scene 164, the boss room's set-up 192 and targets 191 with the boss 193, the decor 197, the decal 841, the
// markers 426 and the doors. The level controllers 1 and 69, the dialogue box 68, the text popup 182, the dead
// player 26, the scene 164 and the boss 655 are placeholder records. The player forms (0, 67, 310, 656, 698) stand
// in the rooms without events, except that 310's create moves the view as a real create may; BuildScenes keeps
// obj_player live on request. scr_start_dialogue is a fake that notes the conversation and opens a dialogue box at
// self.
class OutOfPlaySceneWorld : public PlayerWorld {
protected:
    void AddToFixture(kit::FixtureWorld& world) override
    {
        auto sprite = [&world](int32_t index, int32_t frames) {
            world.AddSprite({index, "spr_" + std::to_string(index), 8, 8, frames, 4, 4}).SolidMask(index, 8, 8);
        };
        sprite(spr_802, 20);
        sprite(spr_803, 8);
        sprite(spr_801, 11);
        sprite(spr_577, 8);
        sprite(spr_575, 2);
        sprite(spr_275, 4);
        sprite(spr_408, 4);
        sprite(kEnterSprite, 20);
        sprite(kLeaveSprite, 13);
        sprite(kMarkSprite, 7);
        sprite(kMaskOffSprite, 51);
        sprite(kPassageSprite, 12);
        sprite(kPropSprite, 4);
        sprite(kTargetSprite, 2);
        world.AddSprite({spr_184, "spr_talk_indicator", 8, 8, 2, 4, 4});
        world.AddSprite({kTriggerSprite, "spr_trigger", 32, 8, 1, 0, 0}).SolidMask(kTriggerSprite, 32, 8);
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
        };
        object(obj_scene_323, -1, kMarkSprite);
        object(obj_scene_324, obj_player_parent, kEnterSprite);
        object(obj_scene_325, obj_player_parent, kLeaveSprite);
        object(obj_scene_326, obj_player_parent, spr_803);
        object(obj_player_variant_310, obj_player_parent, spr_561);
        object(obj_player_variant_67, obj_player_parent, spr_561);
        object(obj_player_variant_656, obj_player_parent, kBodySprite);
        object(obj_npc_698, obj_player_parent, kBodySprite);
        object(obj_obstacle_11, -1, kBoxSprite);
        object(obj_marker_342, -1, -1);
        object(obj_pickup_effect_303, -1, -1);
        object(kTrigger401, -1, kTriggerSprite);
        object(obj_scene_402, obj_player_parent, kPassageSprite);
        object(obj_marker_403, -1, -1);
        object(obj_scene_380, -1, kPropSprite);
        object(obj_scene_863, -1, kBodySprite);
        object(obj_marker_846, -1, -1);
        object(kPerson464, -1, kBodySprite);
        object(kScene190, -1, kTriggerSprite);
        object(obj_enemy_trio_595, -1, -1);
        object(obj_scene_164, -1, -1);
        object(kScene192, -1, -1);
        object(obj_target_191, -1, kTargetSprite);
        object(obj_boss_193, -1, -1);
        object(obj_decor_197, -1, -1);
        object(obj_floor_decal_841, -1, -1);
        object(obj_marker_426, -1, -1);
        object(obj_door_parent, -1, kBoxSprite);
        object(obj_door_31, obj_door_parent, kBoxSprite);
        object(obj_level_controller_69, obj_level_controller, -1);
        object(obj_dialogue_box, -1, -1);
        object(obj_text_popup_182, -1, -1);
        object(obj_player_dead, -1, -1);
        object(obj_boss_655, -1, -1);
        for (int32_t sound : {snd_40, snd_42, snd_49})
            world.Sound(sound, "snd_" + std::to_string(sound));
    }

    // The room of `rows` rows and `columns` columns of floor (16 px cells), the fakes, keyboard play with W and S.
    // With `livePlayer` obj_player keeps its events (its create draws one random number).
    void BuildScenes(int32_t room = rm_1, size_t rows = 40, size_t columns = 40, bool livePlayer = false)
    {
        BuildRoom(std::vector<std::string>(rows, std::string(columns, '.')), room);
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw}) {
            for (int32_t form : {obj_player_variant_67, obj_player_variant_310, obj_player_variant_656, obj_npc_698})
                Without(form, kind);
            for (int32_t plain : {obj_dialogue_box, obj_scene_164, obj_player_dead})
                Without(plain, kind);
            if (!livePlayer)
                Without(obj_player, kind);
        }
        if (!livePlayer)
            Without(obj_player, gml::eGMLEvent_Alarm, 2);
        On(obj_player_variant_310, gml::eGMLEvent_Create, 0, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
            gml::view_xview.Index(0) = 999;
            gml::view_yview.Index(0) = 999;
        });
        FakeStub("scr_start_dialogue", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
            m_conversations.push_back(arguments.begin()->ToInt());
            Create(obj_dialogue_box, Real(self, gml::kSlot_x), Real(self, gml::kSlot_y));
            return gml::GMLVarHandle();
        });
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_key_up) = u"W";
        gml::Global(gml::kGlobal_key_down) = u"S";
        // The pointer over the window: a button counts only once the pointer is known to be inside.
        Devices().mouse.inside = true;
        InputPass();
    }

    gml::GMLObjectInstance* Make(int32_t object, double x, double y)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    size_t Count(int32_t object) const { return InstancesOf(object).size(); }
    // The step pass `count` times (the host's frame advance and wrap, and the flush of the destroyed, included).
    void Steps(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            StepPass();
    }
    // The keys held from the next input pass on.
    void Hold(bool up, bool down)
    {
        SetKey(Platform::Scancode::W, up);
        SetKey(Platform::Scancode::S, down);
        InputPass();
    }
    // Closes every open dialogue box (the conversation is over).
    void CloseConversation()
    {
        for (gml::InstanceRecord* box : InstancesOf(obj_dialogue_box))
            gml::instance_destroy(gml::GMLVarHandle(box->instance));
        gml::instance_destroy_flush();
    }
    static int32_t AlarmOf(gml::GMLObjectInstance* instance, int32_t alarm)
    {
        const gml::GMLAlarmInstance* found = instance->GetAlarms() ? instance->GetAlarms()->Find(alarm) : nullptr;
        return found ? found->GetCountdown() : -1;
    }
    // The sprite index a value holds (a sprite or a number), -1 for none.
    static int32_t SpriteOf(const gml::GMLVarHandle& value)
    {
        if (value.GetType() == gml::eGMLVarType_Sprite) {
            gml::GMLSpriteRef* sprite = value.ToSprite();
            return sprite ? sprite->GetIndex() : -1;
        }
        return value.GetType() == gml::eGMLVarType_Undefined ? -1 : value.ToInt();
    }
    static int32_t SpriteOf(gml::GMLObjectInstance* instance) { return SpriteOf(Slot(instance, gml::kSlot_sprite_index)); }
    static void SetView(double x, double y)
    {
        gml::view_xview.Index(0) = x;
        gml::view_yview.Index(0) = y;
    }
    static std::string ViewAt() { return "(" + Number(View(gml::view_xview)) + ", " + Number(View(gml::view_yview)) + ")"; }

    std::vector<int32_t> m_conversations;
};

} // namespace outofplaytest
