/*
 * Calls the enemy and dog scripts for looking, re-testing sight, chasing, shooting through a
 * window and searching, and checks the slots they leave behind. One enemy and one player are the
 * shared state: a test places both, sets timers, speed or state by hand, calls a script once per
 * simulated step and reads the result. Calls to the firing and path-planning scripts are collected
 * in m_calls, which has to be emptied before the next case is judged. No room frame runs between
 * the script calls, so a speed that a script sets does not carry the enemy along and the distances
 * stay as placed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/enemy/SightChaseSearch.h"
#include "tests/game/scripts/enemy/EnemyBehaviourWorld.h"

namespace {

using namespace enemyscripts;

// The enemy ('@', put in the first cell) at the left of row 0, the player on the same row to its right (direction 0).
class Helpers : public EnemyBehaviourWorld {
protected:
    // The row comes in by value, so putting '@' into it changes nothing for the caller. Cell
    // centres lie at 8, 24, 40 and so on, so a distance of 150 puts the player at x 158. Slots
    // that a test wants different from the idle start are set after this returns, because Ready
    // runs inside it.
    GMLObjectInstance* PlaceEnemy(std::string row, double playerDistance)
    {
        row[0] = '@';
        Place({row, std::string(row.size(), '.')});
        m_player = MakePlayer(Centre(0) + playerDistance, Centre(0));
        m_enemy = Actor();
        Ready(m_enemy);
        Record("scr_enemy_shoot");
        return m_enemy;
    }
    // A room of several rows (the enemy placed in the first): each case puts the enemy at the start of its row,
    // idle, and the player the distance to its right.
    void Rows(std::vector<std::string> rows)
    {
        // Only the first row gets an '@': the room holds a single enemy, which UseRow carries from
        // row to row. The player stands at 0, 0 until then.
        rows[0][0] = '@';
        Place(rows);
        m_player = MakePlayer(0, 0);
        m_enemy = Actor();
        Record("scr_enemy_shoot");
    }
    // Every case in a loop starts here. Dropping the earlier calls lets a case compare m_calls
    // with its own calls alone, and Ready comes first so that the moves and the slots a case sets
    // afterwards are not undone by it.
    void UseRow(int32_t row, double playerDistance)
    {
        m_calls.clear();
        Ready(m_enemy);
        Move(m_enemy, Centre(0), Centre(row));
        Move(m_player, Centre(0) + playerDistance, Centre(row));
    }
    // Read from the player at each script call, so a test can move the player between two steps
    // and the next call gets the new place.
    GMLVarHandle PX() const { return gml::Var(m_player, gml::kSlot_x); }
    GMLVarHandle PY() const { return gml::Var(m_player, gml::kSlot_y); }
    // The same two arguments go to the scripts throughout, so the speeds and timers expected below
    // hold for these values.
    const GMLVarHandle kStep{4};
    const GMLVarHandle kN{10};
    // Starts the enemy on the path held in its own path slot. The tests care only whether a path
    // is running, not where it leads.
    void FollowAPath()
    {
        gml::path_start(GMLVarHandle(m_enemy), GMLVarHandle(m_enemy), gml::Var(m_enemy, gml::kSlot_path), 1);
    }
    // A negative path_index means that no path is being followed.
    bool FollowsPath() const { return gml::Var(m_enemy, gml::kSlot_path_index).ToInt() >= 0; }
    double Speed() const { return Real(m_enemy, gml::kSlot_speed); }

    GMLObjectInstance* m_player = nullptr;
    GMLObjectInstance* m_enemy = nullptr;
};

// ---- Looks ----

struct LookRow {
    const char* name;
    double distance;
    // Written to the global mask_number before the look; 18 shortens the range of a standing enemy
    // from 220 to 100.
    int32_t mask;
    double speed;
    // 15 is the countdown a sighting starts; -1 means the look started none.
    int32_t reaction;
};

std::ostream& operator<<(std::ostream& out, const LookRow& row) { return out << row.name; }

class LookRange : public Helpers, public testing::WithParamInterface<LookRow> {};

TEST_P(LookRange, AStandingEnemySeesOnlyWithinItsRange)
{
    const LookRow& row = GetParam();
    PlaceEnemy("......................", row.distance);
    // Mask and speed are the two inputs that change the range, so both are set in each row, also
    // where they are 0. A standing enemy with mask 0 sees at 219 but not at 221, while one moving
    // at speed 1 still sees at 300.
    gml::Global(gml::kGlobal_mask_number) = row.mask;
    gml::Var(m_enemy, gml::kSlot_speed) = row.speed;
    gml::scr_enemy_look(m_enemy, m_enemy, PX(), PY(), kStep);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_reaction_timer), row.reaction);
    // The slot reads 0 after a sighting and 1 after a miss, the reverse of what its name suggests.
    EXPECT_EQ(Int(m_enemy, gml::kSlot_in_sight), row.reaction == 15 ? 0 : 1);
    // The timer is rearmed whether or not the player was seen.
    EXPECT_EQ(Int(m_enemy, gml::kSlot_alert_timer), 30);
}

INSTANTIATE_TEST_SUITE_P(Ranges, LookRange,
                         testing::Values(LookRow{"Within220", 219, 0, 0, 15}, LookRow{"Beyond220", 221, 0, 0, -1},
                                         LookRow{"Mask18Within100", 99, 18, 0, 15},
                                         LookRow{"Mask18Beyond100", 101, 18, 0, -1},
                                         LookRow{"WalkingSeesFar", 300, 0, 1, 15}),
                         [](const testing::TestParamInfo<LookRow>& info) { return info.param.name; });

// The first call tests at once, finds the wall in the way and sets the timer to 30. The player
// then steps in front of the wall, to x 56, yet the next 30 calls only count down; the 31st after
// the first look tests again and sees.
TEST_F(Helpers, ALookTestsOnceIn31Steps)
{
    PlaceEnemy(".....#..........", 150);
    gml::scr_enemy_look_b(m_enemy, m_enemy, PX(), PY(), kStep);
    gml::Var(m_player, gml::kSlot_x) = Centre(3);
    for (int32_t step = 0; step < 30; ++step)
        gml::scr_enemy_look_b(m_enemy, m_enemy, PX(), PY(), kStep);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_reaction_timer), -1);
    gml::scr_enemy_look_b(m_enemy, m_enemy, PX(), PY(), kStep);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_reaction_timer), 15);
}

// A window gives state 2 at once; scr_enemy_look ends the path, the others keep it. The dog's stepped test is
// blocked by an intact window but sees past a broken one.
TEST_F(Helpers, AWindowSightGivesState2AtOnce)
{
    struct Case {
        int32_t row;
        // All three looks share this signature, so one loop can run them through a pointer.
        void (*look)(GMLObjectInstance*, GMLObjectInstance*, const GMLVarHandle&, const GMLVarHandle&,
                     const GMLVarHandle&);
        int32_t state;
        bool keepsPath;
    };
    // 'W' is the intact window and 'w' the broken one, each at x 48 to 64, between the enemy at 8
    // and the player at 128.
    Rows({"...W......", "...w......"});
    for (const Case& c : {Case{0, &gml::scr_enemy_look, 2, false}, Case{0, &gml::scr_enemy_look_b, 2, true},
                          Case{0, &gml::scr_dog_look, 0, true}, Case{1, &gml::scr_dog_look, 2, true}}) {
        SCOPED_TRACE(c.row);
        UseRow(c.row, 120);
        // The path is started before each look, since the last check asks whether the look ended
        // it.
        FollowAPath();
        c.look(m_enemy, m_enemy, PX(), PY(), kStep);
        EXPECT_EQ(Int(m_enemy, gml::kSlot_ai_state), c.state);
        // A sighting through a window starts no reaction countdown; only the state changes.
        EXPECT_EQ(Int(m_enemy, gml::kSlot_reaction_timer), -1);
        EXPECT_EQ(FollowsPath(), c.keepsPath);
    }
}

// ---- The re-test ----

TEST_F(Helpers, TheRecheckMovesTheStateBySight)
{
    struct Case {
        int32_t row; // 0 open, 1 a window, 2 a wall
        bool pathFound;
        int32_t state;
    };
    Rows({"..........", "...W......", "...#......"});
    for (const Case& c : {Case{0, true, 1}, Case{1, true, 2}, Case{2, true, 3}, Case{2, false, 0}}) {
        SCOPED_TRACE(c.row);
        UseRow(c.row, 100);
        // Takes the place of the path planner. A failed plan is played by setting the state to 0,
        // and case four expects that 0 to survive, so the re-test must not write 3 over it once
        // the planner has returned.
        Record("scr_enemy_path_to_point", [&c](GMLObjectInstance* self) {
            if (!c.pathFound)
                gml::Var(self, gml::kSlot_ai_state) = 0;
            return GMLVarHandle();
        });
        gml::Var(m_enemy, gml::kSlot_speed) = 2;
        gml::scr_enemy_recheck_sight(m_enemy, m_enemy, PX(), PY(), kStep);
        EXPECT_EQ(Int(m_enemy, gml::kSlot_ai_state), c.state);
        // Only an open line of sight starts a countdown here, and it is 10, shorter than the 15 of
        // a first look.
        EXPECT_EQ(Int(m_enemy, gml::kSlot_reaction_timer), c.state == 1 ? 10 : -1);
        const bool blocked = c.row == 2;
        // The enemy halts only behind a wall, where a path is asked for; with the player in the
        // open or behind a window it keeps its speed of 2.
        EXPECT_EQ(Speed(), blocked ? 0 : 2);
        // The target is the player's place: 8 + 100 = 108 across, and the centre of the row, 40
        // for row 2.
        const std::string call = "scr_enemy_path_to_point 0 108 " + Text(GMLVarHandle(Centre(c.row)));
        EXPECT_EQ(m_calls, blocked ? std::vector<std::string>{call} : std::vector<std::string>{});
    }
}

// ---- Chases ----

TEST_F(Helpers, TheArmedChaseGainsBeyond80AndSlowsAndTurnsWithin)
{
    Rows({"...................."});
    UseRow(0, 200);
    // Sixteen steps of 0.25 would give 4, so the run also shows the cap of 3, reached at the
    // twelfth step.
    for (int32_t step = 0; step < 16; ++step)
        gml::scr_enemy_chase_and_shoot(m_enemy, m_enemy, PX(), PY(), kN, kStep);
    EXPECT_DOUBLE_EQ(Speed(), 3) << "0.25 a step up to 3";
    EXPECT_EQ(m_calls.size(), 16u) << "the gun tried at every step";
    EXPECT_EQ(Int(m_enemy, gml::kSlot_alert_timer), 0);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_reaction_timer), 10) << "the re-test saw the player";

    // At 60 the chase works the other way: speed 1 drops by 0.25 to 0.75, and the heading of 90
    // turns 10 degrees toward the player at 0, giving 80.
    UseRow(0, 60);
    gml::Var(m_enemy, gml::kSlot_speed) = 1;
    gml::Var(m_enemy, gml::kSlot_wander_direction) = 90;
    // With the delay still running, the step takes 1 off it and leaves the gun alone, so m_calls,
    // emptied by UseRow, stays empty.
    gml::Var(m_enemy, gml::kSlot_delay_timer) = 2;
    gml::scr_enemy_chase_and_shoot(m_enemy, m_enemy, PX(), PY(), kN, kStep);
    EXPECT_DOUBLE_EQ(Speed(), 0.75);
    EXPECT_DOUBLE_EQ(Real(m_enemy, gml::kSlot_wander_direction), 80);
    EXPECT_DOUBLE_EQ(Real(m_enemy, gml::kSlot_direction), 80);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_delay_timer), 1);
    EXPECT_TRUE(m_calls.empty()) << "the gun's countdown ran";
}

TEST_F(Helpers, MeleeAndDogChasesStopAcceleratingNearThePlayer)
{
    struct Case {
        void (*chase)(GMLObjectInstance*, GMLObjectInstance*, const GMLVarHandle&, const GMLVarHandle&,
                      const GMLVarHandle&, const GMLVarHandle&);
        double distance;
        double startSpeed;
        int32_t steps;
        double endSpeed;
    };
    Rows({"..........................", ".........................."});
    // Both chases gain 0.5 a step up to a cap: 8 steps would give 4 but stop at 3, and the dog's
    // 12 would give 6 but stop at 5. The pairs 12 and 13, and 4 and 5, sit on either side of the
    // near limit; within it the melee enemy loses 0.25 while the dog drops from 2 to 0.
    for (const Case& c : {Case{&gml::scr_enemy_chase_melee, 200, 0, 8, 3},
                          Case{&gml::scr_enemy_chase_melee, 12, 1, 1, 0.75},
                          Case{&gml::scr_enemy_chase_melee, 13, 1, 1, 1.5}, Case{&gml::scr_dog_chase, 200, 0, 12, 5},
                          Case{&gml::scr_dog_chase, 4, 2, 1, 0}, Case{&gml::scr_dog_chase, 5, 2, 1, 2.5}}) {
        SCOPED_TRACE(c.distance);
        UseRow(0, c.distance);
        gml::Var(m_enemy, gml::kSlot_speed) = c.startSpeed;
        for (int32_t step = 0; step < c.steps; ++step)
            c.chase(m_enemy, m_enemy, PX(), PY(), kN, kStep);
        EXPECT_DOUBLE_EQ(Speed(), c.endSpeed);
        EXPECT_EQ(Int(m_enemy, gml::kSlot_ai_state), 1);
    }
}

TEST_F(Helpers, TheDogBouncesOffWhatItWouldRunInto)
{
    Rows({"..........", "#........."});
    UseRow(0, 100);
    // Overrides the placing done by UseRow, which is still needed for the reset. The dog stands at
    // y 12, over the wall of the second row.
    Move(m_enemy, Centre(0), Centre(1) - 12); // a wall 3 px of its motion below
    Move(m_player, Centre(0) + 100, Centre(1) - 12);
    // Only the blocked vertical speed is turned round. The player is level with the dog and to its
    // right, so the gain of 0.5 goes wholly into the horizontal speed.
    gml::Var(m_enemy, gml::kSlot_vspeed) = 3;
    gml::scr_dog_chase(m_enemy, m_enemy, PX(), PY(), kN, kStep);
    EXPECT_DOUBLE_EQ(Real(m_enemy, gml::kSlot_vspeed), -3);
    EXPECT_DOUBLE_EQ(Real(m_enemy, gml::kSlot_hspeed), 0.5);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_ai_state), 1);
}

// ---- Window shooting ----

TEST_F(Helpers, WindowShootingPathsFarAndStopsAimsAndFiresNear)
{
    PlaceEnemy(".....W..............", 290);
    gml::Var(m_enemy, gml::kSlot_ai_state) = 2;
    gml::Var(m_enemy, gml::kSlot_ammo) = 3;
    gml::Var(m_enemy, gml::kSlot_speed) = 1;
    gml::scr_enemy_shoot_through_window(m_enemy, m_enemy, PX(), PY(), kN, kStep);
    // At 290 the player is too far to be shot at, so a path to x 8 + 290 = 298 is asked for and no
    // shot is tried.
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_enemy_path_to_point 0 298 8"});
    EXPECT_EQ(Int(m_enemy, gml::kSlot_ai_state), 2);

    m_calls.clear();
    gml::Var(m_player, gml::kSlot_x) = Centre(0) + 200;
    // A heading other than 0 and a sprite other than the walking one are set first, so that the
    // aim and the sprite change can be seen to come from this call.
    gml::Var(m_enemy, gml::kSlot_wander_direction) = 45;
    gml::Var(m_enemy, gml::kSlot_sprite_index) = gml::spr_10;
    gml::scr_enemy_shoot_through_window(m_enemy, m_enemy, PX(), PY(), kN, kStep);
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_enemy_shoot"});
    EXPECT_EQ(Speed(), 0);
    EXPECT_EQ(Real(m_enemy, gml::kSlot_wander_direction), 0);
    EXPECT_TRUE(SpriteIs(m_enemy, kWalkSprite)) << "a standing enemy walks to fire";
    EXPECT_EQ(Int(m_enemy, gml::kSlot_ai_state), 2) << "the re-test still sees only the window";

    m_calls.clear();
    gml::Var(m_enemy, gml::kSlot_ammo) = 0;
    // A speed of 1 is put back to show that, without rounds, the script does not even stop the
    // enemy.
    gml::Var(m_enemy, gml::kSlot_speed) = 1;
    gml::scr_enemy_shoot_through_window(m_enemy, m_enemy, PX(), PY(), kN, kStep);
    EXPECT_TRUE(m_calls.empty()) << "no rounds: nothing";
    EXPECT_EQ(Speed(), 1);
}

// ---- Searches ----

TEST_F(Helpers, ASearchEndsStandingAtThePathsEnd)
{
    PlaceEnemy(".....#....", 120);
    gml::Var(m_enemy, gml::kSlot_ai_state) = 3;
    gml::Var(m_enemy, gml::kSlot_sprite_index) = gml::spr_12;
    gml::Var(m_enemy, gml::kSlot_enemy_flag_190) = 0;
    FollowAPath();
    // Position 1 is the end of a path. The player stands behind the wall, so it is the path's end
    // and not a sighting that finishes the search.
    gml::Var(m_enemy, gml::kSlot_path_position) = 1;
    gml::scr_enemy_search(m_enemy, m_enemy, PX(), PY(), kStep);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_ai_state), 0);
    EXPECT_EQ(Int(m_enemy, gml::kSlot_enemy_flag_190), 1);
    EXPECT_TRUE(SpriteIs(m_enemy, kStandSprite));
    EXPECT_FALSE(FollowsPath());
    EXPECT_EQ(Int(m_enemy, gml::kSlot_alert_timer), 20);
}

TEST_F(Helpers, SearchesTurnBySightEvery21Steps)
{
    struct Case {
        int32_t row; // 0 open, 1 a wall, 2 a window
        bool window; // scr_enemy_search_window
        bool followsPath;
        int32_t state;
        double speed;
    };
    Rows({"..........", "...#......", "...W......"});
    for (const Case& c : {Case{0, false, true, 1, 2}, Case{1, false, false, 0, 1}, Case{1, false, true, 3, 0},
                          Case{2, false, true, 3, 0}, Case{0, true, true, 1, 0}, Case{2, true, true, 2, 0}}) {
        SCOPED_TRACE(c.row);
        UseRow(c.row, 100);
        gml::Var(m_enemy, gml::kSlot_ai_state) = 3;
        gml::Var(m_enemy, gml::kSlot_direction) = 93;
        // Starting from 0 makes the expected speeds tell what the search itself set: 2 for a plain
        // search that sees the player, 1 for one that gives up without a path.
        gml::Var(m_enemy, gml::kSlot_speed) = 0;
        if (c.followsPath)
            FollowAPath();
        // The two searches differ in rows 0 and 2: the plain one ignores a window and stays in
        // state 3, while the other goes to state 2.
        auto search = c.window ? &gml::scr_enemy_search_window : &gml::scr_enemy_search;
        gml::Var(m_enemy, gml::kSlot_alert_timer) = 20;
        for (int32_t step = 0; step < 20; ++step)
            search(m_enemy, m_enemy, PX(), PY(), kStep);
        EXPECT_EQ(Int(m_enemy, gml::kSlot_ai_state), 3) << "no test while the timer runs";
        search(m_enemy, m_enemy, PX(), PY(), kStep);
        EXPECT_EQ(Int(m_enemy, gml::kSlot_ai_state), c.state);
        EXPECT_DOUBLE_EQ(Speed(), c.speed);
        if (c.state == 0) {
            // Giving up snaps the heading to a quarter turn, here from 93 to 90.
            EXPECT_EQ(Real(m_enemy, gml::kSlot_direction), 90);
        }
    }
}

} // namespace
