#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/Enemy354.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/set_pieces/SmallEnemyWorld.h"

namespace {

using namespace smallenemytest;
using gml::Global;

constexpr double kTwoGunX = 40, kTwoGunY = 40;

// The two-gun enemy's world: its scripts are fakes (the motion grid and the checkpoint note their calls, the
// checkpoint with the flag it saw; the conversation makes a dialogue box at the enemy), and a level controller's
// create (a placeholder) moves the view, as a real one may.
class TwoGunWorld : public SmallEnemyWorld {
protected:
    void BuildTwoGunRoom(const std::vector<std::string>& art)
    {
        BuildSmallRoom(art);
        FakeStub("scr_build_motion_grid", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_scripts.lines.push_back("scr_build_motion_grid");
            return gml::GMLVarHandle();
        });
        FakeStub("scr_save_checkpoint", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_scripts.lines.push_back("scr_save_checkpoint flag " + Text(Global(gml::kGlobal_checkpoint_saved)));
            return gml::GMLVarHandle();
        });
        FakeStub("scr_start_dialogue", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
            m_scripts.lines.push_back("scr_start_dialogue " + Text(*arguments.begin()));
            Create(obj_dialogue_box, Real(self, gml::kSlot_x), Real(self, gml::kSlot_y));
            return gml::GMLVarHandle();
        });
        On(obj_level_controller, gml::eGMLEvent_Create, 0, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
            gml::view_xview.Index(0) = 999;
            gml::view_yview.Index(0) = 999;
        });
    }

    gml::GMLObjectInstance* MakeTwoGun(double x = kTwoGunX, double y = kTwoGunY)
    {
        return Create(obj_enemy_354, x, y)->instance;
    }

    // A fighting enemy: fighting sprite on its rest frame, player given back, no wound yet, facing right.
    gml::GMLObjectInstance* Fighting(int32_t wounds = 0)
    {
        gml::GMLObjectInstance* enemy = MakeTwoGun();
        Slot(enemy, gml::kSlot_sprite_index) = spr_652;
        Slot(enemy, gml::kSlot_image_index) = 16;
        Slot(enemy, gml::kSlot_image_speed) = 0;
        Slot(enemy, gml::kSlot_phase) = 2;
        Slot(enemy, gml::kSlot_wait_timer) = 0;
        Slot(enemy, gml::kSlot_direction) = 0;
        Slot(enemy, gml::kSlot_enemy_value_167) = wounds;
        return enemy;
    }

    void Step354(gml::GMLObjectInstance* enemy, int32_t count) { Steps(enemy, &gml::obj_enemy_354_step, count); }
};

class TwoGunOpening : public TwoGunWorld {};

