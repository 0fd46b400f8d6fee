/*
 * Tests a flung piece through its life: it bounces off walls, comes to rest, leaves a pool, waits,
 * then stamps itself on the decal surface and is destroyed. At rest body_state goes from 0 to 1;
 * after that a running wait_timer or a pool that still exists holds back the stamp. The step
 * function is called directly, so the tests see only its own changes, without the engine's motion
 * or friction between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/Gore62.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;
using gml::Global;

// A piece made at (x, y) flying at the angle and speed; its create's two draws (mirror, spin) give +1 each.
class Gore62 : public EnemyWorld {
protected:
    // Motion is set after the create has run. The image angle starts equal to the direction, so a
    // test can read the spin as a change from it.
    gml::GMLObjectInstance* MakePiece(double x, double y, double direction, double speed)
    {
        ScriptRandom({kCoinHeads, kCoinHeads});
        gml::InstanceRecord* record = Create(obj_gore_62, x, y);
        EXPECT_NE(record, nullptr);
        gml::GMLObjectInstance* piece = record->instance;
        Slot(piece, gml::kSlot_direction) = direction;
        Slot(piece, gml::kSlot_speed) = speed;
        Slot(piece, gml::kSlot_image_angle) = direction;
        return piece;
    }
    static void Step(gml::GMLObjectInstance* piece) { gml::obj_gore_62_step(piece, piece); }
};

TEST_F(Gore62, CreateMirrorsAndSpinsAtRandom)
{
    BuildRoom({"......"});
    gml::GMLObjectInstance* piece = MakePiece(40, 8, 0, 0);
    EXPECT_EQ(Real(piece, gml::kSlot_image_yscale), 1.0);
    EXPECT_EQ(Real(piece, gml::kSlot_prop_value_217), 1.0);
    EXPECT_EQ(Real(piece, gml::kSlot_friction), 0.1);
    EXPECT_EQ(Int(piece, gml::kSlot_wait_timer), 100);
    EXPECT_EQ(Int(piece, gml::kSlot_body_state), 0);
}

TEST_F(Gore62, InAWallItGoesBackReflectsAndHalvesItsSpeedEachStep)
{
    BuildRoom({"..#...", "..#...", "..#..."});
    // Cells are 16 px wide, so the wall column covers x 32 to 48 and the piece starts inside it.
    gml::GMLObjectInstance* piece = MakePiece(40, 24, 0, 2);
    Step(piece);
    EXPECT_EQ(Position(piece), "(38, 24)") << "back by one step of its motion";
    EXPECT_EQ(Real(piece, gml::kSlot_direction), 180.0);
    EXPECT_EQ(Real(piece, gml::kSlot_speed), 1.0);
    // The spin uses the speed from before the halving: 2 degrees, not 1.
    EXPECT_EQ(Real(piece, gml::kSlot_image_angle), 0 + 2.0) << "spun by its speed";
    Step(piece);
    EXPECT_EQ(Real(piece, gml::kSlot_speed), 0.5) << "still inside: again";
}

TEST_F(Gore62, Sprite1385PassesWalls)
{
    BuildRoom({"..#...", "..#...", "..#..."});
    gml::GMLObjectInstance* piece = MakePiece(40, 24, 0, 2);
    Slot(piece, gml::kSlot_sprite_index) = gml::spr_1385;
    Step(piece);
    EXPECT_EQ(Position(piece), "(40, 24)");
    EXPECT_EQ(Real(piece, gml::kSlot_speed), 2.0);
    EXPECT_EQ(Int(piece, gml::kSlot_active), 1);
}

TEST_F(Gore62, AtRestItMakesAHalfScalePoolAndStampsOnceThePoolIsGone)
{
    BuildRoom({"......", "......"});
    // A reference to the global itself, so surface_create stores the new surface where the piece's
    // step finds it.
    gml::GMLVarHandle& decal = Global(gml::kGlobal_decal_surface);
    gml::surface_create(decal, 64, 64);
    gml::GMLObjectInstance* piece = MakePiece(40, 24, 0, 0);
    Step(piece);
    gml::GMLObjectInstance* pool = First(obj_gore_16);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(Real(pool, gml::kSlot_image_xscale), 0.5);
    EXPECT_EQ(Real(pool, gml::kSlot_image_yscale), 0.5);
    EXPECT_EQ(Int(piece, gml::kSlot_body_state), 1);
    // These calls bring the timer from 100 to 0. A spent timer is not enough, though: the step
    // after them must keep the piece while the pool exists.
    for (int32_t step = 0; step < 100; ++step)
        Step(piece);
    EXPECT_EQ(Int(piece, gml::kSlot_wait_timer), 0);
    Step(piece);
    EXPECT_EQ(Count(obj_gore_62), 1u) << "its pool has not baked yet";
    gml::instance_destroy(pool);
    // Started only now, the log holds just the last step's items: the shadow at 40 + 3, then the
    // piece.
    SpriteItemLog log;
    Step(piece);
    EXPECT_EQ(Count(obj_gore_62), 0u);
    ASSERT_EQ(log.items.size(), 2u);
    EXPECT_FLOAT_EQ(log.items[0].x, 43) << "the shadow 3 px off";
    EXPECT_FLOAT_EQ(log.items[0].alpha, 0.5);
    EXPECT_FLOAT_EQ(log.items[1].x, 40);
    gml::surface_free(decal.ToSurface());
}

TEST_F(Gore62, WithoutADecalSurfaceThePieceGoesUndrawn)
{
    BuildRoom({"......", "......"});
    gml::GMLObjectInstance* piece = MakePiece(40, 24, 0, 0);
    // Jumps to the end of the wait. No pool was made, so nothing holds the piece back, and it must
    // go even with no surface to draw on.
    Slot(piece, gml::kSlot_body_state) = 1;
    Slot(piece, gml::kSlot_wait_timer) = 0;
    SpriteItemLog log;
    Step(piece);
    EXPECT_EQ(Count(obj_gore_62), 0u);
    EXPECT_TRUE(log.items.empty());
}

} // namespace
