#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/bosses/EncounterFrame.h"
#include "game/objects/bosses/RestartRequest.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/objects/bosses/BossEncounterWorld.h"
#include "tests/support/KitFiles.h"

namespace encounter_frame_test {
namespace {

using namespace bossencountertest;

// A plain object stands in for the encounter's boss, so that only the frame runs; R reaches the restart request
// through its key press row.
constexpr int32_t kFrameBoss = obj_execution_300;

class EncounterFrameWorld : public BossEncounterWorld {
protected:
    gml::GMLObjectInstance* FrameBoss(double phase = 0)
    {
        gml::GMLObjectInstance* boss = Create(kFrameBoss, 128, 128)->instance;
        Slot(boss, gml::kSlot_phase) = phase;
        Handlers().Set(kFrameBoss, gml::eGMLEvent_KeyPress, 82, &gml::shared_keypress_r_request_restart);
        return boss;
    }
};

struct OpeningCase {
    const char* name;
    double slideProgress; // below 0: no controller
    bool player;
    bool opens;
    int32_t controllerObject = obj_level_controller;
};

class EncounterFrameOpening : public EncounterFrameWorld, public testing::WithParamInterface<OpeningCase> {};

// The opening waits for the controller's fade-in (read from its first instance, 0 without one); once open, the
// player becomes the talking form with its sprite and ammo and the mask chosen, the boss music starts, conversation
// 0 opens, phase 1, and the checkpoint is written. Without an obj_player only the swap is skipped.
TEST_P(EncounterFrameOpening, OpensOnceTheFadeIsDone)
{
    const OpeningCase& c = GetParam();
    BuildBossRoom();
    if (c.slideProgress >= 0)
        BossController(c.slideProgress, c.controllerObject);
    if (c.player)
        BossPlayer(40, 50);
    gml::GMLObjectInstance* boss = FrameBoss();
    EXPECT_EQ(gml::EncounterOpening(boss, boss, gml::kEncounter298), c.opens);
    gml::instance_destroy_flush();
    EXPECT_EQ(Real(boss, gml::kSlot_phase), c.opens ? 1 : 0);
    EXPECT_EQ(Conversations(), c.opens ? std::vector<std::string>{"scr_start_dialogue 0"} : std::vector<std::string>{});
    EXPECT_EQ(Music(), c.opens ? std::vector<std::string>{"Music/Caddomer.ogg"} : std::vector<std::string>{});
    EXPECT_EQ(Files().Get("tempsave.sav").has_value(), c.opens);
    const bool swapped = c.opens && c.player;
    EXPECT_EQ(Count(obj_player), c.player && !swapped ? 1u : 0u);
    ASSERT_EQ(Count(obj_player_variant_67), swapped ? 1u : 0u);
    EXPECT_EQ(gml::Global(gml::kGlobal_mask_chosen).ToInt(), swapped ? 1 : 0);
    if (swapped) {
        gml::GMLObjectInstance* form = First(obj_player_variant_67);
        EXPECT_EQ(Position(form), "(40, 50)");
        EXPECT_EQ(Int(form, gml::kSlot_sprite_index), spr_94);
        EXPECT_EQ(Real(form, gml::kSlot_ammo), 7);
        EXPECT_EQ(Real(form, gml::kSlot_show_talk_indicator), 0);
        EXPECT_EQ(Real(form, gml::kSlot_has_mask), 1);
    }
    // Once only: the phase has moved on.
    EXPECT_FALSE(gml::EncounterOpening(boss, boss, gml::kEncounter298));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncounterFrameOpening,
    testing::Values(OpeningCase{"FadeDone", 180, true, true}, OpeningCase{"FadeOneShort", 179, true, false},
                    OpeningCase{"NoController", -1, true, false},
                    OpeningCase{"NoPlayerStillMusicTalkAndSave", 180, false, true},
                    OpeningCase{"SceneControllerCounts", 180, true, true, obj_level_controller_69}),
    [](const testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

// The saved state holds the flag and players that are not persistent; the running game goes on with the flag off
// and the players' own persistent.
TEST_F(EncounterFrameWorld, CheckpointHoldsTheFlagAndNonPersistentPlayers)
{
    BuildBossRoom();
    gml::GMLObjectInstance* player = BossPlayer(40, 50, obj_player_variant_160);
    gml::GMLObjectInstance* boss = FrameBoss(1);
    gml::EncounterCheckpointSave(boss);
    EXPECT_EQ(gml::Global(gml::kGlobal_checkpoint_saved).ToReal(), 0);
    EXPECT_EQ(Real(player, gml::kSlot_persistent), 1);
    EXPECT_EQ(Real(boss, gml::kSlot_saved_solid), 1);
    ASSERT_TRUE(Files().Get("tempsave.sav").has_value());

    gml::game_load(gml::string(gml::working_directory) + u"\\tempsave.sav");
    Frame();
    EXPECT_EQ(gml::Global(gml::kGlobal_checkpoint_saved).ToReal(), 1);
    ASSERT_EQ(Count(obj_player_variant_160), 1u);
    EXPECT_EQ(Real(First(obj_player_variant_160), gml::kSlot_persistent), 0);
    ASSERT_EQ(Count(kFrameBoss), 1u);
    EXPECT_EQ(Real(First(kFrameBoss), gml::kSlot_phase), 1);
}

// The closing waits for the conversation's end; then every player-family instance present comes back as an
// obj_player (sprite 1 for 298, the mask on and global.mask_number worn, ammo kept), the new ones not again.
TEST_F(EncounterFrameWorld, ClosingGivesThePlayerBackOnceTheTalkEnds)
{
    BuildBossRoom();
    BossController(180);
    BossPlayer(40, 50);
    gml::GMLObjectInstance* boss = FrameBoss();
    gml::RunEncounterFrame(boss, boss, gml::kEncounter298);
    gml::instance_destroy_flush();
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    Slot(First(obj_player_variant_67), gml::kSlot_sprite_index) = spr_133;
    BossPlayer(90, 50, obj_player_variant_160);

    gml::RunEncounterFrame(boss, boss, gml::kEncounter298);
    gml::instance_destroy_flush();
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 1) << "the talk goes on";
    EXPECT_EQ(Count(obj_player), 0u);

    CloseConversation();
    gml::RunEncounterFrame(boss, boss, gml::kEncounter298);
    gml::instance_destroy_flush();
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 2);
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    EXPECT_EQ(Count(obj_player_variant_160), 0u);
    ASSERT_EQ(Count(obj_player), 2u) << "one for one, the new players not swapped again";
    std::string forms;
    for (gml::InstanceRecord* record : InstancesOf(obj_player)) {
        gml::GMLObjectInstance* form = record->instance;
        forms += Position(form) + " sprite " + std::to_string(Int(form, gml::kSlot_sprite_index)) + " ammo " +
                 Text(Slot(form, gml::kSlot_ammo)) + " mask " + Text(Slot(form, gml::kSlot_has_mask)) + " worn " +
                 Text(Slot(form, gml::kSlot_worn_mask)) + "; ";
    }
    EXPECT_EQ(forms, "(40, 50) sprite 1 ammo 7 mask 1 worn 5; (90, 50) sprite 1 ammo 7 mask 1 worn 5; ");
    EXPECT_EQ(Conversations().size(), 1u);
    EXPECT_EQ(Music().size(), 1u);

    // The next steps leave everything as it is.
    gml::RunEncounterFrame(boss, boss, gml::kEncounter298);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player), 2u);
    EXPECT_EQ(Real(boss, gml::kSlot_phase), 2);
}