// The opening: 40 steps of waiting and the screen fully open, then the player handed to its scene form and
// conversation 0; the getting-up once the box is gone, and 30 steps later the player given back and the level
// controllers renewed around a view that stays where it was.
TEST_F(TwoGunOpening, ConversationGettingUpAndHandBack)
{
    BuildTwoGunRoom({"........", "........", "........"});
    gml::GMLObjectInstance* controller = Create(obj_level_controller, 0, 0)->instance;
    Create(obj_level_controller_69, 0, 0);
    Slot(controller, gml::kSlot_slide_progress) = 175;
    gml::GMLObjectInstance* player = Create(obj_player, 24, 8)->instance;
    Slot(player, gml::kSlot_sprite_index) = spr_94;
    Slot(player, gml::kSlot_ammo) = 7;
    Global(gml::kGlobal_mask_chosen) = 0;
    Global(gml::kGlobal_mask_number) = 5;
    gml::GMLObjectInstance* enemy = MakeTwoGun();
    EXPECT_EQ(m_scripts.lines, std::vector<std::string>{"scr_build_motion_grid"});
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_value_330), 120);
    EXPECT_EQ(Int(enemy, gml::kSlot_ammo), 10);
    EXPECT_EQ(Int(enemy, gml::kSlot_path), -1234);
    EXPECT_EQ(gml::AlarmOf(Slot(enemy, gml::kSlot_alarm).ToAlarmArray(), 0)->GetCountdown(), 1);

    gml::obj_enemy_354_alarm0(enemy, enemy);
    EXPECT_EQ(m_scripts.Of("scr_save_checkpoint"), std::vector<std::string>{"scr_save_checkpoint flag 1"});
    EXPECT_EQ(Global(gml::kGlobal_checkpoint_saved).ToInt(), 0);

    Step354(enemy, 41);
    EXPECT_EQ(Int(enemy, gml::kSlot_phase), 0) << "the screen is not open yet";
    Slot(controller, gml::kSlot_slide_progress) = 180;
    Step354(enemy, 1);
    EXPECT_EQ(Int(enemy, gml::kSlot_phase), 1);
    EXPECT_EQ(m_scripts.Of("scr_start_dialogue"), std::vector<std::string>{"scr_start_dialogue 0"});
    EXPECT_EQ(Count(obj_player), 0u);
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    gml::GMLObjectInstance* talking = First(obj_player_variant_67);
    EXPECT_EQ(Position(talking), "(24, 8)");
    EXPECT_EQ(Int(talking, gml::kSlot_sprite_index), spr_94);
    EXPECT_EQ(Int(talking, gml::kSlot_ammo), 7);
    EXPECT_EQ(Int(talking, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Int(talking, gml::kSlot_show_talk_indicator), 0);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToInt(), 1);

    Step354(enemy, 5);
    EXPECT_EQ(Int(enemy, gml::kSlot_sprite_index), spr_696) << "waits while the box is open";
    gml::instance_destroy(First(obj_dialogue_box));
    gml::instance_destroy_flush();
    Step354(enemy, 1);
    EXPECT_EQ(Int(enemy, gml::kSlot_sprite_index), spr_699);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 0.15);

    gml::view_xview.Index(0) = 100;
    gml::view_yview.Index(0) = 50;
    Step354(enemy, 29);
    EXPECT_EQ(Int(enemy, gml::kSlot_phase), 1);
    Step354(enemy, 1);
    EXPECT_EQ(Int(enemy, gml::kSlot_phase), 2) << "30 steps after the box closed";
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    ASSERT_EQ(Count(obj_player), 1u);
    gml::GMLObjectInstance* back = First(obj_player);
    EXPECT_EQ(Int(back, gml::kSlot_sprite_index), spr_94);
    EXPECT_EQ(Int(back, gml::kSlot_ammo), 7);
    EXPECT_EQ(Int(back, gml::kSlot_worn_mask), 5);
    EXPECT_EQ(Int(back, gml::kSlot_show_talk_indicator), 0);
    gml::instance_destroy_flush();
    ASSERT_EQ(Count(obj_level_controller), 1u) << "both old controllers gone, one new";
    EXPECT_EQ(Count(obj_level_controller_69), 0u);
    gml::GMLObjectInstance* renewed = First(obj_level_controller);
    EXPECT_EQ(Position(renewed), "(40, 40)");
    EXPECT_EQ(Int(renewed, gml::kSlot_screen_counter_104), 15);
    EXPECT_EQ(Int(renewed, gml::kSlot_slide_progress), 180);
    EXPECT_EQ(gml::view_xview.Index(0).ToInt(), 100) << "the view is kept across the new controller's create";
    EXPECT_EQ(gml::view_yview.Index(0).ToInt(), 50);

    gml::obj_enemy_354_animation_end(enemy, enemy);
    EXPECT_EQ(Int(enemy, gml::kSlot_sprite_index), spr_652) << "the getting-up ends on the rest frame";
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 16.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 0.0);
}

// Without an obj_player the conversation starts all the same and the mask choice is left alone.
TEST_F(TwoGunOpening, WithoutAPlayerTheConversationStartsAlone)
{
    BuildTwoGunRoom({"........", "........"});
    gml::GMLObjectInstance* controller = Create(obj_level_controller, 0, 0)->instance;
    Slot(controller, gml::kSlot_slide_progress) = 180;
    Global(gml::kGlobal_mask_chosen) = 0;
    gml::GMLObjectInstance* enemy = MakeTwoGun();
    Step354(enemy, 41);
    EXPECT_EQ(m_scripts.Of("scr_start_dialogue"), std::vector<std::string>{"scr_start_dialogue 0"});
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToInt(), 0);
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
}

// Through the program's tables: the checkpoint is saved by alarm 0 in the first frame after the creation.
TEST_F(TwoGunOpening, TheCheckpointIsSavedInTheFirstFrame)
{
    BuildTwoGunRoom({"........", "........"});
    MakeTwoGun();
    EXPECT_TRUE(m_scripts.Of("scr_save_checkpoint").empty());
    Frames(1);
    EXPECT_EQ(m_scripts.Of("scr_save_checkpoint"), std::vector<std::string>{"scr_save_checkpoint flag 1"});
    Frames(2);
    EXPECT_EQ(m_scripts.Of("scr_save_checkpoint").size(), 1u) << "once";
}

