#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLRandom.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "host/world/collisions/CollisionManager.h"
#include "host/world/objects/ObjectManager.h"
#include "host/world/rooms/RoomManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace gml::res;
using kit::FixtureWorld;

constexpr int32_t kCreate = gml::eGMLEvent_Create;
constexpr int32_t kStep = gml::eGMLEvent_Step;
constexpr int32_t kDraw = gml::eGMLEvent_Draw;
constexpr int32_t kCollision = gml::eGMLEvent_Collision;

// A three-level parent chain (the enemy parent, a child, a grandchild that the room places), a wall with a
// 16 x 16 mask, and two rooms.
FixtureWorld SampleWorld()
{
    FixtureWorld world;
    world.AddSprite({spr_1, "spr_kit_actor", 8, 8, 2, 4, 4})
        .AddSprite({spr_4, "spr_kit_wall", 16, 16})
        .SolidMask(spr_1, 8, 8)
        .SolidMask(spr_4, 16, 16)
        .Object(obj_enemy_parent, -1, 0, spr_1)
        .Object(obj_enemy_37, obj_enemy_parent, -10, spr_1)
        .Object(obj_enemy_392, obj_enemy_37, -20, spr_1);
    world.LastObject().collides = 1;
    world.Object(obj_wall, -1, 10, spr_4, spr_4);
    world.LastObject().collides = 1;
    world.LastObject().solid = 1;
    world.Room(rm_1, 320, 180, {{100001, obj_enemy_392, 40, 48, 0}, {100002, obj_wall, 64, 64, 0}})
        .Room(rm_3, 320, 180, {{100003, obj_wall, 16, 16, 0}});
    return world;
}

class HeadlessWorldTest : public kit::HeadlessWorld {
protected:
    static std::string Golden(const char* name) { return std::string(KIT_GOLDEN_DIR) + "/" + name; }
};

// The sample handler test: handlers on the chain's ancestors serve the grandchild, create runs while the room
// makes its instances, each frame draws before it steps, and the draws match their golden log.
TEST_F(HeadlessWorldTest, ParentHandlersRunInFrameOrderAndTheDrawsMatchTheirGolden)
{
    Build(SampleWorld());
    EnemiesAsPlainActors();
    ScriptRandom({16384, 8192, 0});
    std::vector<double> drawn;
    // Create on the grandparent: a random start frame. Step on the parent: one more draw per step.
    On(obj_enemy_parent, kCreate, 0, [&](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
        const double frame = gml::random_real(2.0);
        drawn.push_back(frame);
        gml::Var(self, gml::kSlot_image_index) = frame;
    });
    On(obj_enemy_37, kStep, 0, [&](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
        if (drawn.size() < 3)
            drawn.push_back(gml::random_real(4.0));
        gml::GMLVarHandle& x = gml::Var(self, gml::kSlot_x);
        x = x.ToReal() + 8.0;
    });
    On(obj_enemy_392, kDraw, 0, [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
        gml::draw_sprite_ext(gml::HostGetSpriteRef(spr_1), 1, gml::Var(self, gml::kSlot_x).ToReal(),
                             gml::Var(self, gml::kSlot_y).ToReal(), 2.0, 1.0, 0.0, gml::c_red.ToColour(), 0.5);
    });

    Frames(3);

    EXPECT_EQ(CallLines(), (std::vector<std::string>{"create 6 self 100001", "draw 392 self 100001",
                                                     "step 37 self 100001", "draw 392 self 100001",
                                                     "step 37 self 100001", "draw 392 self 100001",
                                                     "step 37 self 100001"}));
    EXPECT_EQ(drawn, (std::vector<double>{1.0, 1.0, 0.0}));
    EXPECT_EQ(GetRandomDrawCount(), 3);
    EXPECT_EQ(GetRandomLeftCount(), 0);
    ASSERT_EQ(InstancesOf(obj_enemy_parent).size(), 1u);
    EXPECT_EQ(InstancesOf(obj_enemy_parent)[0]->x, 40.0 + 3 * 8.0);
    KIT_EXPECT_GOLDEN(Draws().Lines(), Golden("sample_three_frames.txt"));
}