struct RestartFrameCase {
    const char* name;
    bool player;
    const char16_t* binding;
    double requested;
};

class EncounterFrameRestart : public EncounterFrameWorld, public testing::WithParamInterface<RestartFrameCase> {};

// The bound key (the first letter of the binding) performs R, which asks every level controller for the reload
// only once the player family is gone. T is pressed.
TEST_P(EncounterFrameRestart, AsksForTheReloadOnlyWithThePlayerDead)
{
    const RestartFrameCase& c = GetParam();
    BuildBossRoom();
    gml::GMLObjectInstance* first = BossController(0);
    gml::GMLObjectInstance* scene = BossController(0, obj_level_controller_69);
    if (c.player)
        BossPlayer(40, 50);
    gml::Global(gml::kGlobal_key_restart) = c.binding;
    gml::GMLObjectInstance* boss = FrameBoss(2);
    SetKey(Platform::Scancode::T, true);
    InputPass();
    gml::Global(gml::kGlobal_gamepad_mode) = 0;
    gml::EncounterRestartInput(boss, boss, gml::kEncounter298);
    EXPECT_EQ(Real(first, gml::kSlot_menu_locked), c.requested);
    EXPECT_EQ(Real(scene, gml::kSlot_menu_locked), c.requested);
}

INSTANTIATE_TEST_SUITE_P(Cases, EncounterFrameRestart,
                         testing::Values(RestartFrameCase{"LivingPlayer", true, u"T", 0},
                                         RestartFrameCase{"DeadPlayer", false, u"T", 1},
                                         RestartFrameCase{"FirstLetterOfTheBinding", false, u"TX", 1},
                                         RestartFrameCase{"OtherKeyBound", false, u"XT", 0}),
                         [](const testing::TestParamInfo<RestartFrameCase>& info) {
                             return std::string(info.param.name);
                         });

