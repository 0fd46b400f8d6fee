#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/world/PlayerDead.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/effects/GoreWorld.h"

namespace {

using namespace goretest;

// A draw of random(n) giving n / 2: every bound A + random(B) passes A + B / 2 rounded up, so 1 + r(2) makes two
// passes, 2 + r(2) three and 2 + r(3) four.
constexpr double kDeadX = 64, kDeadY = 24, kDeadAngle = 30;

// The body with the splats and spurts as plain records: the draws are the body's own.
class DeadBody : public GoreWorld {
protected:
    void ReadyBody(std::vector<std::string> art = {"........", "........", "........", "........"})
    {
        Ready(std::move(art));
        for (int32_t plain : {obj_gore_16, obj_gore_32})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(plain, kind);
        Without(obj_gore_16, gml::eGMLEvent_Other, 7);
        Without(obj_gore_32, gml::eGMLEvent_Other, 7);
    }
    // The body as its creator leaves it; the create draws the mirror (high: 1, low: -1).
    gml::GMLObjectInstance* MakeBody(int32_t sprite, double frame, double speed, int32_t mirrorDraw = 32767,
                                     double x = kDeadX, double y = kDeadY, int32_t object = obj_player_dead)
    {
        gml::GMLObjectInstance* body = Make(object, x, y, {mirrorDraw});
        Slot(body, gml::kSlot_sprite_index) = sprite;
        Slot(body, gml::kSlot_image_index) = frame;
        Slot(body, gml::kSlot_image_angle) = kDeadAngle;
        Slot(body, gml::kSlot_speed) = speed;
        return body;
    }
    double View(gml::GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }
};

// The create: still frame, friction 0.1, a random mirror image, not burst yet, and the death counted at once.
TEST_F(DeadBody, TheCreateCountsTheDeathAndMirrorsAtRandom)
{
    ReadyBody();
    for (const auto& [draw, mirror] : {std::pair{0, -1}, std::pair{32767, 1}, std::pair{kHalf, 1}}) {
        m_calls.clear();
        gml::GMLObjectInstance* body = Make(obj_player_dead, kDeadX, kDeadY, {draw});
        EXPECT_EQ(m_calls, std::vector<std::string>{"stat Deaths"});
        EXPECT_EQ(Real(body, gml::kSlot_image_yscale), mirror) << draw;
        EXPECT_EQ(Real(body, gml::kSlot_image_speed), 0);
        EXPECT_EQ(Real(body, gml::kSlot_friction), 0.1);
        EXPECT_EQ(Int(body, gml::kSlot_body_state), 0);
        gml::instance_destroy(body);
    }
}

struct DeadBurstRow {
    const char* name;
    int32_t sprite;
    double frame;
    int32_t mirrorDraw;
    int32_t draws; // world_value_279, then each case's bounds and passes
    size_t splats, spurts;
    double splatReach; // along image_angle
    double spurtFacing, spurtReach, spurtAngle;
};

class DeadBodyBursts : public DeadBody, public testing::WithParamInterface<DeadBurstRow> {};

// At rest in its first step the body bursts by every case its sprite and frame match, in the cases' order.
TEST_P(DeadBodyBursts, ByTheCasesItsSpriteAndFrameMatch)
{
    const DeadBurstRow& c = GetParam();
    ReadyBody();
    gml::GMLObjectInstance* body = MakeBody(c.sprite, c.frame, 0, c.mirrorDraw);
    FrameWith(Repeat(size_t(c.draws), kHalf));
    EXPECT_EQ(Int(body, gml::kSlot_body_state), 1);
    EXPECT_EQ(Real(body, gml::kSlot_world_value_279), 12);
    EXPECT_EQ(Count(obj_gore_16), c.splats);
    EXPECT_EQ(Count(obj_gore_32), c.spurts);
    if (c.splats > 0) {
        gml::GMLObjectInstance* splat = First(obj_gore_16);
        EXPECT_NEAR(Real(splat, gml::kSlot_x), kDeadX + gml::lengthdir_x(c.splatReach, kDeadAngle), 1e-9);
        EXPECT_NEAR(Real(splat, gml::kSlot_y), kDeadY + gml::lengthdir_y(c.splatReach, kDeadAngle), 1e-9);
    }
    if (c.spurts > 0) {
        gml::GMLObjectInstance* spurt = First(obj_gore_32);
        EXPECT_NEAR(Real(body, gml::kSlot_facing), c.spurtFacing, 1e-9);
        EXPECT_NEAR(Real(spurt, gml::kSlot_x), kDeadX + gml::lengthdir_x(c.spurtReach, c.spurtFacing), 1e-9);
        EXPECT_NEAR(Real(spurt, gml::kSlot_y), kDeadY + gml::lengthdir_y(c.spurtReach, c.spurtFacing), 1e-9);
        EXPECT_NEAR(Real(spurt, gml::kSlot_image_angle), c.spurtAngle, 1e-9);
        EXPECT_EQ(Slot(body, gml::kSlot_new_instance).ToInstance(), All(obj_gore_32).back()) << "the last spurt";
    }
}

// Draws at a half: 1 + r(2) two splats (3 bounds + 2 x 2 jitters), 2 + r(2) three (4 + 3 x 2), 2 + r(3) four
// spurts (5 bounds + 4 x (the facing's draw when it has one + the angle's)).
INSTANTIATE_TEST_SUITE_P(
    Sprites, DeadBodyBursts,
    testing::Values(
        DeadBurstRow{"Sprite10Frame0SplatsOnly", spr_10, 0, 32767, 1 + 7, 2, 0, 24, 0, 0, 0},
        DeadBurstRow{"Sprite10Frame6SplatsAndSpurts", spr_10, 6, 32767, 1 + 7 + 13, 2, 4, 24, 30, 24, 30},
        DeadBurstRow{"Sprite10Frame13", spr_10, 13, 32767, 1 + 7 + 13, 2, 4, 24, 30, 24, 30},
        DeadBurstRow{"Sprite10Frame14Mirrored", spr_10, 14, 0, 1 + 7 + 13, 2, 4, 24, 26, 24, 1},
        DeadBurstRow{"Sprite10Frame12", spr_10, 12, 32767, 1 + 7 + 13, 2, 4, 24, 30, 24, 30},
        DeadBurstRow{"Sprite10Frame6Point5SplatsOnly", spr_10, 6.5, 32767, 1 + 7, 2, 0, 24, 0, 0, 0},
        DeadBurstRow{"Sprite63Frame2", spr_63, 2, 32767, 1 + 7 + 9, 2, 4, 6, 42, 19, 180},
        DeadBurstRow{"Sprite63Frame2Mirrored", spr_63, 2, 0, 1 + 7 + 9, 2, 4, 6, 18, 19, 180},
        DeadBurstRow{"Sprite49Frame2", spr_49, 2, 32767, 1 + 10 + 9, 3, 4, 12, 42, 15, 130},
        DeadBurstRow{"Sprite49Frame3", spr_49, 3, 32767, 1 + 10 + 13, 3, 4, 12, 30, 19, 30},
        DeadBurstRow{"Sprite841AtWorldReach", spr_841, 2, 32767, 1 + 10, 3, 0, 12, 0, 0, 0},
        DeadBurstRow{"Sprite124AtWorldReach", spr_124, 0, 32767, 1 + 10, 3, 0, 12, 0, 0, 0},
        DeadBurstRow{"Sprite136SpurtsOnly", spr_136, 0, 32767, 1 + 9, 0, 4, 0, 42, 19, 180},
        DeadBurstRow{"Sprite722Nothing", spr_722, 0, 32767, 1, 0, 0, 0, 0, 0, 0}),
    CaseName<DeadBurstRow>);

// Low draws cut the loops short and high ones make them long: 1 + r(2) gives 1 to 3 splats (a draw of 0 cuts a
// pass), 2 + r(3) 2 to 5 spurts.
TEST_F(DeadBody, EveryBoundIsDrawnAnewBeforeEachPass)
{
    ReadyBody();
    gml::GMLObjectInstance* low = MakeBody(spr_10, 6, 0);
    // world; case 1: bound, y, x, bound (0: 1 < 1 fails); case 6: (bound, facing, angle) x 2, bound.
    FrameWith(Repeat(1 + 4 + 7, 0));
    EXPECT_EQ(Count(obj_gore_16), 1u);
    EXPECT_EQ(Count(obj_gore_32), 2u);
    gml::instance_destroy(low);
    for (int32_t object : {obj_gore_16, obj_gore_32})
        for (gml::GMLObjectInstance* piece : All(object))
            gml::instance_destroy(piece);
    Frame();
    gml::GMLObjectInstance* high = MakeBody(spr_10, 6, 0);
    FrameWith(Repeat(1 + (4 + 3 * 2) + (6 + 5 * 2), 32767));
    EXPECT_EQ(Count(obj_gore_16), 3u);
    EXPECT_EQ(Count(obj_gore_32), 5u);
    gml::instance_destroy(high);
}

// The body slides with friction and bursts in the first step that finds it at rest, once: pushed again later it
// does not burst again.
TEST_F(DeadBody, BurstsOnceWhenItFirstRests)
{
    ReadyBody();
    gml::GMLObjectInstance* body = MakeBody(spr_722, 0, 0.35);
    int32_t frames = 0;
    while (Real(body, gml::kSlot_speed) > 0 && frames < 10) {
        Frame();
        ++frames;
        EXPECT_EQ(Int(body, gml::kSlot_body_state), 0);
    }
    EXPECT_EQ(frames, 4) << "0.35 at 0.1 a step";
    FrameWith({kHalf});
    EXPECT_EQ(Int(body, gml::kSlot_body_state), 1);
    Slot(body, gml::kSlot_speed) = 0.5;
    Frames(8);
    EXPECT_EQ(Real(body, gml::kSlot_speed), 0);
    EXPECT_EQ(GetRandomLeftCount(), 0);
    gml::instance_destroy(body);
}

// Sliding into a window stops the body there (the window group is solid for the test only) and it bursts in the
// same step; the windows are not solid after the step.
TEST_F(DeadBody, AWindowStopsTheSlide)
{
    ReadyBody({"........", ".....w..", "........", "........"});
    gml::GMLObjectInstance* window = First(obj_window_55);
    ASSERT_NE(window, nullptr);
    gml::GMLObjectInstance* body = MakeBody(spr_722, 0, 3, 32767, 56, 24);
    Slot(body, gml::kSlot_direction) = 0;
    Slot(body, gml::kSlot_friction) = 0;
    int32_t frames = 0;
    while (Real(body, gml::kSlot_speed) > 0 && frames < 20) {
        // The burst's one draw, taken only in the step that stops it.
        FrameWith({kHalf});
        ++frames;
        EXPECT_EQ(Int(window, gml::kSlot_solid), 0) << "after step " << frames;
        EXPECT_EQ(Int(body, gml::kSlot_body_state), Real(body, gml::kSlot_speed) > 0 ? 0 : 1) << frames;
    }
    EXPECT_EQ(Real(body, gml::kSlot_speed), 0);
    EXPECT_EQ(GetRandomLeftCount(), 0);
    EXPECT_GT(Real(body, gml::kSlot_x) + 4, Real(window, gml::kSlot_x) - 8) << "it overlaps the window";
    EXPECT_LT(Real(body, gml::kSlot_x), Real(window, gml::kSlot_x)) << "and stopped at its edge";
    gml::instance_destroy(body);
}

// Each step the view's centre covers a tenth of its way to the point P a fifth of the way from the body to the
// room centre, and the view tilts by the body's distance from the centre / 100 along twice its direction. The
// built-ins' trigonometry is the game's table, so the expectations use the same built-ins (and the plain
// geometry, more loosely).
TEST_F(DeadBody, TheCameraDriftsAndTilts)
{
    ReadyBody();
    // The body 36 right of and 12 above the room centre (64, 32): P is about (92.8, 22.4).
    gml::GMLObjectInstance* body = MakeBody(spr_722, 0, 0, 32767, 100, 20);
    const double distance = gml::point_distance(100, 20, 64, 32), direction = gml::point_direction(64, 32, 100, 20);
    const double px = 100 + gml::lengthdir_x(0.2 * distance, direction - 180);
    const double py = 20 + gml::lengthdir_y(0.2 * distance, direction - 180);
    EXPECT_NEAR(px, 92.8, 0.01);
    EXPECT_NEAR(py, 22.4, 0.01);
    const double w = View(gml::view_wview), h = View(gml::view_hview);
    for (int32_t step = 1; step <= 2; ++step) {
        const double x0 = View(gml::view_xview), y0 = View(gml::view_yview);
        const double cx = x0 + w / 2, cy = y0 + h / 2;
        const double move = 0.1 * gml::point_distance(cx, cy, px, py), toward = gml::point_direction(cx, cy, px, py);
        FrameWith(step == 1 ? std::vector<int32_t>{kHalf} : std::vector<int32_t>{}); // the burst's one draw
        EXPECT_NEAR(View(gml::view_xview), x0 + gml::lengthdir_x(move, toward), 1e-9) << "step " << step;
        EXPECT_NEAR(View(gml::view_yview), y0 + gml::lengthdir_y(move, toward), 1e-9) << "step " << step;
        EXPECT_NEAR(View(gml::view_xview), x0 + 0.1 * (px - cx), 0.01) << "a tenth of the way, step " << step;
        EXPECT_NEAR(View(gml::view_yview), y0 + 0.1 * (py - cy), 0.01) << "a tenth of the way, step " << step;
        EXPECT_NEAR(Real(body, gml::kSlot_target_distance), move, 1e-9);
    }
    EXPECT_NEAR(Real(body, gml::kSlot_view_offset_distance), distance, 1e-9);
    EXPECT_NEAR(Real(body, gml::kSlot_view_offset_direction), direction, 1e-9);
    EXPECT_NEAR(View(gml::view_angle), gml::lengthdir_y(distance / 100, 2 * direction), 1e-9);
    // sin(2 x direction) is 2 x 36 x 12 / (36^2 + 12^2) = 0.6.
    EXPECT_NEAR(View(gml::view_angle), -std::sqrt(36 * 36 + 12 * 12) / 100 * 0.6, 0.001);
    gml::instance_destroy(body);
}

// At the room centre the tilt is 0 and the view is drawn towards the body itself.
TEST_F(DeadBody, AtTheRoomCentreTheViewIsLevel)
{
    ReadyBody();
    gml::view_xview.Index(0) = 20;
    gml::view_angle.Index(0) = 5;
    const double w = View(gml::view_wview), h = View(gml::view_hview), y0 = View(gml::view_yview);
    gml::GMLObjectInstance* body = MakeBody(spr_722, 0, 0, 32767, 64, 32);
    FrameWith({kHalf});
    EXPECT_EQ(View(gml::view_angle), 0);
    EXPECT_NEAR(View(gml::view_xview), 20 + 0.1 * (64 - (20 + w / 2)), 0.01);
    EXPECT_NEAR(View(gml::view_yview), y0 + 0.1 * (32 - (y0 + h / 2)), 0.01);
    gml::instance_destroy(body);
}

// In room 112 the body leaves the view alone and only marks itself active.
TEST_F(DeadBody, Room112LeavesTheViewAlone)
{
    m_roomIndex = rm_112;
    ReadyBody();
    gml::GMLObjectInstance* body = MakeBody(spr_722, 0, 0, 32767, 100, 20);
    FrameWith({kHalf});
    Frame();
    EXPECT_EQ(Int(body, gml::kSlot_active), 1);
    EXPECT_EQ(View(gml::view_xview), 0);
    EXPECT_EQ(View(gml::view_yview), 0);
    EXPECT_EQ(View(gml::view_angle), 0);
    EXPECT_EQ(Int(body, gml::kSlot_body_state), 1) << "the burst still runs";
    gml::instance_destroy(body);
}

// With live splats: the body at rest sprays its two splats (each drawing its own look), which play once and are
// baked into the floor surface; the body stays.
TEST_F(DeadBody, ItsSplatsBakeIntoTheFloor)
{
    Ready();
    MakeSurface(gml::kGlobal_floor_surface);
    gml::GMLObjectInstance* body = MakeBody(spr_10, 0, 0);
    // world_value_279; per splat: the bound, the jitter y and x, the splat's scales, angle and speed; the last bound.
    FrameWith(Repeat(1 + 3 + 2 * 6, kHalf));
    ASSERT_EQ(Count(obj_gore_16), 2u);
    EXPECT_EQ(Real(First(obj_gore_16), gml::kSlot_image_speed), 0.25);
    for (int32_t frame = 0; frame < 60 && Count(obj_gore_16) > 0; ++frame)
        Frame();
    EXPECT_EQ(Count(obj_gore_16), 0u);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"stat Deaths", "stamp floor 0 alpha 1", "stamp floor 0 alpha 1"}));
    EXPECT_EQ(Count(obj_player_dead), 1u);
    gml::instance_destroy(body);
    FreeSurface(gml::kGlobal_floor_surface);
}

