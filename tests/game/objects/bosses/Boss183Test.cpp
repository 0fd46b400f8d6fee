#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/bosses/Boss183.h"
#include "game/objects/bosses/RestartRequest.h"
#include "game/objects/enemies/EnemyGroup347.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/bosses/Boss183World.h"
#include "tests/support/KitFiles.h"

namespace {

using namespace boss183test;

class Boss183Opening : public Boss183World {
protected:
    // The boss waiting at (x, y), made by its create (one random-free create).
    gml::GMLObjectInstance* Boss(double x, double y) { return Make(obj_boss_183, x, y); }
    void Step(gml::GMLObjectInstance* boss, int32_t count = 1) { Steps(boss, gml::obj_boss_183_step, count); }
    std::vector<double> Gains() const
    {
        std::vector<double> gains;
        for (const std::string& line : Music())
            if (line.rfind("music gain", 0) == 0)
                gains.push_back(std::stod(line.substr(11)));
        return gains;
    }
};

TEST_F(Boss183Opening, TheRowsAreInTheTables)
{
    BuildArena();
    using Handler = void (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);
    const std::tuple<int32_t, int32_t, int32_t, Handler> rows[] = {
        {obj_boss_183, gml::eGMLEvent_Create, 0, &gml::obj_boss_183_create},
        {obj_boss_183, gml::eGMLEvent_Step, 0, &gml::obj_boss_183_step},
        {obj_boss_183, gml::eGMLEvent_Draw, 0, &gml::obj_boss_183_draw},
        {obj_boss_183, gml::eGMLEvent_Other, 4, &gml::shared_room_start_clear_ammo},
        {obj_boss_183, gml::eGMLEvent_Other, 7, &gml::obj_boss_183_animation_end},
        {obj_boss_183, gml::eGMLEvent_KeyPress, 82, &gml::shared_keypress_r_request_restart},
    };
    for (const auto& [object, kind, subevent, handler] : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kind, subevent), handler) << kind << " " << subevent;
}

// The create: waiting (phase 0) with 700 on the schedule, hit_timer 2, facing up, circling from the player's side.
TEST_F(Boss183Opening, CreateSetsTheStartValues)
{
    BuildArena();
    Player(100, 100);
    gml::GMLObjectInstance* boss = Boss(100, 200);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_367);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_hit_timer), 2);
    EXPECT_EQ(Real(boss, gml::kSlot_wait_timer), 700);
    EXPECT_EQ(Real(boss, gml::kSlot_direction), 90);
    EXPECT_EQ(Real(boss, gml::kSlot_death_direction), 270) << "from the player to the boss: down";
    EXPECT_EQ(Real(boss, gml::kSlot_enemy_array_126), 1);
    EXPECT_EQ(Real(boss, kSlot_orbit_flip_cooldown), 0);
    EXPECT_EQ(Real(boss, kSlot_charging), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_setpiece_value_177), 1);
}

struct SightCase {
    const char* name;
    int32_t blocker; // -1: nothing between boss and player
};

class Boss183Sight : public Boss183Opening, public testing::WithParamInterface<SightCase> {};

