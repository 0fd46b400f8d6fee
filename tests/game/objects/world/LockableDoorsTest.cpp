/*
 * Checks how lockable doors 329 and 360 react to mouse presses, steps and draws, by calling their
 * event handlers directly on a door in a small built world. A shared fixture makes doors with
 * solid set to 1, which stands for locked here, and players whose collision box does not depend on
 * their sprite. Each test builds the world first, then places instances, sets globals and calls
 * the handler. A Frame() follows where destroyed instances must be gone before they are counted.
 * The prompt tests also replace a process-wide drawing hook and put it back on teardown.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/objects/player_variants/PlayerVariant310.h"
#include "game/objects/world/LockableDoors.h"
#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "tests/game/objects/world/DoorsWorld.h"

namespace {

using namespace doortest;

class LockableDoors : public DoorsWorld {
protected:
    // Door 329 with its hinge at (100, 100) and its leaf down to y 132; door 360 with its leaf right to x 132.
    gml::GMLObjectInstance* Door329() { return Locked(Door(obj_door_329, 95, 100)); }
    gml::GMLObjectInstance* Door360() { return Locked(Door(obj_door_360, 100, 95)); }
    // Returns the door it was given so that the factories above can wrap Door() in one expression.
    // Tests that need an open door write solid back to 0 afterwards.
    static gml::GMLObjectInstance* Locked(gml::GMLObjectInstance* door)
    {
        Slot(door, gml::kSlot_solid) = 1;
        return door;
    }
    // A player-family member in the sprite, its mask the 16 x 16 box whatever the sprite.
    gml::GMLObjectInstance* Player(int32_t object, double x, double y, int32_t sprite)
    {
        gml::GMLObjectInstance* player = Make(object, x, y);
        // With the mask fixed, a row that changes only the sprite tests the handler's sprite check
        // and cannot change the overlap with the door by accident.
        Slot(player, gml::kSlot_mask_index) = kBody;
        Slot(player, gml::kSlot_sprite_index) = sprite;
        return player;
    }
};

// ---- Door 329 ----

struct Use329Case {
    const char* name;
    bool locked;
    double x, y; // the first player-family instance, a 16 x 16 box
    int32_t sprite;
    int32_t hud;
    // Called with the door as both arguments, so a row can pass either the door's own left press
    // or the shared right press.
    gml::GMLEventHandler press;
    bool used;
};

class Door329Use : public LockableDoors, public testing::WithParamInterface<Use329Case> {};

TEST_P(Door329Use, ThePlayerInSprite561BesideALockedDoorTakesThePose)
{
    const Use329Case& c = GetParam();
    BuildDoors();
    gml::GMLObjectInstance* door = Door329();
    Slot(door, gml::kSlot_solid) = c.locked ? 1 : 0;
    gml::GMLObjectInstance* player = Player(obj_player, c.x, c.y, c.sprite);
    // Facing, image index and the talk indicator start at nonzero values so that the zeros
    // expected after a use prove a reset.
    Slot(player, gml::kSlot_facing) = 200;
    Slot(player, gml::kSlot_image_index) = 3;
    Slot(player, gml::kSlot_show_talk_indicator) = 1;
    // This member neither touches the door nor wears sprite 561. One qualifying player is
    // therefore enough to move the whole family.
    gml::GMLObjectInstance* other = Player(obj_player_variant_67, 10, 10, spr_1); // a second member, far away
    gml::Global(gml::kGlobal_hud_flag_609) = c.hud;
    c.press(door, door);
    // A refusal must leave the lock, the player's place and sprite, and the sound log as they
    // were, so the test ends here.
    if (!c.used) {
        EXPECT_EQ(Int(door, gml::kSlot_solid), c.locked ? 1 : 0);
        EXPECT_EQ(Position(player), "(" + Number(c.x) + ", " + Number(c.y) + ")");
        EXPECT_EQ(Int(player, gml::kSlot_sprite_index), c.sprite);
        EXPECT_EQ(SoundsPlayed(), "");
        return;
    }
    EXPECT_EQ(Int(door, gml::kSlot_solid), 0) << "unlocked";
    EXPECT_EQ(SoundsPlayed(), "65");
    for (gml::GMLObjectInstance* member : {player, other}) {
        EXPECT_EQ(Position(member), "(84, 116)") << "every member, 16 px left of and below the hinge";
        EXPECT_EQ(Int(member, gml::kSlot_sprite_index), spr_583);
        EXPECT_EQ(Int(member, gml::kSlot_image_index), 0);
        EXPECT_EQ(Int(member, gml::kSlot_show_talk_indicator), 0);
        EXPECT_EQ(Int(member, gml::kSlot_facing), 0);
    }
}

constexpr auto kLeft329 = &gml::obj_door_329_mouse53;
// One handler serves both doors. The rows using it expect the same result as the door's own left
// press, so it has to reach the handler of the door it is given.
constexpr auto kRight = &gml::shared_right_press_to_left_press;

// Each refused row breaks one condition of the use. The player's box is 16 px wide: centred at x
// 86 it spans 78 to 94 and overlaps the shifted leaf at 90 to 94, while centred at x 60 it ends at
// 68.
INSTANTIATE_TEST_SUITE_P(
    Table, Door329Use,
    testing::Values(
        // The leaf moved 8 px left spans x 90 to 94: a box centred at x 86 meets it, one at x 60 does not.
        Use329Case{"Used", true, 86, 110, spr_561, 0, kLeft329, true},
        Use329Case{"UsedByTheRightPress", true, 86, 110, spr_561, 0, kRight, true},
        Use329Case{"RefusedWhenOpen", false, 86, 110, spr_561, 0, kLeft329, false},
        Use329Case{"RefusedAwayFromTheDoor", true, 60, 110, spr_561, 0, kLeft329, false},
        Use329Case{"RefusedInAnotherSprite", true, 86, 110, spr_583, 0, kLeft329, false},
        Use329Case{"RefusedWhileTheHudFlagIsSet", true, 86, 110, spr_561, 1, kRight, false}),
    CaseName<Use329Case>);

// In gamepad mode the steps run the pad's use first (the script plays no sound 65), then swing.
TEST_F(LockableDoors, InGamepadModeTheStepsRunThePadsUseThenSwing)
{
    BuildDoors();
    struct Row {
        int32_t object;
        gml::GMLEventHandler step;
        const char* script;
    };
    for (const Row& row : {Row{obj_door_329, &gml::obj_door_329_step, "scr_pad_open_door_329"},
                           Row{obj_door_360, &gml::obj_door_360_step, "scr_pad_open_door_360"}}) {
        for (int32_t mode : {0, 1}) {
            // The call log outlives a pass of the loop, so without this the script call of one
            // door would be counted against the next.
            m_calls.clear();
            gml::Global(gml::kGlobal_gamepad_mode) = mode;
            gml::GMLObjectInstance* door = Door(row.object, 100, 100, 8, 1);
            row.step(door, door);
            EXPECT_EQ(m_calls, mode == 1 ? std::vector<std::string>{std::string(row.script) + " " +
                                                                    std::to_string(row.object)}
                                         : std::vector<std::string>{})
                << "door " << row.object << " mode " << mode;
            // The angle reaches 8 in both modes, so the pad's use comes in addition to the swing
            // and does not replace it.
            EXPECT_EQ(Real(door, gml::kSlot_image_angle), 8.0) << "door " << row.object << " mode " << mode;
        }
    }
    EXPECT_EQ(SoundsPlayed(), "");
}

// ---- Door 360 ----

struct Refusal360Case {
    const char* name;
    bool locked, enemy, knockedDown;
    int32_t hud;
    // At y 112 the box spans 104 to 120 and meets the shifted leaf; at y 130 it starts at 122 and
    // misses it.
    double playerY; // the leaf moved 4 px lower spans y 102 to 106: a box centred at y 112 meets it
};

class Door360Refusals : public LockableDoors, public testing::WithParamInterface<Refusal360Case> {};

TEST_P(Door360Refusals, NothingHappensAndNoPromptIsQueued)
{
    const Refusal360Case& c = GetParam();
    BuildDoors();
    gml::GMLObjectInstance* door = Door360();
    Slot(door, gml::kSlot_solid) = c.locked ? 1 : 0;
    // Both kinds of enemy stand at (200, 200), far from door and player, so their mere existence
    // has to refuse the use.
    if (c.enemy)
        Make(obj_enemy_dog, 200, 200);
    if (c.knockedDown)
        Make(obj_enemy_knocked_down, 200, 200, {kHalf});
    gml::Global(gml::kGlobal_hud_flag_609) = c.hud;
    // Sprite 40 is one that drops a weapon on a successful use, which gives the check for no
    // thrown weapon its meaning.
    Player(obj_player, 116, c.playerY, spr_40);
    gml::obj_door_360_mouse53(door, door);
    EXPECT_EQ(Int(door, gml::kSlot_solid), c.locked ? 1 : 0);
    EXPECT_EQ(SoundsPlayed(), "");
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    EXPECT_EQ(Count(obj_thrown_weapon), 0u);
    // A destroyed instance leaves the count only at the flush, so the player is counted after a
    // frame to show that it was not destroyed.
    Frame();
    EXPECT_EQ(Count(obj_player), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, Door360Refusals,
                         testing::Values(Refusal360Case{"Open", false, false, false, 0, 112},
                                         Refusal360Case{"AnEnemyIsLeft", true, true, false, 0, 112},
                                         Refusal360Case{"AKnockedDownEnemyIsLeft", true, false, true, 0, 112},
                                         Refusal360Case{"TheHudFlagIsSet", true, false, false, 1, 112},
                                         Refusal360Case{"NoPlayerBelow", true, false, false, 0, 130}),
                         CaseName<Refusal360Case>);

struct Use360Case {
    const char* name;
    int32_t sprite;
    gml::GMLEventHandler press;
    bool drops;
};

class Door360Use : public LockableDoors, public testing::WithParamInterface<Use360Case> {};

TEST_P(Door360Use, EveryPlayerBecomesVariant67WearingItsMask)
{
    const Use360Case& c = GetParam();
    BuildDoors();
    gml::GMLObjectInstance* door = Door360();
    gml::GMLObjectInstance* player = Player(obj_player, 116, 112, c.sprite);
    Slot(player, gml::kSlot_facing) = 30;
    Slot(player, gml::kSlot_ammo) = 12;
    // Only the drop takes random draws, two of them, so they are scripted for the armed rows
    // alone.
    if (c.drops)
        ScriptRandom({kHalf, kHalf});
    c.press(door, door);

    EXPECT_EQ(Int(door, gml::kSlot_solid), 0);
    EXPECT_EQ(SoundsPlayed(), "9");
    gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
    // Asserts both ways: armed rows must produce a weapon and unarmed rows must not, so the branch
    // below follows the table.
    ASSERT_EQ(weapon != nullptr, c.drops);
    if (weapon) {
        // 8 px from the family's first instance at 90 degrees from its facing, flying at 70 to 110 degrees.
        EXPECT_EQ(Position(weapon), "(" + Number(116 + gml::lengthdir_x(8, 120)) + ", " +
                                        Number(112 + gml::lengthdir_y(8, 120)) + ")");
        // Facing 30 plus the lower bound 70 plus half of the 40 degree spread gives 120.
        EXPECT_DOUBLE_EQ(Real(weapon, gml::kSlot_direction), 30 + 70 + 20);
        EXPECT_DOUBLE_EQ(Real(weapon, gml::kSlot_speed), 2.0);
        EXPECT_EQ(Int(weapon, gml::kSlot_ammo), 12);
        // The weapon's frame number is the sprite index the player wore, which is how the thrown
        // picture matches what was held.
        EXPECT_EQ(Int(weapon, gml::kSlot_image_index), c.sprite);
    } else {
        EXPECT_EQ(Int(player, gml::kSlot_active), 1) << "an unarmed player is only made active";
    }
    gml::GMLObjectInstance* variant = First(obj_player_variant_67);
    ASSERT_NE(variant, nullptr);
    // The player stood at (116, 112), so the variant appears 5 px lower.
    EXPECT_EQ(Position(variant), "(116, 117)");
    EXPECT_EQ(Int(variant, gml::kSlot_show_talk_indicator), 0);
    EXPECT_EQ(Int(variant, gml::kSlot_sprite_index), spr_667);
    EXPECT_DOUBLE_EQ(Real(variant, gml::kSlot_image_speed), 0.15);
    // The 12 rounds do not pass to the variant; in the armed rows they went with the weapon.
    EXPECT_EQ(Int(variant, gml::kSlot_ammo), 0);
    EXPECT_EQ(Int(variant, gml::kSlot_has_mask), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_mask_chosen).ToInt(), 1);
    // The replaced player stays readable until this flush, which is why its active slot could be
    // checked above.
    Frame();
    EXPECT_EQ(Count(obj_player), 0u) << "gone after the flush";
    EXPECT_EQ(Count(obj_player_variant_67), 1u) << "the one made is not walked again";
}

INSTANTIATE_TEST_SUITE_P(Table, Door360Use,
                         testing::Values(Use360Case{"Armed", spr_40, &gml::obj_door_360_mouse53, true},
                                         Use360Case{"ArmedByTheRightPress", spr_114, kRight, true},
                                         Use360Case{"UnarmedInSprite1", spr_1, &gml::obj_door_360_mouse53, false},
                                         Use360Case{"UnarmedInSprite133", spr_133, kRight, false}),
                         CaseName<Use360Case>);

// The prompt: while the door can be used (whoever stands where), queued beside it and bobbing 3 px along the line
// through the door at image_angle - 90, its phase 8 degrees on per drawn step.
class Door360Prompt : public LockableDoors {
protected:
    struct Queued {
        // The order has to match the braces in the capturing hook, which fill these fields by
        // position; as all are doubles, a swap would compile unnoticed.
        double frame, x, y, xscale, yscale, rotation, alpha;
    };
    // The replacement hook captures nothing and so cannot reach the fixture. The records live in
    // static storage instead, shared by the tests, and BuildCapturing() empties them before each
    // use.
    static std::vector<Queued>& QueuedPrompts()
    {
        static std::vector<Queued> queued;
        return queued;
    }
    // After the world is built, which installs the object manager's queue.
    void BuildCapturing()
    {
        BuildDoors();
        // Saved after the build and before the swap. Swapping any earlier would let the build
        // overwrite the capturing hook.
        m_kept = gml::DrawRoutineHooks().queueDeferredSprite;
        QueuedPrompts().clear();
        gml::DrawRoutineHooks().queueDeferredSprite = [](gml::GMLVarHandle sprite, gml::GMLVarHandle frame,
                                                         gml::GMLVarHandle x, gml::GMLVarHandle y,
                                                         gml::GMLVarHandle xscale, gml::GMLVarHandle yscale,
                                                         gml::GMLVarHandle rotation, gml::GMLVarHandle,
                                                         gml::GMLVarHandle alpha) {
            EXPECT_EQ(sprite.ToInt(), spr_184);
            QueuedPrompts().push_back({frame.ToReal(), x.ToReal(), y.ToReal(), xscale.ToReal(), yscale.ToReal(),
                                       rotation.ToReal(), alpha.ToReal()});
        };
    }
    void TearDown() override
    {
        // Writes back whatever m_kept holds, which is null until BuildCapturing() has run, so
        // every test of this fixture has to call that first.
        gml::DrawRoutineHooks().queueDeferredSprite = m_kept;
        LockableDoors::TearDown();
    }
    decltype(gml::GMLDrawRoutineHooks::queueDeferredSprite) m_kept = nullptr;
};

TEST_F(Door360Prompt, BobsBesideTheDoorWhileItCanBeUsed)
{
    BuildCapturing();
    gml::GMLObjectInstance* door = Door360();
    // An angle and alpha other than the defaults show that the prompt takes both from the door.
    Slot(door, gml::kSlot_image_angle) = 30;
    Slot(door, gml::kSlot_image_alpha) = 0.5;
    for (int32_t drawn = 0; drawn < 2; ++drawn)
        gml::obj_door_360_draw(door, door);
    ASSERT_EQ(QueuedPrompts().size(), 2u);
    for (int32_t drawn = 0; drawn < 2; ++drawn) {
        // The distance swings between 13 and 19 px. At phase 0 it is 16 - 3 = 13, and at phase 8
        // about 13.03.
        const double out = 16 - gml::lengthdir_x(3, 8.0 * drawn);
        const Queued& q = QueuedPrompts()[size_t(drawn)];
        EXPECT_EQ(q.frame, 0.0);
        // For the first draw the direction is -60, so x is 116 + 13 * cos 60 = 122.5 and y, which
        // grows downwards, about 111.26.
        EXPECT_DOUBLE_EQ(q.x, 100 + 16 + gml::lengthdir_x(out, 30 - 90)) << "drawn " << drawn;
        EXPECT_DOUBLE_EQ(q.y, 100 + gml::lengthdir_y(out, 30 - 90)) << "drawn " << drawn;
        EXPECT_EQ(q.xscale, 1.0);
        EXPECT_EQ(q.yscale, 1.0);
        EXPECT_EQ(q.rotation, 30.0 + 180);
        EXPECT_EQ(q.alpha, 0.5);
    }
    // The door keeps the phase in its facing slot: two draws at 8 degrees each make 16.
    EXPECT_EQ(Real(door, gml::kSlot_facing), 16.0);

    // Refused states queue nothing and keep the phase.
    QueuedPrompts().clear();
    // Each refusal is set alone: the door is locked again before the flag is raised, and the flag
    // is cleared before the enemy appears.
    Slot(door, gml::kSlot_solid) = 0;
    gml::obj_door_360_draw(door, door);
    Slot(door, gml::kSlot_solid) = 1;
    gml::Global(gml::kGlobal_hud_flag_609) = 1;
    gml::obj_door_360_draw(door, door);
    gml::Global(gml::kGlobal_hud_flag_609) = 0;
    Make(obj_enemy_knocked_down, 200, 200, {kHalf});
    gml::obj_door_360_draw(door, door);
    EXPECT_TRUE(QueuedPrompts().empty());
    EXPECT_EQ(Real(door, gml::kSlot_facing), 16.0);
}

// The phase grows without bound; far along, the bob is still the cosine of it.
TEST_F(Door360Prompt, ThePhaseGrowsWithoutBound)
{
    BuildCapturing();
    gml::GMLObjectInstance* door = Door360();
    Slot(door, gml::kSlot_facing) = 8.0 * 1000000;
    gml::obj_door_360_draw(door, door);
    ASSERT_EQ(QueuedPrompts().size(), 1u);
    // 8000000 degrees is 80 past a whole number of turns, so the bob is about 0.52 and y about
    // 115.48. The door's angle is left alone here, so the whole distance falls on y.
    EXPECT_DOUBLE_EQ(QueuedPrompts()[0].y, 100 + 16 - gml::lengthdir_x(3, 8.0 * 1000000));
    // The stored value is 8000008, not an angle wrapped to 360.
    EXPECT_EQ(Real(door, gml::kSlot_facing), 8.0 * 1000001);
}

} // namespace