struct TwoGunBleedCase {
    const char* name;
    int32_t wounds;
    int32_t multiplier;
    int32_t bleeds;     // to death
    int32_t deathStep;  // the step that dies, from the first fighting step
    std::string points; // the popup's text
    int32_t bonus;
};

class TwoGunBleeding : public TwoGunWorld, public testing::WithParamInterface<TwoGunBleedCase> {};

// Bleeding by wounds (no player in the room: it neither turns nor fires): the first bleed in the first fighting step,
// then one every 5 - w steps; the death scores 2000 + 20 w times the multiplier (the bonus unmultiplied) and drops
// two guns, frame 12, 8 px to each side, thrown 80 to 100 degrees off the heading with its rounds.
TEST_P(TwoGunBleeding, BleedsToDeath)
{
    const TwoGunBleedCase& c = GetParam();
    BuildTwoGunRoom({"........", "........", "........"});
    gml::GMLObjectInstance* enemy = Fighting(c.wounds);
    Global(gml::kGlobal_combo_multiplier) = c.multiplier;
    Global(gml::kGlobal_bonus_points) = 0;
    Global(gml::kGlobal_kill_count) = 2;
    ScriptRandom(DrawList().Zeros(c.bleeds - 1));
    Step354(enemy, c.deathStep - 1);
    EXPECT_EQ(Int(enemy, gml::kSlot_sprite_index), spr_652);
    EXPECT_GT(Real(enemy, gml::kSlot_enemy_value_330), 0.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 16.0) << "the frames rest while out of sight";
    ScriptRandom(DrawList().Zeros(1 + 2 + 2));
    Step354(enemy, 1);
    EXPECT_EQ(Int(enemy, gml::kSlot_sprite_index), spr_653);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 1.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 0.15);
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), c.points);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToInt(), c.bonus);
    EXPECT_EQ(Global(gml::kGlobal_kill_x).ReadIndex(2).ToReal(), kTwoGunX);
    EXPECT_EQ(Global(gml::kGlobal_kill_count).ToInt(), 3);
    std::vector<std::string> weapons;
    for (gml::InstanceRecord* record : InstancesOf(obj_thrown_weapon))
        weapons.push_back(Position(record->instance) + " heading " + Number(Real(record->instance, gml::kSlot_direction)) +
                          " frame " + Number(Real(record->instance, gml::kSlot_image_index)) + " ammo " +
                          Number(Real(record->instance, gml::kSlot_ammo)));
    EXPECT_EQ(weapons, (std::vector<std::string>{"(40, 48) heading 280 frame 12 ammo 10",
                                                 "(40, 32) heading 80 frame 12 ammo 10"}));
    EXPECT_TRUE(Captions().empty());
    Step354(enemy, 3);
    EXPECT_EQ(Count(obj_thrown_weapon), 2u) << "the dying enemy's step does nothing more";
}

INSTANTIATE_TEST_SUITE_P(
    Wounds, TwoGunBleeding,
    testing::Values(TwoGunBleedCase{"OneWound", 1, 1, 96, 1 + 4 * 95, "+2020<1474>", 2020},
                    TwoGunBleedCase{"FourWoundsEveryStep", 4, 2, 60, 60, "+4160<1474>", 2080},
                    TwoGunBleedCase{"SevenWoundsAtOnce", 7, 1, 1, 1, "+2140<1474>", 2140}),
    [](const testing::TestParamInfo<TwoGunBleedCase>& info) { return std::string(info.param.name); });

class TwoGunFight : public TwoGunWorld {};

