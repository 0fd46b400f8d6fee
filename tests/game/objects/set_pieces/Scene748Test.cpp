#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/Scene748.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/set_pieces/SetPiece414World.h"
#include "tests/game/objects/set_pieces/TalkingPeopleWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace talkingpeopletest;

TEST(Scene748Tables, TheTablesNameTheHandlers)
{
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, 748, gml::eGMLEvent_Create, 0), &gml::obj_scene_748_create);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, 748, gml::eGMLEvent_Step, 0), &gml::obj_scene_748_step);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, 748, gml::eGMLEvent_Draw, 0), &gml::obj_scene_748_draw);
}

constexpr double kFigureX = 200, kFigureY = 100;

// The draws of a death with every number 0: 8 drops of four draws, the middle run's bound drawn three times around
// two passes of four, 4 chunks of five, the gore piece's four and the choice of the sound.
constexpr int32_t kDeathDraws = 8 * 4 + 3 + 2 * 4 + 4 * 5 + 4 + 1;

class Scene748 : public TalkingPeopleWorld {
protected:
    gml::GMLObjectInstance* BuildFigure()
    {
        BuildPeople();
        return Make(kScene748, kFigureX, kFigureY);
    }
    // A character showing the attack sprite, facing the figure from the left at `gap` px.
    gml::GMLObjectInstance* Attacker(double gap, int32_t sprite = spr_375)
    {
        gml::GMLObjectInstance* player = Make(obj_player_variant_589, kFigureX - gap, kFigureY);
        Slot(player, gml::kSlot_sprite_index) = sprite;
        Slot(player, gml::kSlot_facing) = 0;
        return player;
    }
};

// The overlay goes every step, even with no character in the room.
TEST_F(Scene748, RemovesTheOverlay)
{
    gml::GMLObjectInstance* figure = BuildFigure();
    EXPECT_EQ(Real(figure, gml::kSlot_direction), 90);
    Make(obj_overlay_23, 0, 0);
    Steps(1);
    EXPECT_EQ(Count(obj_overlay_23), 0u);
    Make(obj_overlay_23, 0, 0);
    Steps(1);
    EXPECT_EQ(Count(obj_overlay_23), 0u);
}

struct Offer748Case {
    const char* name;
    double distance;
    int32_t flag636;
    int32_t screen; // the list screen made, -1 none
};

class Scene748Offer : public Scene748, public testing::WithParamInterface<Offer748Case> {};

