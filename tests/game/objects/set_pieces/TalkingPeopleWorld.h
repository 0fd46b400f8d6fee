#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLViews.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/objects/enemies/EnemyWorld.h"
#include "tests/support/KitTalkingPeople.h"

namespace talkingpeopletest {

using namespace enemytest;

// Objects that only rooms place: the program holds no constant for them.
inline constexpr int32_t kTalker390 = 390, kTalker413 = 413, kTalker758 = 758, kTalker759 = 759, kTalker823 = 823;
inline constexpr int32_t kScene225 = 225, kScene746 = 746, kScene748 = 748;

// The enemy world (walls, window 55, doors, the player 0 under the family 44, gore 13 and 15 as plain records) with
// the people who shoot or talk and the camera scenes live, and their neighbours as plain records: the second
// character 589 with its child 656 and the character 67 (family members), the dead player 26, the dialogue box 68,
// the level controllers 1 and 69, the overlays 23 and 313, the shell 35, the list screens 750 and 814, the effects
// 752 and 769, the gore piece 591, the markers 343 and 344 and a door 31. scr_start_dialogue is a fake that notes
// the conversation and opens a dialogue box at self; scr_unlock_achievement notes its name.
class TalkingPeopleWorld : public EnemyWorld {
protected:
    void BuildPeople(const std::vector<std::string>& art = std::vector<std::string>(20, std::string(30, '.')),
                     int32_t room = rm_1)
    {
        m_moreSprites = {spr_1,   spr_561,  spr_715,  spr_740,  spr_1233, spr_1234, spr_1232, spr_1243,
                         spr_1403, spr_712, spr_708, spr_731, spr_52,   spr_375,  spr_1242};
        m_moreRecords = [](kit::FixtureWorld& world) {
            auto object = [&world](int32_t index, int32_t parent, int32_t sprite) {
                world.Object(index, parent, 0, sprite);
                world.LastObject().collides = sprite >= 0 ? 1 : 0;
            };
            for (int32_t person : {obj_npc_389, obj_npc_391, kTalker390, kTalker413, kTalker758, kTalker759,
                                   kTalker823, kScene225})
                object(person, -1, spr_43);
            object(kScene746, -1, spr_740);
            object(obj_npc_747, -1, spr_1233);
            object(kScene748, -1, spr_1232);
            object(obj_player_variant_589, obj_player_parent, spr_43);
            object(obj_player_variant_656, obj_player_variant_589, spr_43);
            object(obj_player_variant_67, obj_player_parent, spr_43);
            object(obj_door_31, obj_door_parent, kWallSprite);
            for (int32_t plain : {obj_player_dead, obj_dialogue_box, obj_level_controller, obj_overlay_23,
                                  obj_overlay_313, obj_effect_35, obj_reply_choice_screen, obj_talk_screen,
                                  obj_effect_752, obj_effect_769, obj_gore_591})
                object(plain, -1, -1);
            // The markers have a sprite, so that the frame the scene advances is kept.
            object(obj_marker_343, -1, spr_43);
            object(obj_marker_344, -1, spr_43);
            object(obj_level_controller_69, obj_level_controller, -1);
            for (int32_t sound : {snd_7, snd_8, snd_9, snd_16})
                world.Sound(sound, "snd_" + std::to_string(sound));
            world.Text(1304, u"<1304>", u"<1304>").Text(1282, u"<1282>", u"<1282>");
        };
        kit::UseTalkingPeople();
        BuildRoom(art, room);
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw}) {
            for (int32_t plain : {obj_player_variant_589, obj_player_variant_656, obj_player_variant_67,
                                  obj_player_dead, obj_dialogue_box, obj_level_controller, obj_level_controller_69,
                                  obj_overlay_23, obj_overlay_313, obj_effect_35, obj_player_bullet,
                                  obj_reply_choice_screen, obj_talk_screen, obj_effect_752, obj_effect_769,
                                  obj_gore_591, obj_gore_13, obj_gore_15})
                Without(plain, kind);
        }
        FakeStub("scr_start_dialogue", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
            m_conversations.push_back(arguments.begin()->ToInt());
            Create(obj_dialogue_box, Real(self, gml::kSlot_x), Real(self, gml::kSlot_y));
            return gml::GMLVarHandle();
        });
        FakeStub("scr_unlock_achievement", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            m_scripts.lines.push_back("scr_unlock_achievement " + Text(*arguments.begin()));
            return gml::GMLVarHandle();
        });
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_key_restart) = u"R";
        gml::Global(gml::kGlobal_room_flag_165) = 0;
    }

    gml::GMLObjectInstance* Make(int32_t object, double x, double y)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    void Steps(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            StepPass();
    }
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
    static int32_t SpriteOf(gml::GMLObjectInstance* instance)
    {
        const gml::GMLVarHandle& value = Slot(instance, gml::kSlot_sprite_index);
        if (value.GetType() == gml::eGMLVarType_Sprite) {
            gml::GMLSpriteRef* sprite = value.ToSprite();
            return sprite ? sprite->GetIndex() : -1;
        }
        return value.ToInt();
    }
    static void SetView(double x, double y)
    {
        gml::view_xview.Index(0) = x;
        gml::view_yview.Index(0) = y;
    }
    static double View(const gml::GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }
    static double ViewX() { return gml::view_xview.ReadIndex(0).ToReal(); }
    static double ViewY() { return gml::view_yview.ReadIndex(0).ToReal(); }
    static double ViewAngle() { return gml::view_angle.ReadIndex(0).ToReal(); }
    // The music gains applied, in order.
    std::vector<std::string> MusicLines() const
    {
        std::vector<std::string> found;
        for (const std::string& line : SoundLines())
            if (line.rfind("music gain", 0) == 0)
                found.push_back(line);
        return found;
    }
    // The sounds played, by index, in order.
    std::vector<int32_t> SoundPlays() const
    {
        std::vector<int32_t> found;
        const std::string play = "sound play ";
        for (const std::string& line : SoundLines())
            if (line.rfind(play, 0) == 0)
                found.push_back(std::stoi(line.substr(play.size())));
        return found;
    }

    std::vector<int32_t> m_conversations;
};

} // namespace talkingpeopletest