// In sight it loops through frames 0 to 15 a quarter a step; the first gun fires at frames 2 to 7 (+20 degrees),
// the second at 10 to 15 (-20), every third step: seven shots each per loop. Without the player the frames run on
// to 16 and stay, the windows passed on the way still firing; seen again from 16 it starts a new loop.
TEST_F(TwoGunFight, TwoGunsInTurnAndTheRestFrame)
{
    BuildTwoGunRoom({"........", "........", "........P"});
    gml::GMLObjectInstance* enemy = Fighting();
    const double toPlayer = gml::point_direction(kTwoGunX, kTwoGunY, 136, 40);
    ASSERT_EQ(toPlayer, 0.0);
    gml::GMLObjectInstance* window = Create(obj_window_55, 8, 8)->instance;
    Slot(enemy, gml::kSlot_image_index) = 15;
    Step354(enemy, 1);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 0.0) << "from the end of the loop to its start";
    EXPECT_EQ(Int(window, gml::kSlot_solid), 0) << "the sight test leaves the windows non-solid";
    ScriptRandom(DrawList().Zeros(1));
    Step354(enemy, 8);
    ASSERT_EQ(Count(obj_enemy_bullet), 1u) << "frame 2 in the 8th step";
    gml::GMLObjectInstance* first = First(obj_enemy_bullet);
    EXPECT_DOUBLE_EQ(Real(first, gml::kSlot_x), kTwoGunX + gml::lengthdir_x(27, 20));
    EXPECT_DOUBLE_EQ(Real(first, gml::kSlot_y), kTwoGunY + gml::lengthdir_y(27, 20));
    EXPECT_EQ(Real(first, gml::kSlot_direction), 356.0) << "4 degrees right of the heading";
    EXPECT_EQ(Real(first, gml::kSlot_speed), 16.0);
    ScriptRandom(DrawList().Zeros(13));
    Step354(enemy, 52);
    EXPECT_EQ(Count(obj_enemy_bullet), 14u) << "seven shots from each gun in a loop";
    gml::GMLObjectInstance* last = InstancesOf(obj_enemy_bullet).back()->instance;
    EXPECT_DOUBLE_EQ(Real(last, gml::kSlot_y), kTwoGunY + gml::lengthdir_y(27, -20));
    size_t plays = 0;
    for (const std::string& line : SoundLines())
        plays += line == "sound play 33 snd_33 gain 1";
    EXPECT_EQ(plays, 14u);

    // Out of sight at frame 1: on to 16 through the first gun's window.
    Step354(enemy, 5);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 1.0);
    gml::instance_destroy(First(obj_player_variant_160));
    gml::instance_destroy_flush();
    ScriptRandom(DrawList().Zeros(7 + 6));
    Step354(enemy, 70);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 16.0);
    EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 1);
    EXPECT_EQ(Count(obj_enemy_bullet), 14u + 13u) << "both windows still fire on the way";
}

// One collision counts every bullet meeting the enlarged mask as a wound; ordinary bullets are used up, a flagged
// one passes on; a sweep that finds no bullet adds no wound and leaves one splatter drop; the enemy slows by 0.2.
TEST_F(TwoGunFight, EveryBulletIsAWound)
{
    BuildTwoGunRoom({"........", "........", "........"});
    gml::GMLObjectInstance* enemy = Fighting();
    Slot(enemy, gml::kSlot_speed) = 1;
    gml::GMLObjectInstance* bullet = Bullets(2, kTwoGunX + 5, kTwoGunY, 90);
    gml::GMLObjectInstance* flagged = MakeBullet(kTwoGunX, kTwoGunY + 5, 90, 0, 0);
    Slot(flagged, gml::kSlot_enemy_flag_184) = 1;
    ScriptRandom(HitDraws(3));
    gml::obj_enemy_354_collision_obj_player_bullet(enemy, bullet);
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_value_167), 3);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_xscale), 1.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_attack_angle), 90.0);
    EXPECT_DOUBLE_EQ(Real(enemy, gml::kSlot_speed), 0.8);
    EXPECT_EQ(Count(obj_player_bullet), 1u) << "the flagged bullet passes on";
    gml::instance_destroy(flagged);
    gml::instance_destroy_flush();

    gml::GMLObjectInstance* far = MakeBullet(kTwoGunX + 40, kTwoGunY, 90, 0, 0);
    const size_t drops = Count(obj_gore_15), chunks = Count(obj_gore_13);
    ScriptRandom(HitDraws(0));
    gml::obj_enemy_354_collision_obj_player_bullet(enemy, far);
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_value_167), 3);
    EXPECT_EQ(Count(obj_gore_15), drops + 1);
    EXPECT_EQ(Count(obj_gore_13), chunks);
}

