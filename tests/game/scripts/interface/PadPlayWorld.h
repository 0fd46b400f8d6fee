#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitPadScripts.h"
#include "tests/support/KitSoundLog.h"
#include "tests/support/TextRoomCells.h"

namespace padplaytest {

using namespace gml::res;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;
using kit::Centre;
using kit::kCell;

// Pad buttons as the scripts number them (their XInput masks through kit::PadButtonMask).
enum PadButton : int32_t {
    kDpadUp = 1,
    kDpadDown = 2,
    kDpadLeft = 3,
    kDpadRight = 4,
    kStickClick = 8,
    kLeftShoulder = 9,
    kRightShoulder = 10,
    kButtonA = 11,
    kButtonB = 12,
    kButtonX = 13,
};

// Rooms drawn as text for the pad's player scripts: each character a 16 x 16 cell, a legend letter places its
// object at the cell's centre, 'P' marks where the test makes its character. Characters are 8 x 8 around their
// origin; walls, masks, persons, scene objects, letters, the obstacle and enemies 16 x 16. Every object's create,
// step, draw and destroy do nothing, so that the scripts are seen on their own; the pad reads through the pad
// scripts' fakes (PadScriptState) and two trigger fakes.
class PadPlayWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kBody = spr_1;
    static constexpr int32_t kBox = spr_4;
    static constexpr int32_t kWeapons = spr_5;

    static const std::map<char, int32_t>& Legend()
    {
        static const std::map<char, int32_t> legend = {
            {'#', obj_wall},      {'m', obj_effect_813}, {'n', obj_npc_66},     {'s', obj_scene_83},
            {'h', obj_scene_638}, {'o', obj_obstacle_11}, {'e', obj_enemy_28},  {'d', obj_decal_78},
        };
        return legend;
    }

    // The objects the scripts meet: characters of the player family (scene 324 among them, as in the game).
    static const std::vector<int32_t>& Characters()
    {
        static const std::vector<int32_t> characters = {obj_player,           obj_player_variant_589,
                                                        obj_player_variant_160, obj_player_variant_656,
                                                        obj_player_variant_67,  obj_player_variant_310,
                                                        obj_scene_324};
        return characters;
    }
    static const std::vector<int32_t>& Plain()
    {
        static const std::vector<int32_t> plain = {
            obj_text_popup_802, obj_thrown_object_594, obj_thrown_weapon, obj_scene_323,   obj_scene_84,
            obj_dialogue_box,   obj_menu_controller_137, obj_scene_164,   obj_screen_312,  obj_enemy_parent,
            obj_effect_781,     obj_effect_782,        obj_effect_783,    obj_effect_784,  obj_effect_786,
            obj_effect_788,     obj_effect_789,        obj_effect_790,    obj_effect_791};
        return plain;
    }