TEST_F(HeadlessWorldTest, ARoomChangeRequestedInAStepIsEnteredByTheNextFrame)
{
    Build(SampleWorld());
    EnemiesAsPlainActors();
    Frame();
    ASSERT_EQ(World().Rooms().GetCurrentRoomIndex(), rm_1);
    ASSERT_TRUE(World().Rooms().GotoRoom(uint32_t(rm_3)));
    Frame();
    EXPECT_EQ(World().Rooms().GetCurrentRoomIndex(), rm_3);
    EXPECT_TRUE(InstancesOf(obj_enemy_parent).empty()) << "the first room's instances went with it";
    EXPECT_EQ(InstancesOf(obj_wall).size(), 1u);
}

// The real collision pass over the fixture's masks: the grandchild's handler for the wall, found through the
// collision events table, runs for the placement that overlaps the wall and not for the one clear of it.
TEST_F(HeadlessWorldTest, AnInstanceOverTheWallsMaskGetsItsCollisionEvent)
{
    FixtureWorld fixture = SampleWorld();
    fixture.CollisionEvents(obj_enemy_392, {obj_wall});
    fixture.LastRoom().instances.push_back({100004, obj_enemy_392, 70, 70, 0});
    fixture.LastRoom().instances.push_back({100005, obj_enemy_392, 200, 100, 0});
    fixture.LastRoom().instances.push_back({100006, obj_wall, 64, 64, 0});
    Build(fixture);
    EnemiesAsPlainActors();
    On(obj_enemy_392, kCollision, obj_wall);
    // Moved and new bodies reach the grid at the next collision query, as in the game: a step that asks one.
    On(obj_enemy_392, kStep, 0, [](gml::GMLObjectInstance* self, gml::GMLObjectInstance* other) {
        gml::place_free(gml::GMLVarHandle(self), gml::GMLVarHandle(other), 0.0, 0.0);
    });
    Frame();
    ASSERT_TRUE(World().Rooms().GotoRoom(uint32_t(rm_3)));
    Frames(2);
    ASSERT_EQ(Handlers().CallsOf(kCollision).size(), 1u);
    EXPECT_EQ(Handlers().CallsOf(kCollision)[0],
              (kit::HandlerCall{obj_enemy_392, kCollision, obj_wall, 100004, 100006}));
}

TEST_F(HeadlessWorldTest, ShortcutsCreateAndListInstancesAndCaptureMessages)
{
    Build(SampleWorld());
    EnemiesAsPlainActors();
    Frame();
    On(obj_enemy_parent, kCreate, 0);
    gml::InstanceRecord* made = Create(obj_enemy_37, 100, 20);
    ASSERT_NE(made, nullptr) << ::testing::PrintToString(Messages());
    EXPECT_EQ(Handlers().CallsOf(kCreate).back().self, made->id) << "create ran inside instance_create";
    Var(made, gml::kSlot_x) = 12.0;
    EXPECT_EQ(made->x, 12.0) << "the record mirrors the variable";
    EXPECT_EQ(InstancesOf(obj_enemy_parent).size(), 2u) << "a descendant's instances are the ancestor's";
    EXPECT_EQ(InstancesOf(obj_enemy_37).size(), 2u);
    EXPECT_EQ(InstancesOf(obj_enemy_392).size(), 1u);
    Quelm::ttyPrintf(Quelm::PTTY_WARNING, "kit message\n");
    EXPECT_EQ(Messages().back(), "1 kit message\n");
}

TEST_F(HeadlessWorldTest, AnInstalledStubFakeIsCalledInsteadOfTheStubUntilTheTestEnds)
{
    int32_t calls = 0;
    FakeStub("scr_kit_not_built", [&](gml::GMLObjectInstance*, gml::GMLObjectInstance*,
                                      std::initializer_list<gml::GMLVarHandle> arguments) {
        ++calls;
        return gml::GMLVarHandle(arguments.begin()->ToReal() * 2.0);
    });
    const gml::GMLVarHandle result = gml::CallStub("scr_kit_not_built", nullptr, nullptr, {gml::GMLVarHandle(21.0)});
    EXPECT_EQ(result.ToReal(), 42.0);
    EXPECT_EQ(calls, 1);
    EndWorld();
    EXPECT_EQ(gml::GMLStubRegistry::Find("scr_kit_not_built"), nullptr);
    EXPECT_EQ(gml::GMLStubRegistry::GetInstalledCount(), 0u);
}