// The dying animation's end leaves corpse 655 thrown back from the heading at 0.5 and removes the enemy; the draw is
// a dark copy under the sprite, both rotated by the heading.
TEST_F(TwoGunFight, TheCorpseAndTheDraw)
{
    BuildTwoGunRoom({"........", "........", "........"});
    gml::GMLObjectInstance* enemy = Fighting();
    Slot(enemy, gml::kSlot_direction) = 30;
    Slot(enemy, gml::kSlot_image_index) = 2.7;
    SpriteItemLog log;
    gml::obj_enemy_354_draw(enemy, enemy);
    ASSERT_EQ(log.items.size(), 2u);
    EXPECT_EQ(log.items[0].subimage, 2);
    EXPECT_EQ(log.items[0].rotation, 30.0f);
    EXPECT_EQ(log.items[0].red, 0.0f);
    EXPECT_EQ(log.items[0].alpha, 0.5f);
    EXPECT_EQ(log.items[1].x, log.items[0].x) << "no offset";
    EXPECT_EQ(log.items[1].red, 1.0f);

    Slot(enemy, gml::kSlot_sprite_index) = spr_653;
    ScriptRandom({0, 0});
    gml::obj_enemy_354_animation_end(enemy, enemy);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_enemy_354), 0u);
    ASSERT_EQ(Count(obj_corpse), 1u);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), spr_655);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 210.0) << "30 - 180, as the heading holds it";
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 210.0);
    EXPECT_EQ(Real(corpse, gml::kSlot_speed), 0.5);
}

// The scene-control rows side by side: who is replaced, by what, and what the new form gets.
struct SceneSwapCase {
    const char* name;
    const gml::ScenePlayerSwap* row;
    int32_t newObject;
    size_t replaced;       // of the obj_player and the player-family stand-in placed: the new forms
    std::string newForms;  // what each new form holds ("show unset": the row leaves the indicator alone)
    int32_t maskChosen;
    int32_t placed = obj_player; // the form placed at (24, 8), beside the stand-in
};

class SceneControlRows : public TwoGunWorld, public testing::WithParamInterface<SceneSwapCase> {};

TEST_P(SceneControlRows, ReplaceThePlayerForms)
{
    const SceneSwapCase& c = GetParam();
    BuildTwoGunRoom({"........", "........"});
    gml::GMLObjectInstance* player = Create(c.placed, 24, 8)->instance;
    Slot(player, gml::kSlot_sprite_index) = spr_94;
    Slot(player, gml::kSlot_ammo) = 7;
    Slot(player, gml::kSlot_worn_mask) = 3;
    gml::GMLObjectInstance* standIn = Create(obj_player_variant_160, 56, 8)->instance;
    Slot(standIn, gml::kSlot_sprite_index) = spr_114;
    Slot(standIn, gml::kSlot_ammo) = 2;
    Global(gml::kGlobal_mask_number) = 5;
    Global(gml::kGlobal_mask_chosen) = 0;
    gml::SceneSwapPlayers(*c.row);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_parent), 2u) << "one for one";
    EXPECT_EQ(Count(c.newObject), c.replaced);
    std::string forms;
    for (gml::InstanceRecord* record : InstancesOf(c.newObject)) {
        gml::GMLObjectInstance* form = record->instance;
        const gml::GMLVarHandle& show = Slot(form, gml::kSlot_show_talk_indicator);
        forms += Position(form) + " sprite " + std::to_string(Int(form, gml::kSlot_sprite_index)) + " ammo " +
                 Number(Real(form, gml::kSlot_ammo)) + " show " +
                 (show.GetType() == gml::eGMLVarType_Undefined ? std::string("unset") : Text(show)) +
                 " mask " + Text(Slot(form, gml::kSlot_has_mask)) + " worn " + Text(Slot(form, gml::kSlot_worn_mask)) +
                 "; ";
    }
    EXPECT_EQ(forms, c.newForms);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToInt(), c.maskChosen);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SceneControlRows,
    testing::Values(SceneSwapCase{"Enemy354HandOffTakesOnlyThePlayer", &gml::kScene354HandOff, obj_player_variant_67, 1,
                                  "(24, 8) sprite 94 ammo 7 show 0 mask 1 worn 0; ", 1},
                    SceneSwapCase{"Enemy354HandBackTakesTheWholeFamily", &gml::kScene354HandBack, obj_player, 2,
                                  "(24, 8) sprite 94 ammo 7 show 0 mask 1 worn 5; "
                                  "(56, 8) sprite 114 ammo 2 show 0 mask 1 worn 5; ",
                                  0},
                    SceneSwapCase{"Person215HandOffWearsTheMaskNumber", &gml::kScene215HandOff, obj_player_variant_67,
                                  1, "(24, 8) sprite 94 ammo 7 show 0 mask 1 worn 5; ", 1},
                    SceneSwapCase{"Enemy361HandBackShownWithTheChosenMask", &gml::kScene361HandBack, obj_player, 2,
                                  "(24, 8) sprite 94 ammo 7 show 1 mask 0 worn 5; "
                                  "(56, 8) sprite 114 ammo 2 show 1 mask 0 worn 5; ",
                                  0},
                    SceneSwapCase{"Boss298HandBackUnarmed", &gml::kScene298HandBack, obj_player, 2,
                                  "(24, 8) sprite 1 ammo 7 show 0 mask 1 worn 5; "
                                  "(56, 8) sprite 1 ammo 2 show 0 mask 1 worn 5; ",
                                  0},
                    SceneSwapCase{"Scene493HandBackLeavesTheIndicator", &gml::kScene493HandBack, obj_player, 1,
                                  "(24, 8) sprite 43 ammo 0 show unset mask 1 worn 0; ", 1, obj_player_variant_67},
                    SceneSwapCase{"SetPiece530HandBackLeavesTheIndicator", &gml::kScene530HandBack, obj_player, 1,
                                  "(24, 8) sprite 43 ammo 0 show unset mask 1 worn 3; ", 0, obj_player_variant_67}),
    [](const testing::TestParamInfo<SceneSwapCase>& info) { return std::string(info.param.name); });

