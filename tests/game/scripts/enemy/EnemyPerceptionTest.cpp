/*
 * Checks how an enemy notices the player: by sight through scr_enemy_spot_player and by sound
 * through scr_alert_enemies_to_noise. The sight cases put both on one text row and call the script
 * by hand, so repeated calls stand for steps and a zeroed alert_timer forces a new look. The
 * hearing cases open a motion grid, set hearers round the player and script the draws that place
 * the noise points. The results are read from the enemies' slots, two globals and the fakes' log
 * in m_calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/enemy/EnemyPerception.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "tests/game/scripts/enemy/EnemyBehaviourWorld.h"

namespace {

using namespace enemyscripts;

constexpr int32_t kHalf = 16384; // a noise point on the player itself

// ---- Sight ----

class SpotPlayer : public EnemyBehaviourWorld {
protected:
    // The player shares the enemy's y, so playerDistance is the whole distance between them. The
    // '@' must stand in cell 0 of the row, because the offset is counted from there.
    GMLObjectInstance* PlaceEnemy(const std::string& row, double playerDistance, int32_t enemyKind = obj_enemy_parent)
    {
        Place({row});
        m_player = MakePlayer(Centre(0) + playerDistance, Centre(0));
        GMLObjectInstance* enemy = Actor();
        // The art can only place obj_enemy_parent, so another kind replaces the placed enemy at
        // the same spot.
        if (enemyKind != obj_enemy_parent) {
            gml::instance_destroy(GMLVarHandle(enemy));
            enemy = MakeEnemy(enemyKind, Centre(0), Centre(0));
        }
        Ready(enemy);
        return enemy;
    }
    void Spot(GMLObjectInstance* enemy) { gml::scr_enemy_spot_player(enemy, enemy); }
    GMLObjectInstance* m_player = nullptr;
};

// One line of sight and what a single look makes of it: ai_state 0 is not seen, 1 seen in the
// open, 2 seen past a window or obstacle. With lastSeen false the last-seen slots are not checked
// at all.
struct SightRow {
    const char* name;
    const char* row;
    double distance;
    int32_t state;
    int32_t delay; // delay_timer afterwards (it starts at 0)
    bool lastSeen;
};

// gtest finds this operator by the row's namespace and prints the name in a failure instead of the
// raw bytes.
std::ostream& operator<<(std::ostream& out, const SightRow& row) { return out << row.name; }

class SightCases : public SpotPlayer, public testing::WithParamInterface<SightRow> {};

TEST_P(SightCases, TheLineDecidesTheState)
{
    const SightRow& row = GetParam();
    GMLObjectInstance* enemy = PlaceEnemy(row.row, row.distance);
    Spot(enemy);
    EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), row.state);
    EXPECT_EQ(Int(enemy, gml::kSlot_delay_timer), row.delay);
    // The look restarts the countdown whether or not it found the player.
    EXPECT_EQ(Int(enemy, gml::kSlot_alert_timer), 30);
    if (row.lastSeen) {
        EXPECT_EQ(Real(enemy, gml::kSlot_enemy_value_264), Centre(0) + row.distance);
        EXPECT_EQ(Real(enemy, gml::kSlot_enemy_value_265), Centre(0));
    }
}

// The range excludes its end: 219.9 is seen and 220 is not. Being out of range leaves delay_timer
// at 0, while a blocked line at 150 sets it to 20. The other rows stay at 150, so the piece
// between the two decides. Test names take letters, digits and underscores, hence Open219_9.
INSTANTIATE_TEST_SUITE_P(
    Lines, SightCases,
    testing::Values(SightRow{"Open219_9", "@...............", 219.9, 1, 0, false},
                    SightRow{"Open220", "@...............", 220, 0, 0, false},
                    SightRow{"Window55", "@....W..........", 150, 2, 10, true},
                    SightRow{"Window57", "@....V..........", 150, 2, 10, true},
                    SightRow{"Obstacle50", "@....O..........", 150, 2, 10, true},
                    SightRow{"Glass39Hides", "@....G..........", 150, 0, 20, false},
                    SightRow{"WallHides", "@....#..........", 150, 0, 20, false}),
    [](const testing::TestParamInfo<SightRow>& info) { return info.param.name; });

TEST_F(SpotPlayer, ALostPlayerGivesOnePathAndCalm)
{
    GMLObjectInstance* enemy = PlaceEnemy("@....#..........", 150);
    for (const auto& [state, call] :
         {std::pair{1, "scr_enemy_path_to_player"}, std::pair{2, "scr_enemy_path_to_last_seen"}}) {
        m_calls.clear();
        // Ready zeroes alert_timer, so the next Spot looks at once. It also resets the state and
        // direction, so it has to come before the two lines that set them.
        Ready(enemy);
        gml::Var(enemy, gml::kSlot_ai_state) = state;
        gml::Var(enemy, gml::kSlot_direction) = 47;
        Spot(enemy);
        EXPECT_EQ(m_calls, std::vector<std::string>{call});
        EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 0);
        EXPECT_EQ(Real(enemy, gml::kSlot_direction), 50);
        // Without this the second Spot would merely count down, and the test would pass without a
        // second look.
        gml::Var(enemy, gml::kSlot_alert_timer) = 0;
        Spot(enemy);
        EXPECT_EQ(m_calls.size(), 1u) << "calm, it does not path again";
    }
}

TEST_F(SpotPlayer, TestsAtOnceThenEvery31Steps)
{
    GMLObjectInstance* enemy = PlaceEnemy("@...............", 300);
    Spot(enemy);
    // The player comes into range just after a failed look that set alert_timer to 30. The next 30
    // calls use up that countdown, and the 31st looks again and finds the player at 100.
    gml::Var(m_player, gml::kSlot_x) = Centre(0) + 100;
    for (int32_t step = 0; step < 30; ++step)
        Spot(enemy);
    EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 0) << "not tested during the 30 steps";
    Spot(enemy);
    EXPECT_EQ(Int(enemy, gml::kSlot_ai_state), 1);
}

TEST_F(SpotPlayer, Enemy162ShoutsOnlyWhenItFirstSpots)
{
    GMLObjectInstance* enemy = PlaceEnemy("@...............", 100, obj_enemy_162);
    Spot(enemy);
    // Forces a second look while ai_state is already 1; the single sound line shows that staying
    // in sight does not repeat the shout.
    gml::Var(enemy, gml::kSlot_alert_timer) = 0;
    Spot(enemy);
    EXPECT_EQ(SoundLines(), std::vector<std::string>{"sound play 34 snd_34 gain 1"});
}

// ---- Hearing ----

class Noise : public EnemyBehaviourWorld {
protected:
    // The grid is opened with nothing blocked, even where the art has walls, so route lengths
    // depend on the cells between hearer and player alone.
    void Room(const std::vector<std::string>& art, double playerX, double playerY)
    {
        Place(art);
        OpenGrid(int32_t(art[0].size()), int32_t(art.size()));
        m_player = MakePlayer(playerX, playerY);
        for (gml::InstanceRecord* actor : InstancesOf(kActor))
            Ready(actor->instance);
    }
    GMLObjectInstance* Hearer(double x, double y, int32_t kind = obj_enemy_parent) { return MakeEnemy(kind, x, y); }
    void Shot()
    {
        // A noise point takes two draws, so 64 cover 32 points, more than the hearers of any case
        // here need.
        ScriptRandom(std::vector<int32_t>(64, kHalf));
        gml::scr_alert_enemies_to_noise(m_player, m_player);
    }
    // The noise points are drawn per hearer; the cases count their hearers, not the draws.
    void TearDown() override
    {
        LeaveUndrawn();
        EnemyBehaviourWorld::TearDown();
    }
    // Ready puts ai_state back to 0 but does not assign path_speed, so for a reused hearer it is
    // the state that shows a new dispatch.
    static bool Sent(GMLObjectInstance* enemy)
    {
        return Int(enemy, gml::kSlot_ai_state) == 2 && Real(enemy, gml::kSlot_path_speed) == 2;
    }
    GMLObjectInstance* m_player = nullptr;
};

TEST_F(Noise, OfFiveHearersTheThreeShortestRoutesGo)
{
    Room({"....................", "....................", "...................."}, Centre(10), Centre(1));
    std::vector<GMLObjectInstance*> hearers;
    // The distances are out of order on purpose: 1, 2 and 3 cells belong to the second, fourth and
    // fifth hearer, so creation order cannot give the expected answer.
    for (int32_t cells : {5, 1, 4, 2, 3})
        hearers.push_back(Hearer(Centre(10 - cells), Centre(1)));
    Shot();
    std::vector<bool> sent;
    for (GMLObjectInstance* hearer : hearers)
        sent.push_back(Sent(hearer));
    EXPECT_EQ(sent, (std::vector<bool>{false, true, false, true, true}));
    // This global is not the number of hearers: all five carry player_flag_82, yet it ends at 3.
    // With four equal routes it ends at 4, although three are sent.
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), 3);
    EXPECT_EQ(gml::ds_list_size(gml::Global(gml::kGlobal_distance_list).ToList()), 3);
    for (GMLObjectInstance* hearer : hearers)
        EXPECT_EQ(Int(hearer, gml::kSlot_player_flag_82), 1);
}

TEST_F(Noise, OfEqualRoutesTheFirstThreeGoAndAllAreCounted)
{
    Room({".......", ".......", ".......", ".......", "......."}, Centre(3), Centre(2));
    // Each stands two cells from the player, so creation order breaks the tie and the fourth stays
    // behind.
    std::vector<GMLObjectInstance*> hearers = {Hearer(Centre(1), Centre(2)), Hearer(Centre(5), Centre(2)),
                                               Hearer(Centre(3), Centre(0)), Hearer(Centre(3), Centre(4))};
    Shot();
    std::vector<bool> sent;
    for (GMLObjectInstance* hearer : hearers)
        sent.push_back(Sent(hearer));
    EXPECT_EQ(sent, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), 4);
}

TEST_F(Noise, HearingRangeIs300Or100UnderMask12)
{
    struct Case {
        int32_t mask;
        double distance;
        bool heard;
    };
    Room({"......................", "......................"}, Centre(21), Centre(0));
    GMLObjectInstance* hearer = Hearer(Centre(0), Centre(0));
    // The first two cases differ in the mask alone. Both ranges include their end: 300 and, under
    // mask 12, 100 are heard, while 300.5 is not.
    for (const Case& c : {Case{12, 150, false}, Case{0, 150, true}, Case{0, 300, true}, Case{0, 300.5, false},
                          Case{12, 100, true}}) {
        SCOPED_TRACE(c.distance);
        Ready(hearer);
        Move(hearer, Centre(21) - c.distance, Centre(0));
        gml::Global(gml::kGlobal_mask_number) = c.mask;
        Shot();
        EXPECT_EQ(Sent(hearer), c.heard);
        // Despite its name the slot holds the hearing range used, not the measured distance, and
        // it is written for an enemy out of earshot too.
        EXPECT_EQ(Real(hearer, gml::kSlot_player_distance), c.mask == 12 ? 100 : 300);
    }
}

TEST_F(Noise, AlertedAndDeafEnemiesNeverGo)
{
    Room({"..........", ".........."}, Centre(5), Centre(0));
    GMLObjectInstance* alerted = Hearer(Centre(4), Centre(0));
    gml::Var(alerted, gml::kSlot_ai_state) = 1;
    GMLObjectInstance* unarmed = Hearer(Centre(4), Centre(1));
    gml::Var(unarmed, gml::kSlot_sprite_index) = gml::spr_34;
    GMLObjectInstance* felled = Hearer(Centre(6), Centre(1));
    gml::Var(felled, gml::kSlot_sprite_index) = gml::spr_1408;
    // All six stand within two cells of the player, so distance cannot be what keeps them from
    // going. Index 4, used below, is the obj_enemy_167.
    std::vector<GMLObjectInstance*> deaf = {alerted, unarmed, felled, Hearer(Centre(3), Centre(0), obj_enemy_30),
                                            Hearer(Centre(6), Centre(0), obj_enemy_167),
                                            Hearer(Centre(7), Centre(0), obj_enemy_354)};
    Shot();
    for (GMLObjectInstance* enemy : deaf) {
        EXPECT_EQ(Int(enemy, gml::kSlot_player_flag_82), 0);
        EXPECT_LT(Real(enemy, gml::kSlot_path_speed), 2);
    }
    EXPECT_EQ(Int(alerted, gml::kSlot_ai_state), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), 0);
    EXPECT_NE(Int(deaf[4], gml::kSlot_mode), 1) << "only in rooms 118 and 119";
}

TEST_F(Noise, InRooms118And119TheChildrenOf166TakeMode1)
{
    for (const int32_t room : {rm_118, rm_119}) {
        SCOPED_TRACE(room);
        // Place builds the whole world, so it runs once and registers both rooms; the second pass
        // only changes room.
        if (room == rm_118)
            Place({"..........", ".........."}, {rm_118, rm_119});
        ASSERT_TRUE(gml::room_goto(gml::HostGetRoomRef(room)));
        // The room change takes effect during a frame. The grid, player and hearers are made after
        // it so that they belong to the new room.
        Frame();
        ASSERT_EQ(gml::room.ToInt(), room);
        OpenGrid(10, 2);
        m_player = MakePlayer(Centre(5), Centre(0));
        GMLObjectInstance* child = Hearer(Centre(3), Centre(0), obj_enemy_167);
        GMLObjectInstance* plain = Hearer(Centre(4), Centre(0));
        Shot();
        EXPECT_EQ(Int(child, gml::kSlot_mode), 1);
        EXPECT_NE(Int(plain, gml::kSlot_mode), 1);
        EXPECT_EQ(Int(child, gml::kSlot_player_flag_82), 0) << "and still deaf";
    }
}

// A player inside a wall leaves every noise point behind it: the redraws stop, and the enemy is not sent.
TEST_F(Noise, APointThatNeverClearsTheWallsSendsNobody)
{
    Room({".....", "..#..", "....."}, Centre(2), Centre(1));
    GMLObjectInstance* hearer = Hearer(Centre(0), Centre(1));
    // One first point and 1000 redraws at two draws each use 2002 values, so 2100 are enough to
    // reach the limit.
    ScriptRandom(std::vector<int32_t>(2100, 0)); // every point 64 px up and left, behind the wall's side
    const int32_t before = GetRandomDrawCount();
    gml::scr_alert_enemies_to_noise(m_player, m_player);
    EXPECT_EQ(GetRandomDrawCount() - before, 2 * 1001);
    EXPECT_EQ(Int(hearer, gml::kSlot_player_flag_82), 0);
    EXPECT_EQ(Int(hearer, gml::kSlot_ai_state), 0);
}

} // namespace
