#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/gml/builtins/world/AsciiRoomWorld.h"

namespace enemyscripts {

using namespace worldtest;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

// The stand-in sprites of the sprite-table fakes: a standing sprite and its walking and striking partners.
inline constexpr int32_t kStandSprite = spr_10;
inline constexpr int32_t kWalkSprite = spr_12;
inline constexpr int32_t kStrikeSprite = spr_18;

// The enemy scripts in rooms drawn as text (the legend of AsciiRoomWorld: '@' an 8 x 8 obj_enemy_parent, '#'
// walls, 'W' window 55, 'G' glass 39, 'O' obstacle 50, 'D' a door). The player is a bodiless player-family
// instance made by the test; the other enemy kinds are 8 x 8 children of the enemy parent without their events.
// Every script the enemy scripts call that is built elsewhere is a fake that records its call in m_calls
// ("<name> <arguments>"); the sprite tables know one standing/walking/striking triple.
class EnemyBehaviourWorld : public AsciiRoomTest {
protected:
    static constexpr int32_t kEnemyKinds[] = {
        obj_enemy_162, obj_enemy_30,  obj_enemy_354, obj_enemy_166, obj_enemy_167, obj_enemy_37,
        obj_enemy_40,  obj_enemy_392, obj_enemy_dog, obj_enemy_649, obj_boss_298,
    };

