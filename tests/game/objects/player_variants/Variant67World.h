#pragma once

#include <string>
#include <vector>

#include "game/objects/player/PlayerFamily.h"
#include "game/objects/player_variants/PlayerVariant67.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/builtins/drawing/GMLViewHooks.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "tests/game/objects/player/MeleeWorld.h"

namespace playertest {

inline std::string JoinedLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines)
        joined += (joined.empty() ? "" : ", ") + line;
    return joined;
}

// The melee world with character 67 and what its events meet, as placeholder records: 'k' a player bullet,
// 'M' a mask effect (obj_effect_813), 'N' a person (obj_npc_66), 'S' a scene object (obj_scene_83), '^' an
// obj_overlay_313; the dialogue box, the marker 846 and the objects the cameras follow, all without events. The
// stubs the step and events reach record their calls in m_calls: the movement, the pad's buttons, the dialogue
// start (with its conversation by its caller's object), the mask's name ("Mask <n>").
class Variant67World : public MeleeWorld {
protected:
    void AddToFixture(kit::FixtureWorld& world) override
    {
        MeleeWorld::AddToFixture(world);
        for (int32_t sprite : {spr_715, spr_439, spr_667, spr_985, spr_441, spr_737, spr_201, spr_202, spr_63,
                               spr_130, spr_132, spr_10, spr_169, spr_90})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4}).SolidMask(sprite, 8, 8);
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
        };
        object(obj_player_variant_67, obj_player_parent, kBodySprite);
        object(obj_player_bullet, -1, spr_19);
        for (int32_t box : {obj_effect_813, obj_npc_66, obj_scene_83})
            object(box, -1, kBoxSprite);
        for (int32_t plain : PlainObjects())
            object(plain, -1, -1);
        world.CollisionEvents(obj_player_variant_67, {obj_enemy_bullet, obj_player_bullet});
        for (int32_t sound : {snd_9, snd_30, snd_49, snd_58})
            world.Sound(sound, "snd_" + std::to_string(sound));
        m_legend.insert({{'k', obj_player_bullet}, {'M', obj_effect_813}, {'N', obj_npc_66}, {'S', obj_scene_83},
                         {'^', obj_overlay_313}});
    }

    // The placeholders, without events.
    static const std::vector<int32_t>& PlainObjects()
    {
        static const std::vector<int32_t> objects = {
            obj_overlay_313,     obj_dialogue_box, obj_marker_846,  obj_fade,          obj_cutscene_152,
            obj_cutscene_590,    obj_scene_194,    obj_scene_677,   obj_boss_570,      obj_scene_controller_580,
            obj_set_piece_530,   obj_enemy_549,    obj_npc_653,     obj_set_piece_part_492, obj_npc_391,
            obj_npc_389,         obj_scene_863,    obj_enemy_354,   obj_enemy_361,     obj_scene_380,
            obj_boss_298,        obj_boss_part_187, obj_scene_215,  obj_boss_183,      obj_pickup_233,
            obj_pickup_715,      obj_checkpoint_302, obj_scene_571, obj_text_popup_802, obj_scene_84};
        return objects;
    }

    void FakeCharacterStubs()
    {
        for (const char* name : {"scr_player_movement", "scr_pad_actions_variant_67", "scr_init_input_latches"})
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
        FakeStub("scr_start_dialogue", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
            m_calls.push_back("dialogue " + std::to_string(arguments.begin()->ToInt()) + " by " +
                              std::to_string(Int(self, gml::kSlot_object_index)));
            return gml::GMLVarHandle();
        });
        FakeStub("scr_mask_name", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            return gml::GMLVarHandle(u"Mask " + gml::string(*arguments.begin()));
        });
    }

    // The world of the art and character 67 made at its 'P' (in `room`), facing right, with the fakes.
    gml::GMLObjectInstance* ReadyCharacter(const std::vector<std::string>& art, int32_t room = rm_1,
                                           double facing = 0)
    {
        gml::GMLObjectInstance* character = Ready(art, obj_player_variant_67, facing, room);
        // Of them only obj_enemy_354 inherits events (the enemy family's) from the program's tables.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(obj_enemy_354, kind);
        FakeCharacterStubs();
        DrainRandom();
        gml::view_wview.Index(0) = 160;
        gml::view_hview.Index(0) = 90;
        gml::view_xview.Index(0) = 0;
        gml::view_yview.Index(0) = 0;
        gml::view_angle.Index(0) = 0;
        m_calls.clear();
        return character;
    }

    static int32_t Alarm0(gml::GMLObjectInstance* instance)
    {
        const gml::GMLAlarmInstance* alarm = instance->GetAlarms() ? instance->GetAlarms()->Find(0) : nullptr;
        return alarm ? alarm->GetCountdown() : -1;
    }

    void Step(gml::GMLObjectInstance* character) { gml::obj_player_variant_67_step(character, character); }
};

} // namespace playertest
