/*
 * Runs the door-against-enemy collision handlers directly and checks both sides of the hit. A slow
 * door is pushed, a fast one turns the enemy into a sliding body or corpse that may drop a weapon
 * and score, and enemy 649 is thrown instead. A test builds the world, prepares globals, instances
 * and scripted random draws, then calls the handler with the door first and the enemy second. The
 * draws are used up in the order the handler asks for them, so a changed order shows up as wrong
 * sprites, angles or speeds. A destroyed enemy stays readable until Frame flushes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/world/DoorEnemyHits.h"
#include "tests/game/objects/world/DoorsWorld.h"

namespace {

using namespace doortest;

constexpr int32_t kLast = 32767; // a choose's last candidate

// Puts the hinge at one known point whichever way a door's create shifts it, and gives enemies
// field values that are easy to recognise again on the body or weapon they leave.
class DoorHits : public DoorsWorld {
protected:
    // A door with its hinge at (100, 100), placed 5 px back along its axis.
    gml::GMLObjectInstance* DoorAt100(int32_t object, double swing, int32_t state)
    {
        // The create moves these three doors 5 px along x and the others 5 px along y, so the
        // start is 95 on that axis: 95 + 5 = 100.
        const bool alongX = object == obj_door_parent || object == obj_door_329 || object == obj_door_420;
        return Door(object, alongX ? 95 : 100, alongX ? 100 : 95, swing, state);
    }
    // An enemy in sprite 40 with 99 rounds, flags 1, enemy_flag_106 5, attacking the player.
    gml::GMLObjectInstance* Enemy(int32_t object, double x, double y, int32_t sprite = spr_40)
    {
        // The create runs inside Make, so the slots have to be written after it or it could
        // overwrite them.
        gml::GMLObjectInstance* enemy = Make(object, x, y);
        Slot(enemy, gml::kSlot_sprite_index) = sprite;
        // Re-arming replaces these rounds, with 24, 6 or 0 in the knock-down table, so a 99 on a
        // dropped weapon proves that the enemy kept its own.
        Slot(enemy, gml::kSlot_ammo) = 99;
        Slot(enemy, gml::kSlot_flags) = 1;
        Slot(enemy, gml::kSlot_enemy_flag_106) = 5;
        // State 1 makes this enemy count as attacking when a handler recomputes the execution
        // mode.
        Slot(enemy, gml::kSlot_ai_state) = 1;
        return enemy;
    }
};

// ---- One knock-down per door, the enemy re-armed by the door (its parent is obj_enemy_166) ----

struct KnockDownCase {
    const char* name;
    int32_t door;
    gml::GMLEventHandler handler;
    int32_t room;
    // The size of the swing sets the body's speed, while its sign can turn the slide round. The
    // two door 173 rows show it: 270 degrees at +6, 90 at -6.
    double swing;
    bool chooses; // else the room's fixed sprite, without a draw
    // What the enemy holds after re-arming; the dropped weapon must show the same two values.
    int32_t sprite, ammo;
    double slide; // with random(30) drawn as 15
    // Whether the handler also writes the statistics text and updates the enemy amount; the door
    // 360 rows expect neither.
    bool statistics;
};

// Holds doors, rooms and swing directions to one shared set of expectations, with the differences
// kept in the table.
class DoorKnockDowns : public DoorHits, public testing::WithParamInterface<KnockDownCase> {};

// The enemy stands at (110, 120), away from the hinge at (100, 100), so the positions tell which
// effects start at the enemy (body, weapon) and which at the hinge (popup, recorded kill).
TEST_P(DoorKnockDowns, BodySlidesWeaponDropsKillScoresAtTheHinge)
{
    const KnockDownCase& c = GetParam();
    BuildDoors(c.room);
    // A start value that the statistics step must turn into 12 and a handler without that step
    // must leave at 5.
    gml::Global(gml::kGlobal_enemy_amount_583) = 5;
    gml::GMLObjectInstance* door = DoorAt100(c.door, c.swing, 1);
    gml::GMLObjectInstance* enemy = Enemy(obj_enemy_37, 110, 120);
    // One attacking bystander and one idle one: together with the struck enemy that makes 2
    // attackers, the execution mode expected below.
    Slot(Make(obj_enemy_28, 10, 10), gml::kSlot_ai_state) = 1;
    Slot(Make(obj_enemy_28, 20, 10), gml::kSlot_ai_state) = 0;

    std::vector<int32_t> draws = {kHalf /* the body's create */, kHalf /* slide */, kHalf, kHalf /* weapon */};
    // Re-arming comes before the body is created, so its draw belongs at the front. In a room with
    // a fixed sprite no such draw is made, and a surplus entry would be taken by the body's
    // create, shifting the rest by one.
    if (c.chooses)
        draws.insert(draws.begin(), kLast);
    ScriptRandom(draws);
    c.handler(door, enemy);

    // The enemy is on its way out at this point, but its slots can still be read because no frame
    // has run since the hit.
    EXPECT_EQ(Int(enemy, gml::kSlot_sprite_index), c.sprite) << "re-armed";
    gml::GMLObjectInstance* body = First(obj_enemy_knocked_down);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(Position(body), "(110, 120)");
    EXPECT_EQ(Int(body, gml::kSlot_enemy_type), obj_enemy_37);
    // 1 | 2 = 3: the enemy came with flags 1, and bit 2 records that the kill has been paid for,
    // so a later fall brings no more points.
    EXPECT_EQ(Int(body, gml::kSlot_flags), 1 | 2) << "the enemy's flags with the scored bit";
    EXPECT_EQ(Int(body, gml::kSlot_enemy_flag_106), 5);
    // The door's base angle plus the drawn 15; for door 21 that is -15 + 15 = 0, straight along x.
    EXPECT_DOUBLE_EQ(Real(body, gml::kSlot_direction), c.slide);
    EXPECT_DOUBLE_EQ(Real(body, gml::kSlot_wander_direction), c.slide);
    // A swing of -6 must give the same 3, so the speed has to come from the size of the swing and
    // not from its signed value.
    EXPECT_DOUBLE_EQ(Real(body, gml::kSlot_speed), 6 * 0.5) << "half the swing";

    gml::GMLObjectInstance* popup = First(obj_score_popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Position(popup), "(100, 88)") << "12 px above the hinge";
    EXPECT_EQ(Title(popup), "+480<1474>") << "180 + 300 x multiplier 1";
    EXPECT_EQ(gml::Global(gml::kGlobal_score).ToInt(), 480);
    EXPECT_EQ(gml::Global(gml::kGlobal_kill_points).ToInt(), 480);
    EXPECT_EQ(gml::Global(gml::kGlobal_combo_timer).ToInt(), 100);
    EXPECT_EQ(gml::Global(gml::kGlobal_kill_count).ToInt(), 1);
    // The kill is recorded at index 0 with the hinge's position, not with the enemy's (110, 120).
    EXPECT_EQ(gml::Global(gml::kGlobal_kill_x).ReadIndex(0).ToReal(), 100.0);
    EXPECT_EQ(gml::Global(gml::kGlobal_kill_y).ReadIndex(0).ToReal(), 100.0);
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), 2) << "the enemies attacking, the hit one counted";

    gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
    ASSERT_NE(weapon, nullptr);
    // The slot ends up with the instance created last, so finding the weapon in it also fixes the
    // order: body and popup are made before it.
    EXPECT_EQ(Slot(door, gml::kSlot_new_instance).ToInstance(), weapon) << "the last instance the hit made";
    EXPECT_EQ(Position(weapon), "(110, 120)");
    // The weapon takes a draw of its own instead of reusing the body's. For door 21: -15 + 15 + 25
    // = 25 degrees.
    EXPECT_DOUBLE_EQ(Real(weapon, gml::kSlot_direction), c.slide + 25) << "a new slide draw, turned 25 degrees";
    EXPECT_DOUBLE_EQ(Real(weapon, gml::kSlot_speed), 2.0);
    EXPECT_EQ(Int(weapon, gml::kSlot_ammo), c.ammo);
    EXPECT_EQ(Int(weapon, gml::kSlot_image_index), c.sprite) << "the weapon of the re-chosen sprite";

    EXPECT_EQ(SoundsPlayed(), "12");
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToInt(), 6);
    // The empty list is compared as well, so a door without statistics fails if it writes any
    // text.
    EXPECT_EQ(StatsTexts(), c.statistics ? std::vector<std::string>{"<1543>"} : std::vector<std::string>{});
    EXPECT_EQ(gml::Global(gml::kGlobal_enemy_amount_583).ToInt(), c.statistics ? 12 : 5);
    // The hit costs the door neither speed nor owner, so the same sweep can go on to strike
    // another enemy.
    EXPECT_EQ(Real(door, gml::kSlot_door_swing), c.swing) << "the door sweeps on";
    EXPECT_EQ(Int(door, gml::kSlot_door_state), 1);
    // Destruction takes effect when the frame flushes, so a count taken before this call could
    // still include the enemy.
    Frame();
    EXPECT_EQ(Count(obj_enemy_37), 0u) << "gone after the flush";
}

