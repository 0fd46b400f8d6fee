/*
 * Tests seven dormant enemy objects, which rest until they see the player or are alerted and then
 * hand over to an awake enemy. The fixture builds a room, scripts the random draws that the next
 * event will take, creates a dormant instance and runs one event handler from the event tables by
 * hand. The tests then read the result from the instance's slots, the global lock target and the
 * lists of living instances. Scripted draws are used up in order, so they have to be set just
 * before the event that takes them. Two tests without a room check the row list and the handler
 * tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/DormantEnemies.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/game/objects/enemies/EnemyWorld.h"
#include "tests/support/SourcePaths.h"

// Named inside the anonymous namespace: the unity batches join test files into one unit.
namespace {
namespace dormant_tests {

using namespace enemytest;
using gml::GMLObjectInstance;

constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
// The subevent passed with kOther is 7 for the animation's end or 4 for the room start; with
// kAlarm it is the alarm's number.
constexpr int32_t kAlarm = gml::eGMLEvent_Alarm, kOther = gml::eGMLEvent_Other;

// The player stands at (8, 8), the centre of the first cell; the dormant enemies are placed along the first row.
constexpr double kPlayerX = 8, kPlayerY = 8;

// One dormant object: its create's draws in room 1 (all scripted 0: a plain enemy type, delay 0), its shape and
// interval, and the resting sprite it is given (shape C tests against it).
struct DormantCase {
    const char* name;
    int32_t object;
    // How many random values the create takes. Make scripts exactly this many zeros, so a create
    // that gains or loses a draw needs a new count here.
    int32_t createDraws;
    gml::DormantShape shape;
    // The value delay_timer is set back to after a sight test that does not wake the enemy, in
    // steps.
    int32_t interval;
    int32_t resting;
};

// The order matters: tests pick entries by position, such as [2] for 451, [4] for 765 and [6] for
// 525. A new entry belongs at the end, or those indices must change with it.
const DormantCase kDormant[] = {
    {"Enemy165", obj_enemy_165, 3, gml::DormantShape::A, 20, spr_305},
    {"Enemy167", obj_enemy_167, 4, gml::DormantShape::A, 15, spr_43},
    {"Enemy451", kObjEnemy451, 2, gml::DormantShape::B, 15, spr_43},
    {"Enemy526", kObjEnemy526, 3, gml::DormantShape::B, 15, spr_874},
    {"Enemy765", kObjEnemy765, 2, gml::DormantShape::B, 15, spr_43},
    {"Enemy168", obj_enemy_168, 3, gml::DormantShape::C, 30, spr_283},
    {"Enemy525", kObjEnemy525, 4, gml::DormantShape::C, 30, spr_874},
};

// GoogleTest builds the test's full name from this, so each name must be unique and made of
// letters, digits and underscores only.
std::string CaseName(const testing::TestParamInfo<DormantCase>& info) { return info.param.name; }

// The woken enemy's create: it marks itself with sprite 34 (so that a sprite the wake gives shows) and draws
// nothing.
void MarkedCreate(GMLObjectInstance* self, GMLObjectInstance*) { gml::Var(self, gml::kSlot_sprite_index) = gml::spr_34; }

// Ready comes first in a test, then Make, which runs the create, then Run for a single event. No
// frame loop runs in between, so a changed slot can be traced to the one event called.
class Dormant : public EnemyWorld {
protected:
    // The default art is 16 cells of 16 px, 256 px wide. An enemy 240 px from the player at x 8
    // therefore still stands inside the room, at x 248.
    void Ready(int32_t room = rm_1, const std::vector<std::string>& art = {"P...............", "................"})
    {
        m_moreSprites = {spr_283, spr_874, spr_875, spr_305, spr_345, spr_299};
        BuildRoom(art, room);
        // 165 stands in as a plain enemy for the other tests of the family: its own events back.
        On(obj_enemy_165, kCreate, 0, &gml::obj_enemy_165_create);
        On(obj_enemy_165, kStep, 0, &gml::obj_enemy_165_step);
        for (int32_t awake : {obj_enemy_parent, obj_enemy_40})
            On(awake, kCreate, 0, &MarkedCreate);
    }
    GMLObjectInstance* Make(int32_t object, double x, double y, std::vector<int32_t> draws)
    {
        // The draws are scripted right before Create because the create event takes them. The
        // check below is an EXPECT, since GoogleTest's ASSERT macros only work in functions
        // returning void.
        ScriptRandom(std::move(draws));
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr);
        return record ? record->instance : nullptr;
    }
    GMLObjectInstance* Make(const DormantCase& c, double x, double y = kPlayerY)
    {
        GMLObjectInstance* dormant = Make(c.object, x, y, std::vector<int32_t>(size_t(c.createDraws), 0));
        // Set after the create has run, so the resting sprite replaces whatever the create left in
        // the slot.
        Slot(dormant, gml::kSlot_sprite_index) = c.resting;
        return dormant;
    }
    static void Run(GMLObjectInstance* self, int32_t kind, int32_t subevent)
    {
        // The handler is found through the instance's own object_index, so a wrong table entry
        // makes the behaviour tests fail too. The instance is passed as both self and other.
        gml::GMLEventHandler handler =
            gml::LookUpEvent(gml::g_eventTables, Int(self, gml::kSlot_object_index), kind, subevent);
        // A failed ASSERT here leaves only Run, not the test that called it; the test goes on with
        // an instance whose event did not run.
        ASSERT_NE(handler, nullptr);
        handler(self, self);
    }
    static int32_t AlarmOf(GMLObjectInstance* self, int32_t alarm)
    {
        // The gml:: prefix is needed: inside the class the plain name would find this method
        // instead of the library function.
        return gml::AlarmOf(Slot(self, gml::kSlot_alarm).ToAlarmArray(), alarm)->GetCountdown();
    }
    // Out of its object's list (the body itself lives until the frame's end).
    bool Destroyed(GMLObjectInstance* self) const
    {
        // A destroyed instance is missing from this list while its slots can still be read, so
        // object_index is a valid key even after the wake.
        for (gml::InstanceRecord* record : InstancesOf(Int(self, gml::kSlot_object_index))) {
            if (record->instance == self)
                return false;
        }
        return true;
    }
    // The awake enemy the wake made (null when none).
    static GMLObjectInstance* Woken(GMLObjectInstance* dormant)
    {
        // new_instance keeps only the last instance made. 765 creates its effect after the awake
        // enemy, so for 765 the object test below fails and the result is null.
        GMLObjectInstance* made = Slot(dormant, gml::kSlot_new_instance).ToInstance();
        return made && (Slot(made, gml::kSlot_object_index) == gml::obj_enemy_parent ||
                        Slot(made, gml::kSlot_object_index) == gml::obj_enemy_40)
                   ? made
                   : nullptr;
    }
    // The instances of exactly this object.
    size_t Exactly(int32_t object) const
    {
        size_t count = 0;
        // Comparing object_index leaves out instances listed here that belong to another object,
        // such as a child. The counts of obj_enemy_parent and obj_enemy_40 can then be added
        // without counting one instance twice.
        for (gml::InstanceRecord* record : InstancesOf(object))
            count += Int(record->instance, gml::kSlot_object_index) == object ? 1 : 0;
        return count;
    }
};

// ---- Sight and wake, every object ----

class DormantSight : public Dormant, public testing::WithParamInterface<DormantCase> {};

TEST_P(DormantSight, NoticedBelow220WithAClearLineOnly)
{
    const DormantCase& c = GetParam();
    Ready();
    // Shape C does not wake in the step that notices the player. It switches to sprite 299 and
    // wakes only at that animation's end, so it must still exist after the step.
    const bool gettingUp = c.shape == gml::DormantShape::C;
    struct Situation {
        const char* what;
        double distance;
        bool blocked;
        bool noticed;
    };
    // The limit is exclusive: 219 px is noticed, 220 px is not. The third case is well within
    // range, so only the blocked line can stop it.
    const Situation situations[] = {
        {"219 px, clear", 219, false, true}, {"220 px", 220, false, false}, {"behind a wall", 100, true, false}};
    for (const Situation& s : situations) {
        // The lambda holds a reference to the current array element, so it is set anew for each
        // situation, before the step that asks for the line of sight.
        m_lineBlocked = [&s](GMLObjectInstance*) { return s.blocked ? 1 : 0; };
        GMLObjectInstance* dormant = Make(c, kPlayerX + s.distance);
        const bool wakes = s.noticed && !gettingUp;
        // Taken afresh each round because the awake enemy from the 219 px case stays in the room.
        // For shapes A and B the later rounds start from 1, not 0.
        const size_t awakeBefore = Exactly(obj_enemy_parent) + Exactly(obj_enemy_40);
        // 765's effect flies off in a random direction.
        ScriptRandom(std::vector<int32_t>(wakes && c.object == kObjEnemy765 ? 1 : 0, 0));
        // The create's zero draws left the delay at 0, so this first step already tests for sight.
        Run(dormant, kStep, 0);
        EXPECT_EQ(Destroyed(dormant), wakes) << s.what;
        EXPECT_EQ(Exactly(obj_enemy_parent) + Exactly(obj_enemy_40), awakeBefore + (wakes ? 1 : 0)) << s.what;
        if (gettingUp) {
            EXPECT_EQ(Slot(dormant, gml::kSlot_sprite_index) == gml::spr_299, s.noticed) << s.what;
            if (s.noticed) {
                // Getting up starts at frame 1 with speed 0.5, unlike 525's own alarm 0, which
                // starts at frame 0 with speed 0.2.
                EXPECT_EQ(Real(dormant, gml::kSlot_image_index), 1.0);
                EXPECT_EQ(Real(dormant, gml::kSlot_image_speed), 0.5);
            }
        }
        if (!wakes) {
            // This also covers shape C when it has noticed the player: 168 and 525 go back to 30
            // even as they start to get up.
            EXPECT_EQ(Real(dormant, gml::kSlot_delay_timer), c.interval) << s.what << ": tested again later";
            gml::instance_destroy(Slot(dormant, gml::kSlot_id));
        }
        // Destroyed bodies last until the end of a frame, and no frame runs here, so they are
        // flushed by hand before the next situation.
        gml::instance_destroy_flush();
    }
}

TEST_P(DormantSight, WithoutAPlayerNothingCountsOrWakes)
{
    const DormantCase& c = GetParam();
    Ready();
    // Ready's room holds a player, so it is removed first. The enemy then stands 20 px from the
    // empty spot, where range alone would not keep it asleep.
    gml::instance_destroy(Slot(First(obj_player_parent), gml::kSlot_id));
    GMLObjectInstance* dormant = Make(c, kPlayerX + 20);
    Slot(dormant, gml::kSlot_delay_timer) = 5;
    Slot(dormant, gml::kSlot_mode) = 1;
    Run(dormant, kStep, 0);
    // The timer stays at 5, so the step stops before its countdown; with a player present the same
    // setup counts down to 4. Mode 1 is ignored as well.
    EXPECT_EQ(Real(dormant, gml::kSlot_delay_timer), 5.0);
    EXPECT_FALSE(Destroyed(dormant));
    EXPECT_TRUE(Slot(dormant, gml::kSlot_sprite_index) == c.resting);
}

// mode 1 (the noise alert) wakes shapes B and C in the next step whatever the distance, never shape A.
TEST_P(DormantSight, ModeOneWakesShapesBAndCOnly)
{
    const DormantCase& c = GetParam();
    Ready();
    m_lineBlocked = [](GMLObjectInstance*) { return 1; };
    // At 240 px, with a blocked line and 5 steps left on the timer, sight cannot be the cause;
    // whatever happens comes from mode 1.
    GMLObjectInstance* dormant = Make(c, kPlayerX + 240);
    Slot(dormant, gml::kSlot_delay_timer) = 5;
    Slot(dormant, gml::kSlot_mode) = 1;
    // Only 765 takes a draw when it wakes, for its effect's direction; the other objects get an
    // empty script.
    ScriptRandom(std::vector<int32_t>(c.object == kObjEnemy765 ? 1 : 0, 0));
    Run(dormant, kStep, 0);
    EXPECT_EQ(Real(dormant, gml::kSlot_delay_timer), 4.0) << "the countdown ran first";
    EXPECT_EQ(Destroyed(dormant), c.shape == gml::DormantShape::B);
    EXPECT_EQ(Slot(dormant, gml::kSlot_sprite_index) == gml::spr_299, c.shape == gml::DormantShape::C);
}

INSTANTIATE_TEST_SUITE_P(Objects, DormantSight, testing::ValuesIn(kDormant), CaseName);

// Fixed: in sight with mode 1, a shape B enemy wakes once, not a second time from its destroyed self.
TEST_F(Dormant, SeenWithModeOneWakesOneEnemy)
{
    Ready();
    // This is 451. Its delay is 0 and the player is 50 px away, so sight and mode 1 both call for
    // a wake in the same step.
    GMLObjectInstance* dormant = Make(kDormant[2], kPlayerX + 50);
    Slot(dormant, gml::kSlot_mode) = 1;
    Run(dormant, kStep, 0);
    EXPECT_EQ(Exactly(obj_enemy_parent), 1u);
}

// Shape C with neither its resting sprite nor 299: sight and mode start nothing, the interval is reset all the
// same; while it gets up the step does nothing.
TEST_F(Dormant, ShapeCStartsOnlyFromItsRestingSprite)
{
    Ready();
    // This is 168, whose resting sprite is 283. Sprite 43 is neither that nor 299, so both
    // triggers are present and yet the sprite must stay 43.
    GMLObjectInstance* other = Make(kDormant[5], kPlayerX + 50);
    Slot(other, gml::kSlot_sprite_index) = gml::spr_43;
    Slot(other, gml::kSlot_mode) = 1;
    Run(other, kStep, 0);
    EXPECT_TRUE(Slot(other, gml::kSlot_sprite_index) == gml::spr_43);
    EXPECT_EQ(Real(other, gml::kSlot_delay_timer), 30.0);

    GMLObjectInstance* rising = Make(kDormant[6], kPlayerX + 50);
    Slot(rising, gml::kSlot_sprite_index) = gml::spr_299;
    Slot(rising, gml::kSlot_delay_timer) = 5;
    Run(rising, kStep, 0);
    // Still 5, not 4: with sprite 299 showing, the step leaves before the countdown.
    EXPECT_EQ(Real(rising, gml::kSlot_delay_timer), 5.0);
}

// ---- The handover ----

TEST_F(Dormant, TheAwakeEnemyTakesTheAlertRoundsMarksAndLockOn)
{
    Ready();
    GMLObjectInstance* dormant = Make(kDormant[0], kPlayerX + 50);
    // Three different values, 7, 5 and 3, so a handover that mixes up two slots fails the checks
    // below.
    Slot(dormant, gml::kSlot_ammo) = 7;
    Slot(dormant, gml::kSlot_flags) = 5;
    Slot(dormant, gml::kSlot_enemy_flag_106) = 3;
    // The lock target names the dormant instance, which is about to be destroyed. The wake has to
    // point it at the new enemy, or the lock would be left on a dead instance.
    gml::Global(gml::kGlobal_lock_target) = Slot(dormant, gml::kSlot_id);
    Run(dormant, kStep, 0);
    GMLObjectInstance* awake = Woken(dormant);
    ASSERT_NE(awake, nullptr);
    EXPECT_TRUE(Slot(awake, gml::kSlot_object_index) == gml::obj_enemy_parent) << "the enemy type chosen";
    // The awake enemy appears exactly where the dormant one lay, at 8 + 50 = 58.
    EXPECT_EQ(Position(awake), "(58, 8)");
    EXPECT_EQ(Real(awake, gml::kSlot_ai_state), 1.0);
    EXPECT_EQ(Real(awake, gml::kSlot_alert_timer), 15.0);
    EXPECT_EQ(Real(awake, gml::kSlot_ammo), 7.0);
    EXPECT_EQ(Real(awake, gml::kSlot_flags), 5.0);
    EXPECT_EQ(Real(awake, gml::kSlot_enemy_flag_106), 3.0);
    EXPECT_TRUE(gml::Global(gml::kGlobal_lock_target).ToInstance() == awake);
    EXPECT_TRUE(Slot(awake, gml::kSlot_sprite_index) == gml::spr_34) << "its own create's sprite";
}

TEST_F(Dormant, ALockOnAnotherInstanceStays)
{
    Ready();
    GMLObjectInstance* player = First(obj_player_parent);
    gml::Global(gml::kGlobal_lock_target) = Slot(player, gml::kSlot_id);
    GMLObjectInstance* dormant = Make(kDormant[2], kPlayerX + 50);
    Run(dormant, kStep, 0);
    ASSERT_NE(Woken(dormant), nullptr);
    // The wake may move the lock only when it was on the dormant enemy itself; here it names the
    // player and must be left alone.
    EXPECT_TRUE(gml::Global(gml::kGlobal_lock_target) == Slot(player, gml::kSlot_id));
}

// 451's enemy gets sprite 43 over its create's; 765 leaves an effect flying off at 2.5.
TEST_F(Dormant, Enemy451GivesSprite43And765LeavesAnEffect)
{
    Ready();
    GMLObjectInstance* first = Make(kDormant[2], kPlayerX + 50);
    Run(first, kStep, 0);
    ASSERT_NE(Woken(first), nullptr);
    EXPECT_TRUE(Slot(Woken(first), gml::kSlot_sprite_index) == gml::spr_43);

    GMLObjectInstance* second = Make(kDormant[4], kPlayerX + 50);
    // Scripted after Make, which replaces the script with the create's zeros. The draw comes out
    // as 90 of 360 and becomes the effect's direction.
    ScriptRandom({DrawOf(90, 360)});
    Run(second, kStep, 0);
    ASSERT_EQ(Count(obj_effect_766), 1u);
    GMLObjectInstance* effect = First(obj_effect_766);
    EXPECT_EQ(Position(effect), "(58, 8)");
    EXPECT_EQ(Real(effect, gml::kSlot_direction), 90.0);
    EXPECT_EQ(Real(effect, gml::kSlot_speed), 2.5);
    // The first dormant enemy is already destroyed, but nothing has been flushed, so its
    // new_instance slot can still be read.
    EXPECT_TRUE(Slot(Woken(first), gml::kSlot_sprite_index) == gml::spr_43);
    EXPECT_TRUE(Slot(second, gml::kSlot_new_instance).ToInstance() == effect) << "held last";
}

// Shape C gets up: 16 px along its heading, the windows and glass left non-solid; 525 in room 65 as obj_enemy_40.
struct RiseCase {
    const char* name;
    int32_t object;
    int32_t room;
    std::vector<int32_t> createDraws;
    // Both handles are held by pointer, so that null in wakesAs can stand for an enemy that does
    // not wake.
    const gml::GMLVarHandle* sprite; // at the animation's end
    const gml::GMLVarHandle* wakesAs; // null: stays
};

class DormantRise : public Dormant, public testing::WithParamInterface<RiseCase> {};

TEST_P(DormantRise, StepsAheadAndWakesAtTheAnimationsEnd)
{
    const RiseCase& c = GetParam();
    Ready(c.room, {"P...............", "..g.............", "................"});
    GMLObjectInstance* glass = First(obj_glass_39);
    ASSERT_NE(glass, nullptr);
    // Made solid on purpose, so the 0 checked at the end can only come from the wake.
    Slot(glass, gml::kSlot_solid) = 1;
    GMLObjectInstance* dormant = Make(c.object, 100, 40, c.createDraws);
    // Set after the create, which may choose a heading of its own. Direction 90 points up the
    // screen, towards smaller y.
    Slot(dormant, gml::kSlot_direction) = 90;
    Slot(dormant, gml::kSlot_sprite_index) = *c.sprite;
    // A running animation, so that the stop to 0 in the case that stays asleep is visible.
    Slot(dormant, gml::kSlot_image_speed) = 0.2;
    Run(dormant, kOther, 7);
    GMLObjectInstance* awake = Woken(dormant);
    if (!c.wakesAs) {
        EXPECT_EQ(awake, nullptr);
        EXPECT_EQ(Position(dormant), "(100, 40)");
        EXPECT_EQ(Real(dormant, gml::kSlot_image_speed), 0.0);
        return;
    }
    ASSERT_NE(awake, nullptr);
    EXPECT_TRUE(Slot(awake, gml::kSlot_object_index) == *c.wakesAs);
    // 16 px along direction 90 takes y from 40 to 24 and leaves x at 100.
    EXPECT_EQ(Position(awake), "(100, 24)");
    EXPECT_EQ(Int(glass, gml::kSlot_solid), 0);
}

// 168 wakes whichever sprite has ended, 525 only after 299. The room can overrule the type drawn:
// in room 65 a draw of 0 still gives obj_enemy_40, and in room 118 heads still gives
// obj_enemy_parent.
INSTANTIATE_TEST_SUITE_P(
    Cases, DormantRise,
    testing::Values(
        // delay, frame, enemy type (the choose: obj_enemy_40 on heads)
        RiseCase{"Enemy168AsItsType", obj_enemy_168, rm_1, {0, 0, kCoinHeads}, &gml::spr_299, &gml::obj_enemy_40},
        RiseCase{"Enemy168WhateverEnded", obj_enemy_168, rm_1, {0, 0, 0}, &gml::spr_283, &gml::obj_enemy_parent},
        RiseCase{"Enemy525InRoom65As40", kObjEnemy525, rm_65, {0, 0, 0, 0}, &gml::spr_299, &gml::obj_enemy_40},
        RiseCase{"Enemy525InRoom118AsPlain", kObjEnemy525, rm_118, {0, 0, kCoinHeads, 0}, &gml::spr_299,
                 &gml::obj_enemy_parent},
        RiseCase{"Enemy525RestingCycleJustStops", kObjEnemy525, rm_1, {0, 0, 0, 0}, &gml::spr_874, nullptr}),
    [](const testing::TestParamInfo<RiseCase>& info) { return std::string(info.param.name); });

// ---- Creates ----

struct CreateCase {
    const char* name;
    int32_t object;
    int32_t room;
    // In the order the create takes them. The values mostly differ within a row, so two swapped
    // draws show up in the wrong slots.
    std::vector<int32_t> draws;
    double imageSpeed;
    double frame;
    double delay;
    double direction; // 0: not set
    double ammo;
    const gml::GMLVarHandle* type; // null: not set
    bool mode;                     // mode := 0
    // The countdown expected right after the create; 0 where the create starts no such alarm.
    int32_t alarm0;
    int32_t alarm1;
};

class DormantCreates : public Dormant, public testing::WithParamInterface<CreateCase> {};

TEST_P(DormantCreates, SetTheRowsValuesInOrder)
{
    const CreateCase& c = GetParam();
    Ready(c.room);
    GMLObjectInstance* dormant = Make(c.object, 100, 40, c.draws);
    EXPECT_DOUBLE_EQ(Real(dormant, gml::kSlot_image_speed), c.imageSpeed);
    EXPECT_EQ(Real(dormant, gml::kSlot_image_index), c.frame);
    EXPECT_EQ(Real(dormant, gml::kSlot_delay_timer), c.delay);
    EXPECT_EQ(Real(dormant, gml::kSlot_ai_state), 0.0);
    EXPECT_EQ(Real(dormant, gml::kSlot_direction), c.direction) << "0 where the create leaves it";
    EXPECT_EQ(Real(dormant, gml::kSlot_ammo), c.ammo);
    // Only the kind of value is checked: the slot must hold a path, not a plain number.
    EXPECT_EQ(Slot(dormant, gml::kSlot_path).GetType(), gml::eGMLVarType_Path);
    if (c.type)
        EXPECT_TRUE(Slot(dormant, gml::kSlot_enemy_type) == *c.type);
    else
        EXPECT_FALSE(gml::variable_local_exists(dormant, dormant, gml::kSlot_enemy_type));
    // Checks that the variable exists, not just its value, since for some objects the create must
    // not make it at all.
    EXPECT_EQ(gml::variable_local_exists(dormant, dormant, gml::kSlot_mode), c.mode);
    EXPECT_EQ(AlarmOf(dormant, 0), c.alarm0);
    EXPECT_EQ(AlarmOf(dormant, 1), c.alarm1);
}

// DrawOf(v, n) is the raw draw that comes out as v in a range of n, so kHeading90 gives direction
// 90. Where 1 is added, the raw draw is one step higher and the expected result is still the whole
// number, such as 7 or 2.
constexpr int32_t kFrame500 = DrawOf(500, 1000);
constexpr int32_t kDelay7 = DrawOf(7, 10) + 1;
constexpr int32_t kHeading90 = DrawOf(90, 360);
constexpr int32_t kFrame2 = DrawOf(2, 3) + 1;

// Ammo goes with the type: 0 in each row with obj_enemy_40, 24 in the others. 167's idle alarm is
// 10 plus its draw, so 50 gives 60 and 0 gives 10. 165 in room 61 takes no third draw, as its type
// is fixed there.
INSTANTIATE_TEST_SUITE_P(
    Cases, DormantCreates,
    testing::Values(
        // frame, delay, type
        CreateCase{"Enemy165", obj_enemy_165, rm_1, {kFrame500, kDelay7, 0}, 0.15, 500, 7, 0, 24,
                   &gml::obj_enemy_parent, false, 0, 0},
        CreateCase{"Enemy165Room61", obj_enemy_165, rm_61, {kFrame500, kDelay7}, 0.15, 500, 7, 0, 0,
                   &gml::obj_enemy_40, false, 0, 0},
        // delay, idle alarm, heading, type
        CreateCase{"Enemy167", obj_enemy_167, rm_1, {kDelay7, DrawOf(50, 100), kHeading90, kCoinHeads}, 0, 0, 7, 90, 0,
                   &gml::obj_enemy_40, false, 60, 0},
        CreateCase{"Enemy167Room14", obj_enemy_167, rm_14, {kDelay7, 0, kHeading90}, 0, 0, 7, 90, 0,
                   &gml::obj_enemy_40, false, 10, 0},
        // delay, frame of three, type drawn before the rooms
        CreateCase{"Enemy168", obj_enemy_168, rm_1, {kDelay7, kFrame2, 0}, 0, 2, 7, 0, 24, &gml::obj_enemy_parent,
                   true, 0, 0},
        CreateCase{"Enemy168Room144", obj_enemy_168, rm_144, {kDelay7, kFrame2, 0}, 0, 2, 7, 0, 0, &gml::obj_enemy_40,
                   true, 0, 0},
        CreateCase{"Enemy168Room118", obj_enemy_168, rm_118, {kDelay7, kFrame2, kCoinHeads}, 0, 2, 7, 0, 24,
                   &gml::obj_enemy_parent, true, 0, 0},
        // delay, heading
        CreateCase{"Enemy451", kObjEnemy451, rm_1, {kDelay7, kHeading90}, 0, 0, 7, 90, 24, nullptr, true, 0, 0},
        // delay, frame of three, type, the cycle's alarm 1
        CreateCase{"Enemy525Room65", kObjEnemy525, rm_65, {kDelay7, kFrame2, 0, DrawOf(100, 250) + 1}, 0, 2, 7, 0, 0,
                   &gml::obj_enemy_40, true, 0, 100},
        // delay, heading, the cycle's alarm 0
        CreateCase{"Enemy526", kObjEnemy526, rm_1, {kDelay7, kHeading90, DrawOf(125, 250) + 1}, 0, 0, 7, 90, 24, nullptr,
                   true, 125, 0},
        CreateCase{"Enemy765", kObjEnemy765, rm_1, {kDelay7, kHeading90}, 0.15, 0, 7, 90, 24, nullptr, true, 0, 0}),
    [](const testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

TEST(DormantRows, SevenObjectsInThreeShapes)
{
    int32_t shapes[3] = {};
    // The shape's numeric value is the index, so this count relies on A, B and C being 0, 1 and 2.
    // A fourth shape would need a larger array.
    for (const gml::DormantRow& row : gml::DormantRows())
        ++shapes[int32_t(row.shape)];
    EXPECT_EQ(gml::DormantRows().size(), 7u);
    EXPECT_EQ(shapes[0], 2);
    EXPECT_EQ(shapes[1], 3);
    EXPECT_EQ(shapes[2], 2);
}

// 165 resets the nearest decor 91 to frame 0; with none in the room nothing is touched (int 0 names no instance).
TEST_F(Dormant, Enemy165ResetsTheNearestDecor91)
{
    Ready();
    GMLObjectInstance* none = Make(obj_enemy_165, 100, 40, {0, 0, 0});
    EXPECT_FALSE(Destroyed(none));
    GMLObjectInstance* near = Create(obj_decor_91, 110, 40)->instance;
    GMLObjectInstance* far = Create(obj_decor_91, 200, 40)->instance;
    // Both start at frame 3, so a reset to 0 shows. One stands 10 px from the new enemy and the
    // other 100 px, and only the first may change.
    Slot(near, gml::kSlot_image_index) = 3;
    Slot(far, gml::kSlot_image_index) = 3;
    Make(obj_enemy_165, 100, 40, {0, 0, 0});
    EXPECT_EQ(Real(near, gml::kSlot_image_index), 0.0);
    EXPECT_EQ(Real(far, gml::kSlot_image_index), 3.0);
}

// ---- Idle animations ----

TEST_F(Dormant, Enemy167PlaysACycleThenLeavesItsEffectAhead)
{
    Ready();
    GMLObjectInstance* dormant = Make(kDormant[1], 100, 40);
    Slot(dormant, gml::kSlot_direction) = 90;
    // The create leaves image_speed at 0; this alarm starts the cycle, and the animation's end
    // below stops it and sets the alarm again.
    Run(dormant, kAlarm, 0);
    EXPECT_EQ(Slot(dormant, gml::kSlot_image_speed).GetType(), gml::eGMLVarType_Real);
    EXPECT_DOUBLE_EQ(Real(dormant, gml::kSlot_image_speed), 0.2);
    // The first draw, 6 of 8, turns the effect to 92, 2 past the heading of 90. The second, 50 of
    // 200, gives an alarm of 150, so 100 is added to it.
    ScriptRandom({DrawOf(6, 8), DrawOf(50, 200)});
    Run(dormant, kOther, 7);
    GMLObjectInstance* effect = First(obj_effect_18);
    ASSERT_NE(effect, nullptr);
    // 7 px ahead along direction 90: y goes from 40 to 33.
    EXPECT_EQ(Position(effect), "(100, 33)");
    EXPECT_DOUBLE_EQ(Real(effect, gml::kSlot_image_speed), 0.1);
    EXPECT_DOUBLE_EQ(Real(effect, gml::kSlot_image_angle), 92);
    EXPECT_DOUBLE_EQ(Real(effect, gml::kSlot_image_alpha), 0.7);
    EXPECT_EQ(Real(dormant, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(AlarmOf(dormant, 0), 150);
}

struct CycleCase {
    const char* name;
    int32_t object;
    // The alarm that is run, and the one that must then be set again for the next cycle.
    int32_t alarm;
    int32_t sprite;
    bool cycles;
};

class DormantCycles : public Dormant, public testing::WithParamInterface<CycleCase> {};

TEST_P(DormantCycles, PlayTheRestingSpriteEvery250Steps)
{
    const CycleCase& c = GetParam();
    Ready();
    // The zero draws leave this alarm at 0 after the create, so a countdown of 250 can only come
    // from the alarm event itself.
    GMLObjectInstance* dormant = Make(c.object, 100, 40, std::vector<int32_t>(c.object == kObjEnemy525 ? 4 : 3, 0));
    Slot(dormant, gml::kSlot_sprite_index) = c.sprite;
    Run(dormant, kAlarm, c.alarm);
    EXPECT_DOUBLE_EQ(Real(dormant, gml::kSlot_image_speed), c.cycles ? 0.2 : 0.0);
    // With any sprite but the resting one the alarm is not set again, so the idle cycles end once
    // the enemy has begun to get up.
    EXPECT_EQ(AlarmOf(dormant, c.alarm), c.cycles ? 250 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DormantCycles,
                         testing::Values(CycleCase{"Enemy526", kObjEnemy526, 0, spr_874, true},
                                         CycleCase{"Enemy526OtherSprite", kObjEnemy526, 0, spr_43, false},
                                         CycleCase{"Enemy525", kObjEnemy525, 1, spr_874, true},
                                         CycleCase{"Enemy525OtherSprite", kObjEnemy525, 1, spr_299, false}),
                         [](const testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

TEST_F(Dormant, Enemy525AlarmZeroGetsUpSlowly)
{
    Ready();
    GMLObjectInstance* dormant = Make(kDormant[6], 100, 40);
    // A frame other than 0, so that the restart of the animation can be seen.
    Slot(dormant, gml::kSlot_image_index) = 2;
    Run(dormant, kAlarm, 0);
    EXPECT_TRUE(Slot(dormant, gml::kSlot_sprite_index) == gml::spr_299);
    EXPECT_EQ(Real(dormant, gml::kSlot_image_index), 0.0);
    EXPECT_DOUBLE_EQ(Real(dormant, gml::kSlot_image_speed), 0.2);
}

// 165's variation: sprite 345 once at the end of a cycle of 305 at a chance of 1 in 5, then 305 again.
TEST_F(Dormant, Enemy165PlaysItsVariationNowAndThen)
{
    Ready();
    GMLObjectInstance* dormant = Make(kDormant[0], 100, 40);
    // A result of 1 keeps sprite 305 and a result of 2 brings 345, so one value out of the five
    // triggers the variation.
    ScriptRandom({DrawOf(1, 5)});
    Run(dormant, kOther, 7);
    EXPECT_TRUE(Slot(dormant, gml::kSlot_sprite_index) == gml::spr_305);
    ScriptRandom({DrawOf(2, 5)});
    Run(dormant, kOther, 7);
    EXPECT_TRUE(Slot(dormant, gml::kSlot_sprite_index) == gml::spr_345);
    Run(dormant, kOther, 7);
    EXPECT_TRUE(Slot(dormant, gml::kSlot_sprite_index) == gml::spr_305) << "back, without a draw";
}

// ---- Draws ----

struct DrawCase {
    const char* name;
    int32_t object;
    int32_t sprite;
    const char* golden;
    // Sprite draws expected in one pass: a shadow and a body make 2 for 165, and the mat with its
    // own shadow makes 4 for 525.
    size_t items;
};

class DormantDraws : public Dormant, public testing::WithParamInterface<DrawCase> {};

// A glow of radius 48 + 3, then (525: the mat 875 and) the body, each with its shadow, turned to direction 90.
TEST_P(DormantDraws, GlowShadowAndBody)
{
    const DrawCase& c = GetParam();
    // No P in the art: the enemy is drawn in a room without a player.
    Ready(rm_1, {"................", "................", "................"});
    GMLObjectInstance* dormant = Make(c.object, 40, 24, std::vector<int32_t>(c.object == kObjEnemy525 ? 4 : 3, 0));
    Slot(dormant, gml::kSlot_sprite_index) = c.sprite;
    Slot(dormant, gml::kSlot_direction) = 90;
    // A fraction on purpose: the sprites must be drawn with whole subimage 2, not rounded up to 3.
    Slot(dormant, gml::kSlot_image_index) = 2.6;
    On(c.object, kDraw, 0, c.object == kObjEnemy525 ? &gml::obj_enemy_525_draw : &gml::obj_enemy_165_draw);
    SpriteItemLog log;
    // Lines already in the list are skipped, so the golden file holds only what this draw pass
    // adds.
    const size_t before = Draws().Lines().size();
    // This draw is the 3 added to the glow's radius of 48, which makes 51.
    ScriptRandom({DrawOf(3, 6)});
    DrawPass();
    const std::vector<std::string> lines(Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end());
    KIT_EXPECT_GOLDEN(lines, std::string(ENEMY_GOLDEN_DIR) + "/" + c.golden);
    EXPECT_EQ(Real(dormant, gml::kSlot_wander_direction), 90.0);
    ASSERT_EQ(log.items.size(), c.items);
    for (const gml::GMLSpriteDraw& item : log.items) {
        EXPECT_FLOAT_EQ(item.rotation, 90);
        EXPECT_EQ(item.subimage, 2);
    }
    // The first item is a shadow: half transparent and 1 px to the right of the enemy's x of 40.
    // For 525 it belongs to the mat, which is drawn under the body, and the body comes last.
    EXPECT_EQ(log.items.front().spriteIndex, c.object == kObjEnemy525 ? spr_875 : c.sprite);
    EXPECT_FLOAT_EQ(log.items.front().alpha, 0.5);
    EXPECT_FLOAT_EQ(log.items.front().x, 41);
    EXPECT_EQ(log.items.back().spriteIndex, c.sprite);
}

INSTANTIATE_TEST_SUITE_P(Cases, DormantDraws,
                         testing::Values(DrawCase{"Enemy165", obj_enemy_165, spr_305, "dormant_165.txt", 2},
                                         DrawCase{"Enemy525", kObjEnemy525, spr_874, "dormant_525.txt", 4}),
                         [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// ---- The tables ----

TEST(DormantLookup, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t object;
        int32_t kind;
        int32_t subevent;
        gml::GMLEventHandler handler;
    };
    // Several objects share handlers, so a change to one body can reach others: obj_enemy_165_draw
    // serves all of them but 525, and 167 and 168 share the alarm that starts a slow animation.
    const Row rows[] = {
        {obj_enemy_165, kCreate, 0, &gml::obj_enemy_165_create},
        {obj_enemy_165, kStep, 0, &gml::obj_enemy_165_step},
        {obj_enemy_165, kDraw, 0, &gml::obj_enemy_165_draw},
        {obj_enemy_165, kAlarm, 0, &gml::obj_enemy_parent_alarm0},
        {obj_enemy_165, kOther, 7, &gml::obj_enemy_165_animation_end},
        {obj_enemy_167, kCreate, 0, &gml::obj_enemy_167_create},
        {obj_enemy_167, kStep, 0, &gml::obj_enemy_167_step},
        {obj_enemy_167, kDraw, 0, &gml::obj_enemy_165_draw},
        {obj_enemy_167, kAlarm, 0, &gml::shared_create_slow_animation},
        {obj_enemy_167, kOther, 7, &gml::obj_enemy_167_animation_end},
        {obj_enemy_168, kCreate, 0, &gml::obj_enemy_168_create},
        {obj_enemy_168, kStep, 0, &gml::obj_enemy_168_step},
        {obj_enemy_168, kDraw, 0, &gml::obj_enemy_165_draw},
        {obj_enemy_168, kAlarm, 0, &gml::shared_create_slow_animation},
        {obj_enemy_168, kOther, 7, &gml::obj_enemy_168_animation_end},
        {kObjEnemy451, kCreate, 0, &gml::obj_enemy_451_create},
        {kObjEnemy451, kStep, 0, &gml::obj_enemy_451_step},
        {kObjEnemy451, kDraw, 0, &gml::obj_enemy_165_draw},
        {kObjEnemy451, kAlarm, 0, &gml::obj_enemy_parent_alarm0},
        {kObjEnemy451, kOther, 7, &gml::shared_enemy_idle_to_walk},
        {kObjEnemy525, kCreate, 0, &gml::obj_enemy_525_create},
        {kObjEnemy525, kStep, 0, &gml::obj_enemy_525_step},
        {kObjEnemy525, kDraw, 0, &gml::obj_enemy_525_draw},
        {kObjEnemy525, kAlarm, 0, &gml::obj_enemy_525_alarm0},
        {kObjEnemy525, kAlarm, 1, &gml::obj_enemy_525_alarm1},
        {kObjEnemy525, kOther, 7, &gml::obj_enemy_525_animation_end},
        {kObjEnemy526, kCreate, 0, &gml::obj_enemy_526_create},
        {kObjEnemy526, kStep, 0, &gml::obj_enemy_526_step},
        {kObjEnemy526, kDraw, 0, &gml::obj_enemy_165_draw},
        {kObjEnemy526, kAlarm, 0, &gml::obj_enemy_526_alarm0},
        {kObjEnemy526, kOther, 7, &gml::shared_enemy_idle_to_walk},
        {kObjEnemy765, kCreate, 0, &gml::obj_enemy_765_create},
        {kObjEnemy765, kStep, 0, &gml::obj_enemy_765_step},
        {kObjEnemy765, kDraw, 0, &gml::obj_enemy_165_draw},
        {kObjEnemy765, kAlarm, 0, &gml::obj_enemy_parent_alarm0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
    for (int32_t object : {obj_enemy_165, obj_enemy_167, obj_enemy_168, kObjEnemy451, kObjEnemy525, kObjEnemy526,
                           kObjEnemy765}) {
        // For a collision event the subevent is the other object's index. All seven objects take
        // bullet hits and the room start through the enemy parent's handlers, so they can be shot
        // while asleep.
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, gml::eGMLEvent_Collision, obj_player_bullet),
                  &gml::obj_enemy_parent_collision_obj_player_bullet)
            << object;
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, object, kOther, 4), &gml::obj_enemy_parent_room_start) << object;
    }
}

} // namespace dormant_tests
} // namespace
