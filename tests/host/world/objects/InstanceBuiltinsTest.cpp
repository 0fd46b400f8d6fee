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
    Handle(kChild, kDestroy, 0, [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
        gml::instance_destroy(GMLVarHandle(self)); // from inside its own destroy event: ignored
    });
    std::vector<gml::InstanceRecord*> released;
    static std::vector<gml::InstanceRecord*>* s_released = nullptr;
    s_released = &released;
    gml::CollisionHooks().releaseBody = [](gml::InstanceRecord* r) { s_released->push_back(r); };

    const GMLVarHandle parent(gml::GetGMLObject(kParent));
    const GMLVarHandle child(gml::GetGMLObject(kChild));
    EXPECT_TRUE(gml::instance_exists(child));
    gml::instance_destroy(GMLVarHandle(record->instance));
    gml::instance_destroy(GMLVarHandle(id)); // by id, still pending: nothing more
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

    for (const GMLVarHandle& value : {GMLVarHandle(), GMLVarHandle(u"text"), GMLVarHandle(1.5), GMLVarHandle(99)}) {
        EXPECT_FALSE(gml::instance_exists(value));
        gml::instance_destroy(value);
    }
    EXPECT_TRUE(gml::g_pendingDestroys.empty());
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
    static std::vector<Asked> s_asked;
    s_asked.clear();
    gml::CollisionHooks().placeFree = [](gml::InstanceRecord* r, double x, double y) {
        s_asked.push_back({r, x, y});
        return x < 10.0;
    };
    EXPECT_TRUE(gml::place_free(self, self, 9.0, 2.0));
    EXPECT_FALSE(gml::place_free(self, self, 10.0, 3.0));
    ASSERT_EQ(s_asked.size(), 2u);
    EXPECT_EQ(s_asked[1].record, record);
    EXPECT_EQ(s_asked[1].x, 10.0);
    EXPECT_EQ(s_asked[1].y, 3.0);
    EXPECT_TRUE(gml::place_free(GMLVarHandle(), self, 50.0, 0.0)) << "no instance: free, nothing asked";
    EXPECT_EQ(s_asked.size(), 2u);
}

} // namespace