// random(30) on a base of -15 spans -15 to 15, so the half draw lands on the axis: 0 degrees for
// door 21, 75 + 15 = 90 for door 31. The rounds do not follow from the sprite alone: sprite 60
// comes with 24 from door 21 but with 0 from door 360 in room 33, so both columns have to be kept
// for a new row.
INSTANTIATE_TEST_SUITE_P(
    Table, DoorKnockDowns,
    testing::Values(
        KnockDownCase{"Door21", obj_door_parent, &gml::obj_door_parent_collision_obj_enemy_parent, rm_1, 6, true,
                      spr_60, 24, -15 + 15, true},
        KnockDownCase{"Door21InRoom14", obj_door_parent, &gml::obj_door_parent_collision_obj_enemy_parent, rm_14, 6,
                      false, spr_60, 24, -15 + 15, true},
        KnockDownCase{"Door420SwingingBack", obj_door_420, &gml::obj_door_420_collision_obj_enemy_parent, rm_1, -6,
                      true, spr_43, 24, 165 + 15, true},
        KnockDownCase{"Door31", obj_door_31, &gml::obj_door_31_collision_obj_enemy_parent, rm_1, 6, true, spr_114,
                      6, 75 + 15, true},
        KnockDownCase{"Door31InRoom61", obj_door_31, &gml::obj_door_31_collision_obj_enemy_parent, rm_61, 6, false,
                      spr_112, 0, 75 + 15, true},
        KnockDownCase{"Door173", obj_door_173, &gml::obj_door_173_collision_obj_enemy_parent, rm_1, 6, true, spr_43,
                      24, 255 + 15, true},
        KnockDownCase{"Door173SwingingBack", obj_door_173, &gml::obj_door_173_collision_obj_enemy_parent, rm_1, -6,
                      true, spr_43, 24, 75 + 15, true},
        KnockDownCase{"Door360", obj_door_360, &gml::obj_door_360_collision_obj_enemy_parent, rm_1, 6, true,
                      spr_114, 6, 75 + 15, false},
        KnockDownCase{"Door360InRoom33", obj_door_360, &gml::obj_door_360_collision_obj_enemy_parent, rm_33, 6,
                      false, spr_60, 0, 75 + 15, false}),
    CaseName<KnockDownCase>);

