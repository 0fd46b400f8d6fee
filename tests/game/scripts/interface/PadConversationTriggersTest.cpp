/*
 * Drives the pad world's conversation and scene scripts one call at a time and checks what each
 * call leaves behind. A test places self and a player in a small room, sets the held input, calls
 * the script with self as both arguments, then reads the recorded dialogue calls, the instances'
 * slots and the globals. TakeCalls() hands over the record and empties it, so each check covers
 * only the steps since the previous one. Globals and view arrays live outside the instances, so
 * tests give them known values before a script runs. Conversation starters and seat scenes run
 * from case tables; longer sequences have tests of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/scripts/interface/pad_world/PadConversationTriggers.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/game/scripts/interface/PadWorldKit.h"

namespace {
namespace pad_conversation_triggers_test {

using namespace padworldtest;
using gml::Global;

using Script = void (*)(GMLObjectInstance*, GMLObjectInstance*);

// Self's spot for all tests here. In the 320 x 240 room the offsets of up to 32 px used around it
// stay inside the walls of the room.
constexpr double kX = 100;
constexpr double kY = 100;
constexpr int32_t kSelf = obj_pickup_233; // any prop: the scripts do not ask what self is

// The text expected in the call record for one started conversation. It names the starter's object
// as well, so a dialogue begun on behalf of another object would not match.
std::string Dialogue(int32_t conversation) { return "dialogue " + std::to_string(conversation) + " by " + std::to_string(kSelf); }

class PadTalk : public PadWorldKit {
protected:
    void SetUp() override
    {
        PadWorldKit::SetUp();
        BuildRoom();
        // Cleared because globals outlast a single test; the cases that expect a 1 in one of these
        // afterwards then prove that the script wrote it.
        for (int32_t global : std::initializer_list<int32_t>{gml::kGlobal_interaction_state, gml::kGlobal_level_active, gml::kGlobal_room_flag_588})
            Global(global) = 0;
    }
    // Makes a player in a state that a started conversation visibly changes: image_index 2 and
    // talk indicator 1 are both expected to become 0, and spr_1 is none of the sprites the scripts
    // are expected to set.
    GMLObjectInstance* Player(int32_t object, double x, double y, double facing = 0)
    {
        GMLObjectInstance* player = Make(object, x, y);
        Slot(player, gml::kSlot_sprite_index) = spr_1;
        Slot(player, gml::kSlot_facing) = facing;
        Slot(player, gml::kSlot_show_talk_indicator) = 1;
        Slot(player, gml::kSlot_image_index) = 2;
        return player;
    }
};

// One row per starter script. The test runs ready on self before the player exists, and effects
// after the step that starts the conversation but before the script is called again.
struct TalkCase {
    const char* name;
    Script script;
    int32_t character;
    double atX, atY; // where the player must stand, facing 0
    std::function<void(GMLObjectInstance*)> ready;
    std::string dialogue;
    std::function<void(GMLObjectInstance* self, GMLObjectInstance* player)> effects;
};

// Checks that the player has stopped to listen: the frame has gone from the 2 that Player() gave
// it to 0, and the talk indicator from 1 to 0.
void Listens(GMLObjectInstance* player)
{
    EXPECT_EQ(player->GetVariable(gml::kSlot_image_index)->ToReal(), 0);
    EXPECT_EQ(player->GetVariable(gml::kSlot_show_talk_indicator)->ToReal(), 0);
}

// The outcome shared by starters that can be used once: the player listens, and self shows frame 1
// and holds can_interact at 1.
void OnceFlag(GMLObjectInstance* self, GMLObjectInstance* player)
{
    Listens(player);
    EXPECT_EQ(self->GetVariable(gml::kSlot_image_index)->ToReal(), 1);
    EXPECT_EQ(self->GetVariable(gml::kSlot_can_interact)->ToReal(), 1);
}

// The table is a static inside the function, so it is built on the first call and the returned
// reference stays valid for the rest of the run.
const std::vector<TalkCase>& TalkCases()
{
    auto none = [](GMLObjectInstance*) {};
    static const std::vector<TalkCase> cases = {
        {"Talk379", gml::scr_pad_talk_379, obj_player_variant_67, kX, kY - 32,
         [](GMLObjectInstance* self) { *self->GetVariable(gml::kSlot_can_interact) = 0; }, Dialogue(0),
         [](GMLObjectInstance* self, GMLObjectInstance* player) {
             Listens(player);
             // For 379 can_interact is a counter rather than a flag: it starts at 0 and goes up by
             // one with each conversation, so the first one leaves 1.
             EXPECT_EQ(self->GetVariable(gml::kSlot_can_interact)->ToReal(), 1);
         }},
        {"Talk271", gml::scr_pad_talk_271, obj_player_variant_67, kX, kY - 32, none, Dialogue(0), OnceFlag},
        {"InteractObject", gml::scr_pad_interact_object, obj_player_variant_67, kX, kY + 32, none, Dialogue(0),
         OnceFlag},
        {"Talk283", gml::scr_pad_talk_283, obj_player_variant_67, kX + 32, kY, none, Dialogue(0), OnceFlag},
        {"Talk654", gml::scr_pad_talk_654, obj_player_variant_67, kX, kY + 32, none, Dialogue(0),
         [](GMLObjectInstance* self, GMLObjectInstance* player) {
             OnceFlag(self, player);
             EXPECT_EQ(Global(gml::kGlobal_interaction_state).ToInt(), 1);
         }},
        {"Talk801", gml::scr_pad_talk_801, obj_player, kX - 16, kY, none, Dialogue(1),
         [](GMLObjectInstance* self, GMLObjectInstance*) {
             // Here the mark of a used prop is prop_flag_158, not can_interact, and the row makes
             // no check on the player.
             EXPECT_EQ(self->GetVariable(gml::kSlot_prop_flag_158)->ToReal(), 1);
         }},
        {"Talk807", gml::scr_pad_talk_807, obj_player, kX - 16, kY, none, Dialogue(2),
         [](GMLObjectInstance* self, GMLObjectInstance*) {
             EXPECT_EQ(self->GetVariable(gml::kSlot_prop_flag_158)->ToReal(), 1);
         }},
        {"Talk632", gml::scr_pad_talk_632, obj_player_variant_656, kX, kY - 32, none, Dialogue(0),
         [](GMLObjectInstance* self, GMLObjectInstance* player) {
             // 632 changes the sprites of both sides and raises three globals, so the row checks
             // each of them; the fixture had set all three globals to 0.
             Listens(player);
             EXPECT_EQ(player->GetVariable(gml::kSlot_sprite_index)->ToInt(), spr_1320);
             EXPECT_EQ(self->GetVariable(gml::kSlot_sprite_index)->ToInt(), spr_1080);
             EXPECT_EQ(Global(gml::kGlobal_interaction_state).ToInt(), 1);
             EXPECT_EQ(Global(gml::kGlobal_level_active).ToInt(), 1);
             EXPECT_EQ(Global(gml::kGlobal_room_flag_588).ToInt(), 1);
         }},
        {"Talk715", gml::scr_pad_talk_715, obj_player_variant_67, kX - 16, kY,
         [](GMLObjectInstance* self) { *self->GetVariable(gml::kSlot_mode) = 1; }, Dialogue(4),
         [](GMLObjectInstance* self, GMLObjectInstance* player) {
             OnceFlag(self, player);
             EXPECT_EQ(player->GetVariable(gml::kSlot_sprite_index)->ToInt(), spr_439);
             EXPECT_EQ(Global(gml::kGlobal_level_active).ToInt(), 1);
         }},
        {"Talk233", gml::scr_pad_talk_233, obj_player_variant_67, kX - 16, kY,
         [](GMLObjectInstance* self) { *self->GetVariable(gml::kSlot_prop_flag_325) = 1; }, Dialogue(0),
         [](GMLObjectInstance* self, GMLObjectInstance* player) {
             // Listens() is used instead of OnceFlag() because this script's mark is
             // prop_flag_340, and can_interact is left unchecked.
             Listens(player);
             EXPECT_EQ(player->GetVariable(gml::kSlot_sprite_index)->ToInt(), spr_439);
             EXPECT_EQ(self->GetVariable(gml::kSlot_prop_flag_340)->ToReal(), 1);
             EXPECT_EQ(self->GetVariable(gml::kSlot_image_index)->ToReal(), 1);
         }},
    };
    return cases;
}

class PadTalkStarters : public PadTalk, public testing::WithParamInterface<TalkCase> {};

// Holding the input while walking up starts the conversation in the first step the position test passes, once:
// the starter's own flag (or the player's talk indicator) keeps the held input from starting it again.
TEST_P(PadTalkStarters, StartsOnTheFirstPassingStepOnce)
{
    const TalkCase& c = GetParam();
    GMLObjectInstance* self = Make(kSelf, kX, kY);
    c.ready(self);
    // Starts 150 px right of self and 100 px below it, which is none of the places in the table.
    GMLObjectInstance* player = Player(c.character, 250, 200);
    // Two calls from the distant place, first before the input is set and then with it held;
    // neither may start anything, so a held button alone is not enough.
    c.script(self, self);
    m_anyAction = true;
    c.script(self, self);
    EXPECT_TRUE(TakeCalls().empty());
    Slot(player, gml::kSlot_x) = c.atX;
    Slot(player, gml::kSlot_y) = c.atY;
    c.script(self, self);
    // Comparing the whole list checks the count as well as the text: a second dialogue in the same
    // step would fail here.
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{c.dialogue});
    c.effects(self, player);
    // Nothing has moved and the input is still held, so only what the previous call changed can
    // keep the conversation from starting again.
    c.script(self, self);
    EXPECT_TRUE(TakeCalls().empty());
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Starters, PadTalkStarters, testing::ValuesIn(TalkCases()),
                         [](const testing::TestParamInfo<TalkCase>& info) { return info.param.name; });

// 379 runs conversations 0 to 3, one per use, then nothing; and nothing while a dialogue box is open.
TEST_F(PadTalk, Talk379RunsFourConversationsAndWaitsForTheBox)
{
    GMLObjectInstance* self = Make(kSelf, kX, kY);
    Slot(self, gml::kSlot_can_interact) = 0;
    GMLObjectInstance* player = Player(obj_player_variant_67, kX, kY - 32);
    m_anyAction = true;
    // The player already stands in the right place with the input held, which leaves the open box
    // as the thing that has to stop the script.
    GMLObjectInstance* box = Make(obj_dialogue_box, 250, 200);
    gml::scr_pad_talk_379(self, self);
    EXPECT_TRUE(TakeCalls().empty());
    gml::instance_destroy(box);
    // The box must be out of the room before the loop, or the first use would still be waiting for
    // it.
    gml::instance_destroy_flush();
    std::vector<std::string> calls;
    // One use more than there are conversations, so the fifth pass shows that the script stays
    // silent once it has run out.
    for (int32_t use = 0; use < 5; ++use) {
        // Each conversation lowers the indicator to 0, and a lowered indicator blocks the next
        // start. Raising it stands for the player being ready to talk again.
        Slot(player, gml::kSlot_show_talk_indicator) = 1;
        gml::scr_pad_talk_379(self, self);
        for (const std::string& call : TakeCalls())
            calls.push_back(call);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{Dialogue(0), Dialogue(1), Dialogue(2), Dialogue(3)}));
    // Still 4 after five uses: a use that finds no conversation left does not move the counter.
    EXPECT_EQ(Real(self, gml::kSlot_can_interact), 4);
}

// The starters of 271, 277, 283, 292, 378, 548 and 654 wait for character 67; 715 also for its mode 1.
TEST_F(PadTalk, StartersWaitForTheirCharacterAndMode)
{
    m_anyAction = true;
    for (Script script : {gml::scr_pad_talk_271, gml::scr_pad_interact_object, gml::scr_pad_talk_283,
                          gml::scr_pad_talk_654}) {
        GMLObjectInstance* self = Make(kSelf, kX, kY);
        // Nine players in a 32 px grid around self cover the places where these four scripts start
        // in the table, such as (100, 68) for 271 and (132, 100) for 283. Position therefore
        // cannot be the reason for the refusal, only the character.
        for (double dx : {-32.0, 0.0, 32.0})
            for (double dy : {-32.0, 0.0, 32.0})
                Player(obj_player, kX + dx, kY + dy);
        script(self, self);
    }
    EXPECT_TRUE(TakeCalls().empty());

    GMLObjectInstance* self = Make(kSelf, kX, kY);
    Player(obj_player_variant_67, kX - 16, kY);
    // Between the two calls of 715 the place, character and input stay the same and only the mode
    // goes from 0 to 1, so the mode alone decides.
    Slot(self, gml::kSlot_mode) = 0;
    gml::scr_pad_talk_715(self, self);
    EXPECT_TRUE(TakeCalls().empty());
    Slot(self, gml::kSlot_mode) = 1;
    gml::scr_pad_talk_715(self, self);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{Dialogue(4)});
    EXPECT_EQ(Played(), std::vector<int32_t>{snd_30});
}

// Scene 133: with the player at x + 40 or further right nothing happens but the found flag cleared; a player
// facing the scene from the left kneels, the view jolts a fifth of the way toward the room's centre (the view
// before it kept on self), and the boss comes in at (52, 304).
TEST_F(PadTalk, Scene133)
{
    GMLObjectInstance* self = Make(obj_scene_133, kX, kY);
    Slot(self, gml::kSlot_mode) = 0;
    GMLObjectInstance* player = Player(obj_player, kX + 40, kY, 180);
    m_anyAction = true;
    // 5 is neither of the values the script is expected to write, 0 for not found and 1 for found,
    // so reading 0 afterwards proves that the flag was actively cleared.
    Global(gml::kGlobal_execution_mode) = 5;
    gml::scr_pad_use_scene_133(self, self);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 0);
    EXPECT_EQ(Real(self, gml::kSlot_mode), 0);

    // 7 and 9 are easy to tell apart when they turn up again in self's player_value_205 and
    // player_value_206, where the script keeps the old view position before it moves the view.
    gml::view_xview.Index(0) = 7;
    gml::view_yview.Index(0) = 9;
    gml::view_angle.Index(0) = 0;
    gml::view_wview.Index(0) = 100; // a view smaller than the room, so that the jolt stays inside it
    gml::view_hview.Index(0) = 80;
    const double width = gml::view_wview.Index(0).ToReal(), height = gml::view_hview.Index(0).ToReal();
    Slot(player, gml::kSlot_x) = kX - 16;
    Slot(player, gml::kSlot_facing) = 0;
    // Supplies a fixed draw from the middle of the range 0 to 32767, so the outcome does not vary
    // between runs.
    ScriptRandom({16384});
    gml::scr_pad_use_scene_133(self, self);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 1);
    EXPECT_EQ(Slot(player, gml::kSlot_sprite_index).ToInt(), spr_365);
    EXPECT_EQ(Real(player, gml::kSlot_image_index), 1);
    EXPECT_EQ(Real(player, gml::kSlot_image_speed), 0.5);
    EXPECT_EQ(Real(self, gml::kSlot_player_value_205), 7);
    EXPECT_EQ(Real(self, gml::kSlot_player_value_206), 9);
    EXPECT_EQ(Real(self, gml::kSlot_wander_direction), 0);
    // Room 320 x 240: the view centres a fifth of the way from (84, 100) to (160, 120), within the steps of the
    // runtime's lengthdir table.
    EXPECT_NEAR(gml::view_xview.Index(0).ToReal() + width / 2, 84 + 0.2 * 76, 0.05);
    // The expected centre is (84 + 15.2, 100 + 4) = (99.2, 104). With a view of 100 x 80 that puts
    // its corner at (49.2, 64), well inside the room, so no clamping at the edges disturbs the
    // sum.
    EXPECT_NEAR(gml::view_yview.Index(0).ToReal() + height / 2, 100 + 0.2 * 20, 0.05);
    EXPECT_EQ(Real(self, gml::kSlot_mode), 1);
    // An ASSERT, not an EXPECT, because the lines below read the boss's slots and need it to
    // exist.
    ASSERT_EQ(Count(obj_boss_298), 1u);
    GMLObjectInstance* boss = First(obj_boss_298);
    EXPECT_EQ(Real(boss, gml::kSlot_x), 52);
    EXPECT_EQ(Real(boss, gml::kSlot_y), 304);
    EXPECT_EQ(Real(boss, gml::kSlot_direction), 270);

    // The player and the input are unchanged but the mode is now 1, so the scene must not bring in
    // a second boss.
    gml::scr_pad_use_scene_133(self, self);
    EXPECT_EQ(Count(obj_boss_298), 1u);
}

// One try at sitting down: which input is held, who the player is and how far from self's x it
// stands. Rows that refuse can leave the person's offsets at 0, since the test returns before
// reading them.
struct SeatCase {
    const char* name;
    Script script;
    bool pickUpButton;
    int32_t character;
    double dx;
    bool seats;
    // From self, where the person is seated: only rows that seat give them.
    double personX = 0;
    double personY = 0;
};

class PadSeats : public PadTalk, public testing::WithParamInterface<SeatCase> {};

// Scenes 190 and 749 take the player only strictly within their span of self's x (190: 6 to 18, 749: -12 to 12)
// and 8 px above self; the seated person 698 appears and self waits 120 steps.
TEST_P(PadSeats, SeatWithinTheSpan)
{
    const SeatCase& c = GetParam();
    GMLObjectInstance* self = Make(kSelf, kX, kY);
    Slot(self, gml::kSlot_sprite_index) = kWide;
    Slot(self, gml::kSlot_show_talk_indicator) = 1;
    GMLObjectInstance* player = Player(c.character, kX + c.dx, kY - 8);
    // Exactly one kind of input is given, the pick-up button or the general action, so a seat
    // cannot be credited to the other one.
    m_buttons = c.pickUpButton ? std::vector<int32_t>{kPickUpButton} : std::vector<int32_t>{};
    m_anyAction = !c.pickUpButton;
    c.script(self, self);
    EXPECT_EQ(Gone(player), c.seats);
    EXPECT_EQ(Count(obj_npc_698), c.seats ? 1u : 0u);
    // The indicator watched here is self's, not the player's. It goes out only when the seat is
    // taken, so a refused try leaves the prop still offering itself.
    EXPECT_EQ(Real(self, gml::kSlot_show_talk_indicator), c.seats ? 0 : 1);
    if (!c.seats)
        return;
    GMLObjectInstance* person = First(obj_npc_698);
    // The person's place is measured from self, not from where the player stood: scene 190 gives
    // (112, 74) and 749 gives (100, 79), whatever dx was.
    EXPECT_EQ(Real(person, gml::kSlot_x), kX + c.personX);
    EXPECT_EQ(Real(person, gml::kSlot_y), kY + c.personY);
    EXPECT_EQ(gml::AlarmOf(Slot(self, gml::kSlot_alarm).ToAlarmArray(), 0)->GetCountdown(), 120);
}

// The rows sit on both sides of the strict bounds: 6 is refused and 7 accepted, 11 accepted and 12
// refused. The row with the other character stands at 10, inside the span, so its refusal comes
// from the character.
INSTANTIATE_TEST_SUITE_P(
    Scenes, PadSeats,
    testing::Values(SeatCase{"Scene190AtSix", gml::scr_pad_use_scene_190, true, obj_player_variant_656, 6, false},
                    SeatCase{"Scene190AtSeven", gml::scr_pad_use_scene_190, true, obj_player_variant_656, 7, true, 12,
                             -26},
                    SeatCase{"Scene190AtEighteen", gml::scr_pad_use_scene_190, true, obj_player_variant_656, 18,
                             false},
                    SeatCase{"Scene190OtherCharacter", gml::scr_pad_use_scene_190, true, obj_player, 10, false},
                    SeatCase{"Scene749AtMinusTwelve", gml::scr_pad_use_interactive_749, false, obj_player, -12, false},
                    SeatCase{"Scene749AtEleven", gml::scr_pad_use_interactive_749, false, obj_player, 11, true, 0, -21},
                    SeatCase{"Scene749AtTwelve", gml::scr_pad_use_interactive_749, false, obj_player, 12, false}),
    [](const testing::TestParamInfo<SeatCase>& info) { return info.param.name; });

// Scene 190 waits while the enemy trio is there.
TEST_F(PadTalk, Scene190WaitsForTheTrio)
{
    GMLObjectInstance* self = Make(kSelf, kX, kY);
    Slot(self, gml::kSlot_show_talk_indicator) = 1;
    // The accepted character at offset 10, between the bounds 6 and 18, so neither who the player
    // is nor its x offset gives a reason to refuse.
    Player(obj_player_variant_656, kX + 10, kY - 8);
    Make(obj_enemy_trio_595, 250, 200);
    m_buttons = {kPickUpButton};
    gml::scr_pad_use_scene_190(self, self);
    EXPECT_EQ(Count(obj_npc_698), 0u);
}

} // namespace pad_conversation_triggers_test
} // namespace
