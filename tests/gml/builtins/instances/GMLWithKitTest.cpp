/*
 * Runs the two forms of gml::With over a small parent chain and checks which instances the body
 * meets, and in what order, when it creates or destroys instances or leaves early. An object
 * constant yields the instances that stood when the loop began, while the same object held in a
 * handle also follows what the body changes on the way. The parameterized test logs each run as
 * text and compares the log with its case; the second test nests constant loops of different
 * sizes.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLWith.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using gml::GMLObjectInstance;
using gml::GMLVarHandle;
using kit::FixtureWorld;
namespace res = gml::res;

// The plain chain parent <- 37 <- 392.
FixtureWorld WithChainWorld()
{
    FixtureWorld world;
    world.AddSprite({res::spr_1, "spr_kit_actor", 8, 8})
        .Object(res::obj_enemy_parent, -1, 0, res::spr_1)
        .Object(res::obj_enemy_37, res::obj_enemy_parent, 0, res::spr_1)
        .Object(res::obj_enemy_392, res::obj_enemy_37, 0, res::spr_1);
    // The room places nothing, so the instances a test counts are the ones it makes itself.
    world.Room(res::rm_1, 320, 180, {});
    return world;
}

class WithKitTest : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        Build(WithChainWorld());
        EnemiesAsPlainActors();
        Frame();
    }

    GMLVarHandle Make(const gml::GMLObjectConstant& object, double x)
    {
        // instance_create hands the new instance back through its first argument.
        GMLVarHandle made;
        gml::instance_create(made, x, 0.0, object.ToObject());
        return made;
    }
};

// The operand: the object constant itself, or the same object value held in a variable.
enum class Operand { Constant, Variable };
// What the body does in its first run (with the first instance as self).
enum class Act { Nothing, CreatesA392, DestroysTheNext };

struct WithCase {
    const char* name;
    Operand operand;
    bool overTheParent; // obj_enemy_parent, else obj_enemy_37 (392 is its child)
    Act act;
    std::vector<std::string> runs; // each run: the instance and the x it read
    // The second instance starts at x 20: 21 means the body ran on it once, 20 that it was passed
    // over.
    double nextXBeforeTheFlush;    // x of the second instance once the loop is over (each run adds 1)
};
// googletest finds this by argument-dependent lookup and prints a failing case by name instead of
// as raw bytes.
void PrintTo(const WithCase& c, std::ostream* out) { *out << c.name; }

class WithFormTest : public WithKitTest, public testing::WithParamInterface<WithCase> {};

// Instances a (37, x 10), b (392, x 20) and c (the parent, x 30), linked in that order.
TEST_P(WithFormTest, RunsTheBodyOverTheInstancesItsOperandGives)
{
    const WithCase& c = GetParam();
    // Keyed by address, so an instance made inside the loop has no entry and is logged as "made".
    std::map<GMLObjectInstance*, std::string> names;
    const GMLVarHandle a = Make(gml::obj_enemy_37, 10);
    const GMLVarHandle b = Make(gml::obj_enemy_392, 20);
    names[a.ToInstance()] = "a";
    names[b.ToInstance()] = "b";
    names[Make(gml::obj_enemy_parent, 30).ToInstance()] = "c";

    std::vector<std::string> runs;
    auto body = [&](GMLObjectInstance* self) {
        // A reference into the instance: the old value is logged first and the increment is then
        // stored, hence a@10 with x left at 11.
        GMLVarHandle& x = gml::Var(self, gml::kSlot_x);
        const auto name = names.find(self);
        runs.push_back((name == names.end() ? "made" : name->second) + "@" + std::to_string(x.ToInt()));
        x += 1;
        // Acting in the first run only keeps the handle form finite: it meets the instances the
        // body creates, so creating one per run would never end.
        if (runs.size() > 1)
            return;
        if (c.act == Act::CreatesA392)
            Make(gml::obj_enemy_392, 40);
        else if (c.act == Act::DestroysTheNext)
            gml::instance_destroy(b);
    };
    const gml::GMLObjectConstant& object = c.overTheParent ? gml::obj_enemy_parent : gml::obj_enemy_37;
    if (c.operand == Operand::Constant) {
        gml::With(object, body);
    } else {
        // The value is the same; the argument's type alone selects the other form of With.
        const GMLVarHandle held = object;
        gml::With(held, body);
    }

    EXPECT_EQ(runs, c.runs);
    ASSERT_NE(b.ToInstance(), nullptr) << "a destroyed instance stays until the flush";
    EXPECT_EQ(gml::Var(b.ToInstance(), gml::kSlot_x).ToReal(), c.nextXBeforeTheFlush);
    gml::instance_destroy_flush();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WithFormTest,
    testing::Values(
        WithCase{"ConstantParentVisitsItsDescendants", Operand::Constant, true, Act::Nothing,
                 {"a@10", "b@20", "c@30"}, 21},
        WithCase{"VariableParentVisitsItsDescendants", Operand::Variable, true, Act::Nothing,
                 {"a@10", "b@20", "c@30"}, 21},
        WithCase{"ConstantChildVisitsItsOwnLine", Operand::Constant, false, Act::Nothing, {"a@10", "b@20"}, 21},
        WithCase{"ConstantMeetsNoInstanceTheBodyCreates", Operand::Constant, true, Act::CreatesA392,
                 {"a@10", "b@20", "c@30"}, 21},
        WithCase{"VariableMeetsTheInstanceTheBodyCreates", Operand::Variable, true, Act::CreatesA392,
                 {"a@10", "b@20", "c@30", "made@40"}, 21},
        WithCase{"VariableOverTheChildMeetsTheInstanceTheBodyCreates", Operand::Variable, false, Act::CreatesA392,
                 {"a@10", "b@20", "made@40"}, 21},
        WithCase{"ConstantVisitsTheInstanceTheBodyDestroys", Operand::Constant, true, Act::DestroysTheNext,
                 {"a@10", "b@20", "c@30"}, 21},
        WithCase{"VariablePassesOverTheInstanceTheBodyDestroys", Operand::Variable, true, Act::DestroysTheNext,
                 {"a@10", "c@30"}, 20}),
    [](const testing::TestParamInfo<WithCase>& info) { return std::string(info.param.name); });

// Copies within copies: an inner loop over more instances than the outer one holds, left early, leaves the outer
// loop its own instances; an unbound constant runs nothing.
TEST_F(WithKitTest, NestedCopiesAndALoopLeftEarlyKeepEachLoopsInstances)
{
    const GMLVarHandle a = Make(gml::obj_enemy_37, 10);
    const GMLVarHandle b = Make(gml::obj_enemy_392, 20);
    std::vector<GMLObjectInstance*> outer;
    int32_t innerRuns = 0;
    bool innerFinished = true;
    // This body returns void, so its early return ends one run and not the loop; With then reports
    // true.
    const bool outerFinished = gml::With(gml::obj_enemy_37, [&](GMLObjectInstance* self) {
        outer.push_back(self);
        if (outer.size() > 1)
            return;
        // With a and b, which also descend from the parent, the inner loop has 202 instances to go
        // over while the outer one holds 2.
        for (int32_t i = 0; i < 200; ++i)
            Make(gml::obj_enemy_parent, 100 + i);
        // A body returning bool ends its loop with false: runs 1 to 149 give true, the 150th gives
        // false, and 52 instances stay unvisited.
        innerFinished = gml::With(gml::obj_enemy_parent, [&](GMLObjectInstance*) { return ++innerRuns < 150; });
    });
    EXPECT_TRUE(outerFinished);
    EXPECT_FALSE(innerFinished);
    EXPECT_EQ(innerRuns, 150);
    EXPECT_EQ(outer, (std::vector<GMLObjectInstance*>{a.ToInstance(), b.ToInstance()}));
    EXPECT_TRUE(gml::With(gml::obj_unbound_1, [](GMLObjectInstance*) { ADD_FAILURE() << "no instance"; }));
}

} // namespace