// In pad mode the pad's script runs every step (it performs R while the button is held), so a held button asks
// for the reload each step; the row decides whether the pad or the keyboard is tested first.
TEST_F(EncounterFrameWorld, PadRestartRepeatsAndTheRowOrdersTheTests)
{
    BuildBossRoom();
    gml::GMLObjectInstance* controller = BossController(0);
    gml::GMLObjectInstance* boss = FrameBoss(2);
    std::vector<std::string> order;
    FakeStub("scr_pad_restart_as_key_r", [&order](gml::GMLObjectInstance* me, gml::GMLObjectInstance* them, auto) {
        order.push_back("pad");
        gml::event_perform(gml::GMLVarHandle(me), gml::GMLVarHandle(them), gml::eGMLEvent_KeyPress, 82);
        return gml::GMLVarHandle();
    });
    gml::Global(gml::kGlobal_gamepad_mode) = 1;
    int32_t requests = 0;
    for (int32_t step = 0; step < 3; ++step) {
        Slot(controller, gml::kSlot_menu_locked) = 0;
        gml::EncounterRestartInput(boss, boss, gml::kEncounter298);
        requests += Int(controller, gml::kSlot_menu_locked);
    }
    EXPECT_EQ(requests, 3);

    // Both at once: the key press handler records where it ran from.
    Handlers().Set(kFrameBoss, gml::eGMLEvent_KeyPress, 82,
                   [&order](gml::GMLObjectInstance*, gml::GMLObjectInstance*) { order.push_back("R"); });
    SetKey(Platform::Scancode::T, true);
    InputPass();
    gml::Global(gml::kGlobal_gamepad_mode) = 1;
    order.clear();
    gml::RunRestartInput(boss, boss, gml::kRestartInputBoss298);
    EXPECT_EQ(order, (std::vector<std::string>{"pad", "R", "R"}));
    order.clear();
    gml::RunRestartInput(boss, boss, gml::kRestartInputBoss193);
    EXPECT_EQ(order, (std::vector<std::string>{"R", "pad", "R"}));

    gml::Global(gml::kGlobal_gamepad_mode) = 0;
    SetKey(Platform::Scancode::T, false);
    InputPass();
    order.clear();
    gml::EncounterRestartInput(boss, boss, gml::kEncounter298);
    EXPECT_TRUE(order.empty()) << "the pad's script runs only in pad mode";
}

