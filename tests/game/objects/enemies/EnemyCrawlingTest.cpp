/*
 * Puts a crawling enemy through its step: sliding to rest, pushing forward in bursts tied to
 * animation frames, turning away from obstacles, and being finished by a player close enough and
 * holding the input. The fixture adds a weapon lookup stub and a crawler maker to the execution
 * test world. Steps are called by hand, so the runtime's own motion, friction and animation do not
 * advance between them. Tests that are not about the slide set friction to 0 first, because while
 * it remains the step only handles the stop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/EnemyCrawling.h"
#include "tests/game/objects/executions/ExecutionWorld.h"

namespace {

using namespace executiontest;
using gml::Global;
using Platform::Scancode;

// The crawler on the execution kit (its finish makes an obj_execution_203).
class Crawler : public ExecutionWorld {
protected:
    // The default room is 10 by 6 empty cells, so nothing turns the crawler unless a test draws a
    // wall or adds a door.
    void BuildCrawlerRoom(const std::vector<std::string>& art = std::vector<std::string>(6, std::string(10, '.')))
    {
        BuildExecutionRoom(art);
        // Keyboard mode is the starting point; the finish cases that use the pad switch it on
        // after building the room.
        Global(gml::kGlobal_gamepad_mode) = 0;
        // The weapon of a sprite: 3 for the armed pose 43.
        FakeStub("scr_weapon_from_sprite", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
            // The argument may not convert to a sprite, hence the null check; that and sprites
            // other than 43 give -1, meaning no weapon to drop.
            gml::GMLSpriteRef* sprite = arguments.begin()->ToSprite();
            return gml::GMLVarHandle(sprite && sprite->GetIndex() == spr_43 ? 3 : -1);
        });
    }
    // Both angles are set together because the crawler keeps its drawn angle and its heading equal
    // when it turns.
    gml::GMLObjectInstance* MakeCrawler(double x, double y, double angle = 0)
    {
        gml::GMLObjectInstance* crawler = Create(obj_enemy_crawling, x, y)->instance;
        Slot(crawler, gml::kSlot_image_angle) = angle;
        Slot(crawler, gml::kSlot_direction) = angle;
        return crawler;
    }
    static void Step(gml::GMLObjectInstance* crawler) { gml::obj_enemy_crawling_step(crawler, crawler); }
};

TEST_F(Crawler, SlideStopsAtTheFrictionsEndAndOnlyThen)
{
    BuildCrawlerRoom();
    gml::GMLObjectInstance* crawler = MakeCrawler(40, 40);
    EXPECT_EQ(Real(crawler, gml::kSlot_friction), 0.2);
    EXPECT_EQ(Real(crawler, gml::kSlot_image_speed), 0.0);
    // Still above the friction of 0.2, so the slide goes on. It stays 0.3 because the handler does
    // not subtract friction itself.
    Slot(crawler, gml::kSlot_speed) = 0.3;
    Slot(crawler, gml::kSlot_image_index) = 1;
    Step(crawler);
    EXPECT_EQ(Real(crawler, gml::kSlot_speed), 0.3) << "only the slide stop runs";
    EXPECT_EQ(Real(crawler, gml::kSlot_image_speed), 0.0);
    // Equal to the friction, which is the point where the step zeroes both speed and friction.
    // Pushing waits for the following step, as the speed of 0 here shows.
    Slot(crawler, gml::kSlot_speed) = 0.2;
    Step(crawler);
    EXPECT_EQ(Real(crawler, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Real(crawler, gml::kSlot_friction), 0.0);
    Step(crawler);
    EXPECT_EQ(Real(crawler, gml::kSlot_speed), 0.5) << "frame 1 pushes once the friction is gone";
    EXPECT_EQ(Real(crawler, gml::kSlot_image_speed), 0.15);
}

TEST_F(Crawler, PushesOnlyStrictlyInsideItsFrameRanges)
{
    BuildCrawlerRoom();
    gml::GMLObjectInstance* crawler = MakeCrawler(40, 40);
    Slot(crawler, gml::kSlot_friction) = 0;
    // Pairs of frame and expected speed. The limits themselves rest: 0, 3, 5, 9 and 12 give 0,
    // while 0.15, 2.9, 5.1 and 12.05 push at 0.5.
    const std::vector<std::pair<double, double>> frames = {{0, 0},   {0.15, 0.5}, {2.9, 0.5}, {3, 0},  {5, 0},
                                                           {5.1, 0.5}, {9, 0},    {12, 0},    {12.05, 0.5}};
    for (const auto& [frame, speed] : frames) {
        Slot(crawler, gml::kSlot_image_index) = frame;
        Step(crawler);
        EXPECT_EQ(Real(crawler, gml::kSlot_speed), speed) << "frame " << frame;
    }
}

// A solid 16 px ahead turns it by 4 degrees while it pushes; resting, it never turns. A door counts as solid only
// for its own look ahead.
TEST_F(Crawler, TurnsFromWallsAndDoorsOnlyWhilePushing)
{
    // The wall cell covers x from 48 to 64 in the row at y 16 to 32. From (32, 24), 16 px ahead is
    // x = 48, its left edge.
    BuildCrawlerRoom({"..........", "...#......", "..........", "..........", "..........", ".........."});
    gml::GMLObjectInstance* crawler = MakeCrawler(32, 24);
    Slot(crawler, gml::kSlot_friction) = 0;
    // Frame 4 lies in the pause between two pushes, so the wall ahead is ignored; frame 1 below is
    // inside a push.
    Slot(crawler, gml::kSlot_image_index) = 4;
    Step(crawler);
    EXPECT_EQ(Real(crawler, gml::kSlot_image_angle), 0.0) << "resting";
    Slot(crawler, gml::kSlot_image_index) = 1;
    Step(crawler);
    EXPECT_EQ(Real(crawler, gml::kSlot_image_angle), 4.0);
    EXPECT_EQ(Real(crawler, gml::kSlot_direction), 4.0);

    gml::GMLObjectInstance* door = Create(obj_door_parent, 56, 72)->instance;
    // An open door is not solid, so the step must make it solid for its look ahead and then put
    // the old value back. Without that restoring, a crawler passing by would leave doors shut.
    Slot(door, gml::kSlot_solid) = 0;
    gml::GMLObjectInstance* low = MakeCrawler(32, 72);
    Slot(low, gml::kSlot_friction) = 0;
    Slot(low, gml::kSlot_image_index) = 1;
    Step(low);
    EXPECT_EQ(Real(low, gml::kSlot_image_angle), 4.0) << "the open door blocks its look ahead";
    EXPECT_EQ(Int(door, gml::kSlot_solid), 0) << "and is open again";
    EXPECT_EQ(Int(door, gml::kSlot_saved_solid), 0);
}

// held is the state of the finishing input, read from the pad when pad is set and from Space
// otherwise. dropsWeapon also decides whether random draws are queued.
struct FinishCase {
    const char* name;
    int32_t firstObject;  // the first player-family instance
    int32_t sprite;
    double distance;
    bool held;
    bool pad;
    bool finished;
    bool dropsWeapon;
    double unarmedLook;
};

class CrawlerFinish : public Crawler, public testing::WithParamInterface<FinishCase> {};

TEST_P(CrawlerFinish, OnlyAPlayerOnItHoldingTheInputFinishesIt)
{
    const FinishCase& c = GetParam();
    BuildCrawlerRoom();
    Global(gml::kGlobal_gamepad_mode) = c.pad ? 1 : 0;
    std::vector<std::string> padCalls;
    FakeStub("scr_pad_button_mask", [&](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
        padCalls.push_back("mask " + Text(*arguments.begin()));
        // The mask is a marker value: the later check call must carry 1024, which proves the step
        // passes on what this stub returned for button 11.
        return gml::GMLVarHandle(1024);
    });
    FakeStub("scr_pad_check_button", [&](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto arguments) {
        padCalls.push_back("check " + Text(*arguments.begin()) + " " + Text(*(arguments.begin() + 1)));
        return gml::GMLVarHandle(c.held ? 1 : 0);
    });
    gml::GMLObjectInstance* first = Create(c.firstObject, 40 + c.distance, 40)->instance;
    Slot(first, gml::kSlot_sprite_index) = c.sprite;
    Slot(first, gml::kSlot_facing) = 90;
    Slot(first, gml::kSlot_ammo) = 7;
    Slot(first, gml::kSlot_worn_mask) = 5;
    gml::GMLObjectInstance* crawler = MakeCrawler(40, 40, 30);
    Slot(crawler, gml::kSlot_friction) = 0;
    // A resting frame keeps the crawler from pushing or turning in this step, so the execution can
    // be compared with its starting place and angle of 30.
    Slot(crawler, gml::kSlot_image_index) = 4;
    if (!c.pad) {
        // The key state reaches the game's input only through the input pass, so both calls must
        // come before the step.
        SetKey(Scancode::Space, c.held);
        InputPass();
    }
    if (c.dropsWeapon)
        ScriptRandom({DrawOf(10, 40), DrawOf(1, 2)});
    Step(crawler);

    EXPECT_EQ(Count(obj_enemy_crawling), c.finished ? 0u : 1u);
    EXPECT_EQ(Count(obj_execution_203), c.finished ? 1u : 0u);
    EXPECT_EQ(Count(c.firstObject), c.finished ? 0u : 1u);
    EXPECT_EQ(Count(obj_thrown_weapon), c.dropsWeapon ? 1u : 0u);
    if (c.pad) {
        EXPECT_EQ(padCalls, (std::vector<std::string>{"mask 11", "check 0 1024"}));
    }
    // The crawler notes the input's state once a plain player is nearer than 12 px, even if the
    // input is up. Other player objects and greater distances are left out of this check.
    if (c.distance < 12 && c.firstObject == obj_player) {
        EXPECT_EQ(Real(crawler, gml::kSlot_enemy_amount_259), c.held ? 1.0 : 0.0);
    }
    if (!c.finished)
        return;
    gml::GMLObjectInstance* execution = First(obj_execution_203);
    EXPECT_EQ(Position(execution), "(40, 40)");
    EXPECT_EQ(Real(execution, gml::kSlot_alt_unarmed_look), c.unarmedLook);
    EXPECT_EQ(Real(execution, gml::kSlot_worn_mask), 5.0);
    EXPECT_EQ(Real(execution, gml::kSlot_has_mask), 1.0);
    EXPECT_EQ(Real(execution, gml::kSlot_image_angle), 30.0);
    EXPECT_TRUE(Slot(crawler, gml::kSlot_new_instance) == gml::GMLVarHandle(execution));
    // The replaced player's slots are read after its count has dropped to 0, so keep these checks
    // directly after the step, before any frame runs.
    EXPECT_EQ(Int(first, gml::kSlot_sprite_index), c.dropsWeapon ? spr_1 : c.sprite);
    EXPECT_EQ(Real(first, gml::kSlot_active), c.dropsWeapon ? 0.0 : 1.0);
    if (c.dropsWeapon) {
        // 8 px to the right of facing 90: (x + 8, y).
        gml::GMLObjectInstance* weapon = First(obj_thrown_weapon);
        // For the armed case the distance is 5: the player stands at x = 45, and 8 px to its right
        // gives 53.
        EXPECT_EQ(Position(weapon), "(" + Number(48 + c.distance) + ", 40)");
        // The frame of the thrown weapon is the number the lookup stub returns for sprite 43.
        EXPECT_EQ(Real(weapon, gml::kSlot_image_index), 3.0);
        EXPECT_NEAR(Real(weapon, gml::kSlot_direction), 10.0, 1e-3);
        EXPECT_NEAR(Real(weapon, gml::kSlot_speed), 2.0, 1e-3);
        EXPECT_EQ(Real(weapon, gml::kSlot_ammo), 7.0);
    }
}

// Distances 11 and 12 mark the limit: 11 finishes the crawler and 12 does not. The variant and
// debug players stand right on it with Space held, so their object alone prevents the finish.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrawlerFinish,
    testing::Values(
        FinishCase{"ArmedPlayerDropsItsWeapon", obj_player, spr_43, 5, true, false, true, true, 0},
        FinishCase{"UnarmedPlayerIsMarkedAndKeepsItsLook", obj_player, spr_364, 5, true, false, true, false, 1},
        FinishCase{"BareHandedPlayer", obj_player, spr_1, 0, true, false, true, false, 0},
        FinishCase{"PadButtonElevenFinishesIt", obj_player, spr_1, 11, true, true, true, false, 0},
        FinishCase{"PadButtonUp", obj_player, spr_1, 0, false, true, false, false, 0},
        FinishCase{"SpaceUp", obj_player, spr_43, 0, false, false, false, false, 0},
        FinishCase{"TwelvePixelsIsTooFar", obj_player, spr_43, 12, true, false, false, false, 0},
        FinishCase{"AVariantCannot", obj_player_variant_160, spr_43, 0, true, false, false, false, 0},
        FinishCase{"TheDebugPlayerCannot", obj_player_debug, spr_43, 0, true, false, false, false, 0}),
    [](const testing::TestParamInfo<FinishCase>& info) { return info.param.name; });

} // namespace
