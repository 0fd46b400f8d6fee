/*
 * Checks where the player object kVariant694 differs from obj_player in creation, drawing,
 * stepping, keys, mouse buttons and level clear, and that the event tables hold its handlers. Each
 * room is drawn as text, the handlers are run directly, through event_perform or through a whole
 * pass, and the results are read back from instance slots, globals and instance counts. Scripts
 * that matter just for being called are replaced by fakes that log their names in m_calls. In the
 * creation and draw cases the room, fakes and mask globals come before MakePlayer, because
 * creation already depends on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/player/ObjPlayer.h"
#include "game/objects/player/ObjPlayerParent.h"
#include "game/objects/player/ObjPlayerVariant160.h"
#include "game/objects/player/ObjPlayerVariant694.h"
#include "game/objects/player_variants/SharedPlayerAnimationEnd.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/drawing/GMLViewHooks.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLEvents.h"
#include "platform/Input.h"
#include "tests/game/objects/player/MeleeWorld.h"

namespace {

using namespace playertest;
using gml::Global;
using Platform::Scancode;

class Variant694 : public MeleeWorld {
protected:
    // Picks the handler by the instance's own object_index, so one parameterised test can step
    // either object. An object other than kVariant694 gets the ordinary player's step.
    void Step(gml::GMLObjectInstance* player)
    {
        if (Int(player, gml::kSlot_object_index) == kVariant694)
            gml::obj_player_variant_694_step(player, player);
        else
            gml::obj_player_step(player, player);
    }
    // The input pass must follow the key change, because handlers see the new key state only after
    // a pass. One call is therefore one input frame.
    void Hold(Scancode key, bool held)
    {
        SetKey(key, held);
        InputPass();
    }
    int32_t Notices() { return Count(obj_text_popup_174); }
};

// ---- Create ----

struct CreateCase {
    const char* name;
    int32_t object;
    const char* calls;   // the pad latches and the start facing
    int32_t hitTimer;    // mask 9 chosen, the allowance's draw 0
    int32_t lockTarget;  // assigned 5 before
};

// Runs the same creation for both objects, so the case table is a direct comparison between them.
class Variant694Create : public Variant694, public testing::WithParamInterface<CreateCase> {};

TEST_P(Variant694Create, DiffersFromThePlayers)
{
    const CreateCase& c = GetParam();
    BuildRoom({"....", ".P..", "...."});
    FakeMeleeStubs();
    // The object, pad mode and mask globals are set before MakePlayer, as creation takes its
    // branches from them.
    m_playerObject = c.object;
    m_gamepadMode = 1;
    Global(gml::kGlobal_mask_chosen) = 1;
    Global(gml::kGlobal_mask_number) = 9;
    // A value that neither outcome produces by accident: it stays 5 if creation leaves the lock
    // target alone and changes if creation resets it.
    Global(gml::kGlobal_lock_target) = 5;
    gml::GMLObjectInstance* player = MakePlayer(0);
    std::string calls;
    // Keeps the part of each entry before its first space, so arguments do not matter to the
    // comparison. For an entry without a space, find gives npos and substr keeps it whole.
    for (const std::string& call : m_calls)
        calls += (calls.empty() ? "" : ", ") + call.substr(0, call.find(' '));
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Int(player, gml::kSlot_hit_timer), c.hitTimer);
    EXPECT_EQ(Global(gml::kGlobal_lock_target).ToInt(), c.lockTarget);
    EXPECT_EQ(Real(player, gml::kSlot_facing), 0);
}

// The ordinary player latches the pad and sets a facing, gets 1 from the draw of 0 and leaves the
// lock target at 5. The variant calls neither script, ends with a hit timer of 0 and resets the
// target to -1234.
INSTANTIATE_TEST_SUITE_P(
    Objects, Variant694Create,
    testing::Values(CreateCase{"Player", obj_player, "scr_init_input_latches, scr_set_start_facing", 1, 5},
                    CreateCase{"Variant694", kVariant694, "", 0, -1234}),
    CaseName<CreateCase>);

// ---- Draw ----

struct DrawCase {
    const char* name;
    double maxSpeed;
    // A pointer, so the sprite handle is read when the test body compares it and not when the case
    // table is built.
    const gml::GMLVarHandle* legs;
};

class Variant694Draw : public Variant694, public testing::WithParamInterface<DrawCase> {};

// In pad mode with a mask worn: the body still faces the cursor and no mask is drawn.
TEST_P(Variant694Draw, LegsCursorAndNoMask)
{
    BuildRoom({"......", ".P....", "......", "......"});
    FakeMeleeStubs();
    Global(gml::kGlobal_mask_chosen) = 1;
    Global(gml::kGlobal_mask_number) = 1;
    m_playerObject = kVariant694;
    gml::GMLObjectInstance* player = MakePlayer();
    ASSERT_EQ(Int(player, gml::kSlot_has_mask), 1);
    // Pad mode is switched on after creation, so it bears on the draw alone.
    Global(gml::kGlobal_gamepad_mode) = 1;
    // Both fakes log their names, so a draw that asked for the mask or for the pad's aim would
    // leave an entry. The lambda copies the pointer to a string literal, which outlives the loop.
    for (const char* name : {"scr_draw_mask", "scr_pad_aim_direction"})
        FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back(name);
            return gml::GMLVarHandle(0);
        });
    // Drops whatever creation logged, so that the empty check below speaks for the draw pass
    // alone.
    m_calls.clear();
    // The cursor is at x 24 and y 80, straight under the player at (24, 24). GameMaker directions
    // run counter-clockwise from the right, so down the screen is 270.
    Global(gml::kGlobal_hud_value_b) = 24;
    Global(gml::kGlobal_hud_value_a) = 80;
    // The leg sprite follows from max_speed: 0 gives the walking legs and 2.25 the slowed ones.
    Slot(player, gml::kSlot_max_speed) = GetParam().maxSpeed;
    ScriptRandom({0});
    DrawPass();
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(Real(player, gml::kSlot_facing), 270) << "toward the cursor below";
    EXPECT_TRUE(Slot(player, gml::kSlot_player_sprite_166) == *GetParam().legs);
}

INSTANTIATE_TEST_SUITE_P(Legs, Variant694Draw,
                         testing::Values(DrawCase{"Walking", 0, &gml::spr_342}, DrawCase{"Slowed", 2.25, &gml::spr_455}),
                         CaseName<DrawCase>);

// ---- Keys ----

TEST_F(Variant694, KSwitchesTheBodyAndArmsTheAlternativeCorpse)
{
    gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."}, kVariant694);
    // Starts from a different sprite, so the check proves that the key press changed it.
    Slot(player, gml::kSlot_sprite_index) = gml::spr_281;
    gml::event_perform(player, player, gml::eGMLEvent_KeyPress, 75);
    EXPECT_TRUE(Slot(player, gml::kSlot_sprite_index) == gml::spr_1128);
    EXPECT_EQ(Global(gml::kGlobal_alt_corpse_next).ToInt(), 1);
}

// keyboard_check never reports Shift, so Shift+C cannot be reached from the keyboard, as the game has it.
TEST_F(Variant694, CWithOrWithoutShiftLeavesTheEnemies)
{
    // The E in the art and the dog added below make two instances under obj_enemy_parent, so
    // losing either one would show in the count.
    Ready({".....", ".P.E.", "....."}, kVariant694);
    Create(obj_enemy_dog, Centre(4), Centre(2));
    for (bool shift : {false, true}) {
        Hold(Scancode::LeftShift, shift);
        // Press and release are separate input passes, so the second round, with Shift down, sees
        // a new press of C and not a key still held.
        Hold(Scancode::C, true);
        Hold(Scancode::C, false);
        EXPECT_EQ(Count(obj_enemy_parent), 2) << "Shift held: " << shift;
    }
}

// ---- Mouse buttons and the animation end ----

class Variant694Buttons : public Variant694 {
protected:
    // Returns a variant in pad mode with the scripts behind its buttons and animation end replaced
    // by name-logging fakes. The fakes change no slots, so a test must itself set whatever the
    // real script would have changed.
    gml::GMLObjectInstance* ReadyInPadMode()
    {
        gml::GMLObjectInstance* player = Ready({"....", ".P..", "...."}, kVariant694);
        Global(gml::kGlobal_gamepad_mode) = 1;
        for (const char* name : {"scr_player_attack", "scr_player_throw_weapon", "scr_player_pick_up",
                                 "scr_play_lock_on_sound", "scr_play_lock_off_sound", "scr_player_animation_end"})
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
        return player;
    }
    // The subevents are those of the table at the end: 50 for left held, 51 for right held and 57
    // for right released. Each call stands for one step of that event.
    void Mouse(gml::GMLObjectInstance* player, int32_t subevent)
    {
        gml::event_perform(player, player, gml::eGMLEvent_Mouse, subevent);
    }
};

// Pad mode does not silence these two handlers. The exact comparison also shows that each event
// runs its script once and none of the other faked ones.
TEST_F(Variant694Buttons, InPadModeTheLeftButtonStillAttacksAndTheAnimationEndServes)
{
    gml::GMLObjectInstance* player = ReadyInPadMode();
    Mouse(player, 50);
    gml::event_perform(player, player, gml::eGMLEvent_Other, 7);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_player_attack", "scr_player_animation_end"}));
}

// weapon_flag counts the steps the right button is held. One held step makes it 1, and the release
// then finds a nonzero count, picks nothing up and leaves it at 1.
TEST_F(Variant694Buttons, TheRightButtonCountsThrowsAndPicksUpOnlyAtZero)
{
    gml::GMLObjectInstance* player = ReadyInPadMode();
    Slot(player, gml::kSlot_weapon_flag) = 0;
    Mouse(player, 51);
    Mouse(player, 57);
    EXPECT_TRUE(m_calls.empty()) << "a short click picks nothing up";
    EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), 1);
    // Nineteen more held steps take the count from 1 to 20, the last value that does not throw.
    for (int held = 1; held < 20; ++held)
        Mouse(player, 51);
    EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), 20);
    EXPECT_TRUE(m_calls.empty());
    Mouse(player, 51);
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_player_throw_weapon"}) << "the 21st held step";
    Slot(player, gml::kSlot_weapon_flag) = 0; // as the throw leaves it
    // With the count back at 0 the release picks up, and it leaves the count at 0.
    Mouse(player, 57);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_player_throw_weapon", "scr_player_pick_up"}));
    EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), 0);
}

// ---- Level clear ----

struct ClearCase {
    const char* name;
    int32_t object;
    int32_t room;
    int32_t left; // an instance left in the level, or -1
    int32_t notices;
};

// Each case takes one step and counts the notices, with at most one extra instance standing in the
// level.
class Variant694Clear : public Variant694, public testing::WithParamInterface<ClearCase> {};

TEST_P(Variant694Clear, WhatKeepsTheNoticeOff)
{
    const ClearCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready({".....", ".P...", "....."}, c.object, 0, c.room);
    if (c.left >= 0)
        Create(c.left, Centre(4), Centre(2));
    Step(player);
    EXPECT_EQ(Notices(), c.notices);
}

// The two bullet rows and the two room-78 rows are pairs: the same setting gives opposite results
// for the two objects. The crawler and marker 217 show what still holds the variant's notice back.
INSTANTIATE_TEST_SUITE_P(
    Lists, Variant694Clear,
    testing::Values(ClearCase{"VariantCrawlerKeepsItOff", kVariant694, rm_1, obj_enemy_crawling, 0},
                    ClearCase{"VariantBulletDoesNot", kVariant694, rm_1, obj_enemy_bullet, 1},
                    ClearCase{"PlayerBulletKeepsItOff", obj_player, rm_1, obj_enemy_bullet, 0},
                    ClearCase{"VariantMarker217KeepsItOff", kVariant694, rm_1, obj_marker_217, 0},
                    ClearCase{"VariantRoom78Shows", kVariant694, rm_78, -1, 1},
                    ClearCase{"PlayerRoom78DoesNot", obj_player, rm_78, -1, 0}),
    CaseName<ClearCase>);

// ---- The room-61 spray ----

TEST_F(Variant694, ClearedRoom61SpraysAPickupEachStep)
{
    gml::GMLObjectInstance* player = Ready({".....", ".P...", "....."}, kVariant694, 0, rm_61);
    // Marker 217 keeps the clear notice off in the cases above but does not hold back the spray,
    // so it is left standing here on purpose.
    Create(obj_marker_217, Centre(4), Centre(2));
    // Each pickup takes four draws, so the eight values cover both steps. Draw 0 puts y at the -5
    // end, 32767 puts x at the +5 end, and the halves give direction 180 of 360 and speed 1.5.
    ScriptRandom({0, 32767, kHalf, kHalf, kHalf, kHalf, kHalf, kHalf}); // y, x, direction, speed per pickup
    Step(player);
    ASSERT_EQ(Count(obj_pickup_676), 1);
    gml::GMLObjectInstance* pickup = First(obj_pickup_676);
    EXPECT_NEAR(Real(pickup, gml::kSlot_x), 24 + 5, 1e-3) << "the x draw, drawn after the y";
    EXPECT_EQ(Real(pickup, gml::kSlot_y), 24 - 5);
    EXPECT_EQ(Real(pickup, gml::kSlot_direction), 180);
    EXPECT_EQ(Real(pickup, gml::kSlot_speed), 1.5);
    // The second step uses draws five to eight and adds exactly one more pickup, so the rate is
    // one a step and not one per clear.
    Step(player);
    EXPECT_EQ(Count(obj_pickup_676), 2);
}

struct SprayCase {
    const char* name;
    int32_t room;
    int32_t left;
    int32_t pickupsBefore;
    int32_t pickupsAfter;
};

class Variant694Spray : public Variant694, public testing::WithParamInterface<SprayCase> {};

TEST_P(Variant694Spray, WhatStopsIt)
{
    const SprayCase& c = GetParam();
    gml::GMLObjectInstance* player = Ready({".....", ".P...", "....."}, kVariant694, 0, c.room);
    if (c.left >= 0)
        Create(c.left, Centre(4), Centre(2));
    // These pickups exist before the step, so with 256 of them the step already meets the cap and
    // must add none.
    for (int32_t i = 0; i < c.pickupsBefore; ++i)
        Create(obj_pickup_676, 8, 8);
    Step(player);
    EXPECT_EQ(Count(obj_pickup_676), c.pickupsAfter);
}

// Mended: the game sprays without end and fills the pools; 256 pickups stop it here.
INSTANTIATE_TEST_SUITE_P(Cases, Variant694Spray,
                         testing::Values(SprayCase{"AnEnemyLeft", rm_61, obj_enemy_28, 0, 0},
                                         SprayCase{"ACrawlerLeft", rm_61, obj_enemy_crawling, 0, 0},
                                         SprayCase{"AMarker470Left", rm_61, obj_marker_470, 0, 0},
                                         SprayCase{"OtherRooms", rm_1, -1, 0, 0},
                                         SprayCase{"CapOf256", rm_61, -1, 256, 256}),
                         CaseName<SprayCase>);

// ---- Look mode ----

int32_t g_variantPointerX = 0;
int32_t g_variantPointerY = 0;

class Variant694Look : public Variant694, public testing::WithParamInterface<bool> {
protected:
    // Puts the saved hooks back so that later tests do not read this test's pointer. The flag
    // guards against writing back the empty m_hooks when setup stopped before the real hooks were
    // copied.
    void TearDown() override
    {
        if (m_pointerSet)
            gml::ViewHooks() = m_hooks;
        Variant694::TearDown();
    }
    gml::GMLViewHooks m_hooks;
    bool m_pointerSet = false;
};

// Shift held is look mode, read in the step itself; the mouse aims also in pad mode (param: pad mode with the
// shoulder layout), the view glides, and global.game_array_625 is left alone.
TEST_P(Variant694Look, ShiftHeldAimsWithTheMouse)
{
    // Twenty cells of 16 px make a room 320 px square, so the player placed at (160, 160) has
    // space for half a view on every side.
    gml::GMLObjectInstance* player = Ready(std::vector<std::string>(20, std::string(20, '.')), kVariant694);
    m_hooks = gml::ViewHooks();
    m_pointerSet = true;
    // The pointer position lives in namespace variables because these lambdas capture nothing; the
    // test sets it before the step.
    gml::ViewHooks().pointerX = [] { return g_variantPointerX; };
    gml::ViewHooks().pointerY = [] { return g_variantPointerY; };
    Slot(player, gml::kSlot_x) = 160;
    Slot(player, gml::kSlot_y) = 160;
    gml::view_wview.Index(0) = 160;
    gml::view_hview.Index(0) = 90;
    gml::view_xview.Index(0) = 100;
    gml::view_yview.Index(0) = 0;
    Global(gml::kGlobal_gamepad_mode) = GetParam() ? 1 : 0;
    Global(gml::kGlobal_pad_shoulder_layout) = GetParam() ? 1 : 0;
    Global(gml::kGlobal_game_array_625).Index(0) = 0;
    // The pad's movement script is replaced by one that does nothing, so the player stays at (160,
    // 160) and the aim figures below hold in both modes.
    if (GetParam())
        FakeStub("scr_pad_player_movement", [](auto, auto, auto) { return gml::GMLVarHandle(); });
    g_variantPointerX = 0;
    g_variantPointerY = 0;
    // Shift goes down through an input pass before the step, since the step reads the key itself.
    Hold(Scancode::LeftShift, true);
    Step(player);
    // With the pointer in the view's corner the aim point lies half a view up and left of the
    // player: 160 - 80 = 80 across and 160 - 45 = 115 down.
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_player_value_115), 160 - 160 / 2) << "the corner is half a view";
    EXPECT_DOUBLE_EQ(Real(player, gml::kSlot_player_value_116), 160 - 90 / 2);
    EXPECT_EQ(Global(gml::kGlobal_game_array_625).ReadIndex(0).ToInt(), 0);
    // A null result means that the variable was not even created, which is stricter than reading
    // it as 0.
    EXPECT_EQ(player->FindVariable(gml::kSlot_player_flag_250), nullptr) << "no look latch";
    // The view's left edge moves from 100 to about 90, a tenth of the 100 px between its centre
    // and the aim point.
    EXPECT_NEAR(gml::view_xview.ReadIndex(0).ToReal(), 100 - (180 - 80) * 0.1, 0.01)
        << "a tenth of the way from the view's centre (180) to the aim point (80), not centred on it";
}

INSTANTIATE_TEST_SUITE_P(Modes, Variant694Look, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "PadShoulder" : "Mouse"; });

// ---- The tables ----

struct OwnEntry {
    int32_t kind, subevent;
    gml::GMLEventHandler handler;
    bool operator==(const OwnEntry& o) const
    {
        return kind == o.kind && subevent == o.subevent && handler == o.handler;
    }
};

// Collects the entries in the object's own row, without inherited ones and in table order. An
// object without a row gives an empty list, because the loop condition tests the pointer first.
std::vector<OwnEntry> OwnEntries(int32_t object)
{
    std::vector<OwnEntry> entries;
    const gml::EventDispatcher* row = gml::g_eventDispatchers[object];
    for (int32_t e = 0; row && e < row->entryCount; ++e)
        entries.push_back({row->entries[e].kind, row->entries[e].subevent, row->entries[e].handler});
    return entries;
}

TEST(Variant694Tables, HoldItsEntries)
{
    using namespace gml;
    EXPECT_EQ(g_createHandlers[kVariant694], &obj_player_variant_694_create);
    EXPECT_EQ(g_stepHandlers[kVariant694], &obj_player_variant_694_step);
    EXPECT_EQ(g_drawHandlers[kVariant694], &obj_player_variant_694_draw);
    // Compared element by element, so a missing, extra or reordered entry fails. The list rises by
    // kind and then subevent; for key presses (kind 9) the subevent is the key code, such as 67
    // for C and 75 for K.
    const std::vector<OwnEntry> expected = {
        {2, 2, &obj_player_alarm2},
        {4, 25, &obj_player_collision_obj_enemy_bullet},
        {6, 50, &obj_player_variant_694_mouse_global_left_held},
        {6, 51, &obj_player_variant_694_mouse_global_right_held},
        {6, 55, &obj_player_mouse_global_middle_pressed},
        {6, 57, &obj_player_variant_694_mouse_global_right_released},
        {7, 4, &obj_player_room_start},
        {7, 5, &obj_player_room_end},
        {7, 7, &shared_player_animation_end},
        {9, 16, &obj_player_keypress_shift},
        {9, 17, &obj_player_variant_160_keypress_ctrl},
        {9, 32, &obj_player_keypress_space},
        {9, 67, &obj_player_variant_694_keypress_c},
        {9, 75, &obj_player_variant_694_keypress_k},
    };
    EXPECT_EQ(OwnEntries(kVariant694), expected);
    // Alarm 0 is not in the list above, so the lookup has to climb to the parent to find it.
    EXPECT_EQ(LookUpEvent(g_eventTables, kVariant694, 2, 0), &obj_player_parent_alarm0) << "inherited";
    // The ordinary player resolves bullet hits to the same handler as the variant, so a change to
    // that handler affects both.
    EXPECT_EQ(LookUpEvent(g_eventTables, res::obj_player, 4, res::obj_enemy_bullet), &obj_player_collision_obj_enemy_bullet);
}

} // namespace
