#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/objects/enemies/SceneEnemyWorld.h"
#include "tests/support/KitScenePieces.h"

namespace scenepiecetest {

using namespace enemytest;

// Objects no code names (placed only by rooms): the program holds no constant for them.
inline constexpr int32_t kDial497 = 497;
inline constexpr int32_t kFacing507 = 507;
inline constexpr int32_t kDrifter430 = 430;
inline constexpr int32_t kDrifter564 = 564;
inline constexpr int32_t kDecor563 = 563;
inline constexpr int32_t kTinted779 = 779;

// The executions' own sprites (the object table's): 195's animation runs to frame 29, 365's to 49.
inline constexpr int32_t kExecution195Sprite = spr_1408;
inline constexpr int32_t kExecution365Sprite = spr_389;
// The person's and the patrolling enemy's own sprites.
inline constexpr int32_t kPerson215Sprite = spr_447;
inline constexpr int32_t kEnemy361Sprite = spr_652;

// The scene pieces' world: the enemy world's records (walls, doors, the player family with obj_player and the
// stand-in 160, corpse, gore, thrown weapon) with the scene pieces live and their neighbours as plain records: the
// boss 193 (a placeholder whose test handler may stand in), the knocked-down boss 194 (sprite 390), the executions
// 195 and 365 (365 a child of the player family), the defeated enemy 364 (sprite 611), the patrolling enemy 361,
// the person 215, the marker 542, the debris 7, the level controllers 1 and 69, the scene form 67 (player family,
// no events), the dialogue box 68 and the small scene objects. Sprites are 8 x 8 boxes of 30 frames (365's of 60).
// The conversation's fake makes a dialogue box at the speaker and notes its number; scr_draw_mask's fake draws the
// mask sprite 237 at the body with frame global.mask_number.
class ScenePieceWorld : public SceneEnemyWorld {
protected:
    void BuildScenePieces(const std::vector<std::string>& art)
    {
        m_moreSprites = {spr_390, spr_436, spr_387, spr_666, spr_611, spr_662, spr_446, spr_447,
                         spr_641, spr_1,   spr_653, spr_655, spr_652, spr_974, spr_237, spr_184};
        m_moreRecords = [](kit::FixtureWorld& world) {
            world.AddSprite({kExecution365Sprite, "spr_execution_365", 8, 8, 60, 4, 4})
                .SolidMask(kExecution365Sprite, 8, 8);
            auto object = [&world](int32_t index, int32_t parent, int32_t sprite, bool solid) {
                world.Object(index, parent, 0, sprite);
                world.LastObject().collides = sprite >= 0 ? 1 : 0;
                world.LastObject().solid = solid ? 1 : 0;
            };
            object(obj_boss_193, -1, spr_43, false);
            object(obj_scene_194, -1, spr_390, false);
            object(obj_execution_195, -1, kExecution195Sprite, false);
            object(obj_execution_365, obj_player_parent, kExecution365Sprite, false);
            object(obj_scene_364, -1, spr_611, false);
            object(obj_enemy_361, -1, kEnemy361Sprite, false);
            object(obj_scene_215, -1, kPerson215Sprite, false);
            // The marker lies above the scene (depth -200), where the queued prompts are drawn.
            world.Object(obj_marker_542, -1, -200, -1);
            object(obj_debris_7, -1, spr_15, false);
            object(obj_level_controller, -1, -1, false);
            object(obj_level_controller_69, obj_level_controller, -1, false);
            object(obj_player_variant_67, obj_player_parent, spr_43, false);
            object(obj_dialogue_box, -1, -1, false);
            for (int32_t small : {kDial497, kFacing507, kDrifter430, kDrifter564, kDecor563, kTinted779})
                object(small, -1, spr_43, false);
            world.CollisionEvents(obj_enemy_361, {obj_player_bullet});
        };
        kit::UseScenePieces();
        BuildRoom(art);
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(obj_player_variant_67, kind);
        // The corpse as a plain record: its create's draws belong to its own tests.
        Without(obj_corpse, gml::eGMLEvent_Create);
        FakeConversationStart();
        FakeMaskDraw();
        gml::Global(gml::kGlobal_mask_number) = 5;
        gml::Global(gml::kGlobal_mask_chosen) = 1;
    }

    // A player-family instance at (x, y) showing the sprite, with its rounds and facing.
    gml::GMLObjectInstance* Player(double x, double y, int32_t sprite = spr_94, int32_t object = obj_player,
                                   double facing = 0)
    {
        gml::GMLObjectInstance* player = Create(object, x, y)->instance;
        Slot(player, gml::kSlot_sprite_index) = sprite;
        Slot(player, gml::kSlot_ammo) = 7;
        Slot(player, gml::kSlot_facing) = facing;
        Slot(player, gml::kSlot_worn_mask) = 3;
        return player;
    }

    // The handler run count times, the destroyed instances left pending (the base's Steps flushes them).
    void Steps(gml::GMLObjectInstance* self, void (*step)(gml::GMLObjectInstance*, gml::GMLObjectInstance*),
               int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            step(self, self);
    }
};

} // namespace scenepiecetest
