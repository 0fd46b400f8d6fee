#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/bosses/RestartRequest.h"
#include "game/objects/set_pieces/SetPiece530.h"
#include "game/objects/set_pieces/SetPiece530Gunfight.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/set_pieces/SetPiece481World.h"

namespace {

using namespace setpiece481test;

class SetPiece530Sequence : public SetPiece481World {
protected:
    gml::GMLObjectInstance* SetPiece(int32_t phase)
    {
        ScriptRandom({0});
        gml::GMLObjectInstance* self = Create(obj_set_piece_530, 200, 100)->instance;
        Slot(self, gml::kSlot_sprite_index) = spr_916;
        Slot(self, gml::kSlot_phase) = phase;
        return self;
    }
    void Step(gml::GMLObjectInstance* self, int32_t count = 1) { Steps(self, gml::obj_set_piece_530_step, count); }
    // Steps until the sprite changes (at most `most`); the number of steps.
    int32_t StepUntilSprite(gml::GMLObjectInstance* self, int32_t sprite, int32_t most = 400)
    {
        int32_t steps = 0;
        while (Int(self, gml::kSlot_sprite_index) != sprite && steps < most) {
            Step(self);
            ++steps;
        }
        return steps;
    }
    std::string State(gml::GMLObjectInstance* self)
    {
        return std::to_string(Int(self, gml::kSlot_sprite_index)) + " " + Number(Real(self, gml::kSlot_image_index));
    }
};

TEST_F(SetPiece530Sequence, TheRowsAreInTheTables)
{
    BuildSetPieceRoom();
    using Handler = void (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);
    const std::tuple<int32_t, int32_t, int32_t, Handler> rows[] = {
        {obj_set_piece_530, gml::eGMLEvent_KeyPress, 82, &gml::shared_keypress_r_request_restart},
        {obj_set_piece_530, gml::eGMLEvent_Collision, obj_thrown_object_63,
         &gml::obj_set_piece_530_collision_obj_thrown_object_63},
        {obj_set_piece_530, gml::eGMLEvent_Alarm, 0, &gml::obj_set_piece_530_alarm0},
    };
    for (const auto& [object, kind, subevent, handler] : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kind, subevent), handler) << kind << " " << subevent;
}

// Below y 476 the player becomes the variant (dropping its weapon at 250 + random(40), speed 3), is walked up to
// y 240, the doors shut and conversation 0 starts.
TEST_F(SetPiece530Sequence, ApproachHandsOffWalksUpAndShutsTheDoors)
{
    BuildSetPieceRoom();
    gml::GMLObjectInstance* player = Player(100, 480);
    gml::GMLObjectInstance* door = Create(obj_door_31, 20, 20)->instance;
    Slot(door, gml::kSlot_image_angle) = 60;
    Slot(Create(obj_enemy_550, 20, 60)->instance, gml::kSlot_phase) = 0;
    gml::GMLObjectInstance* self = SetPiece(0);
    Step(self);
    EXPECT_EQ(Count(obj_player_variant_67), 0u) << "476 or more: nothing";
    Slot(player, gml::kSlot_y) = 475;
    ScriptRandom({16384});
    Step(self);
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    ASSERT_EQ(Count(obj_thrown_weapon), 1u);
    gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
    EXPECT_NEAR(Real(weapon, gml::kSlot_direction), 270, 1e-6);
    EXPECT_EQ(Real(weapon, gml::kSlot_speed), 3);
    EXPECT_EQ(Real(weapon, gml::kSlot_ammo), 7);
    gml::GMLObjectInstance* form = First(obj_player_variant_67);
    EXPECT_EQ(Real(form, gml::kSlot_y), 473);
    EXPECT_EQ(Real(form, gml::kSlot_facing), 30);
    EXPECT_EQ(Real(form, gml::kSlot_start_angle), 90);
    EXPECT_EQ(Real(form, gml::kSlot_worn_mask), 3);
    Step(self, 200);
    EXPECT_EQ(Real(form, gml::kSlot_y), 239);
    EXPECT_EQ(Real(door, gml::kSlot_image_angle), 0);
    EXPECT_EQ(Real(door, gml::kSlot_solid), 1);
    EXPECT_EQ(Conversations(), std::vector<std::string>{"scr_start_dialogue 0"});
    EXPECT_EQ(Count(obj_thrown_weapon), 1u) << "the drop only once";
}

// Without a player the set piece only shows sprite 916 at frame 0 and angle 0.
TEST_F(SetPiece530Sequence, WithoutAPlayerItOnlyResets)
{
    BuildSetPieceRoom();
    gml::GMLObjectInstance* self = SetPiece(2);
    Slot(self, gml::kSlot_sprite_index) = spr_911;
    Slot(self, gml::kSlot_image_index) = 2;
    Slot(self, gml::kSlot_image_angle) = 40;
    Step(self, 5);
    EXPECT_EQ(State(self), std::to_string(spr_916) + " 0");
    EXPECT_EQ(Real(self, gml::kSlot_image_angle), 0);
    EXPECT_EQ(Int(self, gml::kSlot_phase), 2);
}

