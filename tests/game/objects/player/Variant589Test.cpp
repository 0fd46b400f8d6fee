/*
 * Tests two player characters, object 589 and its child object 656, by building a small room from
 * text art, making the character at the 'P' cell and running its events against it. Helpers ready
 * the world in a set order: room, faked scripts, pad mode, creation, and then the slots a case
 * changes, since creation sets start values of its own. Some checks call an event's handler
 * directly; others go through the input, collision, draw or whole-frame passes or through
 * event_perform, and so cover the event lookup too. Random numbers are scripted, so the lists of
 * draws mirror the order in which an event consumes them. Many fakes record their names in
 * m_calls, and the tests read the outcome from those calls, the sounds, the instance counts and
 * the slots.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/objects/player/ObjPlayer.h"
#include "game/objects/player/ObjPlayerParent.h"
#include "game/objects/player/ObjPlayerVariant160.h"
#include "game/objects/player/ObjPlayerVariant589.h"
#include "game/objects/player/ObjPlayerVariant656.h"
#include "game/scripts/combat/PlayerOverlayDrawing.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/drawing/GMLViewHooks.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "platform/Input.h"
#include "tests/game/objects/player/MeleeWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace playertest;
using gml::Global;

// The pointer position that the hooks set in PointerAt hand out. Both stand outside the fixture
// because those lambdas capture nothing and so cannot reach a member.
int32_t g_variant589PointerX = 0;
int32_t g_variant589PointerY = 0;

// The melee world with object 589 (an 8 x 8 body like the player's) and what its events show and leave: the strike
// (375) and throw (372) bodies, the legs (1257, 1258), the bodies of a dead character (1023, 1024), the body that
// loses a piece when shot (1021) and that piece (obj_gore_591). The character stands at (24, 24) in the art's 'P'
// cell, facing right: the probe's first 12 px meet a window in the next cell, the next 12 px an enemy in the cell
// after it.
class Variant589 : public MeleeWorld {
protected:
    void AddToFixture(kit::FixtureWorld& world) override
    {
        MeleeWorld::AddToFixture(world);
        // These sprites become part of the atlas behind the draw golden, so one more here can
        // change that golden.
        for (int32_t sprite : {spr_375, spr_372, spr_366, spr_1257, spr_1258, spr_1021, spr_1023, spr_1024})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4}).SolidMask(sprite, 8, 8);
        world.Object(obj_player_variant_589, obj_player_parent, 0, kBodySprite);
        world.LastObject().collides = 1;
        // No sprite is given (-1), which does for objects that are counted, measured to or read by
        // slot and need no body to be touched.
        for (int32_t plain : {obj_gore_591, obj_door_parent, obj_glass_39, obj_text_popup_802, obj_thrown_object_594,
                              obj_enemy_550, obj_scene_633, obj_execution_609, obj_execution_610, obj_execution_611})
            world.Object(plain, -1, 0, -1);
        // Masks (813) and object 658 get a box and collide because the tests look for them by
        // place: a mask ahead of the character, and 658 under the crosshair, where passing it over
        // must not come from its having no body.
        for (int32_t boxed : {obj_effect_813, obj_enemy_658}) {
            world.Object(boxed, -1, 0, kBoxSprite);
            world.LastObject().collides = 1;
        }
        for (int32_t sound : {snd_3, snd_4, snd_14, snd_58})
            world.Sound(sound, "snd_" + std::to_string(sound));
        // Registers the pair for CollisionPass; the bullet tests that call the handler directly go
        // round this.
        world.CollisionEvents(obj_player_variant_589, {obj_enemy_bullet});
        // A child of 589 here as well, so that code walking the 589 instances also reaches a 656.
        // The overlay scenario near the end counts on it: there a 656 glows twice a frame.
        world.Object(obj_player_variant_656, obj_player_variant_589, 0, kBodySprite);
        world.LastObject().collides = 1;
        world.CollisionEvents(obj_player_variant_656, {obj_enemy_bullet});
    }
    void TearDown() override
    {
        // The hooks outlive the test, so they are put back, but only if PointerAt saved them.
        // Without that condition a test that never moved the mouse would overwrite them with the
        // empty m_hooks.
        if (m_pointerSet)
            gml::ViewHooks() = m_hooks;
        MeleeWorld::TearDown();
    }

    // The world of the art and the character made at 'P' by instance_create (its create draws nothing).
    gml::GMLObjectInstance* Ready589(const std::vector<std::string>& art, int32_t room = rm_1, int32_t pad = 0,
                                     int32_t object = obj_player_variant_589)
    {
        // The room comes first because reading the art sets m_start, the centre of the 'P' cell,
        // which the creation below uses.
        BuildRoom(art, room);
        FakeMeleeStubs();
        FakePlayerStubs();
        // Recorded rather than run, so that a step in pad mode shows in m_calls that it reached
        // the pad's actions, and in what order.
        FakeStub("scr_pad_actions_variant_589", [this](auto, auto, auto) {
            m_calls.push_back("scr_pad_actions_variant_589");
            return gml::GMLVarHandle();
        });
        // Set before the creation, which reads it: in pad mode the create event also initialises
        // the input latches.
        Global(gml::kGlobal_gamepad_mode) = pad;
        gml::InstanceRecord* record = Create(object, m_start.first, m_start.second);
        EXPECT_NE(record, nullptr);
        // Drops what the create event recorded, so that a test sees the calls of its own events
        // alone. Tests about creation therefore make the character themselves instead of coming
        // through here.
        m_calls.clear();
        // A failed creation is reported above but does not stop the test; the caller then gets
        // null.
        return record ? record->instance : nullptr;
    }
    // Runs the step handler alone: no input, collision, alarm or draw happens, and no other
    // instance steps. A case can therefore set slots and read them back with nothing in between.
    void Step(gml::GMLObjectInstance* player) { gml::obj_player_variant_589_step(player, player); }
    void Hold(Platform::Scancode key, bool held)
    {
        // The key reaches the game's input state with the pass that follows, which also raises the
        // key's events. Each call is thus one input frame, and a press and a release take two
        // calls.
        SetKey(key, held);
        InputPass();
    }
    // The mouse in the window's pixels (the kit's window is 1280 x 720).
    void PointerAt(int32_t x, int32_t y)
    {
        // Saves the hooks on the first call only. A second save would store the replacements and
        // TearDown would then leave them in place.
        if (!m_pointerSet) {
            m_hooks = gml::ViewHooks();
            m_pointerSet = true;
            gml::ViewHooks().pointerX = [] { return g_variant589PointerX; };
            gml::ViewHooks().pointerY = [] { return g_variant589PointerY; };
        }
        g_variant589PointerX = x;
        g_variant589PointerY = y;
    }
    // The piece and the thrown weapon get a sprite of nine frames when made, so that their frames show.
    void FramedPiecesAndWeapons()
    {
        for (int32_t object : {obj_gore_62, obj_thrown_weapon})
            On(object, gml::eGMLEvent_Create, 0, [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
                Slot(self, gml::kSlot_sprite_index) = gml::spr_75;
            });
    }
    static std::string Lines(const std::vector<std::string>& lines)
    {
        // Joins with a comma and a space; no lines give an empty string, which the tests use to
        // say that nothing was called.
        std::string joined;
        for (const std::string& line : lines)
            joined += (joined.empty() ? "" : ", ") + line;
        return joined;
    }
    // The draws of one strike kill (each kHalf): the blood, the corpse's sound choice and frame (frame 2: its
    // piece's angle and speed, or a dog's frame 6), the corpse's speed, and an armed enemy's weapon direction and speed.
    static std::vector<int32_t> StrikeKillDraws(bool dog, bool armed)
    {
        // An armed man takes the blood draws plus 2 + 2 + 1 + 2 = 7, an unarmed one the blood
        // draws plus 5. The two draws for a piece are right because kHalf picks frame 2; a frame
        // without a piece would take two fewer, which is why the corpse cases write their own
        // lists.
        return Halves(kMeleeBloodDraws + 2 + (dog ? 0 : 2) + 1 + (armed ? 2 : 0));
    }

    gml::GMLViewHooks m_hooks;
    bool m_pointerSet = false;
};

// ---- Create ----

struct Create589Case {
    // The expected calls are one string in calling order. The facing script's entry carries the
    // place where the character stood when it ran.
    const char* name;
    int32_t pad;
    bool inAWall;
    const char* calls;
    const char* position;
};

class Variant589Create : public Variant589, public testing::WithParamInterface<Create589Case> {};

// Made inside a wall, the character moves to the saved position, which is not tested again (it lies in a wall too).
TEST_P(Variant589Create, StartValuesLatchesAndTheFallback)
{
    const Create589Case& c = GetParam();
    // The art's wall lies in column 4 of row 2, centre (72, 40), which is exactly the saved place
    // set below.
    BuildRoom({"......", ".P....", "....#.", "......"});
    FakePlayerStubs();
    Global(gml::kGlobal_gamepad_mode) = c.pad;
    // A value other than -1234, so that the clearing of the lock shows.
    Global(gml::kGlobal_lock_target) = 5;
    Global(gml::kGlobal_saved_x) = Centre(4);
    Global(gml::kGlobal_saved_y) = Centre(2);
    // The wall has to stand before the character is made, since the create event does the test.
    // Both have their centre at (24, 24).
    if (c.inAWall)
        Create(obj_wall, Centre(1), Centre(1));
    gml::GMLObjectInstance* player = Create(obj_player_variant_589, Centre(1), Centre(1))->instance;
    // The place in the facing script's entry proves the order: with a wall at the start it reads
    // (72, 40), so the move to the saved place comes before the facing is chosen.
    EXPECT_EQ(Lines(m_calls), c.calls);
    EXPECT_EQ(Position(player), c.position);
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), -1234) << "a creation clears the lock";
    EXPECT_EQ(Real(player, gml::kSlot_facing), 0) << "a room the start facing does not list";
    // The slots' start values. The hit timer of 1 is the allowance that the bullet tests use up,
    // the ammo of 3 the throwables, and the delay of 20 blocks a strike or throw until the draws
    // have counted it down.
    for (auto [slot, value] : std::vector<std::pair<int32_t, int32_t>>{{gml::kSlot_ammo, 3},
                                                                        {gml::kSlot_hit_timer, 1},
                                                                        {gml::kSlot_delay_timer, 20},
                                                                        {gml::kSlot_player_flag_84, 1},
                                                                        {gml::kSlot_player_flag_250, 0},
                                                                        {gml::kSlot_player_flag_233, 0},
                                                                        {gml::kSlot_clear_notice_shown, 0},
                                                                        {gml::kSlot_image_speed, 0}})
        EXPECT_EQ(Int(player, slot), value) << "slot " << slot;
    // The allowance is a fixed 1 here, so creation must take nothing from the random sequence; one
    // draw would shift the numbers of whatever runs next.
    EXPECT_EQ(GetRandomDrawCount(), 0) << "no allowance is drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Variant589Create,
    testing::Values(Create589Case{"Keyboard", 0, false, "scr_set_start_facing at (24, 24)", "(24, 24)"},
                    Create589Case{"PadLatchesFirst", 1, false, "scr_init_input_latches, scr_set_start_facing at (24, 24)",
                                  "(24, 24)"},
                    Create589Case{"InAWallTakesTheSavedPlace", 0, true, "scr_set_start_facing at (72, 40)", "(72, 40)"}),
    CaseName<Create589Case>);

// ---- Checks ----

struct Clear589Case {
    // One thing left in the level, or a room alone, and the count of notices after a single step:
    // 0 means it kept the notice off.
    const char* name;
    int32_t room;
    int32_t left; // an instance left in the level, or -1
    const gml::GMLVarHandle* sprite; // its sprite, or null
    int32_t notices;
};

class Variant589Clear : public Variant589, public testing::WithParamInterface<Clear589Case> {};

TEST_P(Variant589Clear, WhatKeepsTheNoticeOff)
{
    const Clear589Case& c = GetParam();
    gml::GMLObjectInstance* player = Ready589({".....", ".P...", "....."}, c.room);
    // With -1 nothing is made, so the outcome rests on the room number alone, as in rooms 56 and
    // 78.
    if (c.left >= 0) {
        gml::InstanceRecord* left = Create(c.left, Centre(4), Centre(2));
        // The sprite is replaced after creation, so that a case can dress an enemy as a set piece
        // whatever its object's own sprite is.
        if (c.sprite)
            Var(left, gml::kSlot_sprite_index) = *c.sprite;
    }
    Step(player);
    EXPECT_EQ(Count(obj_text_popup_174), c.notices);
}

// Each kind that holds the notice back has a neighbour that does not: an enemy against a crawler
// or a bullet, room 56 against room 78. In rooms 118 and 119 an enemy object wearing sprite 795 or
// 816 does not hold it back for this character.
INSTANTIATE_TEST_SUITE_P(
    Lists, Variant589Clear,
    testing::Values(Clear589Case{"AnEnemy", rm_1, obj_enemy_28, nullptr, 0},
                    Clear589Case{"AKnockedDownEnemy", rm_1, obj_enemy_knocked_down, nullptr, 0},
                    Clear589Case{"Marker470", rm_1, obj_marker_470, nullptr, 0},
                    Clear589Case{"Marker217", rm_1, obj_marker_217, nullptr, 0},
                    Clear589Case{"AnEnemyBulletDoesNot", rm_1, obj_enemy_bullet, nullptr, 1},
                    Clear589Case{"ACrawlerDoesNot", rm_1, obj_enemy_crawling, nullptr, 1},
                    Clear589Case{"SetPiece481", rm_1, obj_set_piece_481, nullptr, 0},
                    Clear589Case{"Room56", rm_56, -1, nullptr, 0},
                    Clear589Case{"Room78Shows", rm_78, -1, nullptr, 1},
                    Clear589Case{"Room118SetPieceSpriteDoesNot", rm_118, obj_enemy_457, &gml::spr_795, 1},
                    Clear589Case{"Room119SetPieceSpriteDoesNot", rm_119, obj_enemy_469, &gml::spr_816, 1}),
    CaseName<Clear589Case>);

TEST_F(Variant589, TheClearNoticeShowsOnceAndAgainAfterAnEnemyCameBack)
{
    gml::GMLObjectInstance* player = Ready589({".....", ".P...", "....."});
    // The first step shows the notice and the second must not add another, so two steps leave one
    // popup.
    Step(player);
    Step(player);
    ASSERT_EQ(Count(obj_text_popup_174), 1);
    const std::u16string* title = Slot(First(obj_text_popup_174), gml::kSlot_title_text).ToString();
    EXPECT_EQ(title ? *title : u"", u"Level clear") << "text 1513";
    gml::InstanceRecord* enemy = Create(obj_enemy_28, Centre(4), Centre(2));
    // An enemy in the level clears the shown mark, and that is what lets the notice come a second
    // time once the enemy is gone.
    Step(player);
    EXPECT_EQ(Int(player, gml::kSlot_clear_notice_shown), 0);
    gml::instance_destroy(enemy->instance);
    Step(player);
    // The count is 2 because the first popup was never destroyed.
    EXPECT_EQ(Count(obj_text_popup_174), 2);
}

struct Prompt589Case {
    // The prompt is read from the controllers' cursor style: 1 for a knocked-down enemy in reach,
    // 2 for a weapon, 0 for neither.
    const char* name;
    double weaponDx; // a floor weapon this far right; 0: none
    bool knockedDown;
    int32_t prompt;
};

class Variant589Prompt : public Variant589, public testing::WithParamInterface<Prompt589Case> {};

TEST_P(Variant589Prompt, EveryControllerShowsIt)
{
    const Prompt589Case& c = GetParam();
    // The two 'L' cells each hold a level controller, so the loop at the end checks two of them; a
    // step that told only the first would fail.
    gml::GMLObjectInstance* player = Ready589({"L...L", ".P...", "....."});
    if (c.weaponDx != 0)
        Create(obj_debris_7, Centre(1) + c.weaponDx, Centre(1));
    // Four pixels away, well in reach. Together with a weapon at 20 px both prompts are possible
    // and the enemy's must win.
    if (c.knockedDown)
        Create(obj_enemy_knocked_down, Centre(1) + 4, Centre(1));
    Step(player);
    for (gml::InstanceRecord* controller : InstancesOf(obj_level_controller))
        EXPECT_EQ(Int(controller->instance, gml::kSlot_cursor_style), c.prompt);
}

// The reach is strictly less than 32 px: 31.9 shows the weapon's prompt and 32 shows none.
INSTANTIATE_TEST_SUITE_P(Reach, Variant589Prompt,
                         testing::Values(Prompt589Case{"KnockedDownBeatsWeapon", 20, true, 1},
                                         Prompt589Case{"WeaponWithin", 31.9, false, 2},
                                         Prompt589Case{"WeaponAtThirtyTwo", 32, false, 0}),
                         CaseName<Prompt589Case>);

// ---- Aim point and view ----

// A 320 x 320 room through a 160 x 90 view; the character at (160, 160) facing right.
class Variant589View : public Variant589 {
protected:
    gml::GMLObjectInstance* ReadyView(int32_t pad = 0)
    {
        // Twenty cells of 16 px make the 320 px room. The art has no 'P', so the character is
        // moved to the middle by hand after its creation.
        gml::GMLObjectInstance* player = Ready589(std::vector<std::string>(20, std::string(20, '.')), rm_1, pad);
        Slot(player, gml::kSlot_x) = 160;
        Slot(player, gml::kSlot_y) = 160;
        gml::view_wview.Index(0) = 160;
        gml::view_hview.Index(0) = 90;
        // The view starts off the character: its centre is (100 + 80, 100 + 45) = (180, 145)
        // against (160, 160). A step that moves the view therefore leaves a difference to measure.
        gml::view_xview.Index(0) = 100;
        gml::view_yview.Index(0) = 100;
        // The middle of the 1280 x 720 window, so the mouse starts with no offset.
        PointerAt(640, 360);
        return player;
    }
    static double ViewAt(const gml::GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }
};

// With mask 7 worn the mouse's reach stays one view: the speed factor is always 1 for this character.
TEST_F(Variant589View, TheMouseAimsFromTheCharacterAndShiftsReleaseReturnsAhead)
{
    gml::GMLObjectInstance* player = ReadyView();
    Global(gml::kGlobal_mask_number) = 7;
    // Set to 0 first, so that the check further down can tell whether looking around wrote to it.
    Global(gml::kGlobal_game_array_625).Index(0) = 0;
    Hold(Platform::Scancode::LeftShift, true);
    Step(player);
    EXPECT_EQ(Int(player, gml::kSlot_player_flag_250), 1);
    EXPECT_EQ(Real(player, gml::kSlot_player_value_115), 160) << "the window centre is the character";
    EXPECT_EQ(Real(player, gml::kSlot_player_value_116), 160);
    PointerAt(0, 0);
    Step(player);
    // The window's corner lies 640 px left of its middle and the view is 160 / 1280 of the window,
    // so the aim moves 640 x 0.125 = 80 px, to x = 80. In height 360 x 0.125 = 45 px gives y =
    // 115.
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_player_value_115), 160 - 160 / 2) << "half a view, not a whole one";
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_player_value_116), 160 - 90 / 2);
    EXPECT_EQ(Real(player, gml::kSlot_speed_factor), 1);
    EXPECT_EQ(Global(gml::kGlobal_game_array_625).ReadIndex(0).ToInt(), 0) << "the look marks nothing";

    Hold(Platform::Scancode::LeftShift, false);
    // The old view centre has to be read before the step, because the step moves the view and the
    // expected direction is measured from where the view was.
    const double cx = ViewAt(gml::view_xview) + 80, cy = ViewAt(gml::view_yview) + 45;
    Step(player);
    EXPECT_EQ(Int(player, gml::kSlot_player_flag_250), 0);
    // With Shift released the aim is the point (184, 160), and the target direction runs from the
    // old view centre to it, not from the character.
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_target_direction), gml::point_direction(cx, cy, 160 + 24, 160))
        << "back to the point 24 px ahead";
    // The step stores the view's left edge in the character. The room start uses that slot to
    // restore the view of a character carried into the next room.
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_player_value_205), ViewAt(gml::view_xview));
}

// The stick values are what the faked thumb scripts return; the aim offsets are from the character
// at (160, 160). Centred tells whether the view jumps onto the aim point or covers a tenth of the
// way in one step.
struct PadAim589Case {
    const char* name;
    bool shoulderLayout;
    double viewWidth, viewHeight;
    double stickX, stickY;
    double aimDx, aimDy;
    bool centred;
};

class Variant589PadAim : public Variant589View, public testing::WithParamInterface<PadAim589Case> {};

// Mask 7 is worn throughout and changes nothing.
TEST_P(Variant589PadAim, ShoulderCentresAndClampsTriggerGlides)
{
    const PadAim589Case& c = GetParam();
    gml::GMLObjectInstance* player = ReadyView(1);
    // The left shoulder counts as held in both layouts, so what differs between the cases comes
    // from the layout setting and not from the button.
    FakeStub("scr_pad_left_shoulder_held", [](auto, auto, auto) { return gml::GMLVarHandle(1); });
    FakeStub("scr_pad_right_thumb_x", [&](auto, auto, auto) { return gml::GMLVarHandle(c.stickX); });
    FakeStub("scr_pad_right_thumb_y", [&](auto, auto, auto) { return gml::GMLVarHandle(c.stickY); });
    Global(gml::kGlobal_pad_shoulder_layout) = c.shoulderLayout ? 1 : 0;
    Global(gml::kGlobal_mask_number) = 7;
    // Set to 1 so that both outcomes show: the shoulder layout clears it in the step and the
    // trigger layout leaves it alone.
    Slot(player, gml::kSlot_player_flag_216) = 1;
    gml::view_wview.Index(0) = c.viewWidth;
    gml::view_hview.Index(0) = c.viewHeight;
    Step(player);
    // In pad mode the step runs the pad's actions before the pad's movement; the string fixes that
    // order.
    EXPECT_EQ(Lines(m_calls), "scr_pad_actions_variant_589, scr_pad_player_movement");
    EXPECT_EQ(Int(player, gml::kSlot_player_flag_216), c.shoulderLayout ? 0 : 1) << "the shoulder layout's latch";
    EXPECT_NEAR(Real(player, gml::kSlot_player_value_115), 160 + c.aimDx, 1e-9);
    EXPECT_NEAR(Real(player, gml::kSlot_player_value_116), 160 + c.aimDy, 1e-9);
    // The view's centre before the step, computed from its corner at (100, 100). For the 40 x 30
    // view it is (120, 115).
    const double startX = 100 + c.viewWidth / 2, startY = 100 + c.viewHeight / 2;
    // For the trigger case the aim is (220, 120), so the centre goes from 120 to 120 + 0.1 x 100 =
    // 130 and from 115 to 115.5. The glide is checked to 0.05 px, the jump to rounding error.
    const double share = c.centred ? 1.0 : 0.1, near = c.centred ? 1e-9 : 0.05;
    EXPECT_NEAR(ViewAt(gml::view_xview) + c.viewWidth / 2, startX + share * (160 + c.aimDx - startX), near);
    EXPECT_NEAR(ViewAt(gml::view_yview) + c.viewHeight / 2, startY + share * (160 + c.aimDy - startY), near);
}

// At rest the aim lies 24 px ahead. A view 40 px wide cuts that to its half, 20. A stick pulled
// far down stops at 90 / 2 = 45 px. In the trigger layout 60 and -40 stand although the half view
// is only 20 x 15. A negative stick y aims down, towards a larger room y.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Variant589PadAim,
    testing::Values(PadAim589Case{"ShoulderAtRestIs24PxRight", true, 160, 90, 0, 0, 24, 0, true},
                    PadAim589Case{"ShoulderClampedToHalfASmallView", true, 40, 30, 0, 0, 20, 0, true},
                    PadAim589Case{"ShoulderClampedDown", true, 160, 90, 0, -32768 * 300.0, 24, 45, true},
                    PadAim589Case{"TriggerUnclamped", false, 40, 30, 10000, 10000, 60, -40, false}),
    CaseName<PadAim589Case>);

// A place in the 320 x 320 room and the view's tilt there after one step.
struct Tilt589Case {
    const char* name;
    double x, y;
    double angle;
};

class Variant589Tilt : public Variant589View, public testing::WithParamInterface<Tilt589Case> {};

TEST_P(Variant589Tilt, ByThePlaceInTheRoom)
{
    gml::GMLObjectInstance* player = ReadyView();
    Slot(player, gml::kSlot_x) = GetParam().x;
    Slot(player, gml::kSlot_y) = GetParam().y;
    // Starts at 5, which no case expects, so a step that left the angle alone would fail.
    gml::view_angle.Index(0) = 5;
    Step(player);
    EXPECT_NEAR(ViewAt(gml::view_angle), GetParam().angle, 1e-3);
}

// The two outer places are both 160 px from the room's centre, so the direction makes the
// difference: straight above gives no tilt, and up to the right at 45 degrees gives -1.
INSTANTIATE_TEST_SUITE_P(Places, Variant589Tilt,
                         testing::Values(Tilt589Case{"RoomCentre", 160, 160, 0},
                                         Tilt589Case{"Above", 160, 0, 0},
                                         Tilt589Case{"Along45", 160 + 160 / std::sqrt(2.0), 160 - 160 / std::sqrt(2.0), -1}),
                         CaseName<Tilt589Case>);

// The art decides whether a level controller exists ('L') and whether a wall stands in the way
// ('#'); the walk count tells whether normal movement ran.
struct Frozen589Case {
    const char* name;
    std::vector<std::string> art;
    const char* position;
    int32_t walks;
};

class Variant589Frozen : public Variant589, public testing::WithParamInterface<Frozen589Case> {};

TEST_P(Variant589Frozen, DriftsOnlyWithALockedController)
{
    const Frozen589Case& c = GetParam();
    gml::GMLObjectInstance* player = Ready589(c.art);
    int32_t walks = 0;
    // Counts instead of moving, so any change of place comes from the drift alone.
    FakeStub("scr_player_movement", [&walks](auto, auto, auto) {
        ++walks;
        return gml::GMLVarHandle();
    });
    // Without an 'L' in the art there is no controller to lock, and that absence is what the third
    // case tests.
    if (gml::GMLObjectInstance* controller = First(obj_level_controller))
        Slot(controller, gml::kSlot_menu_locked) = 1;
    Slot(player, gml::kSlot_persistent) = 1;
    // The drift of one step. From (24, 24) it ends at (30, 26).
    Slot(player, gml::kSlot_step_x) = 6;
    Slot(player, gml::kSlot_step_y) = 2;
    Slot(player, gml::kSlot_sprite_index) = gml::spr_375;
    Step(player);
    EXPECT_EQ(Position(player), c.position);
    EXPECT_EQ(walks, c.walks);
}

// The two axes are tested apart. With a wall from x = 32 the 8 px body cannot move 6 px right, yet
// it still moves 2 px down, to (24, 26).
INSTANTIATE_TEST_SUITE_P(
    Controllers, Variant589Frozen,
    testing::Values(Frozen589Case{"Open", {"L...", ".P..", "...."}, "(30, 26)", 0},
                    Frozen589Case{"WallRightStopsOnlyX", {"L...", ".P#.", "...."}, "(24, 26)", 0},
                    Frozen589Case{"NoControllerWalks", {"....", ".P..", "...."}, "(24, 24)", 1}),
    CaseName<Frozen589Case>);

// ---- Strike and throw: windows ----

TEST_F(Variant589, AThrowBreaksAWindowAndKillsNobody)
{
    // The window stands at (40, 24) and the enemy behind it at (56, 24), where the strike would
    // reach and kill it in the same step.
    gml::GMLObjectInstance* player = Ready589({".....", ".PWE.", "....."});
    Slot(player, gml::kSlot_sprite_index) = gml::spr_372;
    Global(gml::kGlobal_screen_shake) = 0;
    // Each of the 24 shards takes two draws. No draws are listed for a kill, because a throw makes
    // none.
    ScriptRandom(Halves(2 * 24));
    Step(player);
    EXPECT_EQ(Count(obj_window_55), 0);
    EXPECT_EQ(Count(obj_window_broken_56), 1);
    EXPECT_EQ(Count(obj_glass_shard), 24);
    EXPECT_EQ(Count(obj_enemy_28), 1) << "a throw kills nobody";
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), 4);
    EXPECT_EQ(SoundsPlayed(), "22 23 11");
    // The faked line test records its call, so an empty list shows that the throw never got as far
    // as looking at the enemy.
    EXPECT_TRUE(m_calls.empty()) << "no statistic, no line test";
    EXPECT_EQ(Position(player), "(24, 24)");
}

// The walk moves the character 3 px first: the probe starts there and the step ends there.
TEST_F(Variant589, TwoWindowsBothBreakWithThreeSoundsEach)
{
    gml::GMLObjectInstance* player = Ready589({".....", ".PW..", "....."});
    // A second kind of window in the same cell as the 'W', so that one probe meets both.
    Create(obj_window_57, Centre(2), Centre(1));
    // Replaces the fake of Ready589 with a walk of 3 px, which makes the place before the walk
    // (24) and after it (27) different.
    FakeStub("scr_player_movement", [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
        Slot(self, gml::kSlot_x) += 3;
        return gml::GMLVarHandle();
    });
    Slot(player, gml::kSlot_sprite_index) = gml::spr_375;
    // Two windows with 24 shards each and two draws for a shard: 96 draws.
    ScriptRandom(Halves(2 * 2 * 24));
    Step(player);
    EXPECT_EQ(Count(obj_window_broken_56), 1);
    EXPECT_EQ(Count(obj_window_broken_58), 1);
    EXPECT_EQ(Count(obj_glass_shard), 48);
    EXPECT_EQ(SoundsPlayed(), "22 23 11 22 23 11");
    // The place to return to is saved after the walk, 24 + 3 = 27. Saved before it, the return
    // from the probe would undo the walk.
    EXPECT_EQ(Real(player, gml::kSlot_saved_x), 27);
    EXPECT_EQ(Position(player), "(27, 24)") << "where the walk left it";
}

// Which side of the window the character counts as standing on, told by the way the shards fly.
struct Side589Case {
    const char* name;
    double windowAbove; // the row window's y this far above the character's
    double direction;   // the shards' with the middle draw
};

class Variant589WindowSide : public Variant589, public testing::WithParamInterface<Side589Case> {};

TEST_P(Variant589WindowSide, TheStrictTwoPixelTest)
{
    gml::GMLObjectInstance* player = Ready589({"....", ".P..", "...."});
    Slot(player, gml::kSlot_sprite_index) = gml::spr_375;
    // The window is made 8 px ahead, within the probe's first stretch, with its y set to the
    // pixel; the art can place one at a cell's centre only.
    Create(obj_window_55, Centre(1) + 8, Centre(1) - GetParam().windowAbove);
    ScriptRandom(Halves(2 * 24));
    Step(player);
    ASSERT_EQ(Count(obj_glass_shard), 24);
    EXPECT_DOUBLE_EQ(Degrees(Real(First(obj_glass_shard), gml::kSlot_direction)), GetParam().direction);
}

// The side changes between 1 and 2 px. With the window at y = 22 the shards fly at 90 degrees, up;
// at y = 23 they fly at 270, down.
INSTANTIATE_TEST_SUITE_P(Boundary, Variant589WindowSide,
                         testing::Values(Side589Case{"ExactlyTwoAboveIsTurnSignOne", 2, 90},
                                         Side589Case{"OneAboveIsTurnSignMinusOne", 1, 270}),
                         CaseName<Side589Case>);

// One body sprite and what a step with it does to a window and the enemy behind it.
struct Sprite589Case {
    const char* name;
    const gml::GMLVarHandle* sprite;
    int32_t windows; // broken
    int32_t enemies; // left
};

class Variant589Probe : public Variant589, public testing::WithParamInterface<Sprite589Case> {};

TEST_P(Variant589Probe, OnlyTheStrikeAndTheThrowProbe)
{
    const Sprite589Case& c = GetParam();
    gml::GMLObjectInstance* player = Ready589({".....", ".PWE.", "....."});
    Slot(player, gml::kSlot_sprite_index) = *c.sprite;
    // The window's draws come before the kill's, because the probe meets the window on its first
    // stretch and the enemy on its second. For the strike that is 48 draws and then those of one
    // kill with an armed enemy.
    std::vector<int32_t> draws = Halves(c.windows * 2 * 24);
    if (c.enemies == 0)
        draws = Then(draws, StrikeKillDraws(false, true));
    ScriptRandom(draws);
    Step(player);
    EXPECT_EQ(Count(obj_window_broken_56), c.windows);
    EXPECT_EQ(Count(obj_enemy_28), c.enemies);
    // The probe moves the character ahead to test the places there; whatever it hit, the character
    // must stand at its old place afterwards.
    EXPECT_EQ(Position(player), "(24, 24)");
}

// The strike does both, the throw breaks glass only, and the other two sprites, the resting one
// among them, do nothing.
INSTANTIATE_TEST_SUITE_P(Sprites, Variant589Probe,
                         testing::Values(Sprite589Case{"Strike375", &gml::spr_375, 1, 0},
                                         Sprite589Case{"Throw372", &gml::spr_372, 1, 1},
                                         Sprite589Case{"Rest366", &gml::spr_366, 0, 1},
                                         Sprite589Case{"TheirBat4", &gml::spr_4, 0, 1}),
                         CaseName<Sprite589Case>);

// ---- Strike kills ----

TEST_F(Variant589, TwoEnemiesInReachBothDieInListOrder)
{
    gml::GMLObjectInstance* player = Ready589({".....", ".P.E.", "....."});
    // Made after the art's enemy and 4 px lower, in the same column, so both lie in reach and the
    // order of the list is known.
    Create(obj_enemy_28, Centre(3), Centre(1) + 4);
    Global(gml::kGlobal_kill_count) = 0;
    Global(gml::kGlobal_combo_count) = 0;
    Slot(player, gml::kSlot_sprite_index) = gml::spr_375;
    // One full set of draws for each kill, the first enemy's before the second's.
    ScriptRandom(Then(StrikeKillDraws(false, true), StrikeKillDraws(false, true)));
    Step(player);
    EXPECT_EQ(Count(obj_enemy_parent), 0);
    EXPECT_EQ(Count(obj_corpse), 2);
    EXPECT_EQ(Count(obj_score_popup), 2);
    EXPECT_EQ(Count(obj_thrown_weapon), 2);
    EXPECT_EQ(Global(gml::kGlobal_combo_count).ToInt(), 2);
    // The kills are noted by number from 0, and the y values 24 and 28 show that the enemy made
    // first also died first.
    EXPECT_EQ(Global(gml::kGlobal_kill_y).ReadIndex(0).ToReal(), 24);
    EXPECT_EQ(Global(gml::kGlobal_kill_y).ReadIndex(1).ToReal(), 28);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), 7);
    EXPECT_EQ(Position(player), "(24, 24)");
}

// The line test's arguments: from the enemy to where the character stood, in 4-px steps, past walls, doors, glass.
TEST_F(Variant589, TheLineIsTestedBackToTheStandingPlace)
{
    gml::GMLObjectInstance* player = Ready589({".....", ".P.E.", "....."});
    std::string line;
    // Replaces the recording fake with one that writes out every argument. Returning 1 means
    // blocked, so the strike kills nobody and no random draws need scripting.
    FakeStub("scr_line_blocked_by_three", [&line](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
        size_t i = 0;
        for (const gml::GMLVarHandle& argument : arguments) {
            // The first five arguments are numbers (from x, from y, to x, to y, step); from the
            // sixth on they are objects and have to be read as such.
            const gml::GMLObject* object = i++ >= 5 ? argument.ToObject() : nullptr; // the three blockers
            line += (line.empty() ? "" : " ") + (object ? "object " + std::to_string(object->GetObjectIndex())
                                                        : Number(argument.ToReal()));
        }
        // The mask matters as well: the instance that runs the script wears sprite 101 as its mask
        // during the test, while the blocked cases find 71 there afterwards.
        line += " mask " + std::to_string(self->GetVariable(gml::kSlot_mask_index)->ToSprite()->GetIndex());
        return gml::GMLVarHandle(1);
    });
    Slot(player, gml::kSlot_sprite_index) = gml::spr_375;
    Step(player);
    EXPECT_EQ(line, "56 24 24 24 4 object " + std::to_string(obj_wall) + " object " + std::to_string(obj_door_parent) +
                        " object " + std::to_string(obj_glass_39) + " mask " + std::to_string(spr_101));
}

// Two ways in which the first enemy stops a strike: the line to it is blocked, or the enemy is one
// that the strike does not kill.
struct Blocked589Case {
    const char* name;
    char first;     // the enemy first in the list
    bool lineBlocked;
};

class Variant589Blocked : public Variant589, public testing::WithParamInterface<Blocked589Case> {};

// The character is moved off its place first: a blocked strike puts it back and the later enemy in reach lives.
TEST_P(Variant589Blocked, PutsTheCharacterBackAndSparesTheLaterEnemies)
{
    const Blocked589Case& c = GetParam();
    gml::GMLObjectInstance* player = Ready589({".....", std::string(".P.") + c.first + ".", "....."});
    gml::GMLObjectInstance* first = First(obj_enemy_parent);
    // The faked line test answers blocked for the instances in this set. The second case leaves it
    // empty, so there the enemy itself must be the reason.
    if (c.lineBlocked)
        m_blocked.insert(first);
    // The same place as in TwoEnemiesInReachBothDieInListOrder, where this enemy dies. That it
    // lives here is due to the first one.
    Create(obj_enemy_28, Centre(3), Centre(1) + 4);
    Slot(player, gml::kSlot_sprite_index) = gml::spr_375;
    Step(player);
    EXPECT_EQ(Count(obj_enemy_parent), 2);
    EXPECT_EQ(Count(obj_corpse), 0);
    // The first enemy is left inactive and with sprite 71 as its mask, although it survived.
    EXPECT_EQ(Int(first, gml::kSlot_active), 0);
    EXPECT_TRUE(Slot(first, gml::kSlot_mask_index) == gml::spr_71);
    // One recorded call means the loop over the enemies ended at the first; going on would have
    // tested the line to the second as well.
    EXPECT_EQ(m_calls.size(), 1u) << "one line test: " << Lines(m_calls);
    EXPECT_EQ(Position(player), "(24, 24)");
}

INSTANTIATE_TEST_SUITE_P(Cases, Variant589Blocked,
                         testing::Values(Blocked589Case{"WallDoorOrGlassBetween", 'E', true},
                                         Blocked589Case{"Enemy162InTheOpen", 'X', false}),
                         CaseName<Blocked589Case>);

// The expected numbers for one kill. Points and bonus each get half of what the score gets, and
// the popup shows the full amount.
struct Points589Case {
    const char* name;
    char enemy;
    const gml::GMLVarHandle* sprite; // the enemy's, before the strike
    std::vector<int32_t> gunDraw;    // the obj_enemy_166 family's choice of sprite
    int32_t score;
    int32_t killPoints; // from 50
    int32_t bonus;
    const char16_t* popup;
    bool armed;
};

class Variant589Points : public Variant589, public testing::WithParamInterface<Points589Case> {};

TEST_P(Variant589Points, AtComboOne)
{
    const Points589Case& c = GetParam();
    // The enemy's letter picks its object and the sprite set below decides whether it counts as
    // armed, so the same 'E' serves both outcomes.
    gml::GMLObjectInstance* player = Ready589({".....", std::string(".P.") + c.enemy + ".", "....."});
    gml::GMLObjectInstance* enemy = First(obj_enemy_parent);
    Slot(enemy, gml::kSlot_sprite_index) = *c.sprite;
    for (int32_t global : {gml::kGlobal_score, gml::kGlobal_bonus_points, gml::kGlobal_kill_count})
        Global(global) = 0;
    // Starts at 50 and not at 0, so that adding to the points can be told from setting them: 50 +
    // 100 = 150 for an unarmed enemy.
    Global(gml::kGlobal_kill_points) = 50;
    Global(gml::kGlobal_combo_multiplier) = 1;
    // A fresh list, so that every entry found at the end came from this kill.
    Global(gml::kGlobal_stats_list).SetList(gml::ds_list_create());
    Slot(player, gml::kSlot_sprite_index) = gml::spr_375;
    // The choice of a gun sprite is drawn before the blood, so its one draw stands at the front of
    // the list.
    ScriptRandom(Then(c.gunDraw, StrikeKillDraws(false, c.armed)));
    Step(player);
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), c.score);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToInt(), c.killPoints);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToInt(), c.bonus);
    ASSERT_EQ(Count(obj_score_popup), 1);
    const std::u16string* text = Slot(First(obj_score_popup), gml::kSlot_title_text).ToString();
    EXPECT_EQ(text ? *text : u"", c.popup);
    EXPECT_EQ(Count(obj_thrown_weapon), c.armed ? 1 : 0);
    int32_t statistics = 0;
    // Only text entries are counted, since a caption is text; numbers in the list are passed over.
    for (const gml::GMLVarHandle& line : *Global(gml::kGlobal_stats_list).ToList())
        statistics += line.ToString() != nullptr;
    EXPECT_EQ(statistics, 0) << "no combo caption at multiplier 1";
}

// Sprites 34 and 627 count as unarmed and give 200, an armed enemy 400. The 166 family wears
// sprite 34 too, yet gives 400 and drops a weapon, because it gets a gun sprite in a draw of its
// own first.
INSTANTIATE_TEST_SUITE_P(
    Enemies, Variant589Points,
    testing::Values(Points589Case{"Unarmed34", 'E', &gml::spr_34, {}, 200, 50 + 100, 100, u"+200 PTS", false},
                    Points589Case{"Unarmed627", 'E', &gml::spr_627, {}, 200, 50 + 100, 100, u"+200 PTS", false},
                    Points589Case{"Armed", 'E', &gml::spr_4, {}, 400, 50 + 200, 200, u"+400 PTS", true},
                    Points589Case{"Enemy166FamilyAlwaysArmed", 'G', &gml::spr_34, {kHalf}, 400, 50 + 200, 200,
                                  u"+400 PTS", true}),
    CaseName<Points589Case>);

// The dressing list has four draws when a piece comes off and two when none does. A piece's place
// is given relative to the corpse.
struct Corpse589Case {
    const char* name;
    char enemy;
    std::vector<int32_t> dressing; // the sound choice, the frame (and a piece's angle and speed)
    const gml::GMLVarHandle* corpseSprite;
    int32_t frame;
    const char* sounds;
    int32_t pieces;
    double pieceDx, pieceDy; // from the corpse
    int32_t pieceFrame;
};

class Variant589Corpse : public Variant589, public testing::WithParamInterface<Corpse589Case> {};

TEST_P(Variant589Corpse, SpriteFrameSoundsAndPiece)
{
    const Corpse589Case& c = GetParam();
    gml::GMLObjectInstance* player = Ready589({".....", std::string(".P.") + c.enemy + ".", "....."});
    FramedPiecesAndWeapons();
    Slot(player, gml::kSlot_sprite_index) = gml::spr_375;
    // Set as if the next corpse should be the alternative one. This character must neither use it
    // nor clear it, which the two checks after the kill show.
    Global(gml::kGlobal_alt_corpse_next) = 1;
    const bool dog = c.enemy == 'D';
    // In drawing order: blood, then the dressing, then the corpse's speed and, except for a dog,
    // the direction and speed of the dropped weapon.
    ScriptRandom(Then(Then(Halves(kMeleeBloodDraws), c.dressing), Halves(1 + (dog ? 0 : 2))));
    Step(player);
    ASSERT_EQ(Count(obj_corpse), 1);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    EXPECT_TRUE(Slot(corpse, gml::kSlot_sprite_index) == *c.corpseSprite) << "no alternative corpse";
    EXPECT_EQ(Global(gml::kGlobal_alt_corpse_next).ToInt(), 1) << "left for another character's kill";
    EXPECT_EQ(Int(corpse, gml::kSlot_image_index), c.frame);
    EXPECT_EQ(Real(corpse, gml::kSlot_direction), 0);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 0);
    EXPECT_DOUBLE_EQ(Real(corpse, gml::kSlot_speed), 2);
    EXPECT_EQ(SoundsPlayed(), c.sounds);
    EXPECT_EQ(Count(obj_thrown_weapon), dog ? 0 : 1);
    ASSERT_EQ(Count(obj_gore_62), c.pieces);
    if (c.pieces == 1) {
        gml::GMLObjectInstance* piece = First(obj_gore_62);
        // The corpse lies where the enemy stood, at (56, 24), so subtracting that gives the
        // piece's offset.
        EXPECT_EQ(Real(piece, gml::kSlot_x) - 56, c.pieceDx);
        EXPECT_EQ(Real(piece, gml::kSlot_y) - 24, c.pieceDy);
        EXPECT_EQ(Int(piece, gml::kSlot_image_index), c.pieceFrame);
        EXPECT_EQ(Real(piece, gml::kSlot_speed), 3.5);
    }
    // The sum is the same for a dog, which drops nothing: the strike still makes both calls.
    EXPECT_TRUE(m_calls.size() == 2u) << "a line test and a gun choice, no statistic or burst: " << Lines(m_calls);
}

// Draws 0 and 32767 (n * 32767 / 32768) pick the sound and frame; along direction 0 only the x offsets count.
INSTANTIATE_TEST_SUITE_P(
    Frames, Variant589Corpse,
    testing::Values(Corpse589Case{"Frame0Piece22Ahead", 'E', {0, 0, kHalf, kHalf}, &gml::spr_169, 0, "7 6", 1, 22, 0, 0},
                    Corpse589Case{"Frame2Piece16Ahead", 'E', {32767, kHalf, kHalf, kHalf}, &gml::spr_169, 2, "8 6", 1,
                                  16, 0, 2},
                    Corpse589Case{"Frame3NoPiece", 'E', {0, 32767}, &gml::spr_169, 3, "7 6", 0, 0, 0, 0},
                    Corpse589Case{"DogFrame4", 'D', {0, 0}, &gml::spr_132, 4, "7", 0, 0, 0, 0},
                    Corpse589Case{"DogFrame6", 'D', {0, 32767}, &gml::spr_132, 6, "7", 0, 0, 0, 0}),
    CaseName<Corpse589Case>);

TEST_F(Variant589, TheDroppedWeaponFliesFromTheCharactersOwnDirection)
{
    gml::GMLObjectInstance* player = Ready589({".....", ".P.E.", "....."});
    Slot(player, gml::kSlot_sprite_index) = gml::spr_375;
    FramedPiecesAndWeapons();
    // Different from the facing of 0, so that the test can tell which of the two the weapon takes.
    Slot(player, gml::kSlot_direction) = 100;
    Slot(First(obj_enemy_28), gml::kSlot_ammo) = 6;
    ScriptRandom(StrikeKillDraws(false, true));
    Step(player);
    ASSERT_EQ(Count(obj_thrown_weapon), 1);
    gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
    // The range starts 70 degrees below the character's direction, and the middle draw adds 20:
    // 100 - 70 + 20 = 50. Taken from the facing it would be -50.
    EXPECT_EQ(Real(weapon, gml::kSlot_direction), 100 - 70 + 20) << "the strike's facing (0) plays no part";
    EXPECT_EQ(Real(weapon, gml::kSlot_speed), 3);
    EXPECT_EQ(Int(weapon, gml::kSlot_image_index), 7);
    // The enemy's six rounds go with the weapon and are not lost.
    EXPECT_EQ(Int(weapon, gml::kSlot_ammo), 6);
}

// ---- Enemy bullets ----

class Variant589Bullet : public Variant589 {
protected:
    // Flies left at the height of the character. The death tests read the direction back: the
    // corpse takes 180 and so does the lost piece.
    gml::GMLObjectInstance* Bullet(double x)
    {
        gml::GMLObjectInstance* bullet = Create(obj_enemy_bullet, x, 24)->instance;
        Slot(bullet, gml::kSlot_direction) = 180;
        Slot(bullet, gml::kSlot_speed) = 4;
        return bullet;
    }
    void Hit(gml::GMLObjectInstance* player, gml::GMLObjectInstance* bullet)
    {
        gml::obj_player_variant_589_collision_obj_enemy_bullet(player, bullet);
    }
    // The draws of H hits' splashes and blood (each kHalf); the middle run's bound is 1 + H / 2.
    static std::vector<int32_t> HitDraws(int32_t hits)
    {
        // Rounds 1 + hits / 2 up to a whole number: 1 for no hits, 2 for one hit (1.5) and 2 for
        // two. The run takes one draw more than its passes and then four for each pass.
        int32_t middle = 0;
        while (middle < 1 + hits / 2.0)
            ++middle;
        // The totals are 6 draws for no hits, 26 for one and 41 for two. The first two terms and
        // the last grow with the hits; the middle run happens even with none.
        return Halves(2 * hits + 2 * hits * 4 + (middle + 1) + middle * 4 + hits * 5);
    }
};

TEST_F(Variant589Bullet, AShelteringThinWallOnlyShakes)
{
    gml::GMLObjectInstance* player = Ready589({".....", ".P...", "....."});
    // The wall's centre is (40, 24), the cell beside the character, and the bullet at x = 33 lies
    // inside it. The bullet has to overlap the wall for the shelter to count.
    Create(obj_wall, Centre(2), Centre(1));
    gml::GMLObjectInstance* bullet = Bullet(33);
    Slot(bullet, gml::kSlot_speed) = 10;
    Hit(player, bullet);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), 10);
    // The bullet is neither used up nor counted: it still exists, the allowance stays at 1 and
    // there is no blood. No random draws are scripted for the same reason.
    EXPECT_EQ(Count(obj_enemy_bullet), 1);
    EXPECT_EQ(Int(player, gml::kSlot_hit_timer), 1);
    EXPECT_EQ(Count(obj_gore_13) + Count(obj_gore_15), 0);
}

// The coin is listed only when it is drawn, which is the case for fewer than two hits. A null
// corpse sprite means that the character lives.
struct Bullet589Case {
    const char* name;
    std::vector<double> bullets; // x of each; the first triggers the event
    const gml::GMLVarHandle* body;
    std::vector<int32_t> coin; // when drawn
    int32_t hits;
    const gml::GMLVarHandle* dead; // null: survives
    bool gore;                     // obj_gore_591
};

class Variant589Bullets : public Variant589Bullet, public testing::WithParamInterface<Bullet589Case> {};

// A bullet at 18.5 touches only the enlarged body; one at 44 touches neither.
TEST_P(Variant589Bullets, CountBloodAndDeath)
{
    const Bullet589Case& c = GetParam();
    gml::GMLObjectInstance* player = Ready589({".....", ".P...", "....."});
    std::vector<gml::GMLObjectInstance*> bullets;
    // All bullets exist before the event runs, since a single event counts every one that touches
    // and not just the one that triggered it.
    for (double x : c.bullets)
        bullets.push_back(Bullet(x));
    Slot(player, gml::kSlot_sprite_index) = *c.body;
    // The blood comes first, then the coin, then two draws for the corpse and two more when a
    // piece is lost. A survivor takes none after the coin.
    std::vector<int32_t> draws = Then(HitDraws(c.hits), c.coin);
    if (c.dead)
        draws = Then(draws, Halves(2 + (c.gore ? 2 : 0)));
    ScriptRandom(draws);
    Hit(player, bullets[0]);
    EXPECT_EQ(Int(player, gml::kSlot_enemy_value_68), c.hits);
    // Two drops for each hit plus those of the middle run, which is 1 without a hit and 2 for one
    // or two hits: 1, 4 and 6 in all.
    EXPECT_EQ(Count(obj_gore_15), 2 * c.hits + (c.hits == 0 ? 1 : 2));
    EXPECT_EQ(Count(obj_player_variant_589), c.dead ? 0 : 1);
    if (!c.dead) {
        EXPECT_EQ(Int(player, gml::kSlot_hit_timer), 0);
        EXPECT_EQ(Count(obj_player_dead), 0);
        return;
    }
    ASSERT_EQ(Count(obj_player_dead), 1);
    gml::GMLObjectInstance* dead = First(obj_player_dead);
    EXPECT_TRUE(Slot(dead, gml::kSlot_sprite_index) == *c.dead);
    EXPECT_EQ(Real(dead, gml::kSlot_image_index), 3);
    EXPECT_EQ(Real(dead, gml::kSlot_direction), 180);
    // The middle draw gives 1.5 + 0.5 and each hit adds 0.15, so two hits throw the corpse at 2.3
    // and one at 2.15.
    EXPECT_DOUBLE_EQ(Real(dead, gml::kSlot_speed), 1.5 + 0.5 + c.hits * 0.15);
    EXPECT_EQ(Int(player, gml::kSlot_plain_death), c.gore ? 0 : 1);
    ASSERT_EQ(Count(obj_gore_591), c.gore ? 1 : 0);
    if (c.gore) {
        // The shot flies left, so 24 px along it from x = 24 is x = 0.
        EXPECT_EQ(Position(First(obj_gore_591)), "(0, 24)") << "24 px along the shot";
        EXPECT_EQ(Real(First(obj_gore_591), gml::kSlot_direction), 180);
        EXPECT_EQ(Real(First(obj_gore_591), gml::kSlot_speed), 2);
    }
}

// The body is 4 px to each side of x = 24, so 27 touches it and 18.5 needs the enlarged one. Two
// hits kill without a coin and leave sprite 1024; one or none leaves the coin to decide, 0 winning
// and 32767 losing, and a death then shows 1023. The bullet at 44 touches nothing, yet its event
// can still kill.
INSTANTIATE_TEST_SUITE_P(
    Cases, Variant589Bullets,
    testing::Values(Bullet589Case{"TwoBullets", {27, 18.5}, &gml::spr_375, {}, 2, &gml::spr_1024, false},
                    Bullet589Case{"TwoBulletsOnBody1021LosesAPiece", {27, 18.5}, &gml::spr_1021, {}, 2, &gml::spr_1024,
                                  true},
                    Bullet589Case{"OneBulletWonCoin", {27}, &gml::spr_366, {0}, 1, nullptr, false},
                    Bullet589Case{"OneBulletLostCoin", {27}, &gml::spr_366, {32767}, 1, &gml::spr_1023, false},
                    Bullet589Case{"NoneTouchingOneDropLostCoin", {44}, &gml::spr_366, {32767}, 0, &gml::spr_1023,
                                  false}),
    CaseName<Bullet589Case>);

// A survived hit leaves the allowance at 0, and the next always kills (both coins won).
TEST_F(Variant589Bullet, AFreshCharacterSurvivesOneAtEvenOddsAndNeverASecond)
{
    gml::GMLObjectInstance* player = Ready589({".....", ".P...", "....."});
    ScriptRandom(Then(HitDraws(1), {0}));
    Hit(player, Bullet(27));
    ASSERT_EQ(Count(obj_player_variant_589), 1);
    EXPECT_EQ(Int(player, gml::kSlot_hit_timer), 0);
    // The coin is drawn again and won again, but with the allowance at 0 winning no longer helps,
    // so the two draws for the corpse follow.
    ScriptRandom(Then(Then(HitDraws(1), {0}), Halves(2)));
    Hit(player, Bullet(27));
    // Each hit is a separate event with one bullet. If the first bullet were still there this
    // would be 2, and the corpse would be the one for two hits.
    EXPECT_EQ(Int(player, gml::kSlot_enemy_value_68), 1) << "the consumed bullet is not counted again";
    EXPECT_EQ(Count(obj_player_variant_589), 0);
    ASSERT_EQ(Count(obj_player_dead), 1);
    EXPECT_TRUE(Slot(First(obj_player_dead), gml::kSlot_sprite_index) == gml::spr_1023);
}

// The collision pass runs the event.
TEST_F(Variant589Bullet, TheCollisionPassRunsTheEvent)
{
    Ready589({".....", ".P...", "....."});
    Bullet(27);
    Bullet(21);
    // The draws are those of one event with two hits. The first bullet's event counts both and
    // removes the character and both bullets, so none is left to raise a second event.
    ScriptRandom(Then(HitDraws(2), Halves(2)));
    CollisionPass();
    EXPECT_EQ(Count(obj_player_variant_589), 0);
    EXPECT_EQ(Count(obj_enemy_bullet), 0);
    EXPECT_EQ(Count(obj_player_dead), 1);
}

// ---- Draw ----

class Variant589Draw : public Variant589 {
protected:
    gml::GMLObjectInstance* ReadyDraw()
    {
        gml::GMLObjectInstance* player = Ready589({"......", ".P....", "......", "......"});
        // Far to the right at the character's own height, so the facing starts at 0 unless a test
        // aims elsewhere.
        Aim(80, 24);
        return player;
    }
    void Aim(double x, double y)
    {
        // The crosshair's x is in hud_value_b and its y in hud_value_a, the reverse of what the
        // letters suggest.
        Global(gml::kGlobal_hud_value_b) = x;
        Global(gml::kGlobal_hud_value_a) = y;
    }
    std::vector<std::string> DrawFrame(int32_t glowDraw = 0)
    {
        // Corners are turned off again on each call, since ItemTurns leaves them on and the
        // golden's lines were written without them.
        Draws().SetSpriteCorners(false);
        const size_t before = Draws().Lines().size();
        // One draw for the frame's glow, the only random number a frame takes here.
        ScriptRandom({glowDraw});
        DrawPass();
        // Only the lines this pass added; the log keeps growing over the test.
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    // The sprite items' rotation in degrees, from the corners the log gives (its y points up).
    std::vector<double> ItemTurns()
    {
        // Corners are needed here because the rotation is worked out from them and is not logged
        // as such.
        Draws().SetSpriteCorners(true);
        const size_t before = Draws().Lines().size();
        ScriptRandom({0});
        DrawPass();
        const std::vector<std::string> lines(Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end());
        return ItemAngles(lines);
    }
};

// Mask 1 is chosen and the slow ground's speed set: the legs are sprite 1258 and no mask is drawn.
TEST_F(Variant589Draw, OneFrameGlowShadowsLegsAndBody)
{
    gml::GMLObjectInstance* player = ReadyDraw();
    Global(gml::kGlobal_mask_chosen) = 1;
    Global(gml::kGlobal_mask_number) = 1;
    // The speed that selects leg sprite 1258. It is raised to 3.5 further down, which brings back
    // 1257.
    Slot(player, gml::kSlot_max_speed) = 2.25;
    Slot(player, gml::kSlot_attack_cooldown) = 6;
    Slot(player, gml::kSlot_sprite_index) = gml::spr_375;
    // Straight below the character at (24, 24), hence the facing of 270 degrees.
    Aim(24, 80);
    const std::vector<std::string> lines = DrawFrame(16384);
    // The golden holds every line of the frame in drawing order, so a change in the order of
    // shadows, legs and body fails even when each is drawn correctly.
    KIT_EXPECT_GOLDEN(lines, std::string(PLAYER_GOLDEN_DIR) + "/variant589_frame.txt");
    EXPECT_EQ(Real(player, gml::kSlot_facing), 270.0);
    EXPECT_TRUE(Slot(player, gml::kSlot_player_sprite_166) == gml::spr_1258);
    Slot(player, gml::kSlot_max_speed) = 3.5;
    DrawFrame();
    EXPECT_TRUE(Slot(player, gml::kSlot_player_sprite_166) == gml::spr_1257);
}

TEST_F(Variant589Draw, PersistentDrawsNothingAndTheTimersStand)
{
    gml::GMLObjectInstance* player = ReadyDraw();
    Slot(player, gml::kSlot_persistent) = 1;
    Slot(player, gml::kSlot_attack_cooldown) = 9;
    const size_t before = Draws().Lines().size();
    DrawPass(); // no glow, so no draw either
    size_t items = 0;
    // Sprite draws are the log's lines that start with "  item "; other lines, which a pass may
    // write without drawing a sprite, are not counted.
    for (size_t i = before; i < Draws().Lines().size(); ++i)
        items += Draws().Lines()[i].rfind("  item ", 0) == 0;
    EXPECT_EQ(items, 0u);
    // Both timers are counted down by the draw event, so a character that is not drawn keeps them
    // at 20 and 9.
    EXPECT_EQ(Int(player, gml::kSlot_delay_timer), 20);
    EXPECT_EQ(Int(player, gml::kSlot_attack_cooldown), 9);
}

TEST_F(Variant589Draw, TheGlowWindsDownByThreeToOne)
{
    gml::GMLObjectInstance* player = ReadyDraw();
    Slot(player, gml::kSlot_attack_cooldown) = 10;
    std::vector<int32_t> seen;
    for (int frame = 0; frame < 4; ++frame) {
        DrawFrame();
        seen.push_back(Int(player, gml::kSlot_attack_cooldown));
    }
    // Three less with each frame, but not below 1: 10, 7, 4, 1, and then 1 again.
    EXPECT_EQ(seen, (std::vector<int32_t>{7, 4, 1, 1}));
    // The delay goes down by one with each drawn frame, 20 - 4 = 16. The draw event is its clock,
    // not the step.
    EXPECT_EQ(Int(player, gml::kSlot_delay_timer), 16);
}

TEST_F(Variant589Draw, TheCrosshairOnTheCharacterFacesRight)
{
    gml::GMLObjectInstance* player = ReadyDraw();
    Slot(player, gml::kSlot_facing) = 90;
    // No distance between character and crosshair gives direction 0, so the old facing of 90 is
    // not kept.
    Aim(24, 24);
    DrawFrame();
    EXPECT_EQ(Real(player, gml::kSlot_facing), 0);
}

TEST_F(Variant589Draw, TheBodyShadowLagsATurnByOneFrame)
{
    gml::GMLObjectInstance* player = ReadyDraw();
    // One frame to the right first, so that the shadow has an old facing of 0 to show when the aim
    // changes.
    DrawFrame();
    Aim(24, -40);
    std::vector<double> turns = ItemTurns(); // legs shadow, body shadow, legs, body
    ASSERT_EQ(turns.size(), 4u);
    // The shadows are drawn before the facing is brought up to date and the body after it. In the
    // frame of the turn the shadow therefore still lies at 0 while the body is at 90.
    EXPECT_EQ(turns[1], 0.0);
    EXPECT_EQ(turns[3], 90.0);
    turns = ItemTurns();
    EXPECT_EQ(turns[1], 90.0);
    EXPECT_EQ(Real(player, gml::kSlot_facing), 90.0);
}

TEST_F(Variant589Draw, PadModeFacesThePadsAim)
{
    gml::GMLObjectInstance* player = ReadyDraw();
    Global(gml::kGlobal_gamepad_mode) = 1;
    // An angle that the crosshair at (80, 24) cannot give, as that would be 0, so the facing must
    // come from the pad's script.
    FakeStub("scr_pad_aim_direction", [](auto, auto, auto) { return gml::GMLVarHandle(135); });
    DrawFrame();
    EXPECT_EQ(Real(player, gml::kSlot_facing), 135);
}

// ---- Mouse, key and animation events ----

class Variant589Events : public Variant589 {
protected:
    gml::GMLObjectInstance* ReadyEvents(int32_t pad = 0)
    {
        // The wider room leaves cells far from the character, where a mask or an enemy can stand
        // out of reach.
        gml::GMLObjectInstance* player = Ready589({"........", ".P......", "........", "........"}, rm_1, pad);
        for (const char* name : {"scr_play_lock_on_sound", "scr_play_lock_off_sound",
                                 "scr_player_execute_downed_enemy_alt"})
            FakeStub(name, [this, name](auto, auto, auto) {
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
        // Puts the mask's number into its name, so that a popup's text tells which mask it was
        // made for.
        FakeStub("scr_mask_name", [](auto, auto, auto arguments) {
            const std::string number = std::to_string(arguments.begin()->ToInt());
            return gml::GMLVarHandle((u"Mask " + std::u16string(number.begin(), number.end())).c_str());
        });
        // Creation sets the delay to 20, which would block the buttons; the tests that want it
        // blocked set it again.
        Slot(player, gml::kSlot_delay_timer) = 0;
        return player;
    }
    void Left(gml::GMLObjectInstance* player) { gml::obj_player_variant_589_mouse_global_left_held(player, player); }
    void Right(gml::GMLObjectInstance* player) { gml::obj_player_variant_589_mouse_global_right_held(player, player); }
    void Middle(gml::GMLObjectInstance* player)
    {
        gml::obj_player_variant_589_mouse_global_middle_pressed(player, player);
    }
};

// The strike's delay is the only lock: a held button strikes again once the draw has counted it down.
TEST_F(Variant589Events, TheLeftButtonStrikesAgainOnceTheDelayIsOver)
{
    gml::GMLObjectInstance* player = ReadyEvents();
    // Not at frame 0, so that the strike's restart of the animation shows.
    Slot(player, gml::kSlot_image_index) = 3;
    // The draw picks the strike's sound: 0 gives sound 3, and the highest draw, used for the
    // second strike, gives sound 4.
    ScriptRandom({0});
    Left(player);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_375);
    EXPECT_EQ(Real(player, gml::kSlot_image_index), 0);
    EXPECT_EQ(Real(player, gml::kSlot_image_speed), 0.5);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 15);
    // The delay is now 15, so this call does nothing: no sound and no random draw.
    Left(player);
    EXPECT_EQ(SoundsPlayed(), "3") << "the delay holds the second frame back";
    ScriptRandom(Halves(15 * 4)); // the draw's glow
    // Fifteen draws take the delay from 15 to 0. The animation end is never run, so the sprite is
    // still the strike's and the next strike starts from it.
    for (int32_t frame = 0; frame < 15; ++frame)
        gml::obj_player_variant_589_draw(player, player);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 0);
    ScriptRandom({32767});
    Left(player);
    EXPECT_EQ(SoundsPlayed(), "3 4");
}

// One reason for each case why the right button is refused: no throwables, a running delay, or the
// pad in use.
struct RightBlockCase {
    const char* name;
    int32_t pad;
    double delay;
    double ammo;
};

class Variant589RightBlocked : public Variant589Events, public testing::WithParamInterface<RightBlockCase> {};

// Without throwables the right button takes no mask either.
TEST_P(Variant589RightBlocked, NeitherThrowsNorTakesMasks)
{
    const RightBlockCase& c = GetParam();
    gml::GMLObjectInstance* player = ReadyEvents(c.pad);
    Slot(player, gml::kSlot_delay_timer) = c.delay;
    Slot(player, gml::kSlot_ammo) = c.ammo;
    // The mask lies where OneMaskAheadTakesEveryMask picks it up, so that it is still there
    // afterwards comes from the refusal and not from its distance.
    Create(obj_effect_813, m_start.first + 16, m_start.second);
    Right(player);
    EXPECT_EQ(Count(obj_effect_813), 1);
    EXPECT_EQ(Count(obj_thrown_object_594), 0);
    EXPECT_EQ(Real(player, gml::kSlot_ammo), c.ammo);
    EXPECT_EQ(SoundsPlayed(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Variant589RightBlocked,
                         testing::Values(RightBlockCase{"NoAmmo", 0, 0, 0}, RightBlockCase{"Delayed", 0, 1, 3},
                                         RightBlockCase{"PadMode", 1, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Variant589Events, AThrowFliesAlongTheFacing)
{
    gml::GMLObjectInstance* player = ReadyEvents();
    // Away from 0, so that the thrown object's direction and its picture's angle are both seen to
    // follow the facing.
    Slot(player, gml::kSlot_facing) = 135;
    Slot(player, gml::kSlot_image_index) = 2;
    Right(player);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 30);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_372);
    EXPECT_EQ(Real(player, gml::kSlot_image_speed), 0.5);
    EXPECT_EQ(Real(player, gml::kSlot_image_index), 2) << "the throw keeps the frame";
    // One throwable of the three that the create event gives is spent.
    EXPECT_EQ(Real(player, gml::kSlot_ammo), 2);
    std::vector<gml::InstanceRecord*> thrown = InstancesOf(obj_thrown_object_594);
    ASSERT_EQ(thrown.size(), 1u);
    // The character keeps the id of what it threw last, and the global temp angle further down
    // keeps the throw's angle; both are written by the throw.
    EXPECT_EQ(Slot(player, gml::kSlot_new_instance).ToInt(), thrown[0]->id);
    EXPECT_EQ(Position(thrown[0]->instance), Position(player));
    EXPECT_EQ(Real(thrown[0]->instance, gml::kSlot_direction), 135);
    EXPECT_EQ(Real(thrown[0]->instance, gml::kSlot_image_angle), 135);
    EXPECT_EQ(Real(thrown[0]->instance, gml::kSlot_speed), 12);
    EXPECT_EQ(Global(gml::kGlobal_temp_angle).ToReal(), 135);
    EXPECT_EQ(SoundsPlayed(), "14");
}

// One mask 10 px ahead takes every mask in the room, an unlocked one again, and nothing is thrown.
TEST_F(Variant589Events, OneMaskAheadTakesEveryMask)
{
    gml::GMLObjectInstance* player = ReadyEvents();
    Slot(player, gml::kSlot_delay_timer) = 0;
    gml::GMLObjectInstance* ahead = Create(obj_effect_813, m_start.first + 16, m_start.second)->instance;
    gml::GMLObjectInstance* far = Create(obj_effect_813, Centre(6), Centre(3))->instance;
    // A mask's frame is its number: 4 for the near one and 9 for the far one. The unlock entries,
    // the list and the popups are all checked against these.
    Slot(ahead, gml::kSlot_image_index) = 4;
    Slot(far, gml::kSlot_image_index) = 9;
    Global(gml::kGlobal_masks_unlocked).Index(9) = 1;
    // Two entries are taken to be in the list already, so the new masks must go to places 2 and 3
    // and leave the counter at 4. Mask 9 is added although it was unlocked before.
    Global(gml::kGlobal_hud_counter_587) = 2;
    Right(player);
    EXPECT_EQ(Count(obj_effect_813), 0);
    EXPECT_EQ(Count(obj_thrown_object_594), 0);
    // Ammo and delay stay as they were, because taking masks replaces the throw for this press.
    EXPECT_EQ(Real(player, gml::kSlot_ammo), 3);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 0);
    EXPECT_EQ(Global(gml::kGlobal_masks_unlocked).Index(4).ToInt(), 1);
    EXPECT_EQ(Global(gml::kGlobal_hud_counter_587).ToInt(), 4);
    EXPECT_EQ(Global(gml::kGlobal_hud_array_607).Index(2).ToInt(), 4);
    EXPECT_EQ(Global(gml::kGlobal_hud_array_607).Index(3).ToInt(), 9);
    EXPECT_EQ(SoundsPlayed(), "58 58");
    std::vector<gml::InstanceRecord*> popups = InstancesOf(obj_text_popup_802);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(*gml::Var(popups[0]->instance, gml::kSlot_title_text).ToString(), u"\"Mask 4\"");
    EXPECT_EQ(Real(popups[0]->instance, gml::kSlot_x), m_start.first + 16) << "at the mask";
    EXPECT_EQ(*gml::Var(popups[1]->instance, gml::kSlot_title_text).ToString(), u"\"Mask 9\"");
    EXPECT_EQ(Position(popups[1]->instance), "(" + std::to_string(int(Centre(6))) + ", " + std::to_string(int(Centre(3))) + ")");
}

TEST_F(Variant589Events, TheMiddleButtonReleasesOrSearchesWithoutObject658)
{
    gml::GMLObjectInstance* player = ReadyEvents();
    gml::InstanceRecord* enemy = Create(obj_enemy_166, Centre(5), Centre(2));
    // Object 658 stands at (40, 56), right under the first crosshair, so a search that included it
    // would lock on it at the second press.
    Create(obj_enemy_658, Centre(2), Centre(3));
    Global(gml::kGlobal_lock_target) = enemy->id;
    Global(gml::kGlobal_hud_value_b) = Centre(2);
    Global(gml::kGlobal_hud_value_a) = Centre(3);
    // The first of three presses: a lock on a living enemy is let go and no new target is sought
    // in the same press.
    Middle(player);
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), -1234) << "a live lock is released";
    Middle(player);
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), -1234) << "object 658 is not searched";
    Global(gml::kGlobal_hud_value_b) = Centre(5);
    Global(gml::kGlobal_hud_value_a) = Centre(2);
    Middle(player);
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), enemy->id);
    EXPECT_EQ(Position(player), "(" + std::to_string(int(m_start.first)) + ", " + std::to_string(int(m_start.second)) + ")");
    // The lock-on sound plays for a search whether or not it finds a target: the second press
    // found none and still made that call.
    EXPECT_EQ(Lines(m_calls), "scr_play_lock_off_sound, scr_play_lock_on_sound, scr_play_lock_on_sound");
    Global(gml::kGlobal_gamepad_mode) = 1;
    Middle(player);
    // A press that worked would have released the live lock, so the unchanged target shows that
    // the event ended early.
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), enemy->id) << "pad mode does nothing";
}

TEST_F(Variant589Events, SpaceExecutesOnlyWithoutThePad)
{
    gml::GMLObjectInstance* player = ReadyEvents();
    // The first press runs in mouse mode and is recorded; the second, in pad mode, must add
    // nothing, so one name is expected for two calls.
    gml::obj_player_variant_589_keypress_space(player, player);
    Global(gml::kGlobal_gamepad_mode) = 1;
    gml::obj_player_variant_589_keypress_space(player, player);
    EXPECT_EQ(Lines(m_calls), "scr_player_execute_downed_enemy_alt");
}

// A sprite before the event, the sprite after it, and the animation speed, which starts at 0.5 in
// each case.
struct AnimationEndCase {
    const char* name;
    int32_t sprite;
    int32_t after;
    double speed;
};

class Variant589AnimationEnd : public Variant589Events, public testing::WithParamInterface<AnimationEndCase> {};

TEST_P(Variant589AnimationEnd, StrikeAndThrowRest)
{
    const AnimationEndCase& c = GetParam();
    gml::GMLObjectInstance* player = ReadyEvents();
    Slot(player, gml::kSlot_sprite_index) = c.sprite;
    Slot(player, gml::kSlot_image_speed) = 0.5;
    gml::obj_player_variant_589_animation_end(player, player);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), c.after);
    EXPECT_EQ(Real(player, gml::kSlot_image_speed), c.speed);
}

// Strike and throw both end in the resting sprite 366 with the animation stopped. Another sprite
// keeps both its picture and its speed.
INSTANTIATE_TEST_SUITE_P(Sprites, Variant589AnimationEnd,
                         testing::Values(AnimationEndCase{"Strike", spr_375, spr_366, 0},
                                         AnimationEndCase{"Throw", spr_372, spr_366, 0},
                                         AnimationEndCase{"Other", spr_1257, spr_1257, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Object 656: creation and events ----

class Variant656 : public Variant589Events {
protected:
    // Unlike ReadyEvents this leaves the delay at 20 and the lock sounds unreplaced, so a test for
    // which the delay matters sets it. The mask's name is fixed, as these tests only count the
    // popups.
    gml::GMLObjectInstance* Ready656(int32_t pad = 0)
    {
        gml::GMLObjectInstance* player =
            Ready589({"........", ".P......", "........", "........"}, rm_1, pad, obj_player_variant_656);
        FakeStub("scr_mask_name", [](auto, auto, auto) { return gml::GMLVarHandle(u"Mask"); });
        return player;
    }
};

// The parent's start values, the two flags on, and no start facing: the facing stays 0 until the first draw.
TEST_F(Variant656, CreateTurnsTheTalkIndicatorOnAndKeepsFacingRight)
{
    BuildRoom({"......", ".P....", "......"}, rm_1);
    FakePlayerStubs();
    Global(gml::kGlobal_gamepad_mode) = 0;
    Global(gml::kGlobal_lock_target) = 5;
    // Made directly, since Ready589 would clear the recorded calls, and their being empty is what
    // shows that no start facing was chosen.
    gml::GMLObjectInstance* player = Create(obj_player_variant_656, m_start.first, m_start.second)->instance;
    EXPECT_EQ(Lines(m_calls), "") << "no start facing";
    EXPECT_EQ(Real(player, gml::kSlot_facing), 0);
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 1);
    EXPECT_EQ(Int(player, gml::kSlot_player_flag_290), 1);
    EXPECT_EQ(Int(player, gml::kSlot_player_flag_250), 0);
    EXPECT_EQ(Int(player, gml::kSlot_ammo), 3);
    EXPECT_EQ(Int(player, gml::kSlot_delay_timer), 20);
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), -1234);
}

// The mask lies ahead or far off, and masksLeft says what the press leaves: 0 when it was taken, 1
// when not.
struct Right656Case {
    const char* name;
    int32_t pad;
    bool maskAhead;
    double delay;
    double ammo;
    int32_t masksLeft;
};

class Variant656Right : public Variant656, public testing::WithParamInterface<Right656Case> {};

// The mask is taken whatever the delay and the throwables; nothing is ever thrown.
TEST_P(Variant656Right, TakesAMaskAheadAndNeverThrows)
{
    const Right656Case& c = GetParam();
    gml::GMLObjectInstance* player = Ready656(c.pad);
    Slot(player, gml::kSlot_delay_timer) = c.delay;
    Slot(player, gml::kSlot_ammo) = c.ammo;
    // Either 16 px ahead or at (104, 56), out of reach.
    Create(obj_effect_813, c.maskAhead ? m_start.first + 16 : Centre(6), c.maskAhead ? m_start.second : Centre(3));
    gml::obj_player_variant_656_mouse_global_right_held(player, player);
    EXPECT_EQ(Count(obj_effect_813), c.masksLeft);
    // One popup for a mask taken and none for one left, so the two counts always add up to 1.
    EXPECT_EQ(Count(obj_text_popup_802), 1 - c.masksLeft);
    EXPECT_EQ(Count(obj_thrown_object_594), 0);
    EXPECT_EQ(Real(player, gml::kSlot_ammo), c.ammo);
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), c.delay);
    EXPECT_EQ(SoundsPlayed(), c.masksLeft ? "" : "58");
}

// The first case has both reasons that stop object 589, a delay of 20 and no ammo, and the mask is
// still taken. Only distance and pad mode hold it back here.
INSTANTIATE_TEST_SUITE_P(Cases, Variant656Right,
                         testing::Values(Right656Case{"DelayedNoAmmo", 0, true, 20, 0, 0},
                                         Right656Case{"NoMaskAheadWithAmmo", 0, false, 0, 3, 1},
                                         Right656Case{"PadMode", 1, true, 0, 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the input update: the left button and the right button over empty floor do nothing.
TEST_F(Variant656, TheButtonsThroughTheInputUpdate)
{
    gml::GMLObjectInstance* player = Ready656();
    Slot(player, gml::kSlot_delay_timer) = 0;
    Devices().mouse.inside = true;
    // A pass with no button down first, so that the next one sees both buttons go down.
    InputPass();
    Devices().mouse.left = true;
    Devices().mouse.right = true;
    InputPass();
    // Object 656 has an empty handler of its own for the left button. Without it the press would
    // reach the strike of 589.
    EXPECT_NE(Int(player, gml::kSlot_sprite_index), spr_375);
    EXPECT_EQ(Count(obj_thrown_object_594), 0);
    EXPECT_EQ(Real(player, gml::kSlot_ammo), 3);
    EXPECT_EQ(SoundsPlayed(), "");
    Create(obj_effect_813, m_start.first + 16, m_start.second);
    // The button has been down since the earlier pass. The event is the held one, so a mask that
    // appears later is taken without a new press.
    InputPass();
    EXPECT_EQ(Count(obj_effect_813), 0) << "the right button's own event reaches the mask";
}

TEST_F(Variant656, EnemyBulletsPassItBy)
{
    gml::GMLObjectInstance* player = Ready656();
    // On the character's own place, so that they surely touch. The collision handler of 656 does
    // nothing, so no draws are scripted and the allowance stays at 1.
    Create(obj_enemy_bullet, m_start.first, m_start.second);
    CollisionPass();
    EXPECT_EQ(Count(obj_player_variant_656), 1);
    EXPECT_EQ(Count(obj_enemy_bullet), 1);
    EXPECT_EQ(Count(obj_player_dead), 0);
    EXPECT_EQ(Real(player, gml::kSlot_hit_timer), 1);
}

// ---- Object 656: step ----

// Object 656 in room 139 with the usual sprite 1031, the level running and the walk counted.
class Variant656Step : public Variant589 {
protected:
    // The talk's sprites only here, so that the atlas of the parent's draw goldens stays as it was.
    void AddToFixture(kit::FixtureWorld& world) override
    {
        Variant589::AddToFixture(world);
        for (int32_t sprite : {spr_1030, spr_1031, spr_367})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4}).SolidMask(sprite, 8, 8);
    }
    gml::GMLObjectInstance* ReadyTalk(const std::vector<std::string>& art, int32_t room = rm_139)
    {
        gml::GMLObjectInstance* player = Ready589(art, room, 0, obj_player_variant_656);
        // Counts the walks, which tells whether the control part of a step ran.
        FakeStub("scr_player_movement", [this](auto, auto, auto) {
            ++m_walks;
            return gml::GMLVarHandle();
        });
        Global(gml::kGlobal_level_active) = 1;
        Slot(player, gml::kSlot_sprite_index) = spr_1031;
        // Not 0, so that the talk's start can be seen to clear it.
        Slot(player, gml::kSlot_player_flag_99) = 2;
        return player;
    }
    void Step656(gml::GMLObjectInstance* player) { gml::obj_player_variant_656_step(player, player); }
    int32_t m_walks = 0;
};

// The scene object's distance to the right of the character, the room and the level's state; all
// three must fit for the talk to start.
struct Talk656Case {
    const char* name;
    int32_t room;
    double distance;
    int32_t levelActive;
    bool talks;
};

class Variant656Talk : public Variant656Step, public testing::WithParamInterface<Talk656Case> {};

// The step the talk starts in counts its first tenth.
TEST_P(Variant656Talk, StartsCloserThan34PxInATalkRoom)
{
    const Talk656Case& c = GetParam();
    gml::GMLObjectInstance* player = ReadyTalk({"......", ".P....", "......"}, c.room);
    Global(gml::kGlobal_level_active) = c.levelActive;
    Create(obj_scene_633, m_start.first + c.distance, m_start.second);
    Step656(player);
    // Sprite 1030 is the talk. While it plays the indicator is 0, which also takes control from
    // the player.
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), c.talks ? spr_1030 : spr_1031);
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), c.talks ? 0 : 1);
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_image_index), c.talks ? 0.1 : 0);
    EXPECT_EQ(Real(player, gml::kSlot_player_flag_99), c.talks ? 0 : 2);
    EXPECT_EQ(m_walks, 1) << "the control blocks ran before the talk";
}

// The distance is strictly less than 34 px: 33 starts the talk and 34 does not. Rooms 135, 139 and
// 140 allow it, and an inactive level prevents it even at 20 px.
INSTANTIATE_TEST_SUITE_P(Cases, Variant656Talk,
                         testing::Values(Talk656Case{"Room139At33", rm_139, 33, 1, true},
                                         Talk656Case{"Room139At34", rm_139, 34, 1, false},
                                         Talk656Case{"Room140", rm_140, 20, 1, true},
                                         Talk656Case{"Room135", rm_135, 20, 1, true},
                                         Talk656Case{"OtherRoom", rm_1, 20, 1, false},
                                         Talk656Case{"LevelNotActive", rm_139, 20, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Thirty tenths in steps 1 to 30 (their sum just above 3), sprite 367 in step 31; no walk while the talk plays.
TEST_F(Variant656Step, TheTalkCountsThirtyStepsThenHandsControlBack)
{
    gml::GMLObjectInstance* player = ReadyTalk({"......", ".P....", "......"});
    Create(obj_scene_633, m_start.first + 10, m_start.second);
    for (int32_t step = 1; step <= 30; ++step)
        Step656(player);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_1030);
    // The tenths add up to slightly more than 3 and not to exactly 3, because 0.1 has no exact
    // binary form. The change of sprite waits for the step after that.
    EXPECT_GT(Real(player, gml::kSlot_image_index), 3.0);
    EXPECT_EQ(m_walks, 1) << "only the first step walked";
    Step656(player);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_367);
    EXPECT_EQ(Real(player, gml::kSlot_image_index), 0);
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 1);
    // Step 32 has control again and walks, which makes two walks in all. The scene object is still
    // 10 px away, so only the changed sprite keeps the talk from starting over.
    Step656(player);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_367) << "367 is not 1031: no second talk";
    EXPECT_EQ(m_walks, 2);
}

TEST_F(Variant656Step, TheFrozenWalkSkipsTheTalk)
{
    gml::GMLObjectInstance* player = ReadyTalk({"L.....", ".P....", "......"});
    Create(obj_scene_633, m_start.first + 10, m_start.second);
    // A locked controller together with a persistent character is the frozen state. The scene
    // object at 10 px would otherwise start the talk in this step.
    Slot(First(obj_level_controller), gml::kSlot_menu_locked) = 1;
    Slot(player, gml::kSlot_persistent) = 1;
    Step656(player);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_1031);
    EXPECT_EQ(m_walks, 0);
}

TEST_F(Variant656Step, ThePadPickUpRunsOnlyUnderControl)
{
    gml::GMLObjectInstance* player = ReadyTalk({"......", ".P....", "......"});
    FakeStub("scr_pad_actions_variant_656", [this](auto, auto, auto) {
        m_calls.push_back("scr_pad_actions_variant_656");
        return gml::GMLVarHandle();
    });
    FakeStub("scr_pad_left_shoulder_held", [](auto, auto, auto) { return gml::GMLVarHandle(0); });
    // The walk still goes through scr_player_movement for this character in pad mode, so m_walks
    // counts it and the call list holds the pick-up alone.
    Global(gml::kGlobal_gamepad_mode) = 1;
    Step656(player);
    // The indicator at 0 stands for lost control: the second step makes neither the pick-up call
    // nor a walk.
    Slot(player, gml::kSlot_show_talk_indicator) = 0;
    Step656(player);
    EXPECT_EQ(Lines(m_calls), "scr_pad_actions_variant_656");
    EXPECT_EQ(m_walks, 1);
}

// ---- Object 656: draw ----

class Variant656Draw : public Variant589Draw {
protected:
    // The dialogue's sprites only here, so that the atlas of the parent's draw goldens stays as it was.
    void AddToFixture(kit::FixtureWorld& world) override
    {
        Variant589Draw::AddToFixture(world);
        for (int32_t sprite : {spr_1320, spr_1031})
            world.AddSprite({sprite, "spr_" + std::to_string(sprite), 8, 8, 4, 4, 4}).SolidMask(sprite, 8, 8);
        world.Object(obj_dialogue_box, -1, 0, -1);
    }
    gml::GMLObjectInstance* ReadyDraw656()
    {
        gml::GMLObjectInstance* player =
            Ready589({"......", ".P....", "......", "......"}, rm_1, 0, obj_player_variant_656);
        // Faked for the mouse cases too, so that a wrong use of the pad's aim would show there as
        // 135.
        FakeStub("scr_pad_aim_direction", [](auto, auto, auto) { return gml::GMLVarHandle(135); });
        Aim(80, 24);
        return player;
    }
};

// The flag, the controller in use and the facing after one frame.
struct Facing656Case {
    const char* name;
    int32_t flag290;
    int32_t pad;
    double facing;
};

class Variant656Facing : public Variant656Draw, public testing::WithParamInterface<Facing656Case> {};

TEST_P(Variant656Facing, TheBodyTurnsOnlyWithFlag290)
{
    const Facing656Case& c = GetParam();
    gml::GMLObjectInstance* player = ReadyDraw656();
    Slot(player, gml::kSlot_player_flag_290) = c.flag290;
    // None of the sources gives 200 (the crosshair gives 0 and the pad 135), so finding it again
    // means that the facing was not touched.
    Slot(player, gml::kSlot_facing) = 200;
    Global(gml::kGlobal_gamepad_mode) = c.pad;
    DrawFrame();
    EXPECT_EQ(Real(player, gml::kSlot_facing), c.facing);
}

INSTANTIATE_TEST_SUITE_P(Cases, Variant656Facing,
                         testing::Values(Facing656Case{"FlagOffKeepsIt", 0, 0, 200},
                                         Facing656Case{"FlagOffInPadMode", 0, 1, 200},
                                         Facing656Case{"Crosshair", 1, 0, 0},
                                         Facing656Case{"PadAimReplacesTheCrosshair", 1, 1, 135}),
                         [](const auto& info) { return std::string(info.param.name); });

// 21 additions of 0.15 reach 3.15, where the wait stays while the box is shown; without the box control returns.
TEST_F(Variant656Draw, TheDialogueWaitCountsToItsFourthFrameThenHandsBack)
{
    gml::GMLObjectInstance* player = ReadyDraw656();
    gml::GMLObjectInstance* box = Create(obj_dialogue_box, 0, 0)->instance;
    Slot(player, gml::kSlot_sprite_index) = spr_1320;
    Slot(player, gml::kSlot_image_index) = 0;
    Slot(player, gml::kSlot_show_talk_indicator) = 0;
    // Four frames more than the count needs: the 21st addition takes the frame past 3, and frames
    // 22 to 25 must add nothing while the box exists.
    for (int32_t frame = 0; frame < 25; ++frame)
        DrawFrame();
    EXPECT_NEAR(Real(player, gml::kSlot_image_index), 3.15, 1e-9);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_1320);
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 0);
    // Removing the box is the only change, and the very next draw restores sprite 1031 and the
    // indicator.
    gml::instance_destroy(box);
    DrawFrame();
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_1031);
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 1);
}

TEST_F(Variant656Draw, APersistentCharacterNeitherWaitsNorDraws)
{
    gml::GMLObjectInstance* player = ReadyDraw656();
    Slot(player, gml::kSlot_persistent) = 1;
    Slot(player, gml::kSlot_sprite_index) = spr_1320;
    Slot(player, gml::kSlot_show_talk_indicator) = 0;
    const size_t before = Draws().Lines().size();
    DrawPass(); // no glow, so no draw either
    size_t items = 0;
    for (size_t i = before; i < Draws().Lines().size(); ++i)
        items += Draws().Lines()[i].rfind("  item ", 0) == 0;
    EXPECT_EQ(items, 0u);
    EXPECT_EQ(Int(player, gml::kSlot_delay_timer), 20);
    // Sprite 1320 and the indicator at 0 are the waiting state. It is handled in the draw event,
    // which a persistent character leaves early, so neither may change.
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_1320);
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 0);
}

// ---- Room start (589's event; 656 reaches it through its parent) ----

struct RoomStartCase {
    // Shown is the notice mark after the room start, and overlays the number of obj_overlay_23
    // instances.
    const char* name;
    int32_t object;
    int32_t room;
    bool enemy;
    int32_t shown;
    size_t overlays;
};

class Variant589RoomStart : public Variant589, public testing::WithParamInterface<RoomStartCase> {};

// obj_player's room start without two of its rules: room 131 keeps the notice off while enemies exist as any room
// does, and room 145 gets no overlay (obj_player's rows show both rules still hold for it).
TEST_P(Variant589RoomStart, TheNoticeAndTheMissingControllers)
{
    const RoomStartCase& c = GetParam();
    gml::GMLObjectInstance* player =
        Ready589({"....", c.enemy ? ".PE." : ".P..", "...."}, c.room, 0, c.object);
    // Other event 4 is the room start. Going through event_perform finds the handler by lookup,
    // which for 656 leads to the one of 589.
    gml::event_perform(player, player, gml::eGMLEvent_Other, 4);
    // 1 counts as already shown, so a room that starts without enemies does not announce that it
    // is clear; 0 leaves the notice to come.
    EXPECT_EQ(Int(player, gml::kSlot_clear_notice_shown), c.shown);
    // The art has no controllers, so the event had to make them. The second run below must find
    // them and make no more.
    EXPECT_EQ(InstancesOf(obj_level_controller).size(), 1u);
    EXPECT_EQ(InstancesOf(obj_overlay_23).size(), c.overlays);
    EXPECT_EQ(InstancesOf(obj_floor_surface_controller).size(), 1u);
    gml::event_perform(player, player, gml::eGMLEvent_Other, 4);
    EXPECT_EQ(InstancesOf(obj_level_controller).size(), 1u) << "each made once";
    EXPECT_EQ(InstancesOf(obj_overlay_23).size(), c.overlays);
}

// The first two rows are obj_player for comparison. In room 131 with an enemy it gets 1 where 589
// and 656 get 0, and in room 145 it gets an overlay where they get none.
INSTANTIATE_TEST_SUITE_P(
    Rooms, Variant589RoomStart,
    testing::Values(RoomStartCase{"Player131WithEnemy", obj_player, rm_131, true, 1, 1},
                    RoomStartCase{"Player145", obj_player, rm_145, false, 1, 1},
                    RoomStartCase{"V589Room1WithEnemy", obj_player_variant_589, rm_1, true, 0, 1},
                    RoomStartCase{"V589Room1", obj_player_variant_589, rm_1, false, 1, 1},
                    RoomStartCase{"V589Room131WithEnemy", obj_player_variant_589, rm_131, true, 0, 1},
                    RoomStartCase{"V589Room145", obj_player_variant_589, rm_145, false, 1, 0},
                    RoomStartCase{"V656Room131WithEnemy", obj_player_variant_656, rm_131, true, 0, 1},
                    RoomStartCase{"V656Room145", obj_player_variant_656, rm_145, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class Variant589RoomView : public Variant589, public testing::WithParamInterface<int32_t> {
protected:
    gml::GMLObjectInstance* ReadyRoom(const std::vector<std::string>& art)
    {
        // The parameter is the object, so each test of this class runs once for 589 and once for
        // 656.
        return Ready589(art, rm_1, 0, GetParam());
    }
    void RoomStart(gml::GMLObjectInstance* player) { gml::event_perform(player, player, gml::eGMLEvent_Other, 4); }
};

TEST_P(Variant589RoomView, APauseResumeOnlySetsTheNotice)
{
    gml::GMLObjectInstance* player = ReadyRoom({"....", ".PE.", "...."});
    Global(gml::kGlobal_pause_resume) = 1;
    // A view and a mark that the normal path would change. After a resume the view must still be
    // at 5, while the mark goes from 1 to 0 because the room holds an enemy.
    gml::view_xview.Index(0) = 5;
    Slot(player, gml::kSlot_clear_notice_shown) = 1;
    RoomStart(player);
    EXPECT_EQ(Int(player, gml::kSlot_clear_notice_shown), 0);
    EXPECT_TRUE(InstancesOf(obj_level_controller).empty());
    EXPECT_TRUE(InstancesOf(obj_overlay_23).empty());
    EXPECT_EQ(View(gml::view_xview), 5.0);
    // Undefined shows that the view's offset was never computed, so the event left before that
    // part.
    EXPECT_EQ(gml::Var(player, gml::kSlot_view_offset_distance).GetType(), gml::eGMLVarType_Undefined);
}

// A character carried over keeps the previous room's view; the parent's alarm 0 ends its stay 36 steps later.
TEST_P(Variant589RoomView, ACarriedOverCharacterKeepsTheViewForThirtySixSteps)
{
    gml::GMLObjectInstance* player = ReadyRoom({"L...", ".P..", "...."});
    Slot(player, gml::kSlot_persistent) = 1;
    // The previous room's view corner, as the last step there stored it in the character.
    Slot(player, gml::kSlot_player_value_205) = 30;
    Slot(player, gml::kSlot_player_value_206) = 12;
    RoomStart(player);
    EXPECT_EQ(View(gml::view_xview), 30.0);
    EXPECT_EQ(View(gml::view_yview), 12.0);
    // The controller gets the same corner, so both agree on the view for as long as the stay
    // lasts.
    EXPECT_EQ(Int(First(obj_level_controller), gml::kSlot_player_value_286), 30);
    EXPECT_EQ(Int(First(obj_level_controller), gml::kSlot_player_value_287), 12);
    int32_t frames = 0;
    // The limit of 40 ends the loop if the alarm never comes; the check after it then fails with
    // 40 and the test does not hang.
    while (Int(player, gml::kSlot_persistent) == 1 && frames < 40) {
        Frame(); // a persistent character draws nothing, so no random number is drawn
        ++frames;
    }
    EXPECT_EQ(frames, 36);
}

TEST_P(Variant589RoomView, ACharacterAtTheRoomCentreGetsACentredUntiltedView)
{
    gml::GMLObjectInstance* player = ReadyRoom({"L...", ".P..", "....", "...."});
    // The art is four cells by four, 64 x 64 px, so (32, 32) is exactly the centre and both
    // offsets must come out as 0.
    Slot(player, gml::kSlot_x) = 32;
    Slot(player, gml::kSlot_y) = 32;
    gml::view_wview.Index(0) = 40;
    gml::view_hview.Index(0) = 20;
    gml::view_angle.Index(0) = 3;
    RoomStart(player);
    EXPECT_EQ(Real(player, gml::kSlot_view_offset_distance), 0.0);
    EXPECT_EQ(Real(player, gml::kSlot_view_offset_direction), 0.0);
    // The view is 40 x 20, so its corner lies at 32 - 20 = 12 and 32 - 10 = 22, the values the
    // controller must hold too.
    EXPECT_DOUBLE_EQ(View(gml::view_xview), 32 - 20.0);
    EXPECT_DOUBLE_EQ(View(gml::view_yview), 32 - 10.0);
    EXPECT_EQ(View(gml::view_angle), 0.0);
    EXPECT_DOUBLE_EQ(Real(First(obj_level_controller), gml::kSlot_player_value_286), 12.0);
    EXPECT_DOUBLE_EQ(Real(First(obj_level_controller), gml::kSlot_player_value_287), 22.0);
}

INSTANTIATE_TEST_SUITE_P(Objects, Variant589RoomView, testing::Values(obj_player_variant_589, obj_player_variant_656),
                         [](const auto& info) { return "Object" + std::to_string(info.param); });

// ---- Scenarios with the real scripts ----

class Variant589Scenario : public Variant589, public testing::WithParamInterface<int32_t> {};

// The Space key through the input update runs the real execution: the knocked-down enemy beside the character
// gives way to the execution object drawn, which lies along the enemy's angle with the character's three
// throwables, and the character goes.
TEST_P(Variant589Scenario, SpaceExecutesTheEnemyBesideTheCharacter)
{
    gml::GMLObjectInstance* player = Ready589({"....", ".PK.", "...."}, rm_1, 0, GetParam());
    // The create event leaves 20 here; the execution is tested with no delay running.
    Slot(player, gml::kSlot_delay_timer) = 0;
    gml::GMLObjectInstance* enemy = First(obj_enemy_knocked_down);
    // An angle of its own, so that the execution object can be seen to take it from the enemy.
    Slot(enemy, gml::kSlot_wander_direction) = 200;
    // The highest draw picks the last of the three execution objects, 611, and with it mode 2.
    ScriptRandom({32767});
    Hold(Platform::Scancode::Space, true);
    Hold(Platform::Scancode::Space, false);
    // Counted through the parent object, so no character of either kind may be left; the execution
    // object at the enemy's place (40, 24) stands for both.
    EXPECT_EQ(Count(obj_player_parent), 0);
    EXPECT_EQ(Count(obj_enemy_knocked_down), 0);
    ASSERT_EQ(Count(obj_execution_611), 1);
    gml::GMLObjectInstance* execution = First(obj_execution_611);
    EXPECT_EQ(Position(execution), "(40, 24)");
    EXPECT_EQ(Real(execution, gml::kSlot_image_angle), 200);
    EXPECT_EQ(Int(execution, gml::kSlot_ammo), 3);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 2);
    EXPECT_EQ(Global(gml::kGlobal_saved_x).ToReal(), m_start.first);
}

// A character carried over from the previous room keeps that room's view and, for the 36 steps of its stay, is
// drawn by the level controller's overlay (here the controller's draw runs the real script) instead of its own
// draw, which takes over when the parent's alarm 0 ends the stay.
TEST_P(Variant589Scenario, ACarriedOverCharacterIsDrawnByTheOverlayForItsStay)
{
    gml::GMLObjectInstance* player = Ready589({"L...", ".P..", "...."}, rm_1, 0, GetParam());
    // Hooks the real overlay script to the controller's draw event, which would otherwise draw no
    // player in this world.
    On(obj_level_controller, gml::eGMLEvent_Draw, 0, [](gml::GMLObjectInstance* self, gml::GMLObjectInstance* other) {
        gml::scr_draw_players_overlay(self, other);
    });
    Slot(player, gml::kSlot_persistent) = 1;
    Slot(player, gml::kSlot_player_value_205) = 30;
    Slot(player, gml::kSlot_player_value_206) = 12;
    gml::event_perform(player, player, gml::eGMLEvent_Other, 4);
    EXPECT_EQ(View(gml::view_xview), 30.0);
    // Object 589's pass draws a 589 once; a 656 is drawn again by its own pass.
    const int32_t glowsPerFrame = GetParam() == obj_player_variant_656 ? 2 : 1;
    // The frame's glows (one random draw each).
    auto frame = [&](int32_t glows) {
        // Gives the frame exactly the draws it should need and counts the lines that start with
        // "circle ", one for each glow.
        const size_t before = Draws().Lines().size();
        ScriptRandom(std::vector<int32_t>(size_t(glows), 0));
        Frame();
        int32_t circles = 0;
        for (size_t i = before; i < Draws().Lines().size(); ++i)
            circles += Draws().Lines()[i].rfind("circle ", 0) == 0 ? 1 : 0;
        return circles;
    };
    int32_t frames = 0;
    int32_t circles = 0;
    // Bounded like the loop in the room start test, so that a stay without end fails and does not
    // hang.
    while (Int(player, gml::kSlot_persistent) == 1 && frames < 40) {
        circles += frame(glowsPerFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 36);
    // That is 36 glows for a 589 and 72 for a 656.
    EXPECT_EQ(circles, 36 * glowsPerFrame);
    // It starts at 20 and the stay lasts 36 frames, so it reaches 0 and stops there. The
    // character's own draw would have left it at 20, as PersistentDrawsNothingAndTheTimersStand
    // shows.
    EXPECT_EQ(Int(player, gml::kSlot_delay_timer), 0) << "counted down by the overlay";
    // One glow for both objects now: with the stay over, even a 656 is drawn once.
    EXPECT_EQ(frame(1), 1) << "its own draw now; the overlay passes it by";
}

INSTANTIATE_TEST_SUITE_P(Objects, Variant589Scenario, testing::Values(obj_player_variant_589, obj_player_variant_656),
                         [](const auto& info) { return "Object" + std::to_string(info.param); });

// ---- The tables ----

TEST(Variant589Tables, HoldItsEntriesAndObject656sOwn)
{
    using namespace gml;
    // Create, step and draw have arrays of their own, indexed by object; the other events are in
    // the dispatcher rows checked below.
    EXPECT_EQ(g_createHandlers[res::obj_player_variant_589], &obj_player_variant_589_create);
    EXPECT_EQ(g_stepHandlers[res::obj_player_variant_589], &obj_player_variant_589_step);
    EXPECT_EQ(g_drawHandlers[res::obj_player_variant_589], &obj_player_variant_589_draw);
    EXPECT_EQ(g_createHandlers[res::obj_player_variant_656], &obj_player_variant_656_create);
    EXPECT_EQ(g_stepHandlers[res::obj_player_variant_656], &obj_player_variant_656_step);
    EXPECT_EQ(g_drawHandlers[res::obj_player_variant_656], &obj_player_variant_656_draw);
    const EventDispatcher* row = g_eventDispatchers[res::obj_player_variant_589];
    ASSERT_NE(row, nullptr);
    // The count guards against additions: the list below holds eleven pairs, so a twelfth entry in
    // the row would fail here.
    EXPECT_EQ(row->entryCount, 11);
    // Kind, subevent and handler. The kinds are 4 for a collision with the object given, 6 for the
    // mouse, 7 for other events and 9 for a key press, where the subevent is the key's code.
    const std::tuple<int32_t, int32_t, GMLEventHandler> own[] = {
        {4, res::obj_enemy_bullet, &obj_player_variant_589_collision_obj_enemy_bullet},
        {6, 50, &obj_player_variant_589_mouse_global_left_held},
        {6, 51, &obj_player_variant_589_mouse_global_right_held},
        {6, 55, &obj_player_variant_589_mouse_global_middle_pressed},
        {7, 4, &obj_player_variant_589_room_start},
        {7, 5, &obj_player_room_end},
        {7, 7, &obj_player_variant_589_animation_end},
        {9, 16, &obj_player_keypress_shift},
        {9, 17, &obj_player_variant_160_keypress_ctrl},
        {9, 32, &obj_player_variant_589_keypress_space},
        {9, 67, &obj_player_keypress_c}};
    for (const auto& [kind, subevent, handler] : own)
        EXPECT_EQ(LookUpEvent(g_eventTables, res::obj_player_variant_589, kind, subevent), handler)
            << kind << "/" << subevent;
    // Not one of the eleven: the lookup goes on to the parent when the object has no entry. This
    // alarm is what ends a carried-over character's stay.
    EXPECT_EQ(LookUpEvent(g_eventTables, res::obj_player_variant_589, 2, 0), &obj_player_parent_alarm0)
        << "alarm 0 from obj_player_parent";
    const EventDispatcher* row656 = g_eventDispatchers[res::obj_player_variant_656];
    ASSERT_NE(row656, nullptr);
    EXPECT_EQ(row656->entryCount, 5) << "key presses 16 and 17 are its own; Space, mouse 55 and key press 67 are 589's";
    // Entries of its own and inherited ones together, since the lookup gives the same kind of
    // answer for both. The empty handler for the held left button is a real entry, and it stops
    // the lookup before it reaches the strike of 589.
    const std::tuple<int32_t, int32_t, GMLEventHandler> own656[] = {
        {4, res::obj_enemy_bullet, &obj_player_variant_656_collision_obj_enemy_bullet},
        {6, 50, &shared_empty_handler},
        {6, 51, &obj_player_variant_656_mouse_global_right_held},
        {6, 55, &obj_player_variant_589_mouse_global_middle_pressed},
        {7, 4, &obj_player_variant_589_room_start},
        {7, 7, &obj_player_variant_589_animation_end},
        {9, 16, &obj_player_keypress_shift},
        {9, 32, &obj_player_variant_589_keypress_space},
        {9, 67, &obj_player_keypress_c},
        {2, 0, &obj_player_parent_alarm0}};
    for (const auto& [kind, subevent, handler] : own656)
        EXPECT_EQ(LookUpEvent(g_eventTables, res::obj_player_variant_656, kind, subevent), handler)
            << kind << "/" << subevent;
}

} // namespace
