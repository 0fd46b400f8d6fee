#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The platform-service bridge: achievements, statistics and the platform's periodic callback, all behind one
// switch, global.platform_services (read as a truth value). While it is off nothing is requested and the
// value-giving scripts give undefined.

// A function of the platform library as the definitions name it: result and argument kinds 0 real, 1 text.
struct PlatformFunctionRow {
    const char16_t* name;
    int32_t resultKind;
    int32_t argumentCount;
    int32_t argumentKinds[3];
};

// The definitions in the order they are made.
std::span<const PlatformFunctionRow> PlatformFunctionRows();

// Calls between two runs of the platform callback, less one.
inline constexpr int32_t kPlatformUpdateInterval = 60;

// Defines the platform library's functions (which yield nothing here), switches the services on and restarts
// the callback countdown.
void scr_steam_define_functions(GMLObjectInstance* self, GMLObjectInstance* other);
// On: the platform's init, 1. Off: undefined.
GMLVarHandle scr_steam_init(GMLObjectInstance* self, GMLObjectInstance* other);
// On: unlocks the named achievement unless it is unlocked already, 1. Off: undefined.
GMLVarHandle scr_unlock_achievement(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& name);
// Every frame: on, the callback runs at the first call after the definitions, then every 61st call.
void scr_steam_update(GMLObjectInstance* self, GMLObjectInstance* other);
// On: writes the achievement progress file.
void scr_store_achievement_progress(GMLObjectInstance* self, GMLObjectInstance* other);
// On: adds the amount (truncated toward zero) to the named statistic. Then, in every case, the progress store.
void scr_add_stat(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& name,
                  const GMLVarHandle& amount);
// Self as an instance value; called before a restart and before a whole-game load, which discard it.
GMLVarHandle scr_self_id(GMLObjectInstance* self, GMLObjectInstance* other);
GMLVarHandle scr_self_id_one_argument(GMLObjectInstance* self, GMLObjectInstance* other,
                                      const GMLVarHandle& ignored);

} // namespace gml