// One enemy 550 released every 100 steps, the first after 60, the countdown standing during a conversation.
TEST_F(SetPiece530Sequence, EnemiesAreReleasedOneAtATime)
{
    BuildSetPieceRoom();
    Player(100, 200, obj_player_variant_67);
    std::vector<gml::GMLObjectInstance*> enemies;
    for (int32_t i = 0; i < 3; ++i) {
        enemies.push_back(Create(obj_enemy_550, 50 + 20 * i, 50)->instance);
        Slot(enemies.back(), gml::kSlot_phase) = 0;
    }
    gml::GMLObjectInstance* self = SetPiece(2);
    Create(obj_dialogue_box, 0, 0);
    Step(self, 100);
    EXPECT_EQ(Real(self, gml::kSlot_wait_timer), 60) << "stands during the conversation";
    EXPECT_EQ(Count(obj_player_variant_67), 1u);
    CloseConversation();
    Step(self, 60);
    EXPECT_EQ(Count(obj_player), 1u) << "handed back";
    EXPECT_EQ(Real(enemies[0], gml::kSlot_phase), 0);
    Step(self);
    EXPECT_EQ(Real(enemies[0], gml::kSlot_phase), 1);
    EXPECT_EQ(Real(enemies[1], gml::kSlot_phase), 0);
    Step(self, 100);
    EXPECT_EQ(Real(enemies[1], gml::kSlot_phase), 0);
    Step(self);
    EXPECT_EQ(Real(enemies[1], gml::kSlot_phase), 1);
    EXPECT_EQ(Real(enemies[2], gml::kSlot_phase), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToReal(), 1);
}

struct CatFightCase {
    const char* name;
    int32_t mask;
    bool granted;
};

class SetPiece530CatFight : public SetPiece530Sequence, public testing::WithParamInterface<CatFightCase> {};

