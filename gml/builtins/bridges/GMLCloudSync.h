#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;

// Cloud synchronisation of the save data, started from the title menu. While it runs the start-up controller's
// cloud_sync_busy is 1 and the title menu ignores its keys; the completion, on the main thread, clears it.

// The start-up controller and its busy flag.
inline constexpr int32_t kCloudSyncControllerObject = 20; // obj_startup_controller
inline constexpr int32_t kCloudSyncBusySlot = 424; // cloud_sync_busy

// Sets self.cloud_sync_busy := 1 and starts "CloudSyncThread" below normal priority; the thread of an earlier
// synchronisation is joined first. 0, or 9 when the thread cannot start (the flag then stays 1, as it would
// after any start that never completes).
int32_t cloud_sync_start(GMLObjectInstance* self, GMLObjectInstance* other);

// The thread's body: the request to the save device, then its completion step. The device posts the completion
// to the main-thread queue; without a device the bridge posts an unchanged completion itself.
uint32_t CloudSyncThreadMain(void* argument);

// The completion handler, main thread only: "sync done %i", the system message's mark cleared when asked, the
// first start-up controller's flag cleared and, when the cloud brought other data, scr_load_save_data run on it.
// Without a start-up controller nothing else happens.
void CloudSyncDone(bool changed, bool closeMessage);

// Joins a synchronisation thread that was started and not yet joined (at exit); nothing when none was.
void JoinCloudSyncThread();

} // namespace gml
