#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/host/shell/SaveTestSupport.h"
#include "engine/core/threads/PMainThreadQueue.h"
#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "host/shell/app/ShellHooks.h"
#include "host/shell/files/VirtualFileStore.h"

namespace {

using hosttest::SaveTest;

std::vector<std::pair<bool, bool>> g_completions;
void recordCompletion(bool changed, bool closeMessage) { g_completions.emplace_back(changed, closeMessage); }

void putFile(const std::string& name, const std::string& bytes)
{
    VirtualFile* file = GetVirtualFileStore()->Create(name);
    ASSERT_TRUE(file->Reserve(bytes.size()));
    std::memcpy(file->GetData(), bytes.data(), bytes.size());
    file->Advance(int32_t(bytes.size()));
}

std::string contents(const std::string& name)
{
    VirtualFile* file = GetVirtualFileStore()->OpenForRead(name);
    return file ? std::string(reinterpret_cast<const char*>(file->GetData()), size_t(file->GetSize())) : "<missing>";
}

// The device's cloud steps complete each request exactly once, unchanged, and only through the main-thread queue:
// nothing runs before the queue is drained, a second completion step finds nothing, a step alone posts nothing.
TEST(SaveDeviceCloudSync, EachRequestCompletesOnceThroughTheMainThreadQueue)
{
    SaveDevice device;
    Quelm::PMainThreadQueue& queue = Quelm::getMainThreadQueue();
    queue.clear();
    g_completions.clear();

    device.CompleteCloudSync();
    EXPECT_EQ(queue.getPendingCount(), 0u) << "a completion step without a request";

    for (int round = 0; round < 2; ++round) {
        device.RequestCloudSync(&recordCompletion);
        device.CompleteCloudSync();
        device.CompleteCloudSync();
        EXPECT_TRUE(g_completions.size() == size_t(round)) << "the handler ran before the main thread drained";
        EXPECT_EQ(queue.drain(), 1u);
    }
    EXPECT_EQ(g_completions, (std::vector<std::pair<bool, bool>>{{false, false}, {false, false}}));
}

// save_data_commit reaches the program's save device through the installed hooks: the next device update writes
// SaveData.sav, and the device's reader finds the committed file in it on the next start.
TEST_F(SaveTest, SaveDataCommitWritesTheStoreThatTheNextStartReadsBack)
{
    InstallExtensionHooks();
    SaveDevice& device = GetSaveDevice();
    testing::internal::CaptureStdout();
    device.Initialize(context);
    Settle(device);
    putFile("saves.dat", "level=7");
    gml::save_data_commit();
    EXPECT_TRUE(device.IsWriteRequested());
    device.Update();
    Settle(device);
    device.Shutdown();
    gml::ExtensionHooks() = gml::GMLExtensionHooks();

    GetVirtualFileStore()->Clear();
    SaveDevice next;
    next.Initialize(context);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(contents("saves.dat"), "level=7");
    Settle(next);
    next.Shutdown();
}

} // namespace