// Waiting: the level music fades 0.0019 a step, the pose 385 turns 0.25 frames a step; a wall or a door on the
// line keeps the boss waiting, and after each step every door's solid is what it was (saved_solid holds it).
TEST_P(Boss183Sight, ABlockedLineKeepsTheBossWaiting)
{
    const SightCase& c = GetParam();
    BuildArena();
    Player(100, 40);
    gml::GMLObjectInstance* open = Make(obj_door_173, 300, 300);
    Slot(open, gml::kSlot_solid) = 0;
    if (c.blocker >= 0) {
        gml::GMLObjectInstance* blocker = Make(c.blocker, 100, 100);
        Slot(blocker, gml::kSlot_solid) = 0;
    }
    gml::GMLObjectInstance* boss = Boss(100, 200);
    Step(boss, 3);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), c.blocker >= 0 ? 0 : 1);
    EXPECT_EQ(Real(open, gml::kSlot_solid), 0) << "put back";
    EXPECT_EQ(Real(open, gml::kSlot_saved_solid), 0);
    if (c.blocker < 0)
        return;
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_385);
    EXPECT_EQ(Real(boss, gml::kSlot_image_index), 0.75);
    EXPECT_EQ(Real(boss, gml::kSlot_direction), 0);
    EXPECT_NEAR(Real(boss, gml::kSlot_setpiece_value_177), 1 - 3 * 0.0019, 1e-12);
    const std::vector<double> gains = Gains();
    ASSERT_EQ(gains.size(), 3u) << "music_set_volume every step";
    for (size_t k = 0; k < gains.size(); ++k)
        EXPECT_NEAR(gains[k], 1 - double(k + 1) * 0.0019, 1e-6) << "the volume after step " << k + 1;
    EXPECT_EQ(Count(obj_player), 1u);
}

INSTANTIATE_TEST_SUITE_P(Lines, Boss183Sight,
                         testing::Values(SightCase{"Clear", -1}, SightCase{"Wall", obj_wall},
                                         SightCase{"NonSolidDoorMadeSolidForTheTest", obj_door_31}),
                         [](const testing::TestParamInfo<SightCase>& info) { return std::string(info.param.name); });

// The gain keeps falling below 0 (music_set_volume clamps what reaches the music).
TEST_F(Boss183Opening, TheFadeGoesOnBelowZero)
{
    BuildArena();
    Player(100, 40);
    Make(obj_wall, 100, 100);
    gml::GMLObjectInstance* boss = Boss(100, 200);
    Step(boss, 530);
    EXPECT_NEAR(Real(boss, gml::kSlot_setpiece_value_177), 1 - 530 * 0.0019, 1e-9);
    const std::vector<double> gains = Gains();
    ASSERT_EQ(gains.size(), 530u);
    EXPECT_NEAR(gains[525], 1 - 526 * 0.0019, 1e-6) << "the last step above 0";
    EXPECT_EQ(gains[526], 0) << "clamped from the step that takes the volume below 0";
    EXPECT_EQ(gains.back(), 0);
}

// A clear line: the boss stands up 4 px higher facing up; only obj_player becomes the scene form (sprite kept,
// mask on, global.mask_number); the music stops and the boss music starts once per player-family instance; the
// checkpoint is saved; the walk-in's first step runs at once.
TEST_F(Boss183Opening, TheOpeningTakesOnlyObjPlayerAndSavesTheCheckpoint)
{
    BuildArena();
    gml::GMLObjectInstance* player = Player(100, 40, obj_player, spr_94);
    gml::GMLObjectInstance* standIn = Player(140, 40, obj_player_variant_160, spr_114);
    gml::GMLObjectInstance* boss = Boss(100, 200);
    Step(boss);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 1);
    EXPECT_EQ(Real(boss, gml::kSlot_y), 196);
    EXPECT_EQ(Real(boss, gml::kSlot_direction), 90);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_367);
    EXPECT_EQ(Count(obj_player), 0u);
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    gml::GMLObjectInstance* form = First(obj_player_variant_67);
    EXPECT_EQ(Int(form, gml::kSlot_sprite_index), spr_94);
    EXPECT_EQ(Real(form, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Real(form, gml::kSlot_worn_mask), 5);
    EXPECT_EQ(Real(form, gml::kSlot_show_talk_indicator), 0) << "set by the walk-in, not the swap";
    EXPECT_EQ(Real(form, gml::kSlot_y), 42) << "the first walking step";
    EXPECT_EQ(Int(standIn, gml::kSlot_sprite_index), spr_114) << "other members are left as they are";
    EXPECT_EQ(Real(standIn, gml::kSlot_y), 42);
    std::vector<std::string> requests;
    for (const std::string& line : Music())
        if (line.rfind("music gain", 0) != 0)
            requests.push_back(line);
    EXPECT_EQ(requests, (std::vector<std::string>{"music stop", "music Music/Caddomer.ogg", "music stop",
                                                  "music Music/Caddomer.ogg"}));
    EXPECT_TRUE(Files().Get("tempsave.sav").has_value());
    EXPECT_EQ(gml::Global(gml::kGlobal_checkpoint_saved).ToReal(), 0);
    EXPECT_EQ(Real(standIn, gml::kSlot_persistent), 1);
    (void)player;
}