// ---- Who falls, who pushes, what the body is ----

enum class Outcome { Nothing, Pushed, Body, Corpse };

// One meeting of a door and an enemy: the inputs up to the draws, then the outcome and what it
// must leave behind. The list of draws has to match the outcome, since a push takes none and a
// fall takes two to eight.
struct HitCase {
    const char* name;
    gml::GMLEventHandler handler;
    int32_t door, enemy, sprite;
    double swing;
    // 0 is a door no side has claimed, 1 the player's, 2 the enemy side's. A fast door in state 2
    // does not hurt enemies.
    int32_t state;
    bool locked;
    // Mask 4 replaces the knocked-down body by a corpse, except at door 360.
    int32_t mask;
    // Selects the second sprite set, where a body becomes sprite 628 and a corpse sprite 635 or
    // 636.
    bool altSet;
    // A row with bit 2 already set stands for an enemy that has scored before: it drops its weapon
    // but earns nothing.
    int32_t flags;
    std::vector<int32_t> draws;
    Outcome outcome;
    double endSwing; // the enemy stands above and left of the hinge: step 1 of every geometry
    int32_t endState;
    int32_t bodySprite; // -1: the body's own
    bool weapon, scored;
    const char* sounds;
};

// Covers the decision between push, fall and no effect, where DoorKnockDowns looks at the details
// of a single fall.
class DoorEnemyHits : public DoorHits, public testing::WithParamInterface<HitCase> {};

