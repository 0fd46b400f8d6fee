/*
 * Holds the registered achievement service in an atomic pointer; the release store paired with the
 * acquire load lets another thread see the service fully set up.
 */
#include "gml/builtins/IAchievementService.h"

#include <atomic>

namespace gml {

namespace {

std::atomic<IAchievementService*> g_service{nullptr};

} // namespace

IAchievementService* GetAchievementService() { return g_service.load(std::memory_order_acquire); }

void SetAchievementService(IAchievementService* service) { g_service.store(service, std::memory_order_release); }

} // namespace gml