// Without a player-family instance the boss stops; 298 also stops its animation on the unarmed sprite 544 only;
// the halting encounters move to phase 1000. With a player nothing changes.
TEST_F(EncounterFrameWorld, PlayerGoneStopsTheBoss)
{
    const gml::EncounterFrame halting{"halting", &gml::kRestartInputBoss193, &gml::kScene354HandOff,
                                      &gml::kScene354HandBack, false, 0, gml::EncounterPlayerGone::Halt, nullptr};
    BuildBossRoom();
    struct Case {
        const gml::EncounterFrame* row;
        int32_t sprite;
        double imageSpeed, phase;
    };
    const Case cases[] = {{&gml::kEncounter298, spr_544, 0, 2},
                          {&gml::kEncounter298, spr_542, 0.5, 2},
                          {&halting, spr_544, 0.5, 1000}};
    for (const Case& c : cases) {
        gml::GMLObjectInstance* boss = FrameBoss(2);
        Slot(boss, gml::kSlot_speed) = 3;
        Slot(boss, gml::kSlot_sprite_index) = c.sprite;
        Slot(boss, gml::kSlot_image_speed) = 0.5;
        EXPECT_TRUE(gml::EncounterPlayerIsGone(boss, *c.row));
        EXPECT_EQ(Real(boss, gml::kSlot_speed), 0);
        EXPECT_EQ(Real(boss, gml::kSlot_image_speed), c.imageSpeed) << c.row->user << " sprite " << c.sprite;
        EXPECT_EQ(Real(boss, gml::kSlot_phase), c.phase) << c.row->user;
    }
    BossPlayer(40, 50, obj_player_variant_160);
    gml::GMLObjectInstance* boss = FrameBoss(2);
    Slot(boss, gml::kSlot_speed) = 3;
    EXPECT_FALSE(gml::EncounterPlayerIsGone(boss, gml::kEncounter298));
    EXPECT_EQ(Real(boss, gml::kSlot_speed), 3);
}

class DeathBurstWorld : public BossEncounterWorld {};