// The walk: 2 px a step down to y 320 with the walk animation; there the conversation 0 starts (phase 2). A player
// already at 320 goes from the opening to the conversation in one step.
TEST_F(Boss183Opening, TheWalkInEndsAtY320WithConversation0)
{
    BuildArena();
    Player(100, 310);
    gml::GMLObjectInstance* boss = Boss(100, 360);
    Step(boss);
    gml::GMLObjectInstance* form = First(obj_player_variant_67);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Real(form, gml::kSlot_y), 312);
    EXPECT_EQ(Real(form, gml::kSlot_start_angle), 270);
    EXPECT_NEAR(Real(form, gml::kSlot_image_index), 0.17, 1e-12);
    Step(boss, 4);
    EXPECT_EQ(Real(form, gml::kSlot_y), 320);
    EXPECT_TRUE(Conversations().empty());
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 1);
    Step(boss);
    EXPECT_EQ(Conversations(), std::vector<std::string>{"scr_start_dialogue 0"});
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 2);
    EXPECT_EQ(Real(form, gml::kSlot_y), 320);
    Step(boss, 3);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 2) << "waits for the conversation";
    EXPECT_EQ(Conversations().size(), 1u);
}

TEST_F(Boss183Opening, APlayerAtY320IsTalkedToInTheOpeningStep)
{
    BuildArena();
    Player(100, 330);
    gml::GMLObjectInstance* boss = Boss(100, 370);
    Step(boss);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 2);
    EXPECT_EQ(Conversations(), std::vector<std::string>{"scr_start_dialogue 0"});
}

// The conversation over: the scene forms become obj_player again (sprite kept, mask on, global.mask_number, no talk
// indicator or rounds copied), phase 3 from the point below the player; the fight's first step follows at once.
TEST_F(Boss183Opening, AfterTheConversationThePlayerIsBackAndTheFightStarts)
{
    BuildArena();
    gml::GMLObjectInstance* form = Player(100, 100, obj_player_variant_67, spr_22);
    Slot(form, gml::kSlot_ammo) = 4;
    Slot(form, gml::kSlot_show_talk_indicator) = 1;
    gml::GMLObjectInstance* standIn = Player(300, 100, obj_player_variant_160);
    gml::GMLObjectInstance* boss = Boss(100, 300);
    Slot(boss, gml::kSlot_phase) = 2;
    Create(obj_dialogue_box, 0, 0);
    Step(boss);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 2);
    CloseConversation();
    Step(boss);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 3);
    EXPECT_EQ(Real(boss, gml::kSlot_death_direction), 271) << "270, then the first circling degree";
    EXPECT_EQ(Real(boss, gml::kSlot_wait_timer), 699);
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    ASSERT_EQ(Count(obj_player), 1u);
    gml::GMLObjectInstance* player = First(obj_player);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_22);
    EXPECT_EQ(Real(player, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Real(player, gml::kSlot_worn_mask), 5);
    EXPECT_EQ(Slot(player, gml::kSlot_ammo).GetType(), gml::eGMLVarType_Undefined) << "no rounds copied";
    EXPECT_EQ(Count(obj_player_variant_160), 1u);
    (void)standIn;
}