    void BuildRoom(const std::vector<std::string>& art, int32_t room = rm_1)
    {
        kit::FixtureWorld world;
        world.AddSprite({kBody, "spr_body", 8, 8, 4, 4, 4}).SolidMask(kBody, 8, 8);
        for (int32_t sprite : {kBox, spr_201, spr_202, spr_575})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), kCell, kCell, 2, kCell / 2, kCell / 2})
                .SolidMask(sprite, kCell, kCell);
        for (int32_t sprite : {spr_57, spr_372, spr_375, spr_439, spr_446, spr_561, spr_802})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4}).SolidMask(sprite, 8, 8);
        // A thrown weapon shows its weapon by frame.
        world.AddSprite({kWeapons, "spr_weapons", 8, 8, 24, 4, 4});
        auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid) {
            world.Object(index, parent, 0, sprite);
            world.LastObject().collides = sprite >= 0 ? 1 : 0;
            world.LastObject().solid = solid ? 1 : 0;
        };
        object(obj_player_parent, -1, -1, false);
        for (int32_t character : Characters())
            object(character, obj_player_parent, kBody, false);
        object(obj_wall, -1, kBox, true);
        object(obj_enemy_parent, -1, -1, false);
        for (const auto& [letter, index] : Legend()) {
            if (index == obj_wall)
                continue;
            object(index, index == obj_enemy_28 ? obj_enemy_parent : -1, kBox, false);
        }
        for (int32_t plain : Plain()) {
            if (plain != obj_enemy_parent)
                object(plain, -1, plain == obj_thrown_weapon ? kWeapons : -1, false);
        }
        for (int32_t sound : {snd_3, snd_4, snd_9, snd_14, snd_30, snd_49, snd_58, snd_71, snd_72})
            world.Sound(sound, "snd_" + std::to_string(sound));
        std::vector<RoomInstance> placements;
        int32_t id = 100001;
        int32_t width = kCell;
        for (size_t row = 0; row < art.size(); ++row) {
            width = std::max(width, int32_t(art[row].size()) * kCell);
            for (size_t column = 0; column < art[row].size(); ++column) {
                const char c = art[row][column];
                if (c == 'P')
                    m_start = {Centre(int32_t(column)), Centre(int32_t(row))};
                auto found = Legend().find(c);
                if (found != Legend().end())
                    placements.push_back({id++, found->second, int32_t(Centre(int32_t(column))),
                                          int32_t(Centre(int32_t(row))), 0});
            }
        }
        world.Room(room, width, std::max(int32_t(art.size()) * kCell, kCell), placements);
        Build(world);
        std::vector<int32_t> all = Characters();
        all.push_back(obj_player_parent);
        for (const auto& [letter, index] : Legend())
            all.push_back(index);
        all.insert(all.end(), Plain().begin(), Plain().end());
        EnemiesAsPlainActors();
        // Only the events that the program's built objects answer need hiding (the table has few slots).
        for (int32_t index : all) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Destroy, gml::eGMLEvent_Step,
                                 gml::eGMLEvent_Draw}) {
                if (Handlers().LookUpProgram(index, kind, 0))
                    On(index, kind, 0);
            }
        }
        Frame();
        kit::InstallPadScriptFakes(*this, m_pad);
        // A trigger reads 255 while down, else 0.
        for (auto [name, down] : {std::pair{"scr_pad_left_trigger", &m_leftTrigger},
                                  std::pair{"scr_pad_right_trigger", &m_rightTrigger}}) {
            FakeStub(name, [down = down](GMLObjectInstance*, GMLObjectInstance*, auto) {
                return GMLVarHandle(*down ? 255 : 0);
            });
        }
        gml::Global(gml::kGlobal_gamepad_mode) = 1;
        gml::Global(gml::kGlobal_pad_button_pickup) = kButtonA;
        gml::Global(gml::kGlobal_stick_threshold) = 16000;
        gml::Global(gml::kGlobal_stick_dead_zone) = 22500;
        gml::Global(gml::kGlobal_lock_target) = -1234;
    }

    // A character at the 'P' of the art (or at (x, y)), its latches at 0 as its create leaves them.
    GMLObjectInstance* Character(int32_t object) { return CharacterAt(object, m_start.first, m_start.second); }
    GMLObjectInstance* CharacterAt(int32_t object, double x, double y)
    {
        GMLObjectInstance* made = Make(object, x, y);
        for (int32_t latch : {gml::kSlot_input_latch_b, gml::kSlot_hud_flag_338, gml::kSlot_hud_flag_171,
                              gml::kSlot_pad_throw_latch, gml::kSlot_hud_flag_306, gml::kSlot_pad_lock_latch,
                              gml::kSlot_pad_flick_latch})
            Slot(made, latch) = 0;
        return made;
    }
    GMLObjectInstance* Make(int32_t object, double x = 0, double y = 0)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    GMLObjectInstance* First(int32_t object)
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        return records.empty() ? nullptr : records.front()->instance;
    }
    size_t Count(int32_t object) const { return InstancesOf(object).size(); }

    // The pad shows only these buttons (and the sticks and triggers as set).
    void Press(std::initializer_list<int32_t> buttons)
    {
        m_pad.buttons = 0;
        for (int32_t button : buttons)
            m_pad.buttons |= kit::PadButtonMask(button);
    }

    // The named scripts record their calls ("<name>") in m_calls and do nothing else.
    void Record(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            FakeStub(name, [this, name](GMLObjectInstance*, GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                return GMLVarHandle();
            });
    }
    std::vector<std::string> TakeCalls() { return std::exchange(m_calls, {}); }

    static gml::GMLVarHandle& Slot(GMLObjectInstance* instance, int32_t slot) { return *instance->GetVariable(slot); }
    static double Real(GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToReal(); }
    static std::string Position(GMLObjectInstance* self)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "(%g, %g)", Real(self, gml::kSlot_x), Real(self, gml::kSlot_y));
        return text;
    }

    kit::PadScriptState m_pad;
    bool m_leftTrigger = false;
    bool m_rightTrigger = false;
    std::pair<double, double> m_start{Centre(1), Centre(1)};
    std::vector<std::string> m_calls;
};

} // namespace padplaytest