// The same checks run for each outcome, so a row that expects a push also proves that no body,
// weapon, popup or score appeared.
TEST_P(DoorEnemyHits, PushOrKnockDown)
{
    const HitCase& c = GetParam();
    BuildDoors();
    m_altSet = c.altSet;
    gml::Global(gml::kGlobal_mask_number) = c.mask;
    // A marker no hit here produces: it must survive unless the attackers are counted, and the one
    // attacking enemy then turns it into 1.
    gml::Global(gml::kGlobal_execution_mode) = 77;
    gml::GMLObjectInstance* door = DoorAt100(c.door, c.swing, c.state);
    // The solid slot is the door's lock; a locked door in this table neither moves nor hurts.
    Slot(door, gml::kSlot_solid) = c.locked ? 1 : 0;
    gml::GMLObjectInstance* enemy = Enemy(c.enemy, 90, 90, c.sprite);
    // Replaces the flags that Enemy set to 1, which lets a row start with the scored bit.
    Slot(enemy, gml::kSlot_flags) = c.flags;
    ScriptRandom(c.draws);
    c.handler(door, enemy);

    const bool falls = c.outcome == Outcome::Body || c.outcome == Outcome::Corpse;
    EXPECT_EQ(Real(door, gml::kSlot_door_swing), c.endSwing);
    EXPECT_EQ(Int(door, gml::kSlot_door_state), c.endState);
    EXPECT_EQ(Count(obj_enemy_knocked_down), c.outcome == Outcome::Body ? 1u : 0u);
    EXPECT_EQ(Count(obj_corpse), c.outcome == Outcome::Corpse ? 1u : 0u);
    // For a push or no effect this looks for a knocked-down body, finds none and skips the block,
    // so the sprite and speed checks apply to falls.
    if (gml::GMLObjectInstance* body = First(c.outcome == Outcome::Corpse ? obj_corpse : obj_enemy_knocked_down)) {
        if (c.bodySprite >= 0) {
            EXPECT_EQ(Int(body, gml::kSlot_sprite_index), c.bodySprite);
        }
        EXPECT_EQ(Real(body, gml::kSlot_speed), 3.0) << "the body slides whatever it is";
    }
    EXPECT_EQ(Count(obj_thrown_weapon), c.weapon ? 1u : 0u);
    EXPECT_EQ(Count(obj_score_popup), c.scored ? 1u : 0u);
    EXPECT_EQ(gml::Global(gml::kGlobal_score).ToInt(), c.scored ? 480 : 0);
    // The weapon column doubles as the sign that the enemy was on its feet: one getting up drops
    // nothing and leaves the 77 in place.
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), c.weapon ? 1 : 77)
        << "counted only when the enemy was not getting up";
    EXPECT_EQ(SoundsPlayed(), c.sounds);
    // The enemy leaves the count with this frame if it fell; a pushed or ignored one must still be
    // there.
    Frame();
    EXPECT_EQ(Count(c.enemy), falls ? 0u : 1u);
}

const std::vector<int32_t> kBodyDraws = {kHalf, kHalf, kHalf, kHalf};   // create, slide, weapon direction, speed
// An enemy getting up drops no weapon, so the two weapon draws are left out.
const std::vector<int32_t> kNoWeaponDraws = {kHalf, kHalf};             // create, slide
// The corpse's create (two), its sprite (the last: 12), its frame (round(5) + 4), then as the body.
const std::vector<int32_t> kCorpseDraws = {kHalf, kHalf, kLast, kHalf, kHalf, kHalf, kHalf};
// The extra kLast in fifth place, between the corpse's frame and its slide, picks the second of
// sprites 635 and 636. It overrides the sprite chosen by the corpse's create.
const std::vector<int32_t> kAltCorpseDraws = {kHalf, kHalf, kLast, kHalf, kLast, kHalf, kHalf, kHalf};
const std::vector<int32_t> kNone = {};