struct DeadStopCase {
    const char* name;
    int32_t object;
    int32_t sprite;
    std::vector<int32_t> endDraws; // what the animation end draws
    bool stops;
};

class DeadAnimationEnds : public DeadBody, public testing::WithParamInterface<DeadStopCase> {};

// A body of sprite 722 stops animating at an animation end on a draw of round(random(20)) = 2; the child 424 runs
// the same animation end; other sprites draw nothing there.
TEST_P(DeadAnimationEnds, Sprite722StopsOnOneDrawInTwenty)
{
    const DeadStopCase& c = GetParam();
    ReadyBody();
    gml::GMLObjectInstance* body = MakeBody(c.sprite, 0, 0, 32767, kDeadX, kDeadY, c.object);
    // The burst: world_value_279 and, for sprite 10, its splats.
    FrameWith(Repeat(c.sprite == spr_10 ? 1 + 7 : 1, kHalf));
    for (gml::GMLObjectInstance* splat : All(obj_gore_16))
        gml::instance_destroy(splat);
    Slot(body, gml::kSlot_image_speed) = 1;
    Slot(body, gml::kSlot_image_index) = 15.5;
    FrameWith(c.endDraws);
    EXPECT_EQ(Real(body, gml::kSlot_image_speed), c.stops ? 0 : 1);
    gml::instance_destroy(body);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, DeadAnimationEnds,
    testing::Values(DeadStopCase{"Stops", obj_player_dead, spr_722, {DrawOf(0.1)}, true},
                    DeadStopCase{"DrawBelow1Point5Plays", obj_player_dead, spr_722, {DrawOf(0.07)}, false},
                    DeadStopCase{"DrawAt2Point5Plays", obj_player_dead, spr_722, {DrawOf(0.125)}, false},
                    DeadStopCase{"Child424Stops", obj_player_dead_424, spr_722, {DrawOf(0.1)}, true},
                    DeadStopCase{"OtherSpritesDrawNothing", obj_player_dead, spr_10, {}, false}),
    CaseName<DeadStopCase>);

} // namespace