// With no enemy 550 left phase 2 moves on at once, granting the achievement only with mask 16.
TEST_P(SetPiece530CatFight, AchievementOnlyWithMaskSixteen)
{
    const CatFightCase& c = GetParam();
    BuildSetPieceRoom();
    Player(100, 200);
    gml::Global(gml::kGlobal_mask_number) = c.mask;
    Create(obj_execution_561, 0, 0);
    gml::GMLObjectInstance* self = SetPiece(2);
    Step(self);
    EXPECT_EQ(Int(self, gml::kSlot_phase), 3);
    EXPECT_EQ(m_scripts.Of("scr_unlock_achievement").size(), c.granted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetPiece530CatFight,
                         testing::Values(CatFightCase{"Mask16", 16, true}, CatFightCase{"Mask5", 5, false}),
                         [](const testing::TestParamInfo<CatFightCase>& info) { return std::string(info.param.name); });

class SetPiece530Clearing : public SetPiece530Sequence, public testing::WithParamInterface<int32_t> {};

// Phase 3 waits while any finishing-move object, enemy 549 or survivor 835 is left.
TEST_P(SetPiece530Clearing, PhaseThreeWaitsForTheField)
{
    BuildSetPieceRoom();
    Player(100, 200);
    gml::GMLObjectInstance* left = Create(GetParam(), 0, 0)->instance;
    gml::GMLObjectInstance* self = SetPiece(3);
    Step(self, 3);
    EXPECT_EQ(Int(self, gml::kSlot_phase), 3);
    gml::instance_destroy(left);
    Step(self);
    EXPECT_EQ(Int(self, gml::kSlot_phase), 4);
    EXPECT_EQ(Conversations(), std::vector<std::string>{"scr_start_dialogue 1"});
    EXPECT_EQ(Count(obj_player_variant_67), 1u);
    EXPECT_EQ(Count(obj_thrown_weapon), 0u) << "no drop after the approach";
}

INSTANTIATE_TEST_SUITE_P(Cases, SetPiece530Clearing,
                         testing::Values(obj_execution_561, obj_execution_562, obj_execution_834, obj_enemy_549,
                                         obj_crawling_survivor_835));

// The eight states, as data: firing states cycle, reloads refill 40 and 20, and only firing and reloading states
// take a hit.
TEST(SetPiece530FightTable, EightStates)
{
    const auto states = gml::SetPiece530FightStates();
    ASSERT_EQ(states.size(), 8u);
    int32_t firing = 0, hittable = 0, refills = 0;
    for (const gml::SetPiece530FightState& state : states) {
        firing += state.fires ? 1 : 0;
        hittable += state.whenHit ? 1 : 0;
        refills += state.refill;
    }
    EXPECT_EQ(firing, 2);
    EXPECT_EQ(hittable, 4);
    EXPECT_EQ(refills, 60);
}

// The fight: 916 stands up (529 rises too, 60 rounds), 910 runs to 9, 911 fires at exactly 1.0 and 3.0, an empty
// magazine reloads (918) and comes back with 40.
TEST_F(SetPiece530Sequence, GunfightStandsUpFiresAndReloads)
{
    BuildSetPieceRoom();
    Player(200, 300);
    gml::GMLObjectInstance* decor = Create(obj_decor_529, 200, 120)->instance;
    gml::GMLObjectInstance* self = SetPiece(4);
    Step(self);
    EXPECT_EQ(Int(self, gml::kSlot_sprite_index), spr_910);
    EXPECT_EQ(Real(self, gml::kSlot_ammo), 60);
    EXPECT_EQ(Real(self, gml::kSlot_vspeed), -1.5);
    EXPECT_EQ(Real(decor, gml::kSlot_vspeed), -1.5);
    EXPECT_EQ(Real(decor, gml::kSlot_friction), 0.1);
    const int32_t standing = StepUntilSprite(self, spr_911);
    EXPECT_GE(standing, 45) << "0.2 a step up to 9, then one more";
    EXPECT_LE(standing, 46);
    EXPECT_EQ(Real(self, gml::kSlot_solid), 1);
    EXPECT_EQ(Real(self, gml::kSlot_image_index), 0.5) << "the new state runs in the same step";
    Slot(self, gml::kSlot_ammo) = 2;
    // Each shot: the recoil, then its piece's course and speed.
    ScriptRandom(std::vector<int32_t>(6, 0));
    Step(self, 1);
    EXPECT_EQ(Count(obj_enemy_bullet), 1u) << "at frame 1.0";
    EXPECT_EQ(Count(obj_effect_35), 1u);
    Step(self, 4);
    EXPECT_EQ(Count(obj_enemy_bullet), 2u) << "and at 3.0, nowhere between";
    EXPECT_EQ(Real(self, gml::kSlot_ammo), 0);
    // The host wraps the frame at the sprite's four frames; here the test does.
    Slot(self, gml::kSlot_image_index) = 0;
    Step(self, 2);
    EXPECT_EQ(Int(self, gml::kSlot_sprite_index), spr_918) << "empty at a firing frame: reload, no shot";
    EXPECT_EQ(Count(obj_enemy_bullet), 2u);
    EXPECT_EQ(Real(self, gml::kSlot_solid), 0);
    ScriptRandom(std::vector<int32_t>(2, 0));
    StepUntilSprite(self, spr_911);
    EXPECT_EQ(Count(obj_effect_569), 1u) << "one clip per reload";
    EXPECT_EQ(Real(self, gml::kSlot_ammo), 40);
    EXPECT_EQ(Real(self, gml::kSlot_solid), 1);
}

struct HitCase {
    const char* name;
    int32_t sprite;
    int32_t after;
    bool kept;
    double gunX;
};

class SetPiece530Hits : public SetPiece530Sequence, public testing::WithParamInterface<HitCase> {};

// A thrown object 63 knocks the first gun away left (958) and the second right (959); standing up, losing a gun
// and defeated ignore it and keep the object.
TEST_P(SetPiece530Hits, ThrownObjectKnocksAGunAway)
{
    const HitCase& c = GetParam();
    BuildSetPieceRoom();
    gml::GMLObjectInstance* self = SetPiece(4);
    Slot(self, gml::kSlot_sprite_index) = c.sprite;
    Slot(self, gml::kSlot_image_angle) = 30;
    gml::GMLObjectInstance* thrown = Create(obj_thrown_object_63, 200, 100)->instance;
    Slot(thrown, gml::kSlot_direction) = 0;
    // choose, five gore pieces (course, speed, scale), the gun's course.
    ScriptRandom(std::vector<int32_t>(c.kept ? 0 : 17, 0));
    gml::obj_set_piece_530_collision_obj_thrown_object_63(self, thrown);
    gml::instance_destroy_flush();
    EXPECT_EQ(Int(self, gml::kSlot_sprite_index), c.after);
    EXPECT_EQ(Count(obj_thrown_object_63), c.kept ? 1u : 0u);
    EXPECT_EQ(Count(obj_gore_15), c.kept ? 0u : 5u);
    if (!c.kept) {
        ASSERT_EQ(Count(obj_debris_156), 1u);
        EXPECT_EQ(Real(First(obj_debris_156), gml::kSlot_x), c.gunX);
        EXPECT_EQ(Real(First(obj_debris_156), gml::kSlot_ammo), 0);
        EXPECT_EQ(Real(self, gml::kSlot_image_angle), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SetPiece530Hits,
                         testing::Values(HitCase{"Firing", spr_911, spr_958, false, 188},
                                         HitCase{"Reloading", spr_918, spr_958, false, 188},
                                         HitCase{"OneGunFiring", spr_961, spr_959, false, 212},
                                         HitCase{"OneGunReloading", spr_960, spr_959, false, 212},
                                         HitCase{"StandingUp", spr_910, spr_910, true, 0},
                                         HitCase{"LosingAGun", spr_958, spr_958, true, 0},
                                         HitCase{"Defeated", spr_959, spr_959, true, 0}),
                         [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// The lost gun's state runs to 961 with the rounds left; the defeat runs to phase 5, the last talk (3), then the
// death: one burst passing frame 12, the popup only once no bullet is left, and at 19 the pickup, the hand-back
// and the marker with the last frame.
TEST_F(SetPiece530Sequence, DefeatTalkAndDeath)
{
    BuildSetPieceRoom();
    Player(200, 300);
    gml::GMLObjectInstance* self = SetPiece(4);
    Slot(self, gml::kSlot_sprite_index) = spr_958;
    Slot(self, gml::kSlot_image_index) = 0;
    Slot(self, gml::kSlot_ammo) = 5;
    StepUntilSprite(self, spr_961);
    EXPECT_EQ(Int(self, gml::kSlot_sprite_index), spr_961);
    EXPECT_EQ(Real(self, gml::kSlot_ammo), 5) << "the magazine kept";
    Slot(self, gml::kSlot_sprite_index) = spr_959;
    Slot(self, gml::kSlot_image_index) = 0;
    for (int32_t i = 0; i < 60 && Int(self, gml::kSlot_phase) == 4; ++i)
        Step(self);
    EXPECT_EQ(Int(self, gml::kSlot_phase), 6) << "5 and its conversation in the same step";
    EXPECT_EQ(Conversations(), std::vector<std::string>{"scr_start_dialogue 3"});
    CloseConversation();
    Step(self);
    EXPECT_EQ(Int(self, gml::kSlot_phase), 7);
    // The burst: 8 pieces (y, x, scale, speed), two loose ones with the bound drawn before each pass and once more
    // (3 + 2 x 4), 4 blood pieces (y, x, scale, speed).
    ScriptRandom(std::vector<int32_t>(59, 0));
    Step(self, 60);
    EXPECT_EQ(Count(obj_gore_15), 8u + 2u);
    EXPECT_EQ(Count(obj_gore_13), 4u);
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToReal(), 10);
    EXPECT_EQ(Played(), "24");
    EXPECT_EQ(Count(obj_text_popup_182), 0u) << "the bullet still flies";
    for (gml::InstanceRecord* bullet : InstancesOf(obj_enemy_bullet))
        gml::instance_destroy(bullet->instance);
    Step(self);
    EXPECT_EQ(Count(obj_text_popup_182), 1u);
    for (int32_t i = 0; i < 60 && Count(obj_set_piece_530) > 0; ++i)
        Step(self);
    EXPECT_EQ(Count(obj_text_popup_182), 1u);
    EXPECT_EQ(Count(obj_set_piece_530), 0u);
    EXPECT_EQ(Objects(obj_pickup_581), "(188, 100)");
    ASSERT_EQ(Count(obj_marker_426), 1u);
    EXPECT_EQ(Int(First(obj_marker_426), gml::kSlot_sprite_index), spr_957);
    EXPECT_EQ(Count(obj_player), 1u);
}

struct PartsCase {
    int32_t object;
    double reach;
    size_t most;
};

class SetPiece530Parts : public SetPiece481World, public testing::WithParamInterface<PartsCase> {};

// 531 scatters at most 3 scene parts within 32 px, 532 at most 7 within 96 px (draws near 1 keep the loop going).
TEST_P(SetPiece530Parts, ScatterWithinTheirReach)
{
    const PartsCase& c = GetParam();
    BuildSetPieceRoom();
    // Draws just below 1: each pass draws the bound, y and x; the last bound ends the loop.
    ScriptRandom(std::vector<int32_t>(3 * c.most + 1, 32767));
    Create(c.object, 40, 40);
    EXPECT_EQ(Count(obj_scene_part_568), c.most);
    for (gml::InstanceRecord* part : InstancesOf(obj_scene_part_568)) {
        EXPECT_LT(Real(part->instance, gml::kSlot_x), 40 + c.reach);
        EXPECT_LT(Real(part->instance, gml::kSlot_y), 40 + c.reach);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SetPiece530Parts,
                         testing::Values(PartsCase{kParts531, 32, 3}, PartsCase{kParts532, 96, 7}));

} // namespace