// Each piece within 3 px of its centre on each axis, the y draw first: with the y draws at the top of their range
// and the x draws at 0 the pieces lie 3 px left and just under 3 px below the centre.
TEST_F(DeathBurstWorld, PiecesAroundThePointsAlongTheDirection)
{
    BuildBossRoom();
    gml::GMLObjectInstance* body = Create(kFrameBoss, 100, 100)->instance;
    Slot(body, gml::kSlot_death_direction) = 0;
    std::vector<int32_t> draws;
    auto piece = [&draws](std::vector<int32_t> rest) {
        draws.push_back(32767); // y
        draws.push_back(0);     // x
        draws.insert(draws.end(), rest.begin(), rest.end());
    };
    for (int32_t i = 0; i < 8; ++i)
        piece({0, 0}); // scale, speed
    for (int32_t i = 0; i < 2; ++i) {
        draws.push_back(16384); // bound 3.5
        piece({0, 0});
    }
    draws.push_back(0); // bound 2: i = 2 stops
    for (int32_t i = 0; i < 4; ++i)
        piece({0, 16384, 0}); // scale, turn (the direction itself), speed
    ScriptRandom(draws);
    gml::DeathBurst(body, gml::kDeathBurst298);
    EXPECT_EQ(GetRandomLeftCount(), 0);

    const double below = 100 - 3 + 32767.0 / 32768 * 6;
    std::vector<gml::InstanceRecord*> spray = InstancesOf(obj_gore_15);
    ASSERT_EQ(spray.size(), 10u);
    for (size_t i = 0; i < spray.size(); ++i) {
        gml::GMLObjectInstance* p = spray[i]->instance;
        EXPECT_EQ(Real(p, gml::kSlot_x), 105);
        EXPECT_DOUBLE_EQ(Real(p, gml::kSlot_y), below);
        EXPECT_EQ(Real(p, gml::kSlot_image_xscale), 1);
        EXPECT_EQ(Real(p, gml::kSlot_image_yscale), 1);
        EXPECT_DOUBLE_EQ(Real(p, gml::kSlot_image_angle), gml::point_direction(108, 100, 105, below));
        EXPECT_EQ(Real(p, gml::kSlot_direction), Real(p, gml::kSlot_image_angle));
        EXPECT_EQ(Int(p, gml::kSlot_sprite_index), i < 8 ? spr_90 : kGoreSprite) << "piece " << i;
        EXPECT_EQ(Real(p, gml::kSlot_speed), i < 8 ? 2 : 1) << "piece " << i;
    }
    std::vector<gml::InstanceRecord*> chunks = InstancesOf(obj_gore_13);
    ASSERT_EQ(chunks.size(), 4u);
    for (gml::InstanceRecord* record : chunks) {
        gml::GMLObjectInstance* p = record->instance;
        EXPECT_EQ(Real(p, gml::kSlot_x), 113);
        EXPECT_DOUBLE_EQ(Real(p, gml::kSlot_y), below);
        EXPECT_DOUBLE_EQ(Real(p, gml::kSlot_image_xscale), 1.2);
        EXPECT_EQ(Real(p, gml::kSlot_image_angle), 0);
        EXPECT_EQ(Real(p, gml::kSlot_direction), 0);
        EXPECT_EQ(Real(p, gml::kSlot_speed), 2);
        EXPECT_EQ(Real(p, gml::kSlot_friction), 0.15);
    }
    EXPECT_EQ(Slot(body, gml::kSlot_new_instance).ToInstance(), chunks.back()->instance) << "the last piece held";
}

// The spatter's bound is drawn before every test: 2 + r(3) gives 2 only when the third draw is exactly 0, and at
// most 5; a row without a spread makes its count and draws nothing for it.
TEST_F(DeathBurstWorld, SpatterCountsByItsBoundDraws)
{
    BuildBossRoom();
    struct Case {
        std::vector<int32_t> bounds; // each bound's draw
        size_t spatter;
    };
    constexpr int32_t kTop = 32767;
    const Case cases[] = {{{0, 0, 0}, 2},
                          {{0, 0, 1, 0}, 3},
                          {{kTop, kTop, kTop, kTop, 0}, 4},
                          {{kTop, kTop, kTop, kTop, kTop, kTop}, 5}};
    const gml::DeathBurstRow bare{"spray only", 0, 8, 2, 3, 0, 16};
    for (const Case& c : cases) {
        gml::GMLObjectInstance* body = Create(kFrameBoss, 100, 100)->instance;
        std::vector<int32_t> draws;
        for (size_t i = 0; i < c.bounds.size(); ++i) {
            draws.push_back(c.bounds[i]);
            if (i < c.spatter)
                draws.insert(draws.end(), {0, 0, 0, 0});
        }
        ScriptRandom(draws);
        gml::DeathBurst(body, bare);
        EXPECT_EQ(Count(obj_gore_15), c.spatter);
        EXPECT_EQ(GetRandomLeftCount(), 0) << c.spatter;
        for (gml::InstanceRecord* record : InstancesOf(obj_gore_15))
            gml::instance_destroy(record->instance);
        gml::instance_destroy_flush();
    }
    const gml::DeathBurstRow fixed{"fixed", 2, 8, 1, 0, 1, 16};
    gml::GMLObjectInstance* body = Create(kFrameBoss, 100, 100)->instance;
    ScriptRandom(std::vector<int32_t>(2 * 4 + 4 + 5, 0));
    gml::DeathBurst(body, fixed);
    EXPECT_EQ(Count(obj_gore_15), 3u);
    EXPECT_EQ(Count(obj_gore_13), 1u);
}

} // namespace
} // namespace encounter_frame_test
