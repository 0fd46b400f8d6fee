/*
 * Drives the enemy step scripts directly, one call for each step, and checks the state they reach,
 * the helper scripts they call, the sounds they play and whether the windows are left solid. The
 * StateMachine fixture sets up the enemy, its post and usually a player in plain sight; a test
 * then changes the few variables that lead to the branch it wants. Behaviour shared by the sixteen
 * types is tested once over tables of expected values, with script names as the keys. Blows, the
 * dog's search, the fire of obj_enemy_649 and the talking person have tests of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scripts/enemy/EnemyStateMachine.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "tests/game/scripts/enemy/EnemyBehaviourWorld.h"

namespace {

using namespace enemyscripts;
using Script = void (*)(GMLObjectInstance*, GMLObjectInstance*);

struct Named {
    // The name is also the key for gml::EnemyStateRowOf and for ScriptOf, so it must be spelled
    // exactly like the script.
    const char* name;
    Script script;
};

const Named kScripts[] = {
    {"scr_enemy_ai_parent", &gml::scr_enemy_ai_parent}, {"scr_enemy_ai_347", &gml::scr_enemy_ai_347},
    {"scr_enemy_ai_30", &gml::scr_enemy_ai_30},         {"scr_enemy_ai_348", &gml::scr_enemy_ai_348},
    {"scr_enemy_ai_28", &gml::scr_enemy_ai_28},         {"scr_enemy_ai_346", &gml::scr_enemy_ai_346},
    {"scr_enemy_ai_159", &gml::scr_enemy_ai_159},       {"scr_enemy_ai_649", &gml::scr_enemy_ai_649},
    {"scr_dog_ai", &gml::scr_dog_ai},                   {"scr_enemy_ai_37", &gml::scr_enemy_ai_37},
    {"scr_enemy_ai_349", &gml::scr_enemy_ai_349},       {"scr_enemy_ai_162", &gml::scr_enemy_ai_162},
    {"scr_enemy_ai_392", &gml::scr_enemy_ai_392},       {"scr_enemy_ai_40", &gml::scr_enemy_ai_40},
    {"scr_enemy_ai_350", &gml::scr_enemy_ai_350},       {"scr_enemy_ai_298", &gml::scr_enemy_ai_298},
};

Script ScriptOf(const std::string& name)
{
    for (const Named& named : kScripts) {
        if (name == named.name)
            return named.script;
    }
    // Callers run the result without a check, so a name in one of the test tables that is not in
    // kScripts would call a null pointer.
    return nullptr;
}

// The enemy ('@') in an open room with a window far below it, the player 100 px to its right unless asked.
class StateMachine : public EnemyBehaviourWorld {
protected:
    void BuildRoom(bool withPlayer = true, const std::vector<std::string>& art = {"@...........", "............",
                                                                              "............", ".........W.."})
    {
        Place(art);
        if (withPlayer)
            m_player = MakePlayer(Centre(0) + 100, Centre(0));
        m_enemy = Actor();
        Ready(m_enemy);
        // The post is the enemy's own place, so it starts at home and has nowhere to walk back to.
        // Tests that want the idle movement set copy_x to another cell.
        gml::Var(m_enemy, gml::kSlot_copy_x) = Centre(0);
        gml::Var(m_enemy, gml::kSlot_copy_y) = Centre(0);
    }
    int32_t State() const { return Int(m_enemy, gml::kSlot_ai_state); }
    // Reads the first window, so the room must have one, as the default art does.
    bool WindowsSolid() { return Int(Nth(obj_window_55), gml::kSlot_solid) != 0; }

    GMLObjectInstance* m_player = nullptr;
    GMLObjectInstance* m_enemy = nullptr;
};

TEST_F(StateMachine, TheTableHoldsTheSixteenTypes)
{
    // A generic lambda, so each line below can pass its own predicate over the rows.
    auto count = [](auto test) {
        return std::count_if(gml::EnemyStateRows().begin(), gml::EnemyStateRows().end(), test);
    };
    using Row = gml::EnemyStateRow;
    EXPECT_EQ(gml::EnemyStateRows().size(), 16u);
    for (const Named& named : kScripts)
        EXPECT_NE(gml::EnemyStateRowOf(named.name), nullptr) << named.name;
    // Eight armed and seven melee rows leave one of the sixteen with neither kind of attack.
    EXPECT_EQ(count([](const Row& r) { return r.attack == gml::Attack::Armed; }), 8);
    EXPECT_EQ(count([](const Row& r) { return r.attack == gml::Attack::Melee; }), 7);
    EXPECT_EQ(count([](const Row& r) { return r.unarmed != gml::Unarmed::None; }), 12);
    EXPECT_EQ(count([](const Row& r) { return r.lookNeedsPlayer; }), 12);
    EXPECT_EQ(count([](const Row& r) { return r.reaction == gml::Reaction::CountThenCheck; }), 6);
    EXPECT_EQ(count([](const Row& r) { return r.standing == gml::Standing::StopAndEnd; }), 9);
    EXPECT_EQ(count([](const Row& r) { return r.standing == gml::Standing::StopSlowAndEnd; }), 3);
    EXPECT_EQ(count([](const Row& r) { return r.strikeAnim; }), 5);
    EXPECT_EQ(count([](const Row& r) { return r.noPlayer == gml::NoPlayer::None; }), 4);
    EXPECT_EQ(count([](const Row& r) { return r.window == gml::WindowState::Path; }), 8);
    EXPECT_EQ(count([](const Row& r) { return r.search == gml::SearchKind::SearchWindow; }), 4);
    EXPECT_EQ(count([](const Row& r) { return r.aimsAlongMotion; }), 9);
}

// From the first sight: R1 types attack in the 16th step, R2 in the 15th, the dog at once.
class Reactions : public StateMachine, public testing::WithParamInterface<Named> {};

TEST_P(Reactions, AnUnawareEnemyAttacksAfterItsReaction)
{
    const Named& named = GetParam();
    BuildRoom();
    // The row is dereferenced unchecked; TheTableHoldsTheSixteenTypes checks that each name in
    // kScripts has one.
    const gml::EnemyStateRow& row = *gml::EnemyStateRowOf(named.name);
    int32_t attackedIn = 0;
    // The loop stops at the first attack, so attackedIn is the number of that step, or 0 if 20
    // steps pass without one. The limit lies a little above the slowest reaction of 16.
    for (int32_t step = 1; step <= 20 && attackedIn == 0; ++step) {
        named.script(m_enemy, m_enemy);
        if (State() == 1)
            attackedIn = step;
    }
    // CountThenCheck lowers the countdown before testing it and so attacks one step earlier than
    // the types that test first: 15 against 16. The same gap shows in Returns, where a countdown
    // of 10 ends in step 10 or 11.
    const int32_t expected = row.reaction == gml::Reaction::Immediate       ? 1
                             : row.reaction == gml::Reaction::CountThenCheck ? 15
                                                                             : 16;
    EXPECT_EQ(attackedIn, expected);
}

// The test name drops the first four characters, so "scr_dog_ai" becomes "dog_ai".
INSTANTIATE_TEST_SUITE_P(Sixteen, Reactions, testing::ValuesIn(kScripts),
                         [](const testing::TestParamInfo<Named>& info) { return std::string(info.param.name).substr(4); });

// Back in state 0 after a chase (reaction 10): state 1 again in the 11th (R1) or 10th (R2) step; the look that
// sees the player meanwhile does not restart the countdown.
struct Return {
    const char* script;
    int32_t step;
};

class Returns : public StateMachine, public testing::WithParamInterface<Return> {};

TEST_P(Returns, AfterAChaseTheCountdownFrom10SendsItBack)
{
    BuildRoom();
    // A countdown that is already running stands for the return from a chase. The player is in
    // sight all along, so a look that started the reaction again would push the change of state
    // past the expected step.
    gml::Var(m_enemy, gml::kSlot_reaction_timer) = 10;
    int32_t attackedIn = 0;
    for (int32_t step = 1; step <= 20 && attackedIn == 0; ++step) {
        ScriptOf(GetParam().script)(m_enemy, m_enemy);
        if (State() != 0)
            attackedIn = step;

    }
    EXPECT_EQ(attackedIn, GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Types, Returns,
                         testing::Values(Return{"scr_enemy_ai_parent", 11}, Return{"scr_enemy_ai_346", 10},
                                         Return{"scr_enemy_ai_392", 11}, Return{"scr_enemy_ai_40", 10}),
                         [](const testing::TestParamInfo<Return>& info) {
                             return std::string(info.param.script).substr(4);
                         });

TEST_F(StateMachine, Enemy37WithoutAPlayerResetsTheCountdown)
{
    BuildRoom(false);
    gml::Var(m_enemy, gml::kSlot_reaction_timer) = 10;
    // Twenty steps are twice the countdown, so an attack that was merely waiting for it to run out
    // would show up in the state.
    for (int32_t step = 0; step < 20; ++step)
        gml::scr_enemy_ai_37(m_enemy, m_enemy);
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_reaction_timer), -1);
}

// One row per type: what it does unarmed, standing, idle, without a player and in state 2.
struct TypeRow {
    const char* script;
    const char* seeker;   // "" for the types that are never unarmed
    bool holdsState0;     // U4
    int32_t standing;     // 0 no test, 1 ends the step, 2 goes on
    double standingSpeed; // image_speed of a standing enemy
    const char* idle;     // the idle movement's call away from the post ("" none)
    bool missingCalms;    // a G variant
    const char* state2;   // the call of state 2 (ammo 0: "" for the armed ones)
};

std::ostream& operator<<(std::ostream& out, const TypeRow& row) { return out << row.script; }

class Types : public StateMachine, public testing::WithParamInterface<TypeRow> {
protected:
    void Run() { ScriptOf(GetParam().script)(m_enemy, m_enemy); }
};

TEST_P(Types, UnarmedTheSeekerRunsInsteadOfTheMachine)
{
    const TypeRow& row = GetParam();
    if (*row.seeker == 0)
        GTEST_SKIP() << "never unarmed";
    BuildRoom();
    // Each type has its own unarmed sprite, and showing it is what sends the step to the seeker.
    // The state is set to 1 so that the types that fall back to 0 differ from those that keep
    // their state.
    gml::Var(m_enemy, gml::kSlot_sprite_index) = *gml::EnemyStateRowOf(row.script)->unarmedSprite;
    gml::Var(m_enemy, gml::kSlot_ai_state) = 1;
    // The windows are made solid first; otherwise the check at the end would pass even if the
    // script left them untouched.
    gml::solid_group_enable(GMLVarHandle());
    Run();
    EXPECT_EQ(m_calls, std::vector<std::string>{row.seeker});
    EXPECT_EQ(State(), row.holdsState0 ? 0 : 1);
    EXPECT_FALSE(WindowsSolid());
}

TEST_P(Types, AStandingEnemyStops)
{
    const TypeRow& row = GetParam();
    BuildRoom();
    gml::Var(m_enemy, gml::kSlot_sprite_index) = gml::spr_10;
    gml::Var(m_enemy, gml::kSlot_speed) = 1;
    gml::Var(m_enemy, gml::kSlot_alert_timer) = 5; // no look
    // With the post five cells away the enemy has a reason to move, so an empty call list shows
    // that the step ended early and not that there was nothing to do.
    gml::Var(m_enemy, gml::kSlot_copy_x) = Centre(5);
    gml::Var(m_enemy, gml::kSlot_enemy_flag_190) = 0;
    gml::solid_group_enable(GMLVarHandle());
    Run();
    EXPECT_FALSE(WindowsSolid()) << "every end of the step frees the windows";
    // The dog has no standing test, so even with a standing sprite its idle movement runs.
    if (row.standing == 0) {
        EXPECT_EQ(m_calls, std::vector<std::string>{row.idle});
        return;
    }
    if (row.standing == 1) {
        EXPECT_EQ(Real(m_enemy, gml::kSlot_speed), 0);
        EXPECT_EQ(Real(m_enemy, gml::kSlot_image_speed), row.standingSpeed);
        EXPECT_TRUE(m_calls.empty()) << "the step ended before the idle movement";
    } else {
        // These types do not end the step at the standing test: the idle movement still runs in
        // the same call.
        EXPECT_EQ(m_calls, std::vector<std::string>{row.idle});
    }
}

TEST_P(Types, AwayFromItsPostTheIdleMovementRuns)
{
    const TypeRow& row = GetParam();
    BuildRoom();
    gml::Var(m_enemy, gml::kSlot_alert_timer) = 5;
    gml::Var(m_enemy, gml::kSlot_copy_x) = Centre(5);
    gml::Var(m_enemy, gml::kSlot_enemy_flag_190) = 0;
    Run();
    // A type without an idle movement must give an empty list; a list holding one empty string
    // would not compare equal to it.
    EXPECT_EQ(m_calls, *row.idle ? std::vector<std::string>{row.idle} : std::vector<std::string>{});
}

TEST_P(Types, WithoutAPlayerTheGVariantsCalmTheEnemy)
{
    const TypeRow& row = GetParam();
    // Four types do nothing themselves when the player is gone, so there is nothing to test here
    // for them.
    if (!row.missingCalms)
        GTEST_SKIP() << "the step handler calms it";
    BuildRoom(false);
    gml::Var(m_enemy, gml::kSlot_ai_state) = 1;
    gml::Var(m_enemy, gml::kSlot_speed) = 3;
    gml::solid_group_enable(GMLVarHandle());
    Run();
    EXPECT_EQ(State(), 0);
    EXPECT_FALSE(WindowsSolid());
    // The speed of 3 is left alone except by scr_enemy_ai_28, which sets it to 1. The name is
    // turned into a std::string because comparing two char pointers would compare addresses.
    EXPECT_EQ(Real(m_enemy, gml::kSlot_speed), std::string(row.script) == "scr_enemy_ai_28" ? 1 : 3);
}

TEST_P(Types, State2ShootsThroughTheWindowOrPaths)
{
    const TypeRow& row = GetParam();
    BuildRoom();
    gml::Var(m_enemy, gml::kSlot_ai_state) = 2;
    gml::Var(m_enemy, gml::kSlot_alert_timer) = 5; // the search of state 3 does not test yet
    Run();
    if (*row.state2 == 0) {
        EXPECT_TRUE(m_calls.empty());
        EXPECT_EQ(State(), 2) << "an armed enemy without rounds stays put";
        return;
    }
    // The last two numbers fit the player's place, Centre(0) + 100 and Centre(0), with Centre(0)
    // at 8. The path call and the change to state 3 happen in the same step.
    EXPECT_EQ(m_calls, std::vector<std::string>{std::string(row.state2) + " 0 108 8"});
    EXPECT_EQ(State(), 3);
}

// The rows have to agree with the counts in TheTableHoldsTheSixteenTypes. Four empty seekers leave
// the 12 types that can be unarmed, the rows that end the step standing split into nine at 0.2 and
// three at 0.15, and the four without calming are those with NoPlayer::None. A type that changes
// its behaviour needs both places changed.
INSTANTIATE_TEST_SUITE_P(
    Sixteen, Types,
    testing::Values(
        TypeRow{"scr_enemy_ai_parent", "scr_enemy_seek_weapon", false, 1, 0.2, "", false, ""},
        TypeRow{"scr_enemy_ai_347", "scr_enemy_seek_weapon_b", false, 1, 0.2, "", false, ""},
        TypeRow{"scr_enemy_ai_30", "scr_enemy_seek_weapon", false, 1, 0.2, "scr_enemy_path_home 0", false, ""},
        TypeRow{"scr_enemy_ai_348", "scr_enemy_seek_weapon_b", false, 1, 0.2, "", false, ""},
        TypeRow{"scr_enemy_ai_28", "scr_enemy_seek_weapon", false, 1, 0.2, "scr_enemy_patrol_step", true, ""},
        TypeRow{"scr_enemy_ai_346", "scr_enemy_seek_weapon", true, 2, 0.2, "scr_enemy_patrol_step", true,
                "scr_enemy_path_to_point"},
        TypeRow{"scr_enemy_ai_159", "scr_enemy_seek_weapon", false, 1, 0.2, "scr_enemy_follow_wall", true, ""},
        TypeRow{"scr_enemy_ai_649", "", false, 1, 0.2, "scr_enemy_follow_wall_reversing", true, ""},
        TypeRow{"scr_dog_ai", "", false, 0, 0, "scr_enemy_follow_wall", true, "scr_dog_path_to_point"},
        TypeRow{"scr_enemy_ai_37", "scr_enemy_seek_weapon", true, 2, 0.2, "scr_enemy_patrol_step", true,
                "scr_enemy_path_to_point"},
        TypeRow{"scr_enemy_ai_349", "scr_enemy_seek_weapon", true, 2, 0.2, "scr_enemy_patrol_step", true,
                "scr_enemy_path_to_point"},
        TypeRow{"scr_enemy_ai_162", "", false, 1, 0.2, "scr_enemy_patrol_step", true, "scr_enemy_path_to_point"},
        TypeRow{"scr_enemy_ai_392", "", false, 1, 0.2, "scr_enemy_patrol_step", true, "scr_enemy_path_to_point"},
        TypeRow{"scr_enemy_ai_40", "scr_enemy_seek_weapon", false, 1, 0.15, "scr_enemy_path_home 0", true,
                "scr_enemy_path_to_point"},
        TypeRow{"scr_enemy_ai_350", "scr_enemy_seek_weapon", false, 1, 0.15, "scr_enemy_path_home 0", true,
                "scr_enemy_path_to_point"},
        TypeRow{"scr_enemy_ai_298", "scr_boss_seek_weapon", false, 1, 0.15, "scr_enemy_path_home 0", true,
                "scr_enemy_path_to_point"}),
    [](const testing::TestParamInfo<TypeRow>& info) { return std::string(info.param.script).substr(4); });

// ---- Blows ----

struct BlowRow {
    const char* script;
    double reach;
    int32_t blowSprite;
    double blowSpeed;
};

std::ostream& operator<<(std::ostream& out, const BlowRow& row) { return out << row.script; }

class Blows : public StateMachine, public testing::WithParamInterface<BlowRow> {};

TEST_P(Blows, MeleeBlowsLandWithinReachThenWait30Steps)
{
    const BlowRow& c = GetParam();
    BuildRoom();
    // The two distances lie half a pixel on either side of the reach: for scr_enemy_ai_349 with
    // reach 18, 18.5 misses and 17.5 lands. The miss goes first, while no sound has been logged
    // yet, so its empty sound list is a real check.
    for (const double distance : {c.reach + 0.5, c.reach - 0.5}) {
        SCOPED_TRACE(distance);
        // Both rounds use the same enemy, so it is reset before each one.
        Ready(m_enemy);
        gml::Var(m_player, gml::kSlot_x) = Centre(0) + distance;
        gml::Var(m_enemy, gml::kSlot_ai_state) = 1;
        gml::Var(m_enemy, gml::kSlot_sprite_index) = gml::spr_10; // standing: K1 walks first
        const bool lands = distance < c.reach;
        // Only a blow that lands takes a draw, which picks its sound; the miss gets none planned.
        if (lands)
            ScriptRandom({20000}); // the second sound
        ScriptOf(c.script)(m_enemy, m_enemy);
        EXPECT_EQ(SoundLines(), lands ? std::vector<std::string>{"sound play 4 snd_4 gain 1"}
                                      : std::vector<std::string>{});
        if (!lands)
            continue;
        EXPECT_TRUE(SpriteIs(m_enemy, c.blowSprite));
        EXPECT_EQ(Real(m_enemy, gml::kSlot_image_index), 1);
        EXPECT_EQ(Real(m_enemy, gml::kSlot_image_speed), c.blowSpeed);
        EXPECT_EQ(Int(m_enemy, gml::kSlot_delay_timer), 30);
        // The next step only counts the wait down from 30 to 29. The sound list still holds one
        // line, so no second blow fell although the player is still within reach.
        ScriptOf(c.script)(m_enemy, m_enemy);
        EXPECT_EQ(Int(m_enemy, gml::kSlot_delay_timer), 29);
        EXPECT_EQ(SoundLines().size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Melee, Blows,
                         testing::Values(BlowRow{"scr_enemy_ai_349", 18, kStrikeSprite, 1},
                                         BlowRow{"scr_enemy_ai_162", 24, spr_340, 0.5},
                                         BlowRow{"scr_enemy_ai_392", 24, spr_719, 1}),
                         [](const testing::TestParamInfo<BlowRow>& info) {
                             return std::string(info.param.script).substr(4);
                         });

TEST_F(StateMachine, TheDogNeverLooksUnderMask8)
{
    BuildRoom();
    gml::Global(gml::kGlobal_mask_number) = 8;
    // The player stands in plain sight for all 40 steps, and without this mask the dog would
    // attack in the first one.
    for (int32_t step = 0; step < 40; ++step)
        gml::scr_dog_ai(m_enemy, m_enemy);
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_active), 1);
}

// In state 3 the dog never looks: every 21 steps it gives up when it follows no path.
TEST_F(StateMachine, TheDogsSearchGivesUpEvery21Steps)
{
    BuildRoom();
    gml::Var(m_enemy, gml::kSlot_ai_state) = 3;
    gml::Var(m_enemy, gml::kSlot_enemy_flag_190) = 0;
    // The dog starts out following a path, since without one the first step could already end the
    // search.
    gml::path_start(GMLVarHandle(m_enemy), GMLVarHandle(m_enemy), gml::Var(m_enemy, gml::kSlot_path), 1);
    gml::scr_dog_ai(m_enemy, m_enemy);
    EXPECT_EQ(State(), 3) << "in sight, but not looked at";
    EXPECT_EQ(Int(m_enemy, gml::kSlot_alert_timer), 19);
    // From here on there is no path to follow. With the timer at 19, the next 19 steps still leave
    // the dog in state 3, and the one after them gives up and sets enemy_flag_190 to 1.
    gml::path_end(GMLVarHandle(m_enemy));
    for (int32_t step = 0; step < 19; ++step)
        gml::scr_dog_ai(m_enemy, m_enemy);
    EXPECT_EQ(State(), 3);
    gml::scr_dog_ai(m_enemy, m_enemy);
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_enemy_flag_190), 1);
}

// ---- obj_enemy_649's fire ----

TEST_F(StateMachine, Enemy649ShootsANearEnemyEvery6thStepWhateverItsAmmo)
{
    BuildRoom(false, {"@......", "......."});
    // The target is the other enemy, 100 px to the left of the shooter, and there is no player in
    // the room. This is why the aim ends at 180 degrees and the bullet appears 32 px to the left
    // of the shooter.
    GMLObjectInstance* shooter = MakeEnemy(obj_enemy_649, Centre(0) + 100, Centre(0));
    ScriptRandom(std::vector<int32_t>(100, 16384));
    // Thirteen steps hold the shots of steps 1, 7 and 13. The ammo goes down with each of them and
    // has no floor, so it ends at -3.
    for (int32_t step = 0; step < 13; ++step)
        gml::scr_enemy_ai_649(shooter, shooter);
    EXPECT_EQ(InstancesOf(obj_player_bullet).size(), 3u);
    EXPECT_EQ(Int(shooter, gml::kSlot_ammo), -3);
    EXPECT_EQ(Real(shooter, gml::kSlot_wander_direction), 180);
    GMLObjectInstance* bullet = InstancesOf(obj_player_bullet)[0]->instance;
    EXPECT_EQ(Real(bullet, gml::kSlot_x), Centre(0) + 100 - 32);
    EXPECT_TRUE(gml::Var(shooter, gml::kSlot_target) == GMLVarHandle(m_enemy));

    // The last enemy gone: no more shots, not even at (0, 0).
    gml::instance_destroy(GMLVarHandle(m_enemy));
    // Destroyed instances are removed by the flush, so the shooter's next search for a target
    // finds none.
    gml::instance_destroy_flush();
    // The wait is cleared so that only the missing target can hold back the shot.
    gml::Var(shooter, gml::kSlot_delay_timer) = 0;
    gml::Var(shooter, gml::kSlot_in_sight) = 0;
    gml::scr_enemy_ai_649(shooter, shooter);
    EXPECT_EQ(InstancesOf(obj_player_bullet).size(), 3u);
    // A hundred draws were planned to be plenty for the shots; this lets the rest stay unused.
    LeaveUndrawn();
}

TEST_F(StateMachine, Enemy649HoldsItsFireBeyond120OrBehindAWall)
{
    BuildRoom(false, {"@...#.....", ".........."});
    GMLObjectInstance* shooter = MakeEnemy(obj_enemy_649, Centre(0) + 100, Centre(0));
    // in_sight starts at 1, so the check after the step shows that a target hidden by the wall
    // does not change it.
    gml::Var(shooter, gml::kSlot_in_sight) = 1;
    gml::scr_enemy_ai_649(shooter, shooter);
    EXPECT_EQ(Int(shooter, gml::kSlot_in_sight), 1) << "behind the wall";
    // The second row has no wall, so here only the distance counts: 121 px across is just over the
    // limit. The single bullet check below covers both places.
    Move(shooter, Centre(0) + 121, Centre(1));
    gml::scr_enemy_ai_649(shooter, shooter);
    EXPECT_TRUE(InstancesOf(obj_player_bullet).empty());
}

// ---- The talking person ----

class TalkingPerson : public StateMachine {
protected:
    // The person in the seventh cell of the first row (open; the second has a window, the third a wall on the
    // person's left), walking right.
    void Walk(double playerX)
    {
        // The room is built without a player because the tests choose where the player stands.
        BuildRoom(false, {"......@.....", "...W........", "...#........"});
        m_player = MakePlayer(playerX, Centre(0));
        Turn(0, playerX);
    }
    void Turn(int32_t row, double playerX)
    {
        // Puts everything back that a noticed player changes, so that one fixture can run several
        // cases in a row: the sprite goes from 559 back to 560, the speed from 0 to 1, and the
        // indicator and the interaction state return to their starting values.
        Move(m_enemy, Centre(6), Centre(row));
        Move(m_player, playerX, Centre(row));
        gml::Var(m_enemy, gml::kSlot_sprite_index) = gml::spr_560;
        gml::Var(m_enemy, gml::kSlot_direction) = 0;
        gml::Var(m_enemy, gml::kSlot_speed) = 1;
        gml::Var(m_player, gml::kSlot_show_talk_indicator) = 1;
        gml::Global(gml::kGlobal_interaction_state) = 0;
    }
    void Run() { gml::scr_enemy_ai_320(m_enemy, m_enemy); }
    // The sprite is the sign: 560 is shown while walking and 559 once the player has been noticed.
    bool Noticed() const { return SpriteIs(m_enemy, spr_559); }
};

TEST_F(TalkingPerson, NoticesOnlyAPlayerBehindItWithin120)
{
    struct Case {
        int32_t row;
        double playerX;
        bool noticed;
    };
    // The position passed here does not matter, since each case moves the player again in Turn.
    Walk(0);
    // The person faces right, so a player 100 px to the left is behind it and one 100 px to the
    // right is in front. The last two cases repeat the first in the rows with an obstacle between
    // them: a window does not block the sight, a wall does.
    for (const Case& c : {Case{0, Centre(6) - 100, true}, Case{0, Centre(6) + 100, false},
                          Case{0, Centre(6) - 121, false}, Case{1, Centre(6) - 100, true},
                          Case{2, Centre(6) - 100, false}}) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.playerX));
        m_calls.clear();
        Turn(c.row, c.playerX);
        Run();
        EXPECT_EQ(Noticed(), c.noticed);
        // The patrol step runs in each case, noticed or not; noticing only adds the stop and the
        // dialogue.
        EXPECT_EQ(CallsOf("scr_enemy_patrol_step").size(), 1u);
        EXPECT_EQ(Real(m_enemy, gml::kSlot_speed), c.noticed ? 0 : 1);
        EXPECT_EQ(CallsOf("scr_start_dialogue"),
                  c.noticed ? std::vector<std::string>{"scr_start_dialogue 0"} : std::vector<std::string>{});
    }
}

TEST_F(TalkingPerson, StartsTheDialogueOnceThenTurnsAndLocksTheMenuWhileNoBoxExists)
{
    Walk(Centre(6) - 100);
    GMLObjectInstance* controller = Create(obj_level_controller)->instance;
    gml::Var(controller, gml::kSlot_menu_locked) = 0;
    // The first step claims the interaction: the state goes from 0 to 1, the person's id is stored
    // in the global and the indicator goes out. The menu is not locked yet.
    Run();
    EXPECT_EQ(gml::Global(gml::kGlobal_interaction_state).ToInt(), 1);
    EXPECT_TRUE(gml::Global(gml::kGlobal_enemy_instance_651) == gml::Var(m_enemy, gml::kSlot_id));
    EXPECT_EQ(Int(m_player, gml::kSlot_show_talk_indicator), 0);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 0);

    // The interaction state is now 1, so no second dialogue starts. The person turns from 0 by 10
    // degrees in this step, and the menu is locked because no dialogue box exists.
    Run();
    EXPECT_EQ(CallsOf("scr_start_dialogue").size(), 1u);
    EXPECT_EQ(Real(m_enemy, gml::kSlot_direction), 10) << "turned toward the player by 10";
    EXPECT_DOUBLE_EQ(Real(m_enemy, gml::kSlot_image_index), 0.15);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 1);

    // Unlocked by hand, so the last check shows that a step with a box present does not lock the
    // menu again.
    gml::Var(controller, gml::kSlot_menu_locked) = 0;
    Create(obj_dialogue_box);
    Run();
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 0);
}

TEST_F(TalkingPerson, ABusyInteractionStartsNoDialogue)
{
    Walk(Centre(6) - 100);
    // Set after Walk, because Turn puts the interaction state back to 0. The person still notices
    // the player, as only the dialogue depends on this state.
    gml::Global(gml::kGlobal_interaction_state) = 2;
    Run();
    EXPECT_TRUE(Noticed());
    EXPECT_TRUE(CallsOf("scr_start_dialogue").empty());
}

} // namespace