// No player-family instance: phase 1000, speed 0, and only the head runs from then on.
TEST_F(Boss183Opening, WithoutAPlayerOnlyTheHeadRuns)
{
    BuildArena();
    gml::GMLObjectInstance* boss = Boss(100, 300);
    Slot(boss, gml::kSlot_speed) = 3;
    Step(boss, 5);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 1000);
    EXPECT_EQ(Real(boss, gml::kSlot_speed), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_setpiece_value_177), 1) << "no waiting step ran";
    EXPECT_TRUE(Music().empty());
    // A player coming back does not restart it: 1000 matches no phase.
    Player(100, 100);
    Step(boss, 3);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 1000);
    EXPECT_EQ(Count(obj_player), 1u);
}

struct BleedCase {
    const char* name;
    int32_t hitTimer;
    int32_t chance; // the draw of random(120)
    bool bleeds;
};

class Boss183Bleeding : public Boss183Opening, public testing::WithParamInterface<BleedCase> {};

// The boss that got up once (hit_timer 1) bleeds a gore 14 within 10 px when round(random(120)) is 2 (y drawn
// before x); hit_timer 2 draws nothing.
TEST_P(Boss183Bleeding, BleedsOnlyOnceKnockedDownAndOnTheDraw)
{
    const BleedCase& c = GetParam();
    BuildArena();
    Player(100, 100);
    gml::GMLObjectInstance* boss = Boss(200, 300);
    Slot(boss, gml::kSlot_phase) = 1000;
    Slot(boss, gml::kSlot_hit_timer) = c.hitTimer;
    if (c.hitTimer == 1)
        ScriptRandom(c.bleeds ? std::vector<int32_t>{c.chance, DrawOf(15, 20), DrawOf(5, 20)}
                              : std::vector<int32_t>{c.chance});
    Step(boss);
    ASSERT_EQ(Count(obj_gore_14), c.bleeds ? 1u : 0u);
    if (c.bleeds) {
        EXPECT_EQ(Position(First(obj_gore_14)), "(195, 305)");
    }
}

INSTANTIATE_TEST_SUITE_P(Draws, Boss183Bleeding,
                         testing::Values(BleedCase{"RoundsTo2", 1, DrawOf(2, 120), true},
                                         BleedCase{"JustBelow", 1, DrawOf(1.4, 120), false},
                                         BleedCase{"JustAbove", 1, DrawOf(2.6, 120), false},
                                         BleedCase{"NotYetKnockedDown", 2, 0, false}),
                         [](const testing::TestParamInfo<BleedCase>& info) { return std::string(info.param.name); });

// A charge whose point 6 px ahead meets the player kills it and ends the step: phase 1000, speed 0, and the
// fight's countdown did not run.
TEST_F(Boss183Opening, AChargeTouchingThePlayerKillsAndEndsTheStep)
{
    BuildArena();
    gml::GMLObjectInstance* player = Player(108, 100);
    gml::GMLObjectInstance* boss = Boss(100, 100);
    Slot(boss, gml::kSlot_phase) = 3;
    Slot(boss, gml::kSlot_sprite_index) = spr_375;
    Slot(boss, kSlot_charging) = 1;
    Slot(boss, gml::kSlot_direction) = 180;
    Step(boss);
    EXPECT_TRUE(m_scripts.Of("scr_kill_player").empty()) << "the point 6 px ahead looks away";
    EXPECT_NEAR(Real(boss, gml::kSlot_x), 103.8, 1e-9) << "the charge runs at the player, 3 + a tenth of 8";
    Slot(boss, gml::kSlot_wait_timer) = 600;
    Slot(boss, gml::kSlot_speed) = 3;
    Step(boss);
    EXPECT_EQ(m_scripts.Of("scr_kill_player").size(), 1u);
    EXPECT_TRUE(gml::Global(gml::kGlobal_attacker) == Slot(boss, gml::kSlot_id));
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 1000);
    EXPECT_EQ(Real(boss, gml::kSlot_speed), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_wait_timer), 600);
    (void)player;
}

struct AnimationEndCase {
    const char* name;
    int32_t sprite;
    int32_t after;
    double charging; // after; the value before is 1
};

class Boss183AnimationEnd : public Boss183Opening, public testing::WithParamInterface<AnimationEndCase> {};

