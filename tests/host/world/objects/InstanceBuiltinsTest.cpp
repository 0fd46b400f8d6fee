/*
 * Checks the script built-ins that create, destroy and look up instances and ask whether a place
 * is free, against a world of a parent object and its child. Destroying has two stages: the
 * destroy event, the release of the body and the removal from the object's list happen at once,
 * while the id and the record last until the flush. Collisions are reached through hooks, which
 * the tests fill with functions that note what they were asked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gml/builtins/world/GMLCollisionHooks.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "tests/host/world/WorldTestSupport.h"

namespace {

using gml::GMLVarHandle;
using worldtest::Call;

// The first two are object indices, the next two event kinds.
constexpr int32_t kParent = 1;
constexpr int32_t kChild = 2;
constexpr int32_t kCreate = 0;
constexpr int32_t kDestroy = 1;

class InstanceBuiltinsTest : public worldtest::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        MakeWorld({Object(kParent), Object(kChild, 0, kParent)});
    }
};

TEST_F(InstanceBuiltinsTest, CreateRunsTheCreateEventAtThePlaceGiven)
{
    double seenX = 0.0;
    double seenY = 0.0;
    // The position is read inside the event, so it has to be set before the create event runs, not
    // after.
    Handle(kChild, kCreate, 0, [&](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
        seenX = self->GetVariable(gml::kSlot_x)->ToReal();
        seenY = self->GetVariable(gml::kSlot_y)->ToReal();
    });
    GMLVarHandle made;
    gml::instance_create(made, 12.5, -3.0, gml::GetGMLObject(kChild));
    gml::GMLObjectInstance* instance = made.ToInstance();
    ASSERT_NE(instance, nullptr);
    const int32_t id = gml::InstanceIdOf(instance);
    EXPECT_EQ(CallsOf(), (std::vector<Call>{{kChild, kCreate, 0, id, id}}));
    EXPECT_EQ(seenX, 12.5);
    EXPECT_EQ(seenY, -3.0);
    EXPECT_EQ(Manager().FindInstance(id)->instance, instance);

    // Starts as 7, so that the 0 below can only have been written by the call.
    GMLVarHandle nothing(7);
    gml::instance_create(nothing, 0.0, 0.0, nullptr);
    EXPECT_EQ(nothing.ToInt(), 0) << "an unbound object makes nothing and answers no instance";
    EXPECT_EQ(Manager().GetInstanceCount(), 1);
}

TEST_F(InstanceBuiltinsTest, DestroyIsDeferredAndHappensOnce)
{
    gml::InstanceRecord* record = Create(kChild);
    gml::InstanceRecord* other = Create(kParent);
    const int32_t id = gml::InstanceIdOf(record->instance);
    // The event runs within instance_destroy, so a nested call that was not ignored would run the
    // event again without end.
    Handle(kChild, kDestroy, 0, [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
        gml::instance_destroy(GMLVarHandle(self)); // from inside its own destroy event: ignored
    });
    std::vector<gml::InstanceRecord*> released;
    // The hook's function captures nothing, so it reaches the local vector through this static
    // pointer, which is set anew on each run.
    static std::vector<gml::InstanceRecord*>* s_released = nullptr;
    s_released = &released;
    gml::CollisionHooks().releaseBody = [](gml::InstanceRecord* r) { s_released->push_back(r); };

    const GMLVarHandle parent(gml::GetGMLObject(kParent));
    const GMLVarHandle child(gml::GetGMLObject(kChild));
    EXPECT_TRUE(gml::instance_exists(child));
    gml::instance_destroy(GMLVarHandle(record->instance));
    gml::instance_destroy(GMLVarHandle(id)); // by id, still pending: nothing more
    // Three calls were made, counting the one from inside the event, and they make one event, one
    // release and one pending entry.
    EXPECT_EQ(CallsOf(kDestroy), (std::vector<Call>{{kChild, kDestroy, 0, id, id}}));
    EXPECT_TRUE(record->destroyed);
    EXPECT_EQ(released, (std::vector<gml::InstanceRecord*>{record}));
    EXPECT_TRUE(gml::instance_exists(GMLVarHandle(id))) << "its id still resolves until the flush";
    EXPECT_FALSE(gml::instance_exists(child)) << "it left its object's list at once";
    EXPECT_TRUE(gml::instance_exists(parent)) << "the parent still has its own instance";
    EXPECT_EQ(gml::g_pendingDestroys.size(), 1u);

    gml::instance_destroy_flush();
    EXPECT_FALSE(gml::instance_exists(GMLVarHandle(id)));
    EXPECT_EQ(Manager().GetInstanceCount(), 1);
    EXPECT_EQ(Manager().GetInstance(0), other);

    // None of these names an instance: an empty value, a text, a fraction and an id not in use.
    // Destroying them must leave nothing pending.
    for (const GMLVarHandle& value : {GMLVarHandle(), GMLVarHandle(u"text"), GMLVarHandle(1.5), GMLVarHandle(99)}) {
        EXPECT_FALSE(gml::instance_exists(value));
        gml::instance_destroy(value);
    }
    EXPECT_TRUE(gml::g_pendingDestroys.empty());
}

// One flush takes a whole batch out of both lists at once: the first, the last and neighbours among them.
TEST_F(InstanceBuiltinsTest, AFlushTakesItsBatchOutOfBothListsAndKeepsTheOrderOfTheRest)
{
    Handle(kParent, gml::eGMLEvent_Draw, 0);
    Handle(kChild, gml::eGMLEvent_Draw, 0);
    std::vector<gml::InstanceRecord*> made;
    for (int32_t i = 0; i < 9; ++i) {
        // Both objects are mixed along the list, and the depths repeat 0, 1, 2, so neighbours in
        // step order are apart in draw order.
        made.push_back(Create(i % 2 == 0 ? kParent : kChild));
        made.back()->SetDepth(i % 3); // the draw order differs from the step order
    }
    Manager().Step();
    Manager().Draw();
    std::vector<gml::InstanceRecord*> stepOrder;
    for (int32_t i = 0; i < Manager().GetInstanceCount(); ++i)
        stepOrder.push_back(Manager().GetInstance(i));
    const size_t usedCells = size_t(gml::g_instanceRecordPool->GetUsedCount());

    std::vector<int32_t> goneIds;
    // The first and last of the nine, and two neighbours in the middle.
    for (size_t at : {size_t(0), size_t(3), size_t(4), size_t(8)}) {
        // The id is copied now, because the flush gives the record's cell back to the pool and it
        // must not be read after that.
        goneIds.push_back(stepOrder[at]->id);
        gml::instance_destroy(GMLVarHandle(stepOrder[at]->instance));
    }
    std::vector<gml::InstanceRecord*> kept;
    for (size_t i = 0; i < stepOrder.size(); ++i) {
        // Must name the same positions as the destroying loop above.
        if (i != 0 && i != 3 && i != 4 && i != 8)
            kept.push_back(stepOrder[i]);
    }
    gml::instance_destroy_flush();

    std::vector<gml::InstanceRecord*> listed;
    for (int32_t i = 0; i < Manager().GetInstanceCount(); ++i)
        listed.push_back(Manager().GetInstance(i));
    EXPECT_EQ(listed, kept) << "the others keep their order";
    EXPECT_EQ(size_t(gml::g_instanceRecordPool->GetUsedCount()), usedCells - 4) << "every cell of the batch is back";
    for (int32_t id : goneIds)
        EXPECT_EQ(Manager().FindInstance(id), nullptr);
    for (gml::InstanceRecord* record : kept)
        EXPECT_EQ(Manager().FindInstance(record->id), record);
    // Draw events from before the flush are still in the record, so only the growth is compared:
    // one for each of the five kept.
    const size_t drawsBefore = CallsOf(gml::eGMLEvent_Draw).size();
    Manager().Draw();
    EXPECT_EQ(CallsOf(gml::eGMLEvent_Draw).size() - drawsBefore, kept.size()) << "the draw list holds the rest alone";
}

TEST_F(InstanceBuiltinsTest, PlaceFreeAsksTheCollisionManager)
{
    gml::InstanceRecord* record = Create(kChild, 4.0, 5.0);
    const GMLVarHandle self(record->instance);
    EXPECT_TRUE(gml::place_free(self, self, 1.0, 2.0)) << "no collision manager: every place is free";

    struct Asked {
        gml::InstanceRecord* record;
        double x;
        double y;
    };
    // Static so that the hook, which captures nothing, can reach it; cleared because it outlives a
    // run of the test.
    static std::vector<Asked> s_asked;
    s_asked.clear();
    // Free to the left of x = 10 only: 9 is free, and 10 itself is not.
    gml::CollisionHooks().placeFree = [](gml::InstanceRecord* r, double x, double y) {
        s_asked.push_back({r, x, y});
        return x < 10.0;
    };
    EXPECT_TRUE(gml::place_free(self, self, 9.0, 2.0));
    EXPECT_FALSE(gml::place_free(self, self, 10.0, 3.0));
    // Exactly two: the question put before the hook was set left no trace.
    ASSERT_EQ(s_asked.size(), 2u);
    EXPECT_EQ(s_asked[1].record, record);
    EXPECT_EQ(s_asked[1].x, 10.0);
    EXPECT_EQ(s_asked[1].y, 3.0);
    // The hook would refuse x = 50, so a free answer shows it was not consulted.
    EXPECT_TRUE(gml::place_free(GMLVarHandle(), self, 50.0, 0.0)) << "no instance: free, nothing asked";
    EXPECT_EQ(s_asked.size(), 2u);
}

} // namespace