// While its indicator is on the figure ducks the music; within 60 px of the first 589 (a 656 counts) it opens the
// list screen (814 with world_flag_636 1, else 750), turns every 656 toward (324, 128) with its flags and indicator
// cleared, and clears its own indicator.
TEST_P(Scene748Offer, OffersTheListScreen)
{
    const Offer748Case& c = GetParam();
    gml::GMLObjectInstance* figure = BuildFigure();
    gml::Global(gml::kGlobal_world_flag_636) = c.flag636;
    Slot(figure, gml::kSlot_show_talk_indicator) = 1;
    gml::GMLObjectInstance* near = Make(obj_player_variant_656, kFigureX + c.distance, kFigureY);
    gml::GMLObjectInstance* far = Make(obj_player_variant_656, 324, 28);
    for (gml::GMLObjectInstance* h : {near, far}) {
        Slot(h, gml::kSlot_player_flag_99) = 1;
        Slot(h, gml::kSlot_player_flag_290) = 1;
        Slot(h, gml::kSlot_show_talk_indicator) = 1;
        Slot(h, gml::kSlot_facing) = 0;
    }
    gml::obj_scene_748_step(figure, figure);
    EXPECT_NEAR(Real(figure, gml::kSlot_setpiece_value_177), 0.99, 1e-9);
    EXPECT_EQ(MusicLines().size(), 1u);
    EXPECT_EQ(Count(obj_talk_screen), c.screen == obj_talk_screen ? 1u : 0u);
    EXPECT_EQ(Count(obj_reply_choice_screen), c.screen == obj_reply_choice_screen ? 1u : 0u);
    const bool taken = c.screen >= 0;
    EXPECT_EQ(Int(figure, gml::kSlot_show_talk_indicator), taken ? 0 : 1);
    EXPECT_EQ(Int(far, gml::kSlot_show_talk_indicator), taken ? 0 : 1);
    EXPECT_EQ(Int(far, gml::kSlot_player_flag_99), taken ? 0 : 1);
    EXPECT_EQ(Int(far, gml::kSlot_player_flag_290), taken ? 0 : 1);
    EXPECT_NEAR(Real(far, gml::kSlot_facing), taken ? 270 : 0, 1e-9) << "toward (324, 128), 100 px below";
    if (taken) {
        EXPECT_EQ(Position(First(c.screen)), Position(figure));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Scene748Offer,
                         testing::Values(Offer748Case{"TalkScreen", 59.5, 1, obj_talk_screen},
                                         Offer748Case{"ReplyScreen", 30, 0, obj_reply_choice_screen},
                                         Offer748Case{"At60Px", 60, 1, -1}),
                         [](const testing::TestParamInfo<Offer748Case>& info) {
                             return std::string(info.param.name);
                         });

// Without a character the offer measures to (0, 0): a figure near the corner opens it; the ducking never rises.
TEST_F(Scene748, TheOfferWithoutACharacterMeasuresToTheCorner)
{
    BuildPeople();
    gml::GMLObjectInstance* figure = Make(kScene748, 30, 30);
    Slot(figure, gml::kSlot_show_talk_indicator) = 1;
    gml::obj_scene_748_step(figure, figure);
    EXPECT_EQ(Count(obj_reply_choice_screen), 1u);
    for (int32_t i = 0; i < 10; ++i)
        gml::obj_scene_748_step(figure, figure);
    EXPECT_NEAR(Real(figure, gml::kSlot_setpiece_value_177), 0.99, 1e-9) << "no rise once the offer is taken";
}

// Within 120 px it turns toward the character by at most 6 degrees a step; farther it keeps its facing.
TEST_F(Scene748, TurnsTowardTheCharacter)
{
    gml::GMLObjectInstance* figure = BuildFigure();
    gml::GMLObjectInstance* character = Make(obj_player_variant_589, kFigureX + 120, kFigureY);
    gml::obj_scene_748_step(figure, figure);
    EXPECT_EQ(Real(figure, gml::kSlot_direction), 90);
    Slot(character, gml::kSlot_x) = kFigureX + 119.5;
    gml::obj_scene_748_step(figure, figure);
    EXPECT_EQ(Real(figure, gml::kSlot_direction), 84);
    EXPECT_EQ(gml::Global(gml::kGlobal_attacker).ToInt(), Int(figure, gml::kSlot_id));
}

struct Strike748Case {
    const char* name;
    int32_t sprite;
    double gap; // the attacker left of the figure, facing it
    bool dies;
};

class Scene748Strike : public Scene748, public testing::WithParamInterface<Strike748Case> {};

// Only the attack sprite strikes, tested with the body 12 px ahead along its facing.
TEST_P(Scene748Strike, StruckOnlyByTheAttack)
{
    const Strike748Case& c = GetParam();
    gml::GMLObjectInstance* figure = BuildFigure();
    Attacker(c.gap, c.sprite);
    if (c.dies)
        ScriptRandom(std::vector<int32_t>(kDeathDraws, 0));
    gml::obj_scene_748_step(figure, figure);
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), c.dies ? 1 : 0);
    EXPECT_EQ(Count(obj_effect_752), c.dies ? 1u : 0u);
}

// The bodies are 8 px wide: 12 px ahead meets the figure from 20 px away but not from 21.
INSTANTIATE_TEST_SUITE_P(Cases, Scene748Strike,
                         testing::Values(Strike748Case{"Attack", spr_375, 19.5, true},
                                         Strike748Case{"AttackTooFar", spr_375, 20.5, false},
                                         Strike748Case{"OtherSprite", spr_43, 12, false}),
                         [](const testing::TestParamInfo<Strike748Case>& info) {
                             return std::string(info.param.name);
                         });

