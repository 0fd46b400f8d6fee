#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/threads/PMainThreadQueue.h"
#include "engine/core/threads/PThread.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/bridges/GMLCloudSync.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLVarHandle.h"
#include "host/shell/system/SystemMessage.h"
#include "host/world/objects/ObjectManager.h"
#include "gml/runtime/values/GMLEvents.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;
using kit::FixtureWorld;

constexpr int32_t kController = gml::kCloudSyncControllerObject;

// A room with the start-up controller, or without it (a wall stands in, so the room is not empty).
FixtureWorld TitleWorld(bool withController)
{
    FixtureWorld world;
    world.Object(kController).Object(obj_wall);
    world.Room(rm_1, 320, 180, {{100001, withController ? kController : obj_wall, 0, 0, 0}});
    return world;
}

class CloudSync : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        kit::HeadlessWorld::SetUp();
        Quelm::getMainThreadQueue().clear();
    }
    void TearDown() override
    {
        gml::JoinCloudSyncThread();
        Quelm::getMainThreadQueue().clear();
        Quelm::PThread::injectCreateFailure(-1);
        kit::HeadlessWorld::TearDown();
    }

    // The world, the fake save-data loader counting its runs, the first frame entering the room.
    void BuildTitle(bool withController)
    {
        Build(TitleWorld(withController));
        // The controller stands here only as the instance the completion reaches: without its own events.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            Without(kController, kind);
        FakeStub("scr_load_save_data", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance* other,
                                              std::initializer_list<gml::GMLVarHandle>) {
            loads.push_back(self);
            EXPECT_EQ(other, nullptr);
            return gml::GMLVarHandle();
        });
        Frame();
    }

    gml::GMLObjectInstance* Controller()
    {
        const auto instances = InstancesOf(kController);
        return instances.empty() ? nullptr : instances.front()->instance;
    }
    gml::GMLVarHandle& Busy(gml::GMLObjectInstance* instance)
    {
        return *instance->GetVariable(gml::kCloudSyncBusySlot);
    }

    int32_t SyncDoneLines(const char* text) const
    {
        return int32_t(std::count(Messages().begin(), Messages().end(), std::string("2 ") + text));
    }

    std::vector<gml::GMLObjectInstance*> loads;
};

// The flag is 1 when the start returns and stays 1, the thread long over, until a frame drains the completion;
// then it is 0, "sync done 0" is logged and nothing is reloaded. A second synchronisation completes the same way.
TEST_F(CloudSync, ASynchronisationEndsWithTheNextFrameAndReloadsNothing)
{
    BuildTitle(true);
    gml::GMLObjectInstance* controller = Controller();
    ASSERT_NE(controller, nullptr);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(gml::cloud_sync_start(controller, nullptr), 0);
        EXPECT_EQ(Busy(controller).ToInt(), 1);
        gml::JoinCloudSyncThread();
        EXPECT_EQ(Busy(controller).ToInt(), 1) << "the completion waits for the main thread";
        EXPECT_EQ(SyncDoneLines("sync done 0\n"), round - 1);
        Frame();
        EXPECT_EQ(Busy(controller).ToInt(), 0);
        EXPECT_EQ(SyncDoneLines("sync done 0\n"), round);
    }
    EXPECT_TRUE(loads.empty());
}

// A thread that cannot start gives 9; the flag was already set, as the title menu expects.
TEST_F(CloudSync, AThreadThatCannotStartGivesNine)
{
    BuildTitle(true);
    Quelm::PThread::injectCreateFailure(0);
    EXPECT_EQ(gml::cloud_sync_start(Controller(), nullptr), 9);
    EXPECT_EQ(Busy(Controller()).ToInt(), 1);
}

struct Completion {
    const char* name;
    bool changed;
    bool closeMessage;
};

class CloudSyncCompletion : public CloudSync, public testing::WithParamInterface<Completion> {};

// A completion posted from elsewhere: the flag cleared, the save data reloaded once on the controller exactly when
// changed, the system message's mark cleared exactly when asked.
TEST_P(CloudSyncCompletion, ClearsTheFlagAndReloadsOnlyWhenChanged)
{
    const Completion& c = GetParam();
    BuildTitle(true);
    gml::GMLObjectInstance* controller = Controller();
    Busy(controller) = int32_t(1);
    SystemMessage::Show(u"sync", nullptr);
    Quelm::getMainThreadQueue().post([c] { gml::CloudSyncDone(c.changed, c.closeMessage); });
    Frame();
    EXPECT_EQ(Busy(controller).ToInt(), 0);
    EXPECT_EQ(SyncDoneLines(c.changed ? "sync done 1\n" : "sync done 0\n"), 1);
    EXPECT_EQ(loads, c.changed ? std::vector<gml::GMLObjectInstance*>{controller}
                               : std::vector<gml::GMLObjectInstance*>{});
    EXPECT_EQ(SystemMessage::IsShowing(), !c.closeMessage);
    SystemMessage::Dismiss();
}

INSTANTIATE_TEST_SUITE_P(, CloudSyncCompletion,
                         testing::Values(Completion{"Unchanged", false, false}, Completion{"Changed", true, false},
                                         Completion{"ChangedClosingTheMessage", true, true}),
                         [](const testing::TestParamInfo<Completion>& info) { return info.param.name; });

// Without a start-up controller a completion touches no instance, even a changed one: nothing is reloaded and no
// other instance gains the flag.
TEST_F(CloudSync, WithoutAStartUpControllerNoInstanceChanges)
{
    BuildTitle(false);
    ASSERT_EQ(Controller(), nullptr);
    gml::GMLObjectInstance* wall = InstancesOf(obj_wall).front()->instance;
    Quelm::getMainThreadQueue().post([] { gml::CloudSyncDone(true, false); });
    Frame();
    EXPECT_EQ(SyncDoneLines("sync done 1\n"), 1);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(Busy(wall).GetType(), gml::eGMLVarType_Undefined);
}

} // namespace
