/*
 * Sets up the test room in which set pieces 481 and 530 run while the neighbours they look for or
 * create stay passive. A test calls BuildSetPieceRoom first, since it adds the records, builds the
 * room, strips the neighbours' events, installs the script fakes and sets the globals. Player and
 * Standing481 then place instances and overwrite their slots, giving a test a known starting
 * state. What the set pieces do is read back from those instances, from the calls the fakes append
 * to m_scripts.lines, and from the sound log that Music filters.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/objects/enemies/SceneEnemyWorld.h"
#include "tests/support/KitSetPieces481And530.h"

namespace setpiece481test {

using namespace enemytest;

// Objects without a constant (placed only by rooms).
inline constexpr int32_t kTrigger495 = 495;
inline constexpr int32_t kParts531 = 531;
inline constexpr int32_t kParts532 = 532;

// The world of set pieces 481 and 530 over the enemy world: the set pieces live (481 a 32 x 32 body about its
// centre), their neighbours plain records: the level controllers 1 and 69 (69 a child of 1), the scene form 67
// (player family), the dialogue box, the enemies 28 and 162 without their events, the burning parts 486, 489, 490,
// the decal 425, debris 7, markers 485, 426, 542, the dead player 26, the finishing-move objects 561, 562, 834,
// the enemies 549 and 550, the survivor 835, the thrown object 63, the pickup 581 and popup 182. Sprites hold the
// frames the set pieces count to. The conversation's fake makes a dialogue box and notes its number.
class SetPiece481World : public SceneEnemyWorld {
protected:
    // Call this before creating instances, and change globals only afterwards: it sets the mask,
    // key and gamepad globals itself and would overwrite earlier values.
    void BuildSetPieceRoom(int32_t rows = 32, int32_t columns = 30)
    {
        // Stored here, ahead of BuildRoom, rather than run on the spot. It captures nothing, so it
        // stays valid after this method returns, but it can't use rows or columns.
        m_moreRecords = [](kit::FixtureWorld& world) {
            // The origin 16, 16 is the middle of the 32 x 32 mask, so an instance at x 200 covers
            // 184 up to 216.
            world.AddSprite({spr_722, "spr_set_piece", 32, 32, 2, 16, 16}).SolidMask(spr_722, 32, 32);
            // Pairs of sprite and frame count. The counts matter because the set pieces change
            // state on reaching a frame: 910 has 10 frames, 0 to 9, and at 0.2 a step it needs 45
            // steps to reach 9. A shorter sprite would not have the frame being waited for.
            const std::pair<int32_t, int32_t> frames[] = {
                {spr_832, 13}, {spr_833, 64}, {spr_839, 1},  {spr_838, 1},  {spr_834, 1},  {spr_841, 1},
                {spr_854, 20}, {spr_934, 4},  {spr_935, 12}, {spr_851, 1},  {spr_940, 10}, {spr_939, 10},
                {spr_937, 19}, {spr_237, 30}, {spr_916, 10}, {spr_957, 20}, {spr_910, 10}, {spr_911, 4},
                {spr_918, 17}, {spr_958, 9},  {spr_959, 9},  {spr_960, 17}, {spr_961, 4}};
            for (const auto& [sprite, count] : frames)
                world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, count, 4, 4})
                    .SolidMask(sprite, 8, 8);
            auto object = [&world](int32_t index, int32_t parent, int32_t sprite) {
                world.Object(index, parent, 0, sprite);
                // LastObject is the record added just above, so this must follow directly. Objects
                // given sprite -1, such as the trigger and the level controllers, get no
                // collision.
                world.LastObject().collides = sprite >= 0 ? 1 : 0;
            };
            object(obj_set_piece_481, -1, spr_722);
            object(kTrigger495, -1, -1);
            object(obj_level_controller, -1, -1);
            object(obj_level_controller_69, obj_level_controller, -1);
            object(obj_player_variant_67, obj_player_parent, spr_43);
            object(obj_dialogue_box, -1, -1);
            object(obj_player_dead, -1, spr_43);
            for (int32_t plain : {obj_set_piece_part_486, obj_set_piece_part_489, obj_set_piece_part_490,
                                  obj_floor_decal_425, obj_debris_7, obj_marker_485, obj_marker_426, obj_marker_542,
                                  obj_effect_487, obj_execution_561, obj_execution_562, obj_execution_834,
                                  obj_enemy_549, obj_enemy_550, obj_crawling_survivor_835, obj_thrown_object_63,
                                  obj_pickup_581, obj_text_popup_182, obj_scene_part_568, obj_decor_529,
                                  obj_debris_156, obj_effect_35, obj_effect_569, obj_door_31, obj_door_173})
                object(plain, -1, spr_43);
            object(obj_set_piece_part_491, -1, spr_43);
            object(obj_set_piece_part_492, -1, spr_43);
            object(obj_set_piece_part_493, -1, spr_934);
            object(obj_set_piece_530, -1, spr_916);
            object(kParts531, -1, spr_43);
            object(kParts532, -1, spr_43);
            // The collision pairs are named explicitly: 492 meets the player form 67, and 530
            // meets the thrown object 63.
            world.CollisionEvents(obj_set_piece_part_492, {obj_player_variant_67});
            world.CollisionEvents(obj_set_piece_530, {obj_thrown_object_63});
            for (int32_t sound : {snd_54, snd_55, snd_1, snd_35, snd_66, snd_15, snd_24, snd_33, snd_7, snd_8})
                world.Sound(sound, "snd_" + std::to_string(sound));
        };
        kit::UseSetPieces481And530();
        BuildRoom(std::vector<std::string>(size_t(rows), std::string(size_t(columns), '.')));
        constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
        // Without these events a neighbour stays as the test or the set piece left it, and its
        // slots change only through the code under test. 531 and 532 are left off on purpose:
        // their create is what scatters the 568 parts. A new neighbour that should stay passive
        // needs a record above and an entry here.
        for (int32_t kind : {kCreate, kStep, kDraw})
            for (int32_t plain : {obj_enemy_28, obj_enemy_162, obj_player_variant_67, obj_set_piece_part_486,
                                  obj_set_piece_part_489, obj_set_piece_part_490, obj_effect_487, obj_door_31,
                                  obj_door_173, obj_marker_542, obj_pickup_581, obj_text_popup_182, obj_debris_156,
                                  obj_thrown_object_63, obj_effect_35, obj_effect_569, obj_debris_7, obj_enemy_550,
                                  obj_enemy_549, obj_execution_561, obj_execution_562, obj_execution_834,
                                  obj_enemy_bullet, obj_gore_13, obj_gore_15, obj_player_dead, obj_marker_426,
                                  obj_marker_485, obj_floor_decal_425, obj_scene_part_568, obj_decor_529,
                                  obj_crawling_survivor_835, obj_dialogue_box})
                Without(plain, kind);
        FakeConversationStart();
        for (const char* name : {"scr_build_motion_grid", "scr_unlock_achievement"})
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
                // Logs the name and the first argument only, so a call with 5 and 9 gives "name
                // 5", and one without arguments just the name.
                m_scripts.lines.push_back(std::string(name) +
                                          (arguments.size() ? " " + Text(*arguments.begin()) : std::string()));
                return gml::GMLVarHandle();
            });
        // Answers 7 for any sprite, so a dropped weapon doesn't depend on what the player was
        // showing.
        FakeStub("scr_weapon_from_sprite",
                 [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) { return gml::GMLVarHandle(7); });
        // Takes columns before rows, the reverse of this method's parameters. The faked
        // scr_build_motion_grid only logs, so the grid made here is the one in use.
        gml::mp_grid_create(gml::Global(gml::kGlobal_motion_grid), 0, 0, columns, rows, kCell, kCell);
        // A mask that earns no achievement from 530, which asks for 16; a test wanting the grant
        // sets 16 after this call.
        gml::Global(gml::kGlobal_mask_number) = 5;
        gml::Global(gml::kGlobal_mask_chosen) = 1;
        gml::Global(gml::kGlobal_key_restart) = u"T";
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
    }

    // The slots get distinct, non-default values so that a test can recognise them after a
    // hand-over: the ammo 7 turns up on the thrown weapon, the facing 30 and worn mask 3 on form
    // 67. Pass obj_player_variant_67 to start with the player already handed off.
    gml::GMLObjectInstance* Player(double x, double y, int32_t object = obj_player)
    {
        gml::GMLObjectInstance* player = Create(object, x, y)->instance;
        Slot(player, gml::kSlot_sprite_index) = spr_94;
        Slot(player, gml::kSlot_ammo) = 7;
        Slot(player, gml::kSlot_facing) = 30;
        Slot(player, gml::kSlot_worn_mask) = 3;
        Slot(player, gml::kSlot_persistent) = 1;
        return player;
    }
    // The set piece standing at (x, y) in the phase (as after its arrival, without running its create).
    gml::GMLObjectInstance* Standing481(double x, double y, int32_t phase)
    {
        gml::GMLObjectInstance* self = Create(obj_set_piece_481, x, y)->instance;
        // Carries out pending destroys now, so instances removed during creation don't show up in
        // the test's counts.
        gml::instance_destroy_flush();
        Slot(self, gml::kSlot_speed) = 0;
        Slot(self, gml::kSlot_friction) = 0;
        Slot(self, gml::kSlot_phase) = phase;
        Slot(self, gml::kSlot_image_angle) = 0;
        // The scale is 1 where the other slots are 0, as a zero scale would flatten the body to
        // nothing.
        Slot(self, gml::kSlot_image_yscale) = 1;
        Slot(self, gml::kSlot_image_index) = 0;
        Slot(self, gml::kSlot_delay_timer) = 0;
        return self;
    }
    // The music started so far, in log order with repeats kept; empty if there was none. Cutting 6
    // characters drops "music " and keeps the path, so "music Music/a" becomes "Music/a".
    std::vector<std::string> Music() const
    {
        std::vector<std::string> music;
        for (const std::string& line : SoundLines())
            if (line.rfind("music Music/", 0) == 0)
                music.push_back(line.substr(6));
        return music;
    }
};

} // namespace setpiece481test