// A door knocks down above a speed of 3.5, so exactly 3.5 is still a push, and the creak (sound
// 13) needs a speed below 2: 1.5 creaks, 3.5 does not. The dog, 162 and 392 are pushed even by a
// fast door, though door 360 does knock down 392. A fast door 21 or 420 keeps state 1 when such an
// enemy pushes it, while doors 31 and 360 go to state 2.
INSTANTIATE_TEST_SUITE_P(
    Table, DoorEnemyHits,
    testing::Values(
        HitCase{"DogRepushesAFastDoorKeepingItsState", &gml::obj_door_parent_collision_obj_enemy_parent,
                obj_door_parent, obj_enemy_dog, spr_40, 6, 1, false, 0, false, 1, kNone, Outcome::Pushed, 8, 1, -1,
                false, false, ""},
        HitCase{"DogFromRestMarksTheDoorWithTheCreak", &gml::obj_door_parent_collision_obj_enemy_parent,
                obj_door_parent, obj_enemy_dog, spr_40, 0, 0, false, 0, false, 1, kNone, Outcome::Pushed, 8, 2, -1,
                false, false, "13"},
        HitCase{"Enemy162Repushes420", &gml::obj_door_420_collision_obj_enemy_parent, obj_door_420, obj_enemy_162,
                spr_40, 6, 1, false, 0, false, 1, kNone, Outcome::Pushed, -8, 1, -1, false, false, ""},
        HitCase{"Enemy392Repushes21", &gml::obj_door_parent_collision_obj_enemy_parent, obj_door_parent,
                obj_enemy_392, spr_40, -6, 1, false, 0, false, 1, kNone, Outcome::Pushed, 8, 1, -1, false, false,
                ""},
        HitCase{"Door31MarksEveryPushOfTheDog", &gml::obj_door_31_collision_obj_enemy_parent, obj_door_31,
                obj_enemy_dog, spr_40, 6, 1, false, 0, false, 1, kNone, Outcome::Pushed, -8, 2, -1, false, false,
                ""},
        HitCase{"Door360KnocksDown392", &gml::obj_door_360_collision_obj_enemy_parent, obj_door_360,
                obj_enemy_392, spr_40, 6, 1, false, 0, false, 1, kBodyDraws, Outcome::Body, 6, 1, -1, true, true,
                "12"},
        HitCase{"Door360StillRepushesTheDog", &gml::obj_door_360_collision_obj_enemy_parent, obj_door_360,
                obj_enemy_dog, spr_40, 6, 1, false, 0, false, 1, kNone, Outcome::Pushed, -8, 2, -1, false, false,
                ""},
        HitCase{"ExactlyThreePointFiveIsPushed", &gml::obj_door_parent_collision_obj_enemy_parent, obj_door_parent,
                obj_enemy_28, spr_40, 3.5, 1, false, 0, false, 1, kNone, Outcome::Pushed, 8, 2, -1, false, false,
                ""},
        HitCase{"ASlowDoorCreaksBelowTwo", &gml::obj_door_173_collision_obj_enemy_parent, obj_door_173,
                obj_enemy_28, spr_40, 1.5, 0, false, 0, false, 1, kNone, Outcome::Pushed, 8, 2, -1, false, false,
                "13"},
        HitCase{"AFastDoorOfTheEnemySideIsHarmless", &gml::obj_door_parent_collision_obj_enemy_parent,
                obj_door_parent, obj_enemy_28, spr_40, 6, 2, false, 0, false, 1, kNone, Outcome::Nothing, 6, 2, -1,
                false, false, ""},
        HitCase{"ALockedDoorIsHarmless", &gml::obj_door_31_collision_obj_enemy_parent, obj_door_31, obj_enemy_28,
                spr_40, 6, 1, true, 0, false, 1, kNone, Outcome::Nothing, 6, 1, -1, false, false, ""},
        HitCase{"GettingUpFallsWithoutWeaponOrScore", &gml::obj_door_parent_collision_obj_enemy_parent,
                obj_door_parent, obj_enemy_28, spr_34, 6, 0, false, 0, false, 1, kNoWeaponDraws, Outcome::Body, 6,
                0, -1, false, false, "12"},
        HitCase{"GettingUpInTheSecondSetLikewise", &gml::obj_door_420_collision_obj_enemy_parent, obj_door_420,
                obj_enemy_28, spr_627, 6, 1, false, 0, false, 1, kNoWeaponDraws, Outcome::Body, 6, 1, -1, false,
                false, "12"},
        HitCase{"AScoredBodyScoresNoMoreButDropsItsWeapon", &gml::obj_door_parent_collision_obj_enemy_parent,
                obj_door_parent, obj_enemy_28, spr_40, 6, 1, false, 0, false, 2 | 1, kBodyDraws, Outcome::Body, 6, 1,
                -1, true, false, "12"},
        HitCase{"Mask4LeavesACorpse", &gml::obj_door_parent_collision_obj_enemy_parent, obj_door_parent,
                obj_enemy_28, spr_40, 6, 1, false, 4, false, 1, kCorpseDraws, Outcome::Corpse, 6, 1, spr_12, true,
                true, "12"},
        HitCase{"Mask4Door360LeavesABody", &gml::obj_door_360_collision_obj_enemy_parent, obj_door_360,
                obj_enemy_28, spr_40, 6, 1, false, 4, false, 1, kBodyDraws, Outcome::Body, 6, 1, -1, true, true,
                "12"},
        HitCase{"SecondSetBodyIs628", &gml::obj_door_31_collision_obj_enemy_parent, obj_door_31, obj_enemy_28,
                spr_40, 6, 1, false, 0, true, 1, kBodyDraws, Outcome::Body, 6, 1, spr_628, true, true, "12"},
        HitCase{"SecondSetUnderMask4Chooses635Or636", &gml::obj_door_173_collision_obj_enemy_parent, obj_door_173,
                obj_enemy_28, spr_40, 6, 1, false, 4, true, 1, kAltCorpseDraws, Outcome::Corpse, 6, 1, spr_636, true,
                true, "12"},
        HitCase{"SecondSetUnderMask4Door360Is628", &gml::obj_door_360_collision_obj_enemy_parent, obj_door_360,
                obj_enemy_28, spr_40, 6, 1, false, 4, true, 1, kBodyDraws, Outcome::Body, 6, 1, spr_628, true, true,
                "12"}),
    CaseName<HitCase>);