// The death: the melee bursts at the direction from the attacker, the remains 752 at speed 2 away from it, gore 591
// with sprite 1242, sounds 7 (or 8), 12 and 6, and the figure gone; the alarm runs in the same step on the others.
TEST_F(Scene748, TheDeath)
{
    gml::GMLObjectInstance* figure = BuildFigure();
    gml::GMLObjectInstance* other = Make(kScene748, 400, 300);
    Attacker(16);
    ScriptRandom(std::vector<int32_t>(kDeathDraws, 0));
    gml::obj_scene_748_step(figure, figure);
    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_EQ(Real(figure, gml::kSlot_death_direction), 0);
    EXPECT_EQ(Count(obj_gore_15), 10u);
    EXPECT_EQ(Count(obj_gore_13), 4u);
    ASSERT_EQ(Count(obj_effect_752), 1u);
    gml::GMLObjectInstance* remains = First(obj_effect_752);
    EXPECT_EQ(Position(remains), "(200, 100)");
    EXPECT_EQ(Real(remains, gml::kSlot_direction), 0);
    EXPECT_EQ(Real(remains, gml::kSlot_image_angle), 0);
    EXPECT_EQ(Real(remains, gml::kSlot_speed), 2);
    ASSERT_EQ(Count(obj_gore_591), 1u);
    gml::GMLObjectInstance* piece = First(obj_gore_591);
    EXPECT_EQ(SpriteOf(piece), spr_1242);
    EXPECT_EQ(Position(piece), "(197, 97)");
    EXPECT_EQ(Real(piece, gml::kSlot_speed), 2);
    EXPECT_EQ(Int(figure, gml::kSlot_spawned_instance), Int(piece, gml::kSlot_id));
    EXPECT_EQ(SoundPlays(), (std::vector<int32_t>{snd_7, snd_12, snd_6}));
    EXPECT_EQ(SpriteOf(figure), spr_1243) << "the alarm ran in the step of its death";
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(kScene748), 1u);

    // The other figure can no longer be struck; it plays 1243 from 0 to 18 over 180 steps.
    Slot(First(obj_player_variant_589), gml::kSlot_x) = 400 - 16;
    Slot(First(obj_player_variant_589), gml::kSlot_y) = 300 - 30;
    for (int32_t i = 0; i < 179; ++i)
        gml::obj_scene_748_step(other, other);
    EXPECT_EQ(Count(obj_effect_752), 1u);
    EXPECT_EQ(SpriteOf(other), spr_1243);
    EXPECT_LT(Real(other, gml::kSlot_image_index), 18);
    gml::obj_scene_748_step(other, other);
    EXPECT_NEAR(Real(other, gml::kSlot_image_index), 18, 1e-9);
    // The sum of 180 tenths falls just short of 18, so one more tenth is added; the frame shown stays 18.
    for (int32_t i = 0; i < 10; ++i)
        gml::obj_scene_748_step(other, other);
    EXPECT_EQ(int32_t(Real(other, gml::kSlot_image_index)), 18) << "rests on sub-image 18";
}

// Once a 752 exists, a figure within 22 px kills the character: the effect 769 midway, turned by the direction
// from the first family member, and every 589 and 656 gone with the figure.
TEST_F(Scene748, TheAlarmedFigureKills)
{
    gml::GMLObjectInstance* figure = BuildFigure();
    Make(obj_effect_752, 0, 0);
    gml::GMLObjectInstance* character = Make(obj_player_variant_589, kFigureX + 22, kFigureY);
    Make(obj_player_variant_656, 20, 20);
    gml::obj_scene_748_step(figure, figure);
    EXPECT_EQ(Count(obj_effect_769), 0u) << "exactly 22 px";
    Slot(character, gml::kSlot_x) = kFigureX + 20;
    gml::obj_scene_748_step(figure, figure);
    ASSERT_EQ(Count(obj_effect_769), 1u);
    gml::GMLObjectInstance* effect = First(obj_effect_769);
    EXPECT_EQ(Position(effect), "(210, 100)");
    EXPECT_NEAR(Real(effect, gml::kSlot_image_angle), 180, 1e-9);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_variant_589), 0u);
    EXPECT_EQ(Count(kScene748), 0u);
}

// The draw: its sprite at the integer frame with the small shadow, turned by its direction.
TEST_F(Scene748, TheDraw)
{
    gml::GMLObjectInstance* figure = BuildFigure();
    Slot(figure, gml::kSlot_image_index) = 3.9;
    Slot(figure, gml::kSlot_direction) = 45;
    setpiece414test::SetPieceDrawCapture capture;
    gml::obj_scene_748_draw(figure, figure);
    EXPECT_EQ(Real(figure, gml::kSlot_wander_direction), 45);
    KIT_EXPECT_GOLDEN(capture.lines, std::string(SET_PIECES_GOLDEN_DIR) + "/scene_748_draw.txt");
}

} // namespace