// The charge, the throw and the stagger end in the walk (sprite 367, image_speed 0); only the charge clears
// charging. The mirroring that the flag would allow never runs: image_yscale stays.
TEST_P(Boss183AnimationEnd, EndsInTheWalk)
{
    const AnimationEndCase& c = GetParam();
    BuildArena();
    Player(100, 100);
    gml::GMLObjectInstance* boss = Boss(100, 300);
    Slot(boss, gml::kSlot_sprite_index) = c.sprite;
    Slot(boss, gml::kSlot_image_speed) = 0.35;
    Slot(boss, kSlot_charging) = 1;
    Slot(boss, gml::kSlot_enemy_flag_148) = 1;
    gml::obj_boss_183_animation_end(boss, boss);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), c.after);
    EXPECT_EQ(Real(boss, gml::kSlot_image_speed), c.after == c.sprite ? 0.35 : 0);
    EXPECT_EQ(Real(boss, kSlot_charging), c.charging);
    EXPECT_EQ(Real(boss, gml::kSlot_enemy_flag_148), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_image_yscale), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, Boss183AnimationEnd,
    testing::Values(AnimationEndCase{"Charge", spr_375, spr_367, 0}, AnimationEndCase{"Throw", spr_376, spr_367, 1},
                    AnimationEndCase{"Stagger", spr_368, spr_367, 1}, AnimationEndCase{"WindUp", spr_366, spr_366, 1}),
    [](const testing::TestParamInfo<AnimationEndCase>& info) { return std::string(info.param.name); });

// The draw: the glow (radius 48 + random(6) + the flare, counted down first), the lower layer (sprite 1257 at
// twice the frame) unless waiting, the body rotated by direction, each over its shadow; a marker over every
// debris 7, bobbing with its facing.
TEST_F(Boss183Opening, TheDrawShowsGlowLayersAndDebrisMarkers)
{
    BuildArena();
    Player(100, 100);
    gml::GMLObjectInstance* boss = Boss(100, 300);
    Slot(boss, gml::kSlot_image_index) = 1.6;
    Slot(boss, gml::kSlot_direction) = 40;
    Slot(boss, gml::kSlot_attack_cooldown) = 3;
    gml::GMLObjectInstance* debris = Make(obj_debris_7, 50, 60);
    Slot(debris, gml::kSlot_facing) = 45;
    ScriptRandom({DrawOf(3, 6)});
    {
        SpriteItemLog log;
        gml::obj_boss_183_draw(boss, boss);
        ASSERT_EQ(log.items.size(), 5u);
        const int32_t sprites[] = {spr_1257, spr_1257, spr_367, spr_367, spr_184};
        const int32_t frames[] = {3, 3, 1, 1, 0};
        const float xs[] = {101, 100, 101, 100, 50};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(log.items[i].spriteIndex, sprites[i]) << i;
            EXPECT_EQ(log.items[i].subimage, frames[i]) << i;
            EXPECT_EQ(log.items[i].x, xs[i]) << i;
        }
        EXPECT_EQ(log.items[0].alpha, 0.5f);
        EXPECT_EQ(log.items[2].rotation, 40);
        EXPECT_NEAR(log.items[4].y, 60 - 8 + gml::lengthdir_x(4, 90), 1e-4) << "facing 45, doubled";
    }
    EXPECT_EQ(Real(boss, gml::kSlot_attack_cooldown), 2);
    bool circle = false;
    for (const std::string& line : Draws().Lines())
        circle = circle || line.find("circle") != std::string::npos;
    EXPECT_TRUE(circle);

    // Waiting: no lower layer, active set.
    Slot(boss, gml::kSlot_sprite_index) = spr_385;
    ScriptRandom({0});
    SpriteItemLog log;
    gml::obj_boss_183_draw(boss, boss);
    ASSERT_EQ(log.items.size(), 3u);
    EXPECT_EQ(log.items[0].spriteIndex, spr_385);
    EXPECT_EQ(Real(boss, gml::kSlot_active), 1);
}

} // namespace