// The corpse under mask 4: frame round(random(10)) + 4, and door 31 turns it along its slide.
TEST_F(DoorHits, UnderMask4TheCorpseTakesItsFrameAndDoor31TurnsIt)
{
    BuildDoors();
    gml::Global(gml::kGlobal_mask_number) = 4;
    struct Row {
        int32_t door;
        gml::GMLEventHandler handler;
        double angle;
    };
    // Both hits happen in one world and the corpses add up, so each pass looks at the newest one,
    // at the back of the list.
    for (const Row& row : {Row{obj_door_31, &gml::obj_door_31_collision_obj_enemy_parent, 75 + 15},
                           Row{obj_door_parent, &gml::obj_door_parent_collision_obj_enemy_parent, 0}}) {
        gml::GMLObjectInstance* door = DoorAt100(row.door, 6, 1);
        ScriptRandom(kCorpseDraws);
        row.handler(door, Enemy(obj_enemy_28, 90, 90));
        std::vector<gml::GMLObjectInstance*> corpses = All(obj_corpse);
        ASSERT_FALSE(corpses.empty());
        gml::GMLObjectInstance* corpse = corpses.back();
        // Half of random(10) is 5, and round(5) + 4 = 9.
        EXPECT_EQ(Int(corpse, gml::kSlot_image_index), 5 + 4) << "door " << row.door;
        EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_image_angle), row.angle) << "door " << row.door;
    }
    // One "stat" entry for each of the two corpses; the list runs on across both passes.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"stat", "stat"})) << "the corpse's own create ran";
}

