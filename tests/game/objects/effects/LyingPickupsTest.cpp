/*
 * Checks when ten lying pickups can be taken, what taking them does and how they are drawn, again
 * through their real handlers. Two lookup tests pin the event tables and the draw rows. The
 * fixture then builds a small room in Ready, places a pickup with Member and a player with Player,
 * and a press or draw follows. Most rules for taking sit in one table of press cases, where an
 * arrange function sets the scene for each row. Sounds, captured sprites and queued indicators are
 * recorded for comparison. Ready must run first in each fixture test, because it adds the records
 * and resets the globals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/objects/effects/LyingPickups.h"
#include "game/objects/effects/SharedLeftPressToRightPress.h"
#include "game/objects/effects/WeaponPickup.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"
#include "tests/support/KitPickups.h"
#include "tests/support/ThrownAndFloorWeapons.h"

namespace {

using namespace worldtest;

// Members without a resource constant of their own.
constexpr int32_t kPickup328 = 328;
constexpr int32_t kPickup366 = 366;

// Ready gives each entry a box sprite and collision, so a member added to these tests belongs in
// this list too.
constexpr int32_t kLyingMembers[] = {obj_pickup_581, kPickup328, kPickup366, obj_pickup_676, obj_pickup_260,
                                     obj_pickup_427, obj_pickup_428, obj_pickup_770, obj_pickup_771, obj_pickup_772};

TEST(LyingPickupsLookup, TheTablesNameTheHandlers)
{
    using gml::GMLEventHandler;
    // The field right is the right press, which does the taking. Members share handlers: 366 uses
    // the create of 328, 676 uses the draw of 366 and has no step, and 771, 772, 428 and 770 use
    // the press of 427.
    struct Row {
        int32_t object;
        GMLEventHandler create, step, right, draw;
    };
    const Row rows[] = {
        {obj_pickup_581, &gml::obj_weapon_pickup_create, &gml::obj_pickup_581_step, &gml::obj_pickup_581_mouse54,
         &gml::obj_pickup_581_draw},
        {kPickup328, &gml::obj_pickup_328_create, &gml::obj_pickup_328_step, &gml::obj_pickup_328_mouse54,
         &gml::obj_pickup_328_draw},
        {kPickup366, &gml::obj_pickup_328_create, &gml::obj_pickup_366_step, &gml::obj_pickup_366_mouse54,
         &gml::obj_pickup_366_draw},
        {obj_pickup_676, &gml::obj_pickup_676_create, nullptr, &gml::obj_pickup_676_mouse54,
         &gml::obj_pickup_366_draw},
        {obj_pickup_260, &gml::obj_pickup_260_create, &gml::obj_pickup_260_step, &gml::obj_pickup_260_mouse54,
         &gml::obj_pickup_260_draw},
        {obj_pickup_427, &gml::obj_pickup_427_create, &gml::obj_pickup_427_step, &gml::obj_pickup_427_mouse54,
         &gml::obj_pickup_427_draw},
        {obj_pickup_771, &gml::obj_pickup_427_create, &gml::obj_pickup_427_step, &gml::obj_pickup_427_mouse54,
         &gml::obj_pickup_771_draw},
        {obj_pickup_772, &gml::obj_pickup_427_create, &gml::obj_pickup_427_step, &gml::obj_pickup_427_mouse54,
         &gml::obj_pickup_772_draw},
        {obj_pickup_428, &gml::obj_pickup_428_create, &gml::obj_pickup_427_step, &gml::obj_pickup_427_mouse54,
         &gml::obj_pickup_428_draw},
        {obj_pickup_770, &gml::obj_pickup_770_create, &gml::obj_pickup_770_step, &gml::obj_pickup_427_mouse54,
         &gml::obj_pickup_770_draw},
    };
    for (const Row& row : rows) {
        const auto look = [&row](int32_t kind, int32_t sub) {
            return gml::LookUpEvent(gml::g_eventTables, row.object, kind, sub);
        };
        EXPECT_EQ(look(gml::eGMLEvent_Create, 0), row.create) << row.object;
        EXPECT_EQ(look(gml::eGMLEvent_Step, 0), row.step) << row.object;
        EXPECT_EQ(look(gml::eGMLEvent_Mouse, 54), row.right) << row.object;
        EXPECT_EQ(look(gml::eGMLEvent_Draw, 0), row.draw) << row.object;
        // Every member but 581 takes a left press as a right one.
        EXPECT_EQ(look(gml::eGMLEvent_Mouse, 53),
                  row.object == obj_pickup_581 ? nullptr : &gml::shared_left_press_to_right_press)
            << row.object;
    }
}

// The draw rows: one per drawn member, each highlight its own.
TEST(LyingPickupsLookup, DrawRowsCoverTheMembers)
{
    // Ten members need nine rows, because 366 and 676 are drawn by the same handler.
    EXPECT_EQ(gml::LyingPickupDrawRows().size(), 9u);
    // Compares addresses of the sprite handles, and order counts: the row with 1498 comes before
    // the one with 1497.
    std::vector<const gml::GMLVarHandle*> highlights;
    for (const gml::LyingPickupDrawRow& row : gml::LyingPickupDrawRows())
        highlights.push_back(row.highlight);
    EXPECT_EQ(highlights, (std::vector<const gml::GMLVarHandle*>{&gml::spr_1491, &gml::spr_1492, &gml::spr_1493,
                                                                 &gml::spr_1494, &gml::spr_1495, &gml::spr_1496,
                                                                 &gml::spr_1498, &gml::spr_1497, &gml::spr_1499}));
}

// Holds what RecordLyingIndicator was given. The list is static because that function is a free
// one, with no fixture to write into. It outlives a draw, so a test clears it before the draw it
// wants to examine.
std::vector<std::vector<double>>& LyingIndicators()
{
    static std::vector<std::vector<double>> queued;
    return queued;
}

// Stands in for the routine that queues deferred sprites, so it has to accept the same nine
// arguments. It keeps x, y and rotation, in that order, as one entry per call and draws nothing.
void RecordLyingIndicator(gml::GMLVarHandle, gml::GMLVarHandle, gml::GMLVarHandle x, gml::GMLVarHandle y,
                          gml::GMLVarHandle, gml::GMLVarHandle, gml::GMLVarHandle rotation, gml::GMLVarHandle,
                          gml::GMLVarHandle)
{
    LyingIndicators().push_back({x.ToReal(), y.ToReal(), rotation.ToReal()});
}

// The members (16 x 16 boxes), obj_player and the variant 310 under the player parent, 715 and the marker 542 as
// records without events; the doors of the world pieces stand still.
class LyingPickups : public WorldPiecesWorld {
public:
    // These two are public because the arrange functions live outside the class and cannot call
    // its protected helpers. MakeFor puts its object at (200, 200), well away from the pickup at
    // (40, 24).
    gml::GMLObjectInstance* MakeFor(int32_t object) { return Make(object, 200, 200); }
    gml::GMLObjectInstance* PlayerFor(int32_t object, double x) { return Player(object, x); }

protected:
    // Builds the room with these pickups added to the records of the world pieces. The room number
    // matters to 581, which is refused in room 128 and gets its indicator in room 124.
    void Ready(int32_t room = rm_1)
    {
        m_roomIndex = room;
        m_moreRecords = [](kit::FixtureWorld& world) {
            for (int32_t sprite : {spr_984, spr_1491, spr_1492, spr_1493, spr_1494, spr_1495, spr_1496, spr_1497,
                                   spr_1498, spr_1499})
                world.AddSprite({sprite, "spr_" + std::to_string(sprite), kCell, kCell, 9, kCell / 2, kCell / 2});
            world.AddSprite({spr_184, "spr_184", 8, 8, 1, 4, 4});
            for (int32_t member : kLyingMembers) {
                world.Object(member, -1, 0, kBox);
                world.LastObject().collides = 1;
            }
            // Both descend from the player parent, but 310 is not a child of obj_player. That lets
            // a case offer a player which is not obj_player.
            for (int32_t player : {obj_player, obj_player_variant_310}) {
                world.Object(player, obj_player_parent, 0, kBox);
                world.LastObject().collides = 1;
            }
            for (int32_t plain : {obj_pickup_715, obj_marker_542})
                world.Object(plain, -1, 0, -1);
            world.Sound(snd_9, "snd_9");
        };
        kit::UseThrownAndFloorWeapons();
        kit::UsePickups();
        BuildRoom({"........", "........", "........"});
        // Without their own create, step and draw these objects keep the slots a test assigns. The
        // pickups under test keep their handlers.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            for (int32_t plain : {obj_thrown_weapon, obj_player, obj_player_variant_310, obj_pickup_715})
                Without(plain, kind);
        // Alarm 1 of 310 is left without a handler, so a test can attach a counter and see it
        // ring.
        Without(obj_player_variant_310, gml::eGMLEvent_Alarm, 1);
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        // These start values are the opposite of what taking leaves behind: 581 brings
        // level_active from 5 to 0, 328 clears hud_flag_609 and 260 sets prop_flag_680.
        gml::Global(gml::kGlobal_level_active) = 5;
        gml::Global(gml::kGlobal_hud_flag_609) = 1;
        gml::Global(gml::kGlobal_prop_flag_680) = 0;
    }
    // A member at (40, 24), made with draws that give angle 0 and spin +1.
    gml::GMLObjectInstance* Member(int32_t object)
    {
        // The script must hold as many draws as the create event takes, in its order: angle, then
        // frame or phase, then spin sign. So 427 gets angle, frame and spin, 581 gets angle, phase
        // and spin, 328 gets angle and phase, and 428 gets angle and spin.
        std::vector<int32_t> draws{0};
        if (object == obj_pickup_427 || object == obj_pickup_771 || object == obj_pickup_772 ||
            object == obj_pickup_770)
            draws.push_back(0); // the random frame
        if (object == obj_pickup_581 || object == kPickup328 || object == kPickup366 ||
            object == obj_pickup_676)
            draws.push_back(0); // the random phase
        // A draw of 0.75 gives spin +1, while 0 would give -1, as the create test shows for 427.
        if (object != kPickup328 && object != kPickup366 && object != obj_pickup_676)
            draws.push_back(DrawOf(0.75)); // the spin sign
        return Make(object, 40, 24, draws);
    }
    // A player facing right (0) at x, so that a pickup at 40 is in front of it from x 24 and overlaps it from 36.
    gml::GMLObjectInstance* Player(int32_t object, double x, int32_t sprite = spr_1)
    {
        gml::GMLObjectInstance* player = Make(object, x, 24);
        // Any argument other than spr_34 ends up as spr_1; spr_34 is the sprite of a player who
        // carries a weapon.
        Slot(player, gml::kSlot_sprite_index) = sprite == spr_34 ? gml::spr_34 : gml::spr_1;
        // The mask is set apart from the sprite, so reach and overlap stay the same whichever
        // sprite the player has.
        Slot(player, gml::kSlot_mask_index) = gml::spr_4;
        Slot(player, gml::kSlot_facing) = 0;
        return player;
    }
    std::vector<std::string> Played()
    {
        std::vector<std::string> played;
        // Cuts each line at " gain", which leaves text such as "sound play 9 snd_9" to compare. A
        // line without a gain part is kept whole.
        for (const std::string& line : SoundLines())
            if (line.rfind("sound play", 0) == 0)
                played.push_back(line.substr(0, line.find(" gain")));
        return played;
    }
};

// A press (left or right) on a member with the room set up by `arrange`; whether it is taken, and what it left.
struct LyingPressCase {
    const char* name;
    int32_t member;
    int32_t room;
    int32_t press; // 53 or 54
    // Called once the pickup exists, because some arrangements write to its slots.
    std::function<void(LyingPickups&, gml::GMLObjectInstance*)> arrange;
    bool taken;
};

class LyingPickupPress : public LyingPickups, public testing::WithParamInterface<LyingPressCase> {
public:
    // Creates a 715 and writes its can_interact slot. For 581 the value 1 means that 715 has been
    // used, and 0 that it has not.
    static void Used715(LyingPickups& world, int32_t used)
    {
        gml::GMLObjectInstance* talk = world.MakeFor(obj_pickup_715);
        gml::Var(talk, gml::kSlot_can_interact) = used;
    }
};

TEST_P(LyingPickupPress, TakesOnlyWhenItsRuleHolds)
{
    const LyingPressCase& row = GetParam();
    // The room comes from the row, so the world is built here and not in a common setup.
    Ready(row.room);
    gml::GMLObjectInstance* pickup = Member(row.member);
    row.arrange(*this, pickup);
    // The press goes through the event tables, so a left press reaches the right-press handler
    // where the tables pass it on, and does nothing for 581, which has no left-press handler.
    gml::event_perform(gml::GMLVarHandle(pickup), gml::GMLVarHandle(pickup), gml::eGMLEvent_Mouse, row.press);
    Frame();
    // A taken pickup is gone after the frame, and a refused one is still there.
    EXPECT_EQ(Count(row.member), row.taken ? 0u : 1u);
    // Taking plays exactly one sound, and a refusal is silent.
    EXPECT_EQ(Played(), row.taken ? std::vector<std::string>{"sound play 9 snd_9"} : std::vector<std::string>{});
}

using Arrange = std::function<void(LyingPickups&, gml::GMLObjectInstance*)>;

// At x 38 the player is 2 px from the pickup and overlaps it.
const Arrange kOverPlayer = [](LyingPickups& w, gml::GMLObjectInstance*) { w.PlayerFor(obj_player, 38); };
// At x 24 the pickup is within reach ahead but not overlapped, which separates the overlap rule of
// 328 from the reach rule of 366.
const Arrange kFrontPlayer = [](LyingPickups& w, gml::GMLObjectInstance*) { w.PlayerFor(obj_player, 24); };
// The same place as the front player, but with 310: 676 accepts it, while 366 insists on
// obj_player.
const Arrange kFrontParentOnly = [](LyingPickups& w, gml::GMLObjectInstance*) {
    w.PlayerFor(obj_player_variant_310, 24);
};
// On the far side: overlapping the pickup only when it is not moved.
const Arrange kBehindPlayer = [](LyingPickups& w, gml::GMLObjectInstance*) { w.PlayerFor(obj_player, 54); };
// Sets mode to 1 before the rest of the arrangement, which is what 260, 427, 772 and 770 need
// before they can be taken. The inner function is captured by copy, so the result does not depend
// on the argument's lifetime.
Arrange Enabled(const Arrange& then)
{
    return [then](LyingPickups& w, gml::GMLObjectInstance* pickup) {
        gml::Var(pickup, gml::kSlot_mode) = 1;
        then(w, pickup);
    };
}
// Adds a 715 in the given state before the inner arrangement runs. Leaving this wrapper out gives
// the case where no 715 exists, which 581 refuses as well.
Arrange With715(int32_t used, const Arrange& then)
{
    return [used, then](LyingPickups& w, gml::GMLObjectInstance* pickup) {
        LyingPickupPress::Used715(w, used);
        then(w, pickup);
    };
}

// Each refusal of 581 changes one thing from the row that takes it: the room, the state of 715,
// its presence, or the mouse button. When a rule changes, keep such near misses, since they show
// which condition decided.
INSTANTIATE_TEST_SUITE_P(
    Members, LyingPickupPress,
    testing::Values(LyingPressCase{"Takes581", obj_pickup_581, rm_1, 54, With715(1, kOverPlayer), true},
                    LyingPressCase{"Refuses581InRoom128", obj_pickup_581, rm_128, 54, With715(1, kOverPlayer), false},
                    LyingPressCase{"Refuses581Before715Used", obj_pickup_581, rm_1, 54, With715(0, kOverPlayer),
                                   false},
                    LyingPressCase{"Refuses581Without715", obj_pickup_581, rm_1, 54, kOverPlayer, false},
                    LyingPressCase{"LeftPressNeverTakes581", obj_pickup_581, rm_1, 53, With715(1, kOverPlayer), false},
                    LyingPressCase{"Takes328ByOverlap", kPickup328, rm_1, 54, kOverPlayer, true},
                    LyingPressCase{"Refuses328InFrontOnly", kPickup328, rm_1, 54, kFrontPlayer, false},
                    LyingPressCase{"Takes366FromFront", kPickup366, rm_1, 53, kFrontPlayer, true},
                    LyingPressCase{"Refuses366WithoutObjPlayer", kPickup366, rm_1, 54, kFrontParentOnly, false},
                    LyingPressCase{"Refuses366FromBehind", kPickup366, rm_1, 54, kBehindPlayer, false},
                    LyingPressCase{"Takes676WithAnyPlayer", obj_pickup_676, rm_1, 53, kFrontParentOnly, true},
                    LyingPressCase{"Refuses260Disabled", obj_pickup_260, rm_1, 54, kFrontPlayer, false},
                    LyingPressCase{"Takes260Enabled", obj_pickup_260, rm_1, 53, Enabled(kFrontPlayer), true},
                    LyingPressCase{"Refuses427Disabled", obj_pickup_427, rm_1, 53, kFrontPlayer, false},
                    LyingPressCase{"Takes427Enabled", obj_pickup_427, rm_1, 53, Enabled(kFrontPlayer), true},
                    LyingPressCase{"Refuses772FromBehind", obj_pickup_772, rm_1, 54, Enabled(kBehindPlayer), false},
                    LyingPressCase{"Takes770Enabled", obj_pickup_770, rm_1, 54, Enabled(kFrontPlayer), true}),
    CaseName<LyingPressCase>);

// 581 drops the carried weapon, gives sprite 984 and ends the level's active state (the weapon pickup starts it).
TEST_F(LyingPickups, Taking581ArmsThePlayerAndStopsTheLevel)
{
    Ready();
    gml::GMLObjectInstance* pickup = Member(obj_pickup_581);
    gml::GMLObjectInstance* talk = Make(obj_pickup_715, 200, 200);
    Slot(talk, gml::kSlot_can_interact) = 1;
    // The player overlaps at 38 and carries spr_34, so there is a weapon to drop.
    gml::GMLObjectInstance* player = Player(obj_player, 38, spr_34);
    // Scripted after Member has used up its own draws, so these two halves are left for the press.
    ScriptRandom({kHalf, kHalf});
    gml::obj_pickup_581_mouse54(pickup, pickup);
    EXPECT_EQ(Count(obj_thrown_weapon), 1u);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_984);
    // Ready set this to 5, so 0 shows that the press ended the active state.
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), 0);
}

// 328 clears the flag and sets alarm 1 of every 310; 366 clears the flag; 260 leaves its marker and sets its flag;
// 676 unlocks the doors of 31 and of the whole door family.
TEST_F(LyingPickups, TakingEachMemberDoesItsEffect)
{
    Ready();
    // One 310 serves the whole test. It overlaps the pickup at x 38 for 328, and is later moved to
    // x 24 to take the others from the front.
    gml::GMLObjectInstance* variant = Player(obj_player_variant_310, 38);
    int32_t rung = 0;
    // Ready removed the alarm handler of 310, so this counter is the one thing that answers when
    // the alarm rings.
    On(obj_player_variant_310, gml::eGMLEvent_Alarm, 1, [&rung](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
        ++rung;
    });
    gml::obj_pickup_328_mouse54(Member(kPickup328), nullptr);
    EXPECT_EQ(gml::Global(gml::kGlobal_hud_flag_609).ToInt(), 0);
    // The press only sets the alarm; a frame has to pass before it rings.
    Frame();
    EXPECT_EQ(rung, 1); // alarm 1 at 1 rings in the next tick

    // The doors stand far from the key and from the player, so the unlocking cannot depend on
    // distance. Both start solid to make the change visible.
    gml::GMLObjectInstance* door31 = Make(obj_door_31, 120, 120);
    gml::GMLObjectInstance* door173 = Make(obj_door_173, 150, 120);
    for (gml::GMLObjectInstance* door : {door31, door173})
        Slot(door, gml::kSlot_solid) = 1;
    gml::GMLObjectInstance* key = Member(obj_pickup_676);
    // 676 takes from the front, so the player steps back to x 24. It is still a 310, which 676
    // accepts as a player.
    Slot(variant, gml::kSlot_x) = 24;
    gml::obj_pickup_676_mouse54(key, nullptr);
    EXPECT_EQ(Int(door31, gml::kSlot_solid), 0);
    EXPECT_EQ(Int(door173, gml::kSlot_solid), 0);

    gml::GMLObjectInstance* marked = Member(obj_pickup_260);
    // 260 starts disabled and would refuse the press without this.
    Slot(marked, gml::kSlot_mode) = 1;
    gml::obj_pickup_260_mouse54(marked, nullptr);
    EXPECT_EQ(gml::Global(gml::kGlobal_prop_flag_680).ToInt(), 1);
    ASSERT_EQ(Count(obj_marker_542), 1u);
    // The marker must appear at the pickup's own place.
    EXPECT_EQ(Position(First(obj_marker_542)), "(40, 24)");
}

// Creates: the draw order of each form, the fixed phase of the enabled-later members and the disabled start.
TEST_F(LyingPickups, CreatesDrawInStatementOrder)
{
    Ready();
    // The first draw sets the angle, 0.5 of 360 = 180, and the second the phase, 0.25 of 360 = 90.
    // Swapped statements in the create event would swap these results.
    gml::GMLObjectInstance* flag = Make(kPickup328, 40, 24, {kHalf, DrawOf(0.25)});
    EXPECT_EQ(Real(flag, gml::kSlot_image_angle), 180);
    EXPECT_EQ(Real(flag, gml::kSlot_facing), 90);
    // Three draws in order: 0.25 gives angle 90, 0.5 gives frame 4, and 0 gives spin -1. Facing is
    // 45 without a draw of its own, and mode 0 means disabled.
    gml::GMLObjectInstance* item = Make(obj_pickup_427, 40, 24, {DrawOf(0.25), DrawOf(0.5), 0});
    EXPECT_EQ(Real(item, gml::kSlot_image_angle), 90);
    EXPECT_EQ(Int(item, gml::kSlot_image_index), 4);
    EXPECT_EQ(Real(item, gml::kSlot_facing), 45);
    EXPECT_EQ(Int(item, gml::kSlot_spin_direction), -1);
    EXPECT_EQ(Int(item, gml::kSlot_mode), 0);
    // 428 takes no frame draw, so its two values go to angle and spin and the frame stays 0.
    gml::GMLObjectInstance* plain = Make(obj_pickup_428, 40, 24, {0, 0});
    EXPECT_EQ(Int(plain, gml::kSlot_image_index), 0);
}

// 770 slides down until the host's friction stops it in the fifteenth step's motion; its step event (run before
// the motion) enables it in the next step.
TEST_F(LyingPickups, SlidingItemEnablesItselfAtRest)
{
    Ready();
    gml::GMLObjectInstance* item = Make(obj_pickup_770, 40, 8, {0, 0, 0});
    // Fourteen frames leave it still moving, so the next frame is the one in which it comes to
    // rest.
    Frames(14);
    EXPECT_GT(Real(item, gml::kSlot_speed), 0);
    Frame();
    EXPECT_EQ(Real(item, gml::kSlot_speed), 0);
    // At rest but still disabled: this frame's step event ran while the item was moving. The
    // sixteenth frame is the first whose step sees speed 0.
    EXPECT_EQ(Int(item, gml::kSlot_mode), 0);
    Frame();
    EXPECT_EQ(Int(item, gml::kSlot_mode), 1);
}

// The indicator rows: place, bob and rotation per member and gate; a disabled member stays unlit until the draw
// in which its mode turns 1.
TEST_F(LyingPickups, IndicatorFollowsTheRowAndTheGate)
{
    Ready(rm_124);
    // The hook is shared beyond this test, so the old one is kept and put back below. The checks
    // in between are EXPECTs, which carry on after a failure; an ASSERT there could return before
    // the hook is restored.
    auto kept = gml::DrawRoutineHooks().queueDeferredSprite;
    gml::DrawRoutineHooks().queueDeferredSprite = &RecordLyingIndicator;
    struct Seen {
        int32_t member;
        bool enable;
        std::vector<double> indicator; // x, y, rotation; empty: none
        double advance;
    };
    // With facing 0 this is 4, the full swing of the bob, and it is added to y for 328 and 260 but
    // to x for 427 and 772.
    const double b = gml::lengthdir_x(4, 0); // facing 0 after the test sets it
    // Worked out, 328 has its indicator at y 24 - 12 + 4 = 16, and enabled 260 at y 24 + 12 + 4 =
    // 40. For 427 it lies at x 40 + 12 + 4 = 56, and for 772 at x 40 - 12 + 4 = 32. Rows without
    // an indicator also expect facing to stand still.
    const Seen seen[] = {
        {kPickup328, false, {40, 24 - 12 + b, 0}, 4},
        {obj_pickup_260, false, {}, 0},
        {obj_pickup_260, true, {40, 24 + 12 + b, 180}, 4},
        {obj_pickup_427, true, {40 + 12 + b, 24, -90}, 4},
        {obj_pickup_772, true, {40 - 12 + b, 24, 90}, 4},
        {obj_pickup_581, false, {}, 0}, // no 715 used
    };
    for (const Seen& row : seen) {
        gml::GMLObjectInstance* pickup = Member(row.member);
        // Replaces the phase from the create event, which differs between members, so that the bob
        // and the advance start from a known 0.
        Slot(pickup, gml::kSlot_facing) = 0;
        if (row.enable)
            Slot(pickup, gml::kSlot_mode) = 1;
        LyingIndicators().clear();
        // Draws this one instance and not the whole room, so pickups from earlier rows add no
        // indicators.
        gml::event_perform(gml::GMLVarHandle(pickup), gml::GMLVarHandle(pickup), gml::eGMLEvent_Draw, 0);
        EXPECT_EQ(LyingIndicators().empty() ? std::vector<double>{} : LyingIndicators().front(), row.indicator)
            << row.member;
        EXPECT_EQ(Real(pickup, gml::kSlot_facing), row.advance) << row.member;
    }
    // 581 in room 124 once 715 is used: 16 px above with a bob of 3, advancing 8.
    gml::GMLObjectInstance* talk = Make(obj_pickup_715, 200, 200);
    // With room 124 already set, this is the remaining condition for the indicator of 581; the
    // same pickup showed none in the table above.
    Slot(talk, gml::kSlot_can_interact) = 1;
    gml::GMLObjectInstance* weapon = Member(obj_pickup_581);
    Slot(weapon, gml::kSlot_facing) = 0;
    LyingIndicators().clear();
    gml::obj_pickup_581_draw(weapon, weapon);
    gml::DrawRoutineHooks().queueDeferredSprite = kept;
    // The y works out as 24 - 16 + 3 = 11. Comparing the whole list also proves that one indicator
    // was queued, not several.
    EXPECT_EQ(LyingIndicators(), (std::vector<std::vector<double>>{{40, 24 - 16 + 3, 0}}));
    EXPECT_EQ(Real(weapon, gml::kSlot_facing), 8);
}

// The draw of 427 (sprite, x, y, alpha per item): unlit while disabled (shadow and body only), then the highlight
// joins at the body's place with its pulse's alpha.
TEST_F(LyingPickups, DisabledItemLiesUnlitThenLightsUp)
{
    Ready();
    gml::GMLObjectInstance* item = Member(obj_pickup_427);
    Slot(item, gml::kSlot_facing) = 0;
    const auto drawn = [item]() {
        // A new capture for each call, so the second draw is not mixed with the first.
        SpriteItems capture;
        gml::obj_pickup_427_draw(item, item);
        std::vector<std::vector<float>> seen;
        for (const gml::GMLSpriteDraw& draw : capture.items)
            seen.push_back({float(draw.spriteIndex), draw.x, draw.y, draw.alpha});
        return seen;
    };
    using Items = std::vector<std::vector<float>>;
    // The first item is the shadow at half alpha and the second the body at full alpha, so the
    // order of drawing is checked too.
    EXPECT_EQ(drawn(), (Items{{kBox, 40, 24, 0.5f}, {kBox, 40, 24, 1}}));
    Slot(item, gml::kSlot_mode) = 1;
    // The highlight comes last, on top of the body. Its alpha is 0.2 because facing is 0, which
    // fixes the pulse.
    EXPECT_EQ(drawn(), (Items{{kBox, 40, 24, 0.5f}, {kBox, 40, 24, 1}, {spr_1495, 40, 24, 0.2f}}));
}

// Outside room 124, 581 is drawn plainly: shadow 1 px down-right, body in place, nothing more.
TEST_F(LyingPickups, WeaponPickup581DrawsPlainlyOutsideItsRoom)
{
    Ready();
    gml::GMLObjectInstance* weapon = Member(obj_pickup_581);
    Slot(weapon, gml::kSlot_facing) = 0;
    SpriteItems capture;
    gml::obj_pickup_581_draw(weapon, weapon);
    // Has to stop the test on a wrong count, since the lines below index both items.
    ASSERT_EQ(capture.items.size(), 2u);
    // The shadow's x is 40 + 1 = 41, while the body stays at 40.
    EXPECT_EQ(capture.items[0].x, 41);
    EXPECT_EQ(capture.items[0].alpha, 0.5f);
    EXPECT_EQ(capture.items[1].x, 40);
    // Facing does not advance in a plain draw; with the indicator shown in room 124 the same call
    // adds 8.
    EXPECT_EQ(Real(weapon, gml::kSlot_facing), 0);
}

} // namespace