// Every row is listed for the difference table.
TEST(SceneControlTables, ListEveryRow)
{
    EXPECT_EQ(gml::ScenePlayerSwapRows().size(), 34u);
    ASSERT_EQ(gml::SceneControllerChangeRows().size(), 7u);
    EXPECT_EQ(gml::SceneControllerChangeRows()[0], &gml::kScene354Renewal);
    EXPECT_EQ(gml::SceneControllerChangeRows()[1], &gml::kSceneControllersTo69);
}

// The controller changes side by side: which object is made, where, and what it gets.
struct SceneControllerCase {
    const char* name;
    const gml::SceneControllerChange* row;
    std::string made;  // the new controllers: object, place, slide_progress, screen_counter_104
    std::string view;  // view 0 afterwards (the controllers' create, a test's, moves it to 999)
};

class SceneControllerRows : public TwoGunWorld, public testing::WithParamInterface<SceneControllerCase> {};

TEST_P(SceneControllerRows, ReplaceTheControllers)
{
    const SceneControllerCase& c = GetParam();
    BuildTwoGunRoom({"........", "........"});
    On(obj_level_controller_69, gml::eGMLEvent_Create, 0, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
        gml::view_xview.Index(0) = 999;
        gml::view_yview.Index(0) = 999;
    });
    Create(obj_level_controller, 0, 8);
    Create(obj_level_controller_69, 16, 8);
    gml::GMLObjectInstance* caller = MakeTwoGun(40, 24);
    gml::view_xview.Index(0) = 100;
    gml::view_yview.Index(0) = 50;
    gml::SceneChangeControllers(caller, *c.row);
    gml::instance_destroy_flush();
    auto shown = [](const gml::GMLVarHandle& value) {
        return value.GetType() == gml::eGMLVarType_Undefined ? std::string("undefined") : Text(value);
    };
    std::string made;
    for (gml::InstanceRecord* record : InstancesOf(obj_level_controller)) {
        gml::GMLObjectInstance* controller = record->instance;
        made += std::to_string(controller->GetObjectIndex()) + " " + Position(controller) + " slide " +
                shown(Slot(controller, gml::kSlot_slide_progress)) + " counter " +
                shown(Slot(controller, gml::kSlot_screen_counter_104)) + "; ";
    }
    EXPECT_EQ(made, c.made);
    EXPECT_EQ("(" + Number(gml::view_xview.Index(0).ToReal()) + ", " + Number(gml::view_yview.Index(0).ToReal()) + ")",
              c.view);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SceneControllerRows,
    testing::Values(
        SceneControllerCase{"Enemy354Renewal", &gml::kScene354Renewal, "1 (40, 24) slide 180 counter 15; ", "(100, 50)"},
        SceneControllerCase{"ControllersTo69", &gml::kSceneControllersTo69,
                            "69 (0, 8) slide 180 counter undefined; 69 (16, 8) slide 180 counter undefined; ",
                            "(999, 999)"},
        SceneControllerCase{"Scene192ToSceneLeavesTheSlide", &gml::kScene192ToScene,
                            "69 (0, 8) slide undefined counter undefined; 69 (16, 8) slide undefined counter undefined; ",
                            "(999, 999)"}),
    [](const testing::TestParamInfo<SceneControllerCase>& info) { return std::string(info.param.name); });

} // namespace