// Under mask 10 with the mask chosen the re-armed enemy carries a third more rounds, rounded up.
TEST_F(DoorHits, Mask10GivesTheRearmedEnemyAThirdMoreRounds)
{
    BuildDoors();
    gml::Global(gml::kGlobal_mask_number) = 10;
    // The bonus needs this flag as well as mask number 10.
    gml::Global(gml::kGlobal_mask_chosen) = 1;
    gml::GMLObjectInstance* door = DoorAt100(obj_door_parent, 6, 0);
    gml::GMLObjectInstance* enemy = Enemy(obj_enemy_37, 90, 90);
    // The draw of 0 takes the first candidate, sprite 114 with 6 rounds, where kLast would take
    // the last one.
    ScriptRandom({0 /* sprite 114 */, kHalf, kHalf, kHalf, kHalf});
    gml::obj_door_parent_collision_obj_enemy_parent(door, enemy);
    EXPECT_EQ(Int(enemy, gml::kSlot_ammo), 8) << "ceil(6 x 1.33)";
    // The weapon copies the raised number, so the bonus has to be applied before the weapon is
    // dropped: 6 x 1.33 = 7.98, rounded up to 8.
    EXPECT_EQ(Int(First(obj_thrown_weapon), gml::kSlot_ammo), 8);
}

// An enemy outside obj_enemy_166's family keeps its sprite and rounds; the weapon is whatever its sprite names.
TEST_F(DoorHits, AnEnemyOutside166KeepsItsWeapon)
{
    BuildDoors();
    gml::GMLObjectInstance* door = DoorAt100(obj_door_parent, 6, 1);
    gml::GMLObjectInstance* enemy = Enemy(obj_enemy_28, 90, 90, spr_1);
    // These four draws hold none for a sprite choice, so a re-arming here would use up the body's
    // first draw.
    ScriptRandom(kBodyDraws);
    gml::obj_door_parent_collision_obj_enemy_parent(door, enemy);
    EXPECT_EQ(Int(enemy, gml::kSlot_sprite_index), spr_1);
    gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(Int(weapon, gml::kSlot_image_index), spr_1);
    EXPECT_EQ(Int(weapon, gml::kSlot_ammo), 99);
}

// Kept as the game has it: without the scored bit (global 623 left 0) every knock-down of a body scores again.
TEST_F(DoorHits, WithoutTheScoredBitEveryKnockDownScores)
{
    BuildDoors();
    // Set after BuildDoors, so that nothing in the set-up can put the bit back.
    gml::Global(gml::kGlobal_world_value_623) = 0;
    gml::GMLObjectInstance* door = DoorAt100(obj_door_parent, 6, 1);
    ScriptRandom(kBodyDraws);
    gml::obj_door_parent_collision_obj_enemy_parent(door, Enemy(obj_enemy_28, 90, 90));
    // The global supplies the bit that marks a body as scored. With 0 the flags stay 1 instead of
    // 3, and the next knock-down finds nothing to stop it from scoring.
    EXPECT_EQ(Int(First(obj_enemy_knocked_down), gml::kSlot_flags), 1) << "nothing marked";
    EXPECT_EQ(gml::Global(gml::kGlobal_score).ToInt(), 480);
}

// ---- Enemy 649 ----

struct ThrowCase {
    const char* name;
    gml::GMLEventHandler handler;
    double x, y, swing;
    int32_t state, sprite;
    bool thrown;
    // When the enemy is not thrown, these equal the start values set in the test: 0.5, 0.5, 45 and
    // 1.
    double hspeed, vspeed, wander, imageSpeed;
    double endSwing;
    int32_t endState;
    const char* sounds;
};

// Enemy 649 gets a fixture of its own because it survives the hit: the checks are on its motion
// and sprite, not on a body.
class DoorThrows649 : public DoorHits, public testing::WithParamInterface<ThrowCase> {};

