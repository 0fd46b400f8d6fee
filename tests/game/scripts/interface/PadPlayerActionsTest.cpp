/*
 * Runs the pad action scripts of the player and its variants in a small headless room and checks
 * which scripts they call, in what order and how often. A test builds the room, puts recorders in
 * place of the called scripts where it checks calls, makes a character with its latches at 0, then
 * sets the fake pad and runs an action script once per simulated step. Latch slots on the
 * character and the global lock target carry over between steps, so press, hold and release differ
 * only by the steps run before. The last suite checks the angle the aim script returns.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/scripts/interface/PadPlayerActions.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/scripts/interface/PadPlayWorld.h"

namespace {

using namespace padplaytest;
using gml::Global;

// The character starts at (24, 24) and the enemies stand on the same row at x 56 and 136 (column 3
// gives 3 * 16 + 8), so a push to the right leads from the first enemy to the second.
const std::vector<std::string> kTwoEnemies = {"..........", ".P.e....e.", ".........."};

// Adds fakes for what the actions reach: recorders for the called scripts and a fixed answer to
// the search for an enemy. The tests build the room first, then install them.
class PadActions : public PadPlayWorld {
protected:
    // The scripts the actions call, recorded; the checks of the pad stay real.
    void RecordActions()
    {
        // A recorded script has no effect of its own, so a latch read afterwards was set by the
        // action script and not by what it called. scr_pad_attack_variant_589 and
        // scr_pad_toggle_lock_on are not in this list and run for real unless a test records them
        // as well.
        Record({"scr_use_room119_obstacle", "scr_player_throw_weapon", "scr_player_execute_downed_enemy",
                "scr_player_execute_downed_enemy_alt", "scr_player_attack", "scr_player_attack_alt",
                "scr_player_drop_body", "scr_pick_up_mask_ahead", "scr_pad_throw_variant_589",
                "scr_pad_pick_up_variant_656", "scr_pad_interact_variant_67", "scr_pad_interact_variant_310"});
        // The pick-up is told apart by the latch it finds.
        FakeStub("scr_player_pick_up", [this](GMLObjectInstance* self, GMLObjectInstance*, auto) {
            // The latch is read at the moment of the call. The pick-up button has raised
            // hud_flag_338 by then and logs latch 1; the secondary input leaves it alone and logs
            // latch 0.
            m_calls.push_back("scr_player_pick_up latch " + std::to_string(Slot(self, gml::kSlot_hud_flag_338).ToInt()));
            return GMLVarHandle();
        });
    }
    // Fixes the answer of the enemy search that the lock-on uses. A null target answers -1234, the
    // number BuildRoom stores in lock_target when nothing is locked.
    void LockOnNearest(GMLObjectInstance* target)
    {
        FakeStub("scr_nearest_enemy_to_point", [target](GMLObjectInstance*, GMLObjectInstance*, auto) {
            return target ? GMLVarHandle(target) : GMLVarHandle(-1234);
        });
    }
};

// A of the default bindings is both the pick-up button and the finishing button: one press uses room 119's
// obstacle, picks up (its latch already raised) and finishes, in this order; held, only the obstacle's use goes on.
TEST_F(PadActions, OnePressOfAOnThePlayerRunsThreeActionsInOrder)
{
    BuildRoom(kTwoEnemies);
    RecordActions();
    GMLObjectInstance* player = Character(obj_player);
    Press({kButtonA});
    gml::scr_pad_player_actions(player, player);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"scr_use_room119_obstacle", "scr_player_pick_up latch 1",
                                                     "scr_player_execute_downed_enemy"}));
    // The pad is unchanged, so the raised latches now block the pick-up and the finish; the
    // obstacle script has no latch and is called again.
    gml::scr_pad_player_actions(player, player);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"scr_use_room119_obstacle"}) << "held: no second press";
    Press({});
    // One step without the button is enough to lower both latches, which makes the next press
    // count as new.
    gml::scr_pad_player_actions(player, player);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(Slot(player, gml::kSlot_hud_flag_338).ToInt(), 0);
    EXPECT_EQ(Slot(player, gml::kSlot_hud_flag_306).ToInt(), 0);
}

// The attack runs every step it is held; B throws once per press; the secondary input picks up once per press
// and, released, clears weapon_flag in every step.
TEST_F(PadActions, PlayerAttackThrowAndSecondaryInput)
{
    BuildRoom(kTwoEnemies);
    RecordActions();
    GMLObjectInstance* player = Character(obj_player);
    // Character() leaves this latch at 0, so it is raised by hand; otherwise the check that
    // releasing the attack lowers it would pass without the script doing anything.
    Slot(player, gml::kSlot_input_latch_b) = 1;
    Press({kRightShoulder, kButtonB, kLeftShoulder});
    Slot(player, gml::kSlot_weapon_flag) = 5;
    gml::scr_pad_player_actions(player, player);
    gml::scr_pad_player_actions(player, player);
    // The first step gives attack, pick-up and throw, the second only the attack. The pick-up logs
    // latch 0 because it came from the left shoulder and not from the pick-up button.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"scr_player_attack", "scr_player_pick_up latch 0",
                                                     "scr_player_throw_weapon", "scr_player_attack"}));
    EXPECT_EQ(Slot(player, gml::kSlot_weapon_flag).ToInt(), 5) << "kept while the secondary input is held";
    EXPECT_EQ(Slot(player, gml::kSlot_input_latch_b).ToInt(), 1);
    Press({});
    // The flag is set again before each step: the second round shows that clearing it depends on
    // the input being up, not on the moment of release.
    for (int32_t step = 0; step < 2; ++step) {
        Slot(player, gml::kSlot_weapon_flag) = 7;
        gml::scr_pad_player_actions(player, player);
        EXPECT_EQ(Slot(player, gml::kSlot_weapon_flag).ToInt(), 0) << "step " << step;
    }
    EXPECT_EQ(Slot(player, gml::kSlot_input_latch_b).ToInt(), 0) << "the released attack lowers input_latch_b";
    EXPECT_EQ(Slot(player, gml::kSlot_pad_throw_latch).ToInt(), 0);
    EXPECT_TRUE(TakeCalls().empty());
}

// One way to ask for the lock-on, with the name its test instance gets.
struct LockInput {
    const char* name;
    int32_t button; // 0: the right trigger
};

class LockOnInput : public PadActions, public testing::WithParamInterface<LockInput> {
protected:
    // Clears the button and the trigger before setting one of them, so that a single input is down
    // at a time and Hold(false) releases whichever was used.
    void Hold(bool held)
    {
        Press({});
        m_rightTrigger = false;
        if (!held)
            return;
        // No button has the number 0 in PadButton, so 0 is free to stand for the trigger.
        if (GetParam().button)
            Press({GetParam().button});
        else
            m_rightTrigger = true;
    }
};

// A held lock-on input switches once; pressed again, it switches back.
TEST_P(LockOnInput, TogglesOncePerPress)
{
    BuildRoom(kTwoEnemies);
    RecordActions();
    GMLObjectInstance* player = Character(obj_player);
    GMLObjectInstance* enemy = First(obj_enemy_28);
    LockOnNearest(enemy);
    Hold(true);
    gml::scr_pad_player_actions(player, player);
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInstance(), enemy);
    gml::scr_pad_player_actions(player, player);
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInstance(), enemy) << "held: no second switch";
    // Two held steps leave a single sound in the log, which also shows that the second step did
    // not switch off and on again.
    EXPECT_EQ(SoundLog().Take(), std::vector<std::string>{"sound play 71 snd_71 gain 1"});
    Hold(false);
    // This step with nothing held lowers the latch. Without it the next Hold(true) would look like
    // the same long press and the lock would stay.
    gml::scr_pad_player_actions(player, player);
    Hold(true);
    gml::scr_pad_player_actions(player, player);
    // The search would still answer the enemy here, so -1234 means that a press with a target lets
    // it go instead of choosing anew.
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), -1234);
    EXPECT_EQ(SoundLog().Take(), std::vector<std::string>{"sound play 72 snd_72 gain 1"});
}

// The generator's result becomes part of the test's name, so the names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, LockOnInput,
                         testing::Values(LockInput{"ButtonX", kButtonX}, LockInput{"StickClick", kStickClick},
                                         LockInput{"RightTrigger", 0}),
                         [](const testing::TestParamInfo<LockInput>& info) { return info.param.name; });

// Nothing lockable near the aim point: no target and no sound. A target destroyed in an earlier frame counts as
// none.
TEST_F(PadActions, ToggleWithNothingLockableStaysSilent)
{
    BuildRoom(kTwoEnemies);
    GMLObjectInstance* player = Character(obj_player);
    LockOnNearest(nullptr);
    // The toggle is called directly, past the latch of the action scripts, so each call counts as
    // a press.
    gml::scr_pad_toggle_lock_on(player, player);
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), -1234);
    EXPECT_TRUE(SoundLog().Take().empty());
    GMLObjectInstance* gone = First(obj_enemy_28);
    // The lock is left pointing at the enemy while it is destroyed, so the toggle meets a
    // reference whose instance is gone.
    Global(gml::kGlobal_lock_target) = gone;
    gml::instance_destroy(GMLVarHandle(gone));
    gml::instance_destroy_flush(); // gone at the frame's end
    SoundLog().Take();             // the enemy's own end
    // Had the stale reference counted as a target, this call would have switched it off with sound
    // 72. It searches again instead, finds nothing and stays silent.
    gml::scr_pad_toggle_lock_on(player, player);
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), -1234) << "a gone target is not switched off";
    EXPECT_TRUE(SoundLog().Take().empty());
}

// A push of the right stick without a target raises the latch all the same; the stick must come back within
// the threshold on both axes before a push moves the lock to the enemy along it.
TEST_F(PadActions, FlickNeedsTheStickBackOnBothAxes)
{
    BuildRoom(kTwoEnemies);
    RecordActions();
    GMLObjectInstance* player = Character(obj_player);
    // 20000 is past the stick threshold of 16000 that BuildRoom sets, so this counts as a push.
    m_pad.rightX = 20000;
    gml::scr_pad_player_actions(player, player);
    EXPECT_EQ(Slot(player, gml::kSlot_pad_flick_latch).ToInt(), 1);
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), -1234);

    std::vector<gml::InstanceRecord*> enemies = InstancesOf(obj_enemy_28);
    ASSERT_EQ(enemies.size(), 2u);
    // The target appears while the stick is still pushed and the latch still up, so the next step
    // must not move it.
    Global(gml::kGlobal_lock_target) = enemies[0]->instance;
    gml::scr_pad_player_actions(player, player);
    // X is back within 16000 but Y is not (17000), so the latch must hold. A test of X alone would
    // lower it here.
    m_pad.rightX = 10000;
    m_pad.rightY = -17000;
    gml::scr_pad_player_actions(player, player);
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInstance(), enemies[0]->instance) << "still latched";
    // Now both axes are within the threshold (10000 and 0), which lowers the latch without the
    // stick being fully centred.
    m_pad.rightY = 0;
    gml::scr_pad_player_actions(player, player);
    EXPECT_EQ(Slot(player, gml::kSlot_pad_flick_latch).ToInt(), 0);
    // With the latch down this is a new push to the right, from the enemy at x 56 to the one at x
    // 136.
    m_pad.rightX = 30000;
    gml::scr_pad_player_actions(player, player);
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInstance(), enemies[1]->instance) << "moved along the push";
}

// 589 strikes only while its delay timer is 0, with sound 3 or 4 by a draw; its throw has no latch.
TEST_F(PadActions, Variant589StrikeThrowMaskAndFinish)
{
    BuildRoom(kTwoEnemies);
    RecordActions();
    GMLObjectInstance* v589 = Character(obj_player_variant_589);
    // The strike is gated by this timer, so it has to be 0 before the first step; the strike then
    // sets it to 15.
    Slot(v589, gml::kSlot_delay_timer) = 0;
    Press({kRightShoulder, kLeftShoulder, kButtonA});
    // Fixes the random draw so that the choice between the two strike sounds is known: 32767
    // selects snd_4.
    ScriptRandom({32767});
    gml::scr_pad_actions_variant_589(v589, v589);
    EXPECT_EQ(Slot(v589, gml::kSlot_sprite_index).ToInt(), spr_375);
    EXPECT_EQ(Slot(v589, gml::kSlot_image_index).ToInt(), 0);
    EXPECT_EQ(Real(v589, gml::kSlot_image_speed), 0.5);
    EXPECT_EQ(Slot(v589, gml::kSlot_delay_timer).ToInt(), 15);
    EXPECT_EQ(SoundLog().Take(), std::vector<std::string>{"sound play 4 snd_4 gain 1"}) << "the second choice";
    // Any value above 0 should block the strike. The timer still reads 3 afterwards, so the action
    // script itself does not count it down.
    Slot(v589, gml::kSlot_delay_timer) = 3;
    gml::scr_pad_actions_variant_589(v589, v589);
    EXPECT_TRUE(SoundLog().Take().empty()) << "no strike while the timer runs";
    EXPECT_EQ(Slot(v589, gml::kSlot_delay_timer).ToInt(), 3);
    // Both steps are in this list. The throw (left shoulder) and the mask pick-up (A) repeat while
    // held, whereas the finish, also on A, runs in the first step only because hud_flag_306
    // latches it.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"scr_pad_throw_variant_589", "scr_pick_up_mask_ahead",
                                                     "scr_player_execute_downed_enemy_alt",
                                                     "scr_pad_throw_variant_589", "scr_pick_up_mask_ahead"}));
    // These two latches are raised by hand so that the step with nothing held has something to
    // lower.
    Slot(v589, gml::kSlot_hud_flag_171) = 1;
    Slot(v589, gml::kSlot_input_latch_b) = 1;
    Press({});
    gml::scr_pad_actions_variant_589(v589, v589);
    EXPECT_EQ(Slot(v589, gml::kSlot_hud_flag_171).ToInt(), 0);
    EXPECT_EQ(Slot(v589, gml::kSlot_input_latch_b).ToInt(), 0);
    EXPECT_EQ(Slot(v589, gml::kSlot_hud_flag_306).ToInt(), 0);
}

// 160 fires every step its attack is held; its drop input (left shoulder or B) lets go once per press.
TEST_F(PadActions, Variant160FireDropAndLock)
{
    BuildRoom(kTwoEnemies);
    RecordActions();
    GMLObjectInstance* v160 = Character(obj_player_variant_160);
    LockOnNearest(First(obj_enemy_28));
    Press({kRightShoulder, kButtonB, kButtonX});
    gml::scr_pad_actions_variant_160(v160, v160);
    gml::scr_pad_actions_variant_160(v160, v160);
    // The drop input passes from B to the left shoulder with no step in between where both are up,
    // so it still counts as held and no second drop follows. The right shoulder is released, so
    // the attack stops after two calls.
    Press({kLeftShoulder});
    gml::scr_pad_actions_variant_160(v160, v160);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"scr_player_attack_alt", "scr_player_drop_body",
                                                     "scr_player_attack_alt"}))
        << "B then the left shoulder, held through: one drop";
    // X was held for two steps and switched once; a second switch would have cleared the target.
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInstance(), First(obj_enemy_28));
    EXPECT_EQ(Slot(v160, gml::kSlot_pad_lock_latch).ToInt(), 0);
}

// A pad input of the layout table: a button, or one of the triggers down.
struct LayoutInput {
    int32_t button; // 0: a trigger
    bool rightTrigger;
    bool leftTrigger;
};

// The inputs of the table, each one alone; a button number of 0 leaves the choice to the two
// trigger flags.
constexpr LayoutInput kHeldRightShoulder{kRightShoulder, false, false};
constexpr LayoutInput kHeldLeftShoulder{kLeftShoulder, false, false};
constexpr LayoutInput kHeldRightTrigger{0, true, false};
constexpr LayoutInput kHeldLeftTrigger{0, false, true};
constexpr LayoutInput kHeldStickClick{kStickClick, false, false};
constexpr LayoutInput kHeldX{kButtonX, false, false};

// An input under one of the two shoulder layouts and the calls expected from it, joined into one
// list over the characters.
struct LayoutCase {
    const char* name;
    bool shoulderLayout;
    LayoutInput input;
    std::vector<std::string> actions; // of the six characters, each stepped once in the table's order
};
// googletest prints a parameter through this operator when a case fails; without it the message
// would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const LayoutCase& c) { return out << c.name; }

class ShoulderLayouts : public PadActions, public testing::WithParamInterface<LayoutCase> {};

// Each input held on a fresh press, run through the action scripts of 0, 589, 160, 656, 67 and 310 in turn.
TEST_P(ShoulderLayouts, TakeEachInputToItsAction)
{
    const LayoutCase& c = GetParam();
    BuildRoom(kTwoEnemies);
    RecordActions();
    // These two run for real in the other tests. Recorded here, they need no timer, enemy or
    // target, and the log shows only where the input was sent.
    Record({"scr_pad_attack_variant_589", "scr_pad_toggle_lock_on"});
    Global(gml::kGlobal_pad_shoulder_layout) = c.shoulderLayout ? 1 : 0;
    Press({});
    if (c.input.button)
        Press({c.input.button});
    m_rightTrigger = c.input.rightTrigger;
    m_leftTrigger = c.input.leftTrigger;
    using Actions = void (*)(GMLObjectInstance*, GMLObjectInstance*);
    // The order matters: the expected lists are the calls of these characters one after another.
    const std::pair<int32_t, Actions> characters[] = {
        {obj_player, gml::scr_pad_player_actions},
        {obj_player_variant_589, gml::scr_pad_actions_variant_589},
        {obj_player_variant_160, gml::scr_pad_actions_variant_160},
        {obj_player_variant_656, gml::scr_pad_actions_variant_656},
        {obj_player_variant_67, gml::scr_pad_actions_variant_67},
        {obj_player_variant_310, gml::scr_pad_actions_variant_310}};
    for (const auto& [object, actions] : characters) {
        // Each script gets a new character with its latches at 0, so the input that stays held
        // counts as a fresh press for every one of them.
        GMLObjectInstance* self = Character(object);
        actions(self, self);
    }
    EXPECT_EQ(TakeCalls(), c.actions);
}

// 656 and 310 do not answer the attack input, so four calls come from six characters. For the
// secondary input only 656 is silent. The lock-on is called three times, and the log does not tell
// by whom.
const std::vector<std::string> kAttacks = {"scr_player_attack", "scr_pad_attack_variant_589", "scr_player_attack_alt",
                                           "scr_pad_interact_variant_67"};
const std::vector<std::string> kSecondaries = {"scr_player_pick_up latch 0", "scr_pad_throw_variant_589",
                                               "scr_player_drop_body", "scr_pad_interact_variant_67",
                                               "scr_pad_interact_variant_310"};
const std::vector<std::string> kLocks = {"scr_pad_toggle_lock_on", "scr_pad_toggle_lock_on", "scr_pad_toggle_lock_on"};

// The shoulder layout moves the attack from the right shoulder to the right trigger and the
// secondary input from the left shoulder to the left trigger. The right trigger then no longer
// locks on, while the stick click and X do so in both layouts.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ShoulderLayouts,
    testing::Values(LayoutCase{"DefaultRightShoulderAttacks", false, kHeldRightShoulder, kAttacks},
                    LayoutCase{"DefaultLeftShoulderIsSecondary", false, kHeldLeftShoulder, kSecondaries},
                    LayoutCase{"DefaultRightTriggerLocksOn", false, kHeldRightTrigger, kLocks},
                    LayoutCase{"DefaultLeftTriggerActsNot", false, kHeldLeftTrigger, {}},
                    LayoutCase{"DefaultStickClickLocksOn", false, kHeldStickClick, kLocks},
                    LayoutCase{"DefaultXLocksOn", false, kHeldX, kLocks},
                    LayoutCase{"ShoulderRightShoulderActsNot", true, kHeldRightShoulder, {}},
                    LayoutCase{"ShoulderLeftShoulderActsNot", true, kHeldLeftShoulder, {}},
                    LayoutCase{"ShoulderRightTriggerAttacks", true, kHeldRightTrigger, kAttacks},
                    LayoutCase{"ShoulderLeftTriggerIsSecondary", true, kHeldLeftTrigger, kSecondaries},
                    LayoutCase{"ShoulderStickClickLocksOn", true, kHeldStickClick, kLocks},
                    LayoutCase{"ShoulderXLocksOn", true, kHeldX, kLocks}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// A variant with one latched action: two inputs that should each trigger it, the script it calls
// and the latch that limits it to once per press.
struct PressCase {
    const char* name;
    int32_t object;
    std::vector<int32_t> first, second; // two inputs that each make a press
    const char* script;
    int32_t latch;
};

class PressPath : public PadActions, public testing::WithParamInterface<PressCase> {};

// The variants' one action runs once per press of any of its inputs, through its latch.
TEST_P(PressPath, RunsOncePerPress)
{
    const PressCase& c = GetParam();
    BuildRoom(kTwoEnemies);
    RecordActions();
    GMLObjectInstance* self = Character(c.object);
    auto step = [&] {
        if (c.object == obj_player_variant_656)
            gml::scr_pad_actions_variant_656(self, self);
        else if (c.object == obj_player_variant_67)
            gml::scr_pad_actions_variant_67(self, self);
        else
            gml::scr_pad_actions_variant_310(self, self);
    };
    for (const std::vector<int32_t>* input : {&c.first, &c.second}) {
        // Press takes an initializer list, which cannot be made from a vector, so the mask is
        // built here in the same way.
        m_pad.buttons = 0;
        for (int32_t button : *input)
            m_pad.buttons |= kit::PadButtonMask(button);
        step();
        step();
        EXPECT_EQ(Slot(self, c.latch).ToInt(), 1);
        // The release between the two inputs lowers the latch; without it the second input would
        // continue the first press and only one call would be logged.
        Press({});
        step();
        EXPECT_EQ(Slot(self, c.latch).ToInt(), 0);
    }
    // Four held steps, two for each input, give two calls.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{c.script, c.script}));
}

// The second input of 656 adds B to A, which neither blocks the pick-up nor causes another. A
// works as the pick-up button because BuildRoom stores it in pad_button_pickup.
INSTANTIATE_TEST_SUITE_P(
    Variants, PressPath,
    testing::Values(PressCase{"Variant656PickUp", obj_player_variant_656, {kButtonA}, {kButtonA, kButtonB},
                              "scr_pad_pick_up_variant_656", gml::kSlot_input_latch_b},
                    PressCase{"Variant67AnyAction", obj_player_variant_67, {kRightShoulder}, {kLeftShoulder},
                              "scr_pad_interact_variant_67", gml::kSlot_hud_flag_338},
                    PressCase{"Variant310SecondaryOrPickUp", obj_player_variant_310, {kLeftShoulder}, {kButtonA},
                              "scr_pad_interact_variant_310", gml::kSlot_input_latch_b}),
    [](const testing::TestParamInfo<PressCase>& info) { return info.param.name; });

// The lock, trigger, stick and motion that compete for the aim, and the angle in degrees that
// should win. Angles run counterclockwise from the right; positive vy points down the screen.
struct AimCase {
    const char* name;
    int32_t object;
    bool locked;
    bool leftTrigger;
    double stickX, stickY; // as the pad reports them, up positive
    double vx, vy;
    double facing;
};

class AimDirection : public PadActions, public testing::WithParamInterface<AimCase> {};

// The character stands at (24, 24); the aim point is (24, -76), straight up; facing starts at 45.
TEST_P(AimDirection, FollowsTheRules)
{
    const AimCase& c = GetParam();
    BuildRoom(kTwoEnemies);
    GMLObjectInstance* self = CharacterAt(c.object, 24, 24);
    // hud_value_b holds the aim point's x and hud_value_a its y.
    Global(gml::kGlobal_hud_value_b) = 24;
    Global(gml::kGlobal_hud_value_a) = -76;
    if (c.locked)
        Global(gml::kGlobal_lock_target) = First(obj_enemy_28);
    m_leftTrigger = c.leftTrigger;
    m_pad.rightX = c.stickX;
    m_pad.rightY = c.stickY;
    Slot(self, gml::kSlot_velocity_x) = c.vx;
    Slot(self, gml::kSlot_velocity_y) = c.vy;
    // No rule in the table leads to 45, so an expected 45 means that the old facing was kept.
    Slot(self, gml::kSlot_facing) = 45;
    EXPECT_NEAR(gml::scr_pad_aim_direction(self, self).ToReal(), c.facing, 1e-9);
}

// Locked, the stick pushed right would give 0, but the aim point wins with 90. The stick at
// (20000, 10000) is about 22361 long, below the dead zone of 22500, so it does not steer. A motion
// of (-1, -1) goes up and left, hence 135 for 656, while 67 at (0.5, 0.5) is too slow to turn. The
// player and 589 do not turn with their motion at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, AimDirection,
    testing::Values(AimCase{"LockedAimsAtThePointOverTheStick", obj_player, true, false, 30000, 0, 0, 0, 90},
                    AimCase{"LeftTriggerAims", obj_player_variant_589, false, true, 0, 0, 0, 0, 90},
                    AimCase{"StickPastTheDeadZoneUp", obj_player, false, false, 0, 30000, 0, 0, 90},
                    AimCase{"StickDownIsScreenDown", obj_player, false, false, 0, -30000, 0, 0, 270},
                    AimCase{"StickWithinTheDeadZone", obj_player, false, false, 20000, 10000, 0, 0, 45},
                    AimCase{"MovingPlayerKeepsFacing", obj_player, false, false, 0, 0, 2, 0, 45},
                    AimCase{"Moving67FacesItsMotion", obj_player_variant_67, false, false, 0, 0, 0, 2, 270},
                    AimCase{"Moving310FacesItsMotion", obj_player_variant_310, false, false, 0, 0, -2, 0, 180},
                    AimCase{"Moving656FacesItsMotion", obj_player_variant_656, false, false, 0, 0, -1, -1, 135},
                    AimCase{"Slow67KeepsFacing", obj_player_variant_67, false, false, 0, 0, 0.5, 0.5, 45},
                    AimCase{"Moving589KeepsFacing", obj_player_variant_589, false, false, 0, 0, 3, 0, 45},
                    AimCase{"StandingKeepsFacing", obj_player_variant_67, false, false, 0, 0, 0, 0, 45}),
    [](const testing::TestParamInfo<AimCase>& info) { return info.param.name; });

} // namespace
