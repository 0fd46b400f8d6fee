/*
 * Drives the bullet-collision handlers of three stationary enemies and two gunmen, and checks what
 * a hit leaves behind: gore, points, kill records, and a dead sprite or a corpse. Most tests place
 * an enemy and its bullets in a small room, script the random numbers where the handler draws any,
 * and call the handler directly; one runs a whole frame instead, so that collision dispatch and
 * the destroy flush take part. Numbers for a hit are scripted after the instances exist, because a
 * create can draw too. Two tests need no room: one reads the member list, the other looks up
 * handlers in the event tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/EnemyParent.h"
#include "game/objects/set_pieces/Enemy354.h"
#include "game/objects/set_pieces/SmallEnemyFamily.h"
#include "game/objects/set_pieces/StationaryEnemies.h"
#include "game/objects/set_pieces/WanderingGunmen.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/set_pieces/SmallEnemyWorld.h"

namespace {

using namespace smallenemytest;
using gml::Global;

// The kill test expects this x back in kill_x, and its bullets lie exactly here so that they count
// as hits. Tests that need a second enemy put it at x 72, 32 to the right.
constexpr double kEnemyX = 40, kEnemyY = 24;

using HitHandler = void (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);

// What one member's hit is expected to produce. The sizes also decide how many random numbers a
// test scripts, so a wrong size here upsets the draws as well as the gore counts.
struct SmallMemberCase {
    const char* name;
    int32_t object;
    HitHandler hit;
    // spray per hit, splatter base, chunks per hit, chunks extra (the bursts' sizes)
    int32_t spray, splatter, chunksPerHit, chunksExtra;
    // The dead sprite the end leaves (0: a corpse instead).
    int32_t deadSprite;
};

// Chunks are chunksPerHit * hits + chunksExtra: with two bullets 457 throws 1 * 2 + 4 = 6 and 458
// throws 4 * 2 + 0 = 8. With no bullet only 457 still throws chunks, its 4 extra ones.
const SmallMemberCase kSmallMembers[] = {
    {"Stationary457", obj_enemy_457, &gml::obj_enemy_457_collision_obj_player_bullet, 6, 6, 1, 4, spr_797},
    {"Stationary458", obj_enemy_458, &gml::obj_enemy_458_collision_obj_player_bullet, 5, 6, 4, 0, spr_800},
    {"Stationary469", obj_enemy_469, &gml::obj_enemy_469_collision_obj_player_bullet, 2, 1, 1, 0, spr_818},
    {"Gunman465", kGunman465, &gml::obj_enemy_parent_465_collision_obj_player_bullet, 2, 1, 1, 0, 0},
    {"Gunman671", kGunman671, &gml::obj_enemy_671_collision_obj_player_bullet, 2, 1, 1, 0, 0},
};

// Needs no world, since the list is static program data.
TEST(SmallEnemyMembers, FiveRowsInObjectOrder)
{
    std::vector<int32_t> objects;
    for (const gml::SmallEnemyMember& member : gml::SmallEnemyMembers())
        objects.push_back(member.object);
    // Whole vectors are compared, so a missing, extra or moved row fails: the stationary enemies
    // come first, then the gunmen.
    EXPECT_EQ(objects, (std::vector<int32_t>{obj_enemy_457, obj_enemy_458, obj_enemy_469, kGunman465, kGunman671}));
}

// One member paired with the number of bullets lying on it when its handler runs.
struct SmallHitCase {
    SmallMemberCase member;
    int32_t hits;
};

// The world is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class SmallEnemyHits : public SmallEnemyWorld, public testing::WithParamInterface<SmallHitCase> {};

// Every member under 0, 1 and 2 bullets: the gore of the bursts, the points and bookkeeping of the kill (the first
// hit always kills: hit_timer falls from 0 below 0), and the dead form.
TEST_P(SmallEnemyHits, BleedScoreAndDie)
{
    const SmallMemberCase& m = GetParam().member;
    // Zero is a real case: the handler is still called with a bullet, but its own count of bullets
    // touching the enemy finds none.
    const int32_t hits = GetParam().hits;
    BuildSmallRoom({"P.....", "......"});
    gml::GMLObjectInstance* enemy = Make(m.object, kEnemyX, kEnemyY);
    // The colliding bullet; with no hit it lies beyond the enemy's enlarged mask.
    gml::GMLObjectInstance* bullet = hits == 0 ? Bullets(1, 70, kEnemyY, 30) : Bullets(hits, kEnemyX, kEnemyY, 30);
    // Starts at 3 rather than 0 so that the test can tell the index the kill is stored at (3) from
    // the count afterwards (4).
    Global(gml::kGlobal_kill_count) = 3;
    Global(gml::kGlobal_score) = 0;
    Global(gml::kGlobal_bonus_points) = 0;
    Global(gml::kGlobal_kill_points) = 0;
    Global(gml::kGlobal_setpiece_counter_608) = 0;
    // Starts set, because the kill is expected to clear it; from 0 the check below would prove
    // nothing.
    Global(gml::kGlobal_setpiece_flag_616) = 1;
    const int32_t chunks = m.chunksPerHit * hits + m.chunksExtra;
    // The splatter's base goes in without a factor of hits, as it does not grow with the bullets.
    // For 457 under two bullets the list is 4 + 4 * 12 + 31 + 5 * 6 = 113 zeros, with no coin.
    DrawList draws = SmallHitDraws(hits, m.spray * hits, m.splatter, chunks);
    // Only gunmen leave a corpse and a weapon, so only they draw these six further numbers, after
    // the gore's.
    if (m.deadSprite == 0)
        draws.Zeros(2 + 2 + 2); // the corpse's create, its frame and speed; the weapon's heading and speed
    ScriptRandom(draws);
    // Called directly, outside a frame, so nothing is flushed until the test does it.
    m.hit(enemy, bullet);

    // For 457 under two bullets: 2 drops + 6 chunks = 8.
    EXPECT_EQ(Count(obj_gore_13), size_t(hits + chunks)) << "a drop per counted bullet, then the chunks";
    // For 457 under two bullets: 6 * 2 + 6 = 18.
    EXPECT_EQ(Count(obj_gore_15), size_t(m.spray * hits + m.splatter)) << "spray, then the splatter's base";
    // The timer falls by one for the call, not for each bullet counted: it is -1 after 0, 1 or 2
    // hits.
    EXPECT_EQ(Int(enemy, gml::kSlot_hit_timer), -1);
    EXPECT_EQ(Int(enemy, gml::kSlot_enemy_value_68), hits);
    // 180, 200 or 220 points for 0, 1 or 2 bullets. The first two terms go to bonus_points and the
    // 80 to kill_points, which are checked apart below.
    const int32_t points = 100 + 20 * hits + 80;
    // Asserted, not expected, because the next line reads the popup through First, which gives
    // null when there is none.
    ASSERT_EQ(Count(obj_score_popup), 1u);
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), "+" + std::to_string(points) + "<1474>");
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), points);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToInt(), 100 + 20 * hits);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToInt(), 80);
    EXPECT_EQ(Global(gml::kGlobal_kill_x).ReadIndex(3).ToReal(), kEnemyX) << "the kill at the old kill_count";
    EXPECT_EQ(Global(gml::kGlobal_kill_count).ToInt(), 4);
    EXPECT_EQ(Global(gml::kGlobal_setpiece_counter_608).ToInt(), 1);
    EXPECT_EQ(Global(gml::kGlobal_setpiece_flag_616).ToInt(), 0);
    EXPECT_TRUE(Captions().empty()) << "no combo caption";
    EXPECT_EQ(Count(obj_player_bullet), hits == 0 ? 1u : 0u) << "ordinary bullets are used up";
    // Stationary enemies stay in the room as their dead sprite, so their checks end here; the rest
    // concerns gunmen.
    if (m.deadSprite != 0) {
        EXPECT_EQ(Int(enemy, gml::kSlot_sprite_index), m.deadSprite);
        EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 0.0);
        EXPECT_EQ(m_scripts.Of("scr_enemy_choose_gun").size(), 1u);
        return;
    }
    EXPECT_TRUE(m_scripts.Of("scr_enemy_choose_gun").empty());
    // The gunman's removal is checked after the flush, and `enemy` is not read from here on.
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(m.object), 0u) << "the gunman is gone after the flush";
    ASSERT_EQ(Count(obj_corpse), 1u);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    // One bullet or none gives 814; a second one changes the corpse to 815.
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), hits > 1 ? spr_815 : spr_814);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 30.0) << "along the shot";
    // 1.5, 1.65 or 1.8 for 0, 1 or 2 bullets.
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_speed), 1.5 + 0.15 * hits);
    ASSERT_EQ(Count(obj_thrown_weapon), 1u);
    EXPECT_EQ(Int(First(obj_thrown_weapon), gml::kSlot_image_index), 9);
    EXPECT_EQ(Int(First(obj_thrown_weapon), gml::kSlot_ammo), 30);
}

// Five members by three bullet counts make 15 cases, grouped by member.
std::vector<SmallHitCase> SmallHitCases()
{
    std::vector<SmallHitCase> cases;
    for (const SmallMemberCase& member : kSmallMembers)
        for (int32_t hits : {0, 1, 2})
            cases.push_back({member, hits});
    return cases;
}

// The suffix must be unique for each case and hold only characters gtest accepts, hence names such
// as Gunman465Hits2.
INSTANTIATE_TEST_SUITE_P(MembersByHits, SmallEnemyHits, testing::ValuesIn(SmallHitCases()),
                         [](const testing::TestParamInfo<SmallHitCase>& info) {
                             return std::string(info.param.member.name) + "Hits" + std::to_string(info.param.hits);
                         });

// Fixture for the single rules; each test sets up its own enemies and bullets in a fresh room.
class SmallEnemyHitRules : public SmallEnemyWorld {
protected:
    void SetUp() override
    {
        // The base set-up runs first, as the room is built on the world it prepares.
        SmallEnemyWorld::SetUp();
        BuildSmallRoom({"P.....", "......"});
    }
};

// Two bullets at multiplier 3 on an unarmed gunman (sprite 34): (140 + 80 x 0.5) x 3 points, the kill share halved,
// and no weapon is left.
TEST_F(SmallEnemyHitRules, TwoBulletsOnAnUnarmedGunmanAtMultiplierThree)
{
    gml::GMLObjectInstance* gunman = Make(kGunman465, kEnemyX, kEnemyY);
    // Set after the create, which has given the gunman its own sprite; the handler judges by the
    // sprite at the moment of the hit.
    Slot(gunman, gml::kSlot_sprite_index) = spr_34;
    gml::GMLObjectInstance* bullet = Bullets(2, kEnemyX, kEnemyY, 0);
    Global(gml::kGlobal_combo_multiplier) = 3;
    // Sizes for two bullets on 465: spray 2 * 2, splatter 1, chunks 1 * 2. The four zeros are the
    // corpse's; the weapon's two are left out because none is dropped.
    ScriptRandom(SmallHitDraws(2, 4, 1, 2).Zeros(4));
    gml::obj_enemy_parent_465_collision_obj_player_bullet(gunman, bullet);
    EXPECT_EQ(Text(Slot(First(obj_score_popup), gml::kSlot_title_text)), "+540<1474>");
    // The two shares are stored before the multiplier: 140 and 40 here, while the popup shows (140
    // + 40) * 3 = 540.
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToInt(), 140);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToInt(), 40);
    EXPECT_EQ(Int(gunman, gml::kSlot_busy), 1);
    EXPECT_EQ(Count(obj_thrown_weapon), 0u);
    EXPECT_EQ(Count(obj_corpse), 1u);
}

// A flagged bullet lowers hit_timer by 1 + its flag and passes on, as does every flagged bullet the sweep counts.
// With hit_timer above the hit, a tails coin spares a gunman (no corpse, nothing scored) while a stationary enemy
// shows its dead sprite all the same.
TEST_F(SmallEnemyHitRules, AFlaggedBulletSurvivesAndATailsCoinSparesOnlyTheGunman)
{
    gml::GMLObjectInstance* gunman = Make(kGunman671, kEnemyX, kEnemyY);
    // High enough that the hit leaves it above 0, so the coin decides; from 0 the gunman would die
    // at once.
    Slot(gunman, gml::kSlot_hit_timer) = 5;
    gml::GMLObjectInstance* bullet = Bullets(1, kEnemyX, kEnemyY, 0);
    Slot(bullet, gml::kSlot_enemy_flag_184) = 2;
    // One counted bullet means a coin is drawn, and its scripted 0 is tails. No corpse numbers
    // follow, since the gunman lives.
    ScriptRandom(SmallHitDraws(1, 2, 1, 1));
    gml::obj_enemy_671_collision_obj_player_bullet(gunman, bullet);
    // 5 - (1 + 2) = 2.
    EXPECT_EQ(Int(gunman, gml::kSlot_hit_timer), 2);
    EXPECT_EQ(Count(obj_player_bullet), 1u) << "the flagged bullet passes on";
    // Flushed before counting, so that a gunman marked for removal would be missed here.
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(kGunman671), 1u);
    EXPECT_EQ(Count(obj_corpse), 0u);
    EXPECT_EQ(Count(obj_score_popup), 0u);

    // Placed 32 away from the flagged bullet, which still lies at x 40, so that only the new
    // bullet counts.
    gml::GMLObjectInstance* stationary = Make(obj_enemy_458, 72, kEnemyY);
    Slot(stationary, gml::kSlot_hit_timer) = 5;
    gml::GMLObjectInstance* second = Bullets(1, 72, kEnemyY, 0);
    // 458's sizes for one bullet: spray 5, splatter 6, chunks 4 * 1 + 0.
    ScriptRandom(SmallHitDraws(1, 5, 6, 4));
    gml::obj_enemy_458_collision_obj_player_bullet(stationary, second);
    EXPECT_EQ(Int(stationary, gml::kSlot_sprite_index), spr_800) << "dead whether the kill ran or not";
    EXPECT_EQ(Count(obj_score_popup), 0u);
}

// A dead stationary enemy leaves bullets alone; a solid 457 pushes the colliding bullet on by its own speed first.
TEST_F(SmallEnemyHitRules, ADeadStationaryEnemyIgnoresBulletsAndASolidOnePushesThem)
{
    gml::GMLObjectInstance* dead = Make(obj_enemy_469, kEnemyX, kEnemyY);
    // The dead sprite itself is what marks the enemy as dead to its handler. No numbers are
    // scripted in this test, since neither enemy reaches its gore.
    Slot(dead, gml::kSlot_sprite_index) = spr_818;
    gml::GMLObjectInstance* bullet = Bullets(1, kEnemyX, kEnemyY, 0);
    gml::obj_enemy_469_collision_obj_player_bullet(dead, bullet);
    EXPECT_EQ(Count(obj_player_bullet), 1u);
    EXPECT_EQ(Int(dead, gml::kSlot_hit_timer), 0);
    EXPECT_EQ(Count(obj_gore_15), 0u);

    gml::GMLObjectInstance* solid = Make(obj_enemy_457, 72, kEnemyY);
    // Solidity comes from the object's record; the push below depends on it.
    ASSERT_EQ(Int(solid, gml::kSlot_solid), 1);
    // Already dead, so that the push is seen alone: it happens although the rest of the hit is
    // skipped.
    Slot(solid, gml::kSlot_sprite_index) = spr_797;
    Slot(solid, gml::kSlot_hspeed) = 3;
    Slot(solid, gml::kSlot_vspeed) = -2;
    gml::GMLObjectInstance* pushed = Bullets(1, 72, kEnemyY, 0);
    gml::obj_enemy_457_collision_obj_player_bullet(solid, pushed);
    // (72 + 3, 24 - 2): one step of the enemy's hspeed and vspeed.
    EXPECT_EQ(Position(pushed), "(75, 22)");
    Slot(solid, gml::kSlot_solid) = 0;
    gml::obj_enemy_457_collision_obj_player_bullet(solid, pushed);
    EXPECT_EQ(Position(pushed), "(75, 22)") << "a non-solid one does not";
}

// Play: a bullet lying on a strolling gunman. One frame later (step, collision, flush) the gunman is gone, its corpse
// slides away along the shot and the score has grown.
TEST_F(SmallEnemyHitRules, ABulletOnAGunmanLeavesASlidingCorpseAfterOneFrame)
{
    Make(kGunman465, 72, kEnemyY); // heading 0, walking at 1
    MakeBullet(72, kEnemyY, 0, 40, kEnemyY);
    Global(gml::kGlobal_score) = 0;
    // Sizes for one bullet on 465, then four numbers for the corpse and two for the dropped
    // weapon. The gunman's create has its own three, which Make supplies.
    ScriptRandom(SmallHitDraws(1, 2, 1, 1).Zeros(4 + 2));
    Frames(1);
    EXPECT_EQ(Count(kGunman465), 0u);
    ASSERT_EQ(Count(obj_corpse), 1u);
    EXPECT_GT(Real(First(obj_corpse), gml::kSlot_speed), 0.0);
    EXPECT_EQ(Int(First(obj_corpse), gml::kSlot_sprite_index), spr_814);
    // 100 + 20 * 1 + 80.
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), 200);
    EXPECT_EQ(Count(obj_thrown_weapon), 1u);
}

// The program's tables: each object's own rows, the shared bodies (469's create is 457's, 467's is 466's), 671's draw
// inherited from 465, and 354 answering its other events itself before the enemy parent (whose alarm it replaces).
TEST(SmallEnemyTables, NameTheHandlers)
{
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    constexpr int32_t kAlarm = gml::eGMLEvent_Alarm, kOther = gml::eGMLEvent_Other, kHit = gml::eGMLEvent_Collision;
    // The subevent is the alarm's number for alarms, the other object's index for collisions and
    // the event's own number for kOther, where 4 is room start and 7 animation end.
    struct Row {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    const Row rows[] = {
        {obj_enemy_457, kCreate, 0, &gml::obj_enemy_457_create},
        {obj_enemy_457, kStep, 0, &gml::obj_enemy_457_step},
        {obj_enemy_457, kHit, obj_player_bullet, &gml::obj_enemy_457_collision_obj_player_bullet},
        {obj_enemy_458, kCreate, 0, &gml::obj_enemy_458_create},
        {obj_enemy_458, kStep, 0, &gml::obj_enemy_458_step},
        {obj_enemy_458, kHit, obj_player_bullet, &gml::obj_enemy_458_collision_obj_player_bullet},
        {obj_enemy_469, kCreate, 0, &gml::obj_enemy_457_create},
        {obj_enemy_469, kStep, 0, &gml::obj_enemy_469_step},
        {obj_enemy_469, kHit, obj_player_bullet, &gml::obj_enemy_469_collision_obj_player_bullet},
        {kGunman465, kCreate, 0, &gml::obj_enemy_parent_465_create},
        {kGunman465, kStep, 0, &gml::obj_enemy_parent_465_step},
        {kGunman465, kDraw, 0, &gml::obj_enemy_parent_465_draw},
        {kGunman465, kAlarm, 0, &gml::obj_enemy_parent_465_alarm0},
        {kGunman465, kHit, obj_player_bullet, &gml::obj_enemy_parent_465_collision_obj_player_bullet},
        {kGunman671, kCreate, 0, &gml::obj_enemy_671_create},
        {kGunman671, kStep, 0, &gml::obj_enemy_671_step},
        {kGunman671, kDraw, 0, &gml::obj_enemy_parent_465_draw},
        {kGunman671, kAlarm, 0, &gml::obj_enemy_671_alarm0},
        {kGunman671, kHit, obj_player_bullet, &gml::obj_enemy_671_collision_obj_player_bullet},
        {obj_enemy_part_466, kCreate, 0, &gml::obj_enemy_part_466_create},
        {obj_enemy_part_466, kStep, 0, &gml::obj_enemy_part_466_step},
        {obj_enemy_part_466, kAlarm, 0, &gml::obj_enemy_part_466_alarm0},
        {obj_enemy_part_467, kCreate, 0, &gml::obj_enemy_part_466_create},
        {obj_enemy_part_467, kStep, 0, &gml::obj_enemy_part_467_step},
        {obj_enemy_part_467, kAlarm, 0, &gml::obj_enemy_part_467_alarm0},
        {obj_enemy_354, kCreate, 0, &gml::obj_enemy_354_create},
        {obj_enemy_354, kStep, 0, &gml::obj_enemy_354_step},
        {obj_enemy_354, kDraw, 0, &gml::obj_enemy_354_draw},
        {obj_enemy_354, kAlarm, 0, &gml::obj_enemy_354_alarm0},
        {obj_enemy_354, kHit, obj_player_bullet, &gml::obj_enemy_354_collision_obj_player_bullet},
        {obj_enemy_354, kOther, 4, &gml::obj_enemy_354_room_start},
        {obj_enemy_354, kOther, 7, &gml::obj_enemy_354_animation_end},
        {obj_enemy_658, kOther, 4, &gml::obj_enemy_354_room_start},
    };
    // The message names the row, since a failed comparison of function pointers does not show
    // which one it was.
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
}

} // namespace