TEST_P(DoorThrows649, AlongTheDoorsAxisOrPushed)
{
    const ThrowCase& c = GetParam();
    BuildDoors();
    // The door is a door 21 even when door 31's handler runs, so the axis of the throw comes from
    // the handler and not from the door's object.
    gml::GMLObjectInstance* door = Door(obj_door_parent, 95, 100, c.swing, c.state);
    gml::GMLObjectInstance* enemy = Make(obj_enemy_649, c.x, c.y);
    Slot(enemy, gml::kSlot_sprite_index) = c.sprite;
    // Start values that differ from what a throw writes to these slots, so an untouched enemy can
    // be told from a thrown one.
    Slot(enemy, gml::kSlot_hspeed) = 0.5;
    Slot(enemy, gml::kSlot_vspeed) = 0.5;
    Slot(enemy, gml::kSlot_wander_direction) = 45;
    Slot(enemy, gml::kSlot_image_speed) = 1;
    Slot(enemy, gml::kSlot_image_index) = 2;
    c.handler(door, enemy);
    // Sprite 1115 also serves as the mark of a thrown enemy: a row that starts with it expects no
    // second throw.
    EXPECT_EQ(Int(enemy, gml::kSlot_sprite_index), c.thrown ? spr_1115 : c.sprite);
    EXPECT_NEAR(Real(enemy, gml::kSlot_hspeed), c.hspeed, 1e-9);
    EXPECT_NEAR(Real(enemy, gml::kSlot_vspeed), c.vspeed, 1e-9);
    EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), c.wander);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), c.imageSpeed);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), c.thrown ? 0.0 : 2.0);
    EXPECT_EQ(Real(door, gml::kSlot_door_swing), c.endSwing);
    EXPECT_EQ(Int(door, gml::kSlot_door_state), c.endState);
    EXPECT_EQ(SoundsPlayed(), c.sounds);
    EXPECT_EQ(Count(obj_enemy_649), 1u);
}

constexpr auto kBy21 = &gml::obj_door_parent_collision_obj_enemy_649;
constexpr auto kBy31 = &gml::obj_door_31_collision_obj_enemy_649;

// The side of the hinge decides the throw, not the sign of the swing: door 21 sends an enemy at x
// 90 left and one at x 110 right, and x 100 counts as right. The wander direction points against
// the flight, so hspeed -1 goes with 0 degrees and vspeed -1 with 270. Door 31 throws along y,
// without the hit sound and without slowing the animation. A slow door is pushed instead, and
// creaks from rest but not at speed 2.
INSTANTIATE_TEST_SUITE_P(
    Table, DoorThrows649,
    testing::Values(
        ThrowCase{"Door21FromTheLeft", kBy21, 90, 100, 6, 1, spr_4, true, -1, 0, 0, 0.2, 6, 1, "12"},
        ThrowCase{"Door21FromTheRight", kBy21, 110, 100, -6, 0, spr_4, true, 1, 0, 180, 0.2, -6, 0, "12"},
        ThrowCase{"Door21LevelWithTheHinge", kBy21, 100, 120, 6, 1, spr_4, true, 1, 0, 180, 0.2, 6, 1, "12"},
        ThrowCase{"Door31FromAbove", kBy31, 100, 90, 6, 1, spr_4, true, 0, -1, 270, 1, 6, 1, ""},
        ThrowCase{"Door31FromBelow", kBy31, 100, 110, 6, 0, spr_4, true, 0, 1, 90, 1, 6, 0, ""},
        ThrowCase{"AFastDoorOfTheEnemySideDoesNothing", kBy21, 90, 100, 6, 2, spr_4, false, 0.5, 0.5, 45, 1, 6, 2,
                  ""},
        ThrowCase{"AThrownEnemyIsNotThrownAgain", kBy21, 90, 100, 6, 1, spr_1115, false, 0.5, 0.5, 45, 1, 6, 1, ""},
        ThrowCase{"ASlowDoorIsPushedByGeometryA", kBy21, 90, 90, 2, 1, spr_4, false, 0.5, 0.5, 45, 1, 8, 2, ""},
        ThrowCase{"ASlowDoorIsPushedByGeometryB", kBy31, 90, 90, 0, 0, spr_4, false, 0.5, 0.5, 45, 1, -8, 2,
                  "13"}),
    CaseName<ThrowCase>);

} // namespace
