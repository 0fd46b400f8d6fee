/*
 * Checks how instances are made, destroyed, found and described through the built-ins, over a
 * chain of objects in which a query on a parent also covers the instances of its descendants.
 * Destruction has two stages. instance_destroy runs the destroy event and takes the instance out
 * of the object queries at once, while instance_destroy_flush later frees its body and its record
 * cell. In between, the instance can still be reached by value and by id. The tests destroy what
 * they make and flush before they end, since bodies and records come from pools of limited size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;
using gml::GMLObject;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;
using kit::FixtureWorld;

constexpr int32_t kCreate = gml::eGMLEvent_Create;
constexpr int32_t kDestroy = gml::eGMLEvent_Destroy;

// A three-level chain (parent <- 37 <- 392, members without events of their own) and a wall, in a room with one wall.
FixtureWorld InstanceChainWorld()
{
    FixtureWorld world;
    world.AddSprite({spr_1, "spr_kit_actor", 8, 8})
        .SolidMask(spr_1, 8, 8)
        .Object(obj_enemy_parent, -1, 0, spr_1)
        .Object(obj_enemy_37, obj_enemy_parent, 0, spr_1)
        .Object(obj_enemy_392, obj_enemy_37, 0, spr_1);
    // Applies to the object added last, here obj_enemy_392, so it has to stay ahead of the line
    // that adds the wall.
    world.LastObject().collides = 1;
    world.Object(obj_wall, -1, 0, spr_1, spr_1);
    world.Room(rm_1, 320, 180, {{100001, obj_wall, 64, 64, 0}});
    return world;
}

GMLObject* Object(int32_t index) { return gml::GetGMLObject(index); }

// Gives -1 when the value names no instance, as after a flush, so callers can compare ids without
// a null check of their own.
int32_t IdOf(const GMLVarHandle& value)
{
    GMLObjectInstance* instance = value.ToInstance();
    return instance ? instance->GetId() : -1;
}

class InstancesKitTest : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        Build(InstanceChainWorld());
        EnemiesAsPlainActors();
        Frame();
    }

    // instance_create through the built-in itself, its value kept.
    GMLVarHandle Make(int32_t object, double x = 0.0, double y = 0.0)
    {
        // The value handed back names the instance but does not keep it alive, so the caller still
        // has to destroy it. When creation fails it holds an int 0 and its ToInstance() is null.
        GMLVarHandle made;
        gml::instance_create(made, x, y, Object(object));
        return made;
    }
};

TEST_F(InstancesKitTest, CreateRunsTheCreateEventAtThePlaceGivenBeforeItReturns)
{
    std::vector<std::string> seen;
    // Registered on the parent but run for a new obj_enemy_392, which inherits it. The handler
    // notes the position it can already see and whether other is the new instance itself.
    On(obj_enemy_parent, kCreate, 0, [&](GMLObjectInstance* self, GMLObjectInstance* other) {
        seen.push_back(std::to_string(gml::Var(self, gml::kSlot_x).ToReal()) + " " +
                       std::to_string(gml::Var(self, gml::kSlot_y).ToReal()) + (self == other ? " self" : " other"));
    });
    // The creation is made from the wall's step so that a creator exists that differs from the new
    // instance. Were the creator passed on as other, the note above would end in "other".
    On(obj_wall, gml::eGMLEvent_Step, 0, [&](GMLObjectInstance*, GMLObjectInstance*) {
        GMLVarHandle made;
        gml::instance_create(made, 12.5, -3.0, Object(obj_enemy_392));
        seen.push_back(made.ToInstance() ? "returned" : "none");
    });
    Frame();
    // The handler's entry comes before "returned", so the create event ran inside the call. The
    // six decimals are the fixed format of std::to_string.
    EXPECT_EQ(seen, (std::vector<std::string>{"12.500000 -3.000000 self", "returned"}));
    const std::vector<kit::HandlerCall> creates = Handlers().CallsOf(kCreate);
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0].self, creates[0].other) << "the creator is not the create event's other";
    EXPECT_EQ(InstancesOf(obj_enemy_392).at(0)->x, 12.5);
}

TEST_F(InstancesKitTest, CreateWithoutAnObjectOrAFreeCellGivesIntZeroAndMakesNothing)
{
    // Starts at 7 so that the 0 checked below must have been written by the failed call.
    GMLVarHandle nothing(7);
    gml::instance_create(nothing, 1.0, 2.0, nullptr);
    EXPECT_EQ(nothing.GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(nothing.ToInt(), 0);
    EXPECT_EQ(Messages().back().substr(0, 2), "2 ") << "said at level 2";

    // Fill the pools until a creation fails: the failed one leaves no body, record or list entry behind.
    std::vector<GMLVarHandle> made;
    // Runs until a creation fails. The limit of 5000 ends the test if that never happens.
    for (;;) {
        GMLVarHandle value = Make(obj_enemy_37);
        if (!value.ToInstance()) {
            EXPECT_EQ(value.ToInt(), 0);
            break;
        }
        made.push_back(value);
        ASSERT_LT(made.size(), 5000u) << "the pools never ran out";
    }
    EXPECT_EQ(gml::instance_number(Object(obj_enemy_37)), int32_t(made.size()));
    // The same number is taken from both sides, so this compares the two used counts. A body or a
    // record left behind by the failed creation would make them differ.
    EXPECT_EQ(gml::g_instancePool->GetUsedCount() - int32_t(made.size()),
              gml::g_instanceRecordPool->GetUsedCount() - int32_t(made.size()))
        << "bodies and records stay paired";
    for (const GMLVarHandle& value : made)
        gml::instance_destroy(value);
    // Dropping these values before the flush does no harm, because the pending list holds values
    // of its own.
    made.clear();
    gml::instance_destroy_flush();
    EXPECT_EQ(gml::instance_number(Object(obj_enemy_37)), 0);
}

// Destroyed: still resolved by value and id until the flush, but gone from every object query at once; after the
// flush a kept value names nothing and the pools are back where they were.
TEST_F(InstancesKitTest, ADestroyedInstanceResolvesUntilTheFlushButLeavesItsObjectAtOnce)
{
    // Both counts are taken before anything is made, since the wall in the room already uses a
    // cell of each pool.
    const int32_t bodiesBefore = gml::g_instancePool->GetUsedCount();
    const int32_t recordsBefore = gml::g_instanceRecordPool->GetUsedCount();
    // Placed exactly where the later nearest queries measure from. At distance 0 against 40 for
    // the second, it would win if it were still listed.
    GMLVarHandle first = Make(obj_enemy_392, 10.0, 0.0);
    GMLVarHandle second = Make(obj_enemy_37, 50.0, 0.0);
    const int32_t id = IdOf(first);
    // Fetched before the destruction and read only until the flush, after which the cell may be
    // handed to another instance.
    gml::InstanceRecord* record = first.ToInstance()->GetRecord();

    gml::instance_destroy(first);
    EXPECT_TRUE(record->destroyed);
    EXPECT_TRUE(gml::instance_exists(first));
    EXPECT_TRUE(gml::instance_exists(GMLVarHandle(id)));
    EXPECT_FALSE(gml::instance_exists(GMLVarHandle(Object(obj_enemy_392))));
    // The parent covered both instances through the chain, 392 and 37, so one is left.
    EXPECT_EQ(gml::instance_number(Object(obj_enemy_parent)), 1);
    GMLVarHandle found;
    gml::instance_find(found, Object(obj_enemy_parent), 0);
    EXPECT_EQ(found.ToInstance(), second.ToInstance());
    gml::instance_nearest(found, 10.0, 0.0, Object(obj_enemy_parent));
    EXPECT_EQ(found.ToInstance(), second.ToInstance()) << "the destroyed one stood nearer";
    // The only instance of 392 is the destroyed one, so the query finds nothing and writes int 0
    // over the value from the query before.
    gml::instance_nearest(found, 10.0, 0.0, Object(obj_enemy_392));
    EXPECT_EQ(found.GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(found.ToInt(), 0);

    gml::instance_destroy(second);
    gml::instance_destroy_flush();
    // The values first and id were kept on purpose: after the flush neither may lead to an
    // instance any more.
    EXPECT_FALSE(gml::instance_exists(first));
    EXPECT_FALSE(gml::instance_exists(GMLVarHandle(id)));
    EXPECT_EQ(first.ToInstance(), nullptr);
    EXPECT_TRUE(gml::g_pendingDestroys.empty());
    EXPECT_EQ(gml::g_instancePool->GetUsedCount(), bodiesBefore);
    EXPECT_EQ(gml::g_instanceRecordPool->GetUsedCount(), recordsBefore);
}

// Record cells freed by a flush and handed out again before the next draw pass: each listed instance is drawn once,
// the new ones in the cells of the old.
TEST_F(InstancesKitTest, RecordCellsFreedAndMadeAgainBeforeADrawAreDrawnOnce)
{
    std::vector<GMLVarHandle> made;
    for (int32_t i = 0; i < 5; ++i)
        made.push_back(Make(obj_enemy_37, 20.0 * i, 120.0));
    // Lets the draw pass see the five original records, so that anything it remembers about them
    // is in place before two of the cells change hands.
    DrawPass();
    std::vector<gml::InstanceRecord*> freed;
    // Takes two from the middle, so that live instances remain before, between and after the freed
    // cells.
    for (size_t gone : {size_t(1), size_t(3)}) {
        freed.push_back(made[gone].ToInstance()->GetRecord());
        gml::instance_destroy(made[gone]);
    }
    // Without the flush the two cells would still be taken, and the new instances would get
    // different ones.
    gml::instance_destroy_flush();
    std::vector<gml::InstanceRecord*> reused;
    for (double x : {200.0, 240.0}) {
        made.push_back(Make(obj_enemy_37, x, 120.0));
        reused.push_back(made.back().ToInstance()->GetRecord());
    }
    // Sorted because the order in which the pool hands cells out again does not matter here, only
    // that they are the same cells.
    std::sort(freed.begin(), freed.end());
    std::sort(reused.begin(), reused.end());
    // Fatal on purpose: if the cells were not reused, the drawing checks that follow would not
    // test this situation.
    ASSERT_EQ(reused, freed) << "the new instances took the freed cells";

    Draws().Take();
    DrawPass();
    std::vector<std::string> items;
    for (const std::string& line : Draws().Lines()) {
        // With a start position of 0, rfind can match only at the front of the line, which makes
        // this a prefix test.
        if (line.rfind("  item ", 0) == 0)
            items.push_back(line);
    }
    // Five were made, two destroyed and two made again, which leaves five below the parent. The
    // wall of the room is the sixth.
    const size_t listed = InstancesOf(obj_enemy_parent).size() + InstancesOf(obj_wall).size();
    EXPECT_EQ(listed, 6u);
    EXPECT_EQ(items.size(), listed) << testing::PrintToString(items);
    // The set merges equal lines, so it comes out smaller than the list if a line appears twice.
    EXPECT_EQ(std::set<std::string>(items.begin(), items.end()).size(), items.size()) << "an instance drawn twice";
    for (const GMLVarHandle& value : made) {
        // The list still holds the values of the two that were destroyed, and since the flush
        // those name nothing.
        if (value.ToInstance())
            gml::instance_destroy(value);
    }
    gml::instance_destroy_flush();
}

struct DestroyCase {
    const char* name;
    // Destroys the instances a and b in its own way; b's destroy handler may destroy a.
    void (*destroy)(GMLVarHandle& a, GMLVarHandle& b);
    bool bDestroysA;
    bool aDestroysItself;
    // Expected pending list. An instance joins it only after its destroy event has run: when b's
    // handler destroys a, a finishes first and the order is 0, 1 although the destruction of b
    // began earlier.
    std::vector<int32_t> pendingOrder; // 0 = a, 1 = b
    // Total over both instances. Destroying an instance again, even from inside its own destroy
    // event, adds nothing to it.
    int32_t destroyEvents;
};

class DestroyOnceTest : public InstancesKitTest, public testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyOnceTest, RunsEachDestroyEventOnceAndFreesInDestructionOrder)
{
    const DestroyCase& c = GetParam();
    GMLVarHandle a = Make(obj_enemy_37);
    GMLVarHandle b = Make(obj_enemy_392);
    static GMLVarHandle* s_a = nullptr;
    // The static pointer outlives the test, so each case has to aim it at its own a.
    s_a = &a;
    // Runs for a only. b also descends from 37, but its object has a destroy handler of its own,
    // which takes precedence and does not call up.
    On(obj_enemy_37, kDestroy, 0, [&](GMLObjectInstance* self, GMLObjectInstance*) {
        if (c.aDestroysItself)
            gml::instance_destroy(GMLVarHandle(self));
    });
    On(obj_enemy_392, kDestroy, 0, [&](GMLObjectInstance*, GMLObjectInstance*) {
        if (c.bDestroysA)
            gml::instance_destroy(*s_a);
    });
    // Counted with a and b already made, so the difference after the flush is exactly what the
    // case destroyed.
    const int32_t bodies = gml::g_instancePool->GetUsedCount();
    const int32_t ids[] = {IdOf(a), IdOf(b)};

    c.destroy(a, b);

    EXPECT_EQ(int32_t(Handlers().CallsOf(kDestroy).size()), c.destroyEvents);
    std::vector<int32_t> pending;
    // Turns each pending value into 0 for a, 1 for b or -1 for anything else, so a foreign entry
    // makes the comparison fail.
    for (const GMLVarHandle& value : gml::g_pendingDestroys)
        pending.push_back(IdOf(value) == ids[0] ? 0 : IdOf(value) == ids[1] ? 1 : -1);
    EXPECT_EQ(pending, c.pendingOrder);
    gml::instance_destroy_flush();
    EXPECT_EQ(gml::g_instancePool->GetUsedCount(), bodies - int32_t(c.pendingOrder.size())) << "each freed once";
    // Destroys whatever the case left alive, such as b when only a was destroyed. The values of
    // freed instances name nothing and are skipped.
    for (int32_t leftover = 0; leftover < 2; ++leftover) {
        GMLVarHandle& value = leftover == 0 ? a : b;
        if (value.ToInstance())
            gml::instance_destroy(value);
    }
    gml::instance_destroy_flush();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyOnceTest,
    testing::Values(
        DestroyCase{"ByValueThenById",
                    [](GMLVarHandle& a, GMLVarHandle&) {
                        gml::instance_destroy(a);
                        // The id still leads to the instance before the flush, so this second call
                        // does reach it and must add neither an event nor a pending entry.
                        gml::instance_destroy(GMLVarHandle(IdOf(a)));
                    },
                    false, false, {0}, 1},
        DestroyCase{"TheDestroyHandlerOfBDestroysA",
                    [](GMLVarHandle&, GMLVarHandle& b) { gml::instance_destroy(b); }, true, false, {0, 1}, 2},
        DestroyCase{"FromInsideItsOwnDestroyEvent", [](GMLVarHandle& a, GMLVarHandle&) { gml::instance_destroy(a); },
                    false, true, {0}, 1},
        DestroyCase{"AnObjectValueNamesNoInstance",
                    [](GMLVarHandle&, GMLVarHandle&) { gml::instance_destroy(GMLVarHandle(Object(obj_enemy_37))); },
                    false, false, {}, 0},
        DestroyCase{"TheCallersValueReusedBeforeTheFlush",
                    [](GMLVarHandle& a, GMLVarHandle&) {
                        GMLVarHandle value(a.ToInstance()); // an instance value the caller keeps and reuses
                        gml::instance_destroy(value);
                        value = GMLVarHandle(); // the pending list keeps a value of its own: it still names a
                    },
                    false, false, {0}, 1}),
    [](const testing::TestParamInfo<DestroyCase>& info) { return std::string(info.param.name); });

TEST_F(InstancesKitTest, NearestKeepsTheEarlierOfEquallyNearInstances)
{
    // Both stand 10 away from the first query point, and the one made first wins. From 10.1 the
    // distances are 10.1 and 9.9, so the right one is nearer.
    GMLVarHandle left = Make(obj_enemy_37, 0.0, 0.0);
    GMLVarHandle right = Make(obj_enemy_392, 20.0, 0.0);
    GMLVarHandle nearest;
    gml::instance_nearest(nearest, 10.0, 0.0, Object(obj_enemy_parent));
    EXPECT_EQ(nearest.ToInstance(), left.ToInstance());
    gml::instance_nearest(nearest, 10.1, 0.0, Object(obj_enemy_parent));
    EXPECT_EQ(nearest.ToInstance(), right.ToInstance());
    gml::instance_nearest(nearest, 0.0, 0.0, nullptr);
    EXPECT_EQ(nearest.ToInt(), 0);
    gml::instance_destroy(left);
    gml::instance_destroy(right);
    gml::instance_destroy_flush();
}

TEST_F(InstancesKitTest, FindCountsFromTheFrontAndEndsAtTheCount)
{
    // With no instances, even the negative index that otherwise gives the first one has nothing to
    // return.
    for (int32_t n : {-1, 0}) {
        GMLVarHandle none;
        gml::instance_find(none, Object(obj_enemy_parent), n);
        EXPECT_EQ(none.ToInt(), 0) << "n " << n << " of an object without instances";
    }
    GMLVarHandle first = Make(obj_enemy_37);
    GMLVarHandle second = Make(obj_enemy_392);
    GMLObject* parent = Object(obj_enemy_parent);
    // A negative n is treated as 0. With two instances, 0 and 1 name them in the order they were
    // made, and the count itself, 2, is already past the end.
    const struct {
        int32_t n;
        GMLObjectInstance* expected;
    } cases[] = {{-1, first.ToInstance()},
                 {0, first.ToInstance()},
                 {1, second.ToInstance()},
                 {gml::instance_number(parent), nullptr}};
    for (const auto& c : cases) {
        GMLVarHandle found;
        gml::instance_find(found, parent, c.n);
        EXPECT_EQ(found.ToInstance(), c.expected) << "n " << c.n;
        if (!c.expected) {
            EXPECT_EQ(found.ToInt(), 0) << "n " << c.n;
        }
    }
    GMLVarHandle none;
    gml::instance_find(none, nullptr, 0);
    EXPECT_EQ(none.ToInt(), 0);
    gml::instance_destroy(first);
    gml::instance_destroy(second);
    gml::instance_destroy_flush();
}

TEST_F(InstancesKitTest, ObjectGetParentOfInstancesObjectsAndUnknownIds)
{
    GMLVarHandle child = Make(obj_enemy_392);
    // An object without a parent and a value that names nothing both give a null object and differ
    // only in type. The root answers with an object value that is null, the unknown id with
    // undefined.
    const struct {
        const char* name;
        GMLVarHandle value;
        gml::GMLVarType kind;
        gml::GMLObject* parent;
    } cases[] = {
        {"instance value", child, gml::eGMLVarType_Object, Object(obj_enemy_37)},
        {"instance id", GMLVarHandle(IdOf(child)), gml::eGMLVarType_Object, Object(obj_enemy_37)},
        {"object index", GMLVarHandle(int32_t(obj_enemy_37)), gml::eGMLVarType_Object, Object(obj_enemy_parent)},
        {"object value", GMLVarHandle(Object(obj_enemy_37)), gml::eGMLVarType_Object, Object(obj_enemy_parent)},
        {"root object", GMLVarHandle(Object(obj_enemy_parent)), gml::eGMLVarType_Object, nullptr},
        {"unknown id", GMLVarHandle(999999), gml::eGMLVarType_Undefined, nullptr},
        {"undefined", GMLVarHandle(), gml::eGMLVarType_Undefined, nullptr},
    };
    for (const auto& c : cases) {
        // Starts at 5 so that an undefined result must have been written by the call and was not
        // simply left there.
        GMLVarHandle parent(5);
        gml::object_get_parent(parent, c.value);
        EXPECT_EQ(parent.GetType(), c.kind) << c.name;
        EXPECT_EQ(parent.ToObject(), c.parent) << c.name;
    }
    gml::instance_destroy(child);
    gml::instance_destroy_flush();
}

TEST_F(InstancesKitTest, ImageAngleAndSolidReachTheRecordUnwrapped)
{
    GMLVarHandle made = Make(obj_enemy_392);
    gml::InstanceRecord* record = made.ToInstance()->GetRecord();
    // Lowered by hand, since the flag may already be up after creation. Only then does the later
    // check show that the write of the angle raised it.
    record->bodyQueued = false;
    // The write through the variable slot lands in the record as given: 400 stays 400 and does not
    // become 40. The setter further down reaches the same field, and keeps a negative angle too.
    gml::Var(made.ToInstance(), gml::kSlot_image_angle) = 400.0;
    EXPECT_EQ(gml::Var(made.ToInstance(), gml::kSlot_image_angle).ToReal(), 400.0) << "no wrapping";
    EXPECT_EQ(record->image_angle, 400.0);
    EXPECT_TRUE(record->bodyQueued) << "the rotated box must reach the grid";
    made.ToInstance()->SetImageAngle(-30.0);
    EXPECT_EQ(record->image_angle, -30.0);
    gml::Var(made.ToInstance(), gml::kSlot_solid) = 1;
    EXPECT_EQ(record->solid, 1);
    made.ToInstance()->SetSolid(0);
    EXPECT_EQ(record->solid, 0);
    // Set through the method and read back through the slot, which shows that both ways share the
    // one value in the record.
    EXPECT_EQ(gml::Var(made.ToInstance(), gml::kSlot_solid).ToInt(), 0);
    gml::instance_destroy(made);
    gml::instance_destroy_flush();
}

} // namespace