    // The room of the art, entered; more rooms of its size when asked.
    void Place(const std::vector<std::string>& art, const std::vector<int32_t>& moreRooms = {})
    {
        kit::FixtureWorld world = AsciiWorld(art);
        for (int32_t room : moreRooms)
            world.Room(room, int32_t(art[0].size()) * kCell, int32_t(art.size()) * kCell);
        for (int32_t sprite : {spr_34, spr_627, spr_544, spr_1408, spr_340, spr_719, spr_560, spr_559, spr_101,
                               spr_71, spr_51, spr_50, spr_52, spr_43, spr_625, spr_45, spr_114, spr_647, spr_94,
                               spr_138, kStandSprite, kWalkSprite, kStrikeSprite})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 8, 4, 4}).SolidMask(sprite, 8, 8);
        for (int32_t sound : {snd_2, snd_3, snd_4, snd_10, snd_16, snd_34})
            world.Sound(sound, "snd_" + std::to_string(sound));
        world.Object(obj_player_parent);
        for (int32_t kind : kEnemyKinds) {
            const int32_t parent = kind == obj_enemy_167 ? obj_enemy_166 : kind == obj_enemy_649 ? -1
                                                                                                   : obj_enemy_parent;
            world.Object(kind, parent, 0, spr_1);
            world.LastObject().collides = 1;
        }
        for (int32_t thing : {obj_enemy_bullet, obj_player_bullet, obj_effect_18, obj_effect_35, obj_dialogue_box,
                              obj_level_controller})
            world.Object(thing);
        Build(world);
        WorldPiecesAsPlaceholders();
        EnemiesAsPlainActors();
        // The kinds only stand in as bodies: their start scripts stay out.
        for (int32_t kind : kEnemyKinds)
            Without(kind, gml::eGMLEvent_Create);
        for (int32_t quiet : {obj_enemy_28, obj_player_parent, obj_dialogue_box, obj_level_controller, kSolidActor})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(quiet, kind);
        Frame();
        FakeTheNeighbours();
        // Nothing worn.
        gml::Global(gml::kGlobal_mask_number) = 0;
    }

    // Puts an enemy (or the player) at a place of the test's case: its position and a fresh idle state.
    void Move(GMLObjectInstance* instance, double x, double y)
    {
        gml::Var(instance, gml::kSlot_x) = x;
        gml::Var(instance, gml::kSlot_y) = y;
    }
    // Ends every instance of the object (the shots of a case).
    void Clear(int32_t object)
    {
        for (gml::InstanceRecord* record : InstancesOf(object))
            gml::instance_destroy(GMLVarHandle(record->instance));
    }

    // A test that scripts more draws than a case takes lets the rest go at its end.
    void LeaveUndrawn() { ScriptRandom({}); }

    // The player-family instance at (x, y).
    GMLObjectInstance* MakePlayer(double x, double y) { return Create(obj_player_parent, x, y)->instance; }

    // An enemy as the start scripts leave it: idle, no path (its own path value), unaware.
    GMLObjectInstance* MakeEnemy(int32_t object, double x, double y)
    {
        GMLObjectInstance* enemy = Create(object, x, y)->instance;
        Ready(enemy);
        return enemy;
    }
    void Ready(GMLObjectInstance* enemy)
    {
        gml::path_end(GMLVarHandle(enemy));
        gml::path_add(gml::Var(enemy, gml::kSlot_path));
        gml::Var(enemy, gml::kSlot_speed) = 0;
        gml::Var(enemy, gml::kSlot_direction) = 0;
        gml::Var(enemy, gml::kSlot_wander_direction) = 0;
        gml::Var(enemy, gml::kSlot_image_speed) = 0;
        gml::Var(enemy, gml::kSlot_image_index) = 0;
        gml::Var(enemy, gml::kSlot_active) = 0;
        gml::Var(enemy, gml::kSlot_ai_state) = 0;
        gml::Var(enemy, gml::kSlot_alert_timer) = 0;
        gml::Var(enemy, gml::kSlot_reaction_timer) = -1;
        gml::Var(enemy, gml::kSlot_delay_timer) = 0;
        gml::Var(enemy, gml::kSlot_sprite_index) = gml::spr_43;
        gml::Var(enemy, gml::kSlot_image_yscale) = 1;
        gml::Var(enemy, gml::kSlot_enemy_flag_190) = 1;
        gml::Var(enemy, gml::kSlot_enemy_array_126) = 1;
        gml::Var(enemy, gml::kSlot_ammo) = 0;
    }

    // The room's motion grid over the whole room, nothing blocked.
    void OpenGrid(int32_t columns, int32_t rows)
    {
        gml::mp_grid_create(gml::Global(gml::kGlobal_motion_grid), 0, 0, columns, rows, kCell, kCell);
    }

    // The calls the fakes saw whose line starts with the prefix.
    std::vector<std::string> CallsOf(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : m_calls) {
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        }
        return found;
    }

    static std::string Text(const GMLVarHandle& value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", value.ToReal());
        return text;
    }

    // A fake that records "<name> <arguments>" and returns what `result` gives.
    void Record(const std::string& name, std::function<GMLVarHandle(GMLObjectInstance*)> result = {})
    {
        FakeStub(name, [this, name, result](GMLObjectInstance* self, GMLObjectInstance*,
                                            std::initializer_list<GMLVarHandle> arguments) {
            std::string line = name;
            for (const GMLVarHandle& argument : arguments)
                line += " " + Text(argument);
            m_calls.push_back(line);
            return result ? result(self) : GMLVarHandle();
        });
    }

    // The neighbours' scripts: paths, steering and seekers only record their call; the sprite tables know the
    // stand-in triple (standing <-> walking, walking -> striking).
    void FakeTheNeighbours()
    {
        for (const char* name :
             {"scr_enemy_path_to_point", "scr_dog_path_to_point", "scr_enemy_path_home", "scr_enemy_patrol_step",
              "scr_enemy_follow_wall", "scr_enemy_follow_wall_reversing", "scr_enemy_seek_weapon",
              "scr_enemy_seek_weapon_b", "scr_boss_seek_weapon", "scr_enemy_path_to_player",
              "scr_enemy_path_to_last_seen", "scr_start_dialogue"})
            Record(name);
        auto sprite = [](std::initializer_list<GMLVarHandle> arguments) { return arguments.begin()->ToInt(); };
        FakeStub("scr_is_enemy_idle_sprite", [sprite](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            return GMLVarHandle(sprite(arguments) == kStandSprite ? 1 : 0);
        });
        FakeStub("scr_enemy_walk_sprite", [sprite](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            return sprite(arguments) == kStandSprite ? gml::spr_12 : *arguments.begin();
        });
        FakeStub("scr_enemy_idle_sprite", [sprite](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            return sprite(arguments) == kWalkSprite ? gml::spr_10 : *arguments.begin();
        });
        FakeStub("scr_enemy_attack_sprite", [sprite](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            return sprite(arguments) == kWalkSprite ? gml::spr_18 : *arguments.begin();
        });
        FakeStub("scr_enemy_is_attacking", [](GMLObjectInstance* self, GMLObjectInstance*, auto) {
            return GMLVarHandle(gml::Var(self, gml::kSlot_sprite_index).ToInt() == kStrikeSprite ? 1 : 0);
        });
    }

    static bool SpriteIs(GMLObjectInstance* self, int32_t sprite)
    {
        return gml::Var(self, gml::kSlot_sprite_index).ToInt() == sprite;
    }

    std::vector<std::string> m_calls;
};

} // namespace enemyscripts