// The frame performs a pending load with the kit's real room manager and file store, after the step that asked
// for it.
TEST_F(HeadlessWorldTest, TheFramesPendingLoadRunsAfterTheStepThatAskedForIt)
{
    Build(SampleWorld());
    EnemiesAsPlainActors();
    Frame();
    *gml::g_globalTable.Get(300) = 1;
    gml::game_save(u"tempsave.sav");
    std::vector<std::string> order;
    On(obj_enemy_392, kStep, 0, [&](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
        order.push_back("step sees " + std::to_string(gml::g_globalTable.Get(300)->ToInt()));
        *gml::g_globalTable.Get(300) = 2;
        gml::game_load(u"tempsave.sav");
    });
    Frame();
    order.push_back("after the frame " + std::to_string(gml::g_globalTable.Get(300)->ToInt()));
    EXPECT_EQ(order, (std::vector<std::string>{"step sees 1", "after the frame 1"}));
    EXPECT_EQ(gml::load_requested_file.GetType(), gml::eGMLVarType_Undefined);
}

// A test that leaks an instance (its body taken out of the world's lists but never destroyed) fails at teardown.
TEST_F(HeadlessWorldTest, ALeakedInstanceFailsTheTeardown)
{
    Build(SampleWorld());
    EnemiesAsPlainActors();
    Frame();
    gml::InstanceRecord* wall = InstancesOf(obj_wall).at(0);
    World().Objects().RemoveInstance(wall);
    static HeadlessWorld* s_self = nullptr;
    s_self = this;
    EXPECT_NONFATAL_FAILURE(s_self->EndWorld(), "instances (bodies) not given back");
}

TEST_F(HeadlessWorldTest, UndrawnScriptedNumbersFailTheTeardown)
{
    ScriptRandom({1, 2});
    gml::DrawRandom();
    static HeadlessWorld* s_self = nullptr;
    s_self = this;
    EXPECT_NONFATAL_FAILURE(s_self->EndWorld(), "scripted random numbers left undrawn after 1 draws");
}

// One world after another in one test, as a test program plays its tests in one process: each world's end gives
// back the value bodies its object types took (the proxies of object.variable), so hundreds of worlds never run
// the pool dry.
TEST(HeadlessWorldsInOneProcess, EachWorldGivesItsObjectTypesValueBodiesBack)
{
    class OneWorld : public HeadlessWorldTest {
    public:
        void TestBody() override {}
        void Play()
        {
            SetUp();
            Build(SampleWorld());
            EnemiesAsPlainActors();
            Frames(2);
            TearDown();
        }
    };
    kit::HeadlessWorld::SetUpTestSuite();
    std::vector<std::pair<int32_t, int32_t>> usedAfter; // value bodies, count cells
    for (int32_t world = 0; world < 4; ++world) {
        OneWorld().Play();
        usedAfter.emplace_back(gml::VarBodyPool().GetUsedCount(), gml::RefCountPool().GetUsedCount());
    }
    // The first world of the process may start the runtime, whose built-in values stay.
    for (size_t world = 2; world < usedAfter.size(); ++world) {
        EXPECT_EQ(usedAfter[world].first, usedAfter[1].first) << "value bodies left taken by world " << world + 1;
        EXPECT_EQ(usedAfter[world].second, usedAfter[1].second) << "count cells left taken by world " << world + 1;
    }
}

using HeadlessWorldDeathTest = HeadlessWorldTest;

TEST_F(HeadlessWorldDeathTest, ADrawPastTheScriptFailsNamingTheDraw)
{
    EXPECT_DEATH(
        {
            ScriptRandom({5, 6});
            gml::DrawRandom();
            gml::DrawRandom();
            gml::DrawRandom();
        },
        "Random draw 3 is past the script of 2 numbers");
}

TEST_F(HeadlessWorldDeathTest, AStubWithoutAFakeAbortsNamingItself)
{
    FakeStub("scr_kit_other", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*,
                                 std::initializer_list<gml::GMLVarHandle>) { return gml::GMLVarHandle(); });
    EXPECT_DEATH(gml::CallStub("scr_kit_not_built", nullptr, nullptr), "scr_kit_not_built: not built yet");
}

} // namespace
