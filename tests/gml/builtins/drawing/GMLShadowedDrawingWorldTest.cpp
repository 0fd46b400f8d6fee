/*
 * Checks the routines that draw an instance's sprite over a black, half-transparent copy of
 * itself. Most tests call a routine directly on one actor at (40, 48) and compare the complete
 * list of recorded lines, so order, position, frame and colour are all pinned. The larger variant
 * can also send both copies into the surface of a baked tile layer, which depends on the actor's
 * depth, a flag on the actor and a global.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLShadowedDrawing.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLRecords.h"
#include "host/world/rooms/RoomManager.h"
#include "tests/gml/builtins/drawing/DrawRoutineWorld.h"
#include "tests/support/KitRoomLayers.h"

namespace {

using namespace gml::res;
using drawroutines::Lines;

// Both this global and the flag below must be set for an instance to be stamped into a layer.
constexpr int32_t kGlobalMaskChosen = 72;
constexpr int32_t kSlotPropFlag69 = 69;
constexpr int32_t kLayerDepth = -5;
constexpr int32_t kLayerSurface = 7;

// An 8 x 8 sprite of two frames on an object of its own, in a small room with a baked tile layer at depth -5.
class ShadowedDrawingTest : public drawroutines::DrawRoutineWorld {
protected:
    void SetUp() override
    {
        DrawRoutineWorld::SetUp();
        kit::FixtureWorld world;
        world.AddSprite({spr_1, "spr_shadowed", 8, 8, 2}).Object(obj_effect_17, -1, 0, spr_1).Room(rm_1, 320, 180);
        Build(world);
        WorldPiecesAsPlaceholders();
        Frame();
        InstallSurfaceStandIn();
        // The cast is to a reference, so it throws if the world's layers are of another kind.
        // Depth -5 then has surface 7, which shows in the lines as surface target 7.
        dynamic_cast<kit::KitRoomLayers&>(World().Rooms().GetLayers()).SetLayerSurface(kLayerDepth, kLayerSurface);
        m_actor = Create(obj_effect_17, 40, 48);
        ASSERT_NE(m_actor, nullptr);
        Drawn();
    }

    gml::GMLObjectInstance* Actor() { return m_actor->instance; }

    // The sprite at (40, 48) in the default blend and alpha, and its black half-transparent shadow at (dx, dy).
    static Lines Normal(int32_t dx = 2, int32_t dy = 3)
    {
        const std::string sx = std::to_string(40 + dx), sy = std::to_string(48 + dy);
        const std::string ex = std::to_string(48 + dx), ey = std::to_string(56 + dy);
        return {"sprites items 2", "  item " + sx + " -" + sy + " to " + ex + " -" + ey + kShadowTail,
                "  item 40 -48 to 48 -56" + std::string(kFrameZeroUv) + " rgba 1 1 1 1"};
    }

    // The left half of the texture is the first of two frames. The z stays -4 whatever depth a
    // test gives the actor.
    static constexpr const char* kFrameZeroUv = " z -4 uv 0 1 to 0.5 0";
    static inline const std::string kShadowTail = std::string(kFrameZeroUv) + " rgba 0 0 0 0.5";

    gml::InstanceRecord* m_actor = nullptr;
};

// The name becomes part of the test's name, so it may hold only letters and digits.
struct StampCase {
    const char* name;
    int32_t depth;
    int32_t flag;
    int32_t maskChosen;
    bool stamped;
};

// The fixture already derives from testing::Test, so the parameter comes in through the interface
// alone; TestWithParam would bring a second Test base.
class ShadowedSelfDrawTest : public ShadowedDrawingTest, public testing::WithParamInterface<StampCase> {};

TEST_P(ShadowedSelfDrawTest, StampsIntoTheLayerOnlyBelowDepthMinusOneWithTheFlagAndAMaskChosen)
{
    const StampCase& c = GetParam();
    Var(m_actor, gml::kSlot_depth) = c.depth;
    Var(m_actor, kSlotPropFlag69) = c.flag;
    Global(kGlobalMaskChosen) = c.maskChosen;
    gml::draw_self_shadowed(gml::GMLVarHandle(Actor()), gml::GMLVarHandle());
    // Stamping changes only where the lines go: the same batch, wrapped in the surface's target
    // and reset.
    Lines expected = Normal();
    if (c.stamped) {
        expected.insert(expected.begin(), "surface target " + std::to_string(kLayerSurface));
        expected.push_back("surface reset");
    }
    EXPECT_EQ(Drawn(), expected);
}

// The first three cases each take one condition away from AllThree.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShadowedSelfDrawTest,
    testing::Values(StampCase{"DepthMinusOneIsNotBelowIt", -1, 1, 1, false},
                    StampCase{"NoMaskChosen", kLayerDepth, 1, 0, false},
                    StampCase{"FlagClear", kLayerDepth, 0, 1, false},
                    StampCase{"AllThree", kLayerDepth, 1, 1, true},
                    // No tile layer at that depth: drawn as any other instead of stamped into no surface.
                    StampCase{"NoLayerForTheDepth", kLayerDepth - 1, 1, 1, false}),
    [](const testing::TestParamInfo<StampCase>& info) { return std::string(info.param.name); });

TEST_F(ShadowedDrawingTest, AStampedInstanceKeepsItsFlagAndIsStampedAgainEveryFrame)
{
    Var(m_actor, gml::kSlot_depth) = kLayerDepth;
    // Neither 0 nor 1, so it counts as set and the rewrite to 1 can be seen.
    Var(m_actor, kSlotPropFlag69) = 2.5;
    Global(kGlobalMaskChosen) = 1;
    On(obj_effect_17, gml::eGMLEvent_Draw, 0,
       [](gml::GMLObjectInstance* self, gml::GMLObjectInstance* other) {
           gml::draw_self_shadowed(gml::GMLVarHandle(self), gml::GMLVarHandle(other));
       });
    // Two frames draw the actor twice, so the surface must be targeted twice; a flag cleared by
    // the first stamp would leave one.
    Frames(2);
    EXPECT_EQ(Var(m_actor, kSlotPropFlag69).ToReal(), 1.0) << "the flag is set to 1, never cleared";
    const Lines drawn = Drawn();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "surface target 7"), 2) << testing::PrintToString(drawn);
}

TEST_F(ShadowedDrawingTest, TheShadowIsBlackAtHalfAlphaWhateverTheInstancesOwnColourAndAlpha)
{
    Var(m_actor, gml::kSlot_image_alpha) = 0.25;
    Var(m_actor, gml::kSlot_image_blend) = gml::GMLVarHandle(gml::GMLColour(1.0, 0.0, 0.0));
    Var(m_actor, gml::kSlot_image_index) = 1.75;
    gml::DrawSelfShadowed(Actor());
    gml::draw_self_small_shadow(gml::GMLVarHandle(Actor()), gml::GMLVarHandle());
    const std::string frameOne = " z -4 uv 0.5 1 to 1 0";
    // Both calls land in one batch of four items. The shadows take the actor's frame but neither
    // its red nor its 0.25.
    EXPECT_EQ(Drawn(), (Lines{"sprites items 4", "  item 42 -51 to 50 -59" + frameOne + " rgba 0 0 0 0.5",
                              "  item 40 -48 to 48 -56" + frameOne + " rgba 1 0 0 0.25",
                              "  item 41 -49 to 49 -57" + frameOne + " rgba 0 0 0 0.5",
                              "  item 40 -48 to 48 -56" + frameOne + " rgba 1 0 0 0.25"}))
        << "image_index 1.75 draws frame 1; the small shadow lies at (1, 1)";
}

TEST_F(ShadowedDrawingTest, ScalesAndAngleApplyToTheShadowAlike)
{
    Var(m_actor, gml::kSlot_image_xscale) = 2.0;
    Var(m_actor, gml::kSlot_image_yscale) = -1.0;
    gml::DrawSelfShadowed(Actor());
    // With the origin at (0, 0), width 8 times 2 runs from 40 to 56 and height 8 times -1 from 48
    // up to 40. The shadow's offset is not scaled: it is still 2 and 3, from 42 to 58 and from 51
    // to 43.
    EXPECT_EQ(Drawn(), (Lines{"sprites items 2", "  item 42 -51 to 58 -43" + kShadowTail,
                              "  item 40 -48 to 56 -40" + std::string(kFrameZeroUv) + " rgba 1 1 1 1"}));
}

TEST_F(ShadowedDrawingTest, SelfThatNamesNoInstanceDrawsNothing)
{
    // An empty handle and a handle holding the number 0 must both be passed over quietly.
    gml::draw_self_shadowed(gml::GMLVarHandle(), gml::GMLVarHandle());
    gml::draw_self_small_shadow(gml::GMLVarHandle(0), gml::GMLVarHandle());
    EXPECT_TRUE(Drawn().empty());
}

} // namespace
