/*
 * Makes the platform library's functions known to the runtime and passes achievement, statistic
 * and callback requests on to it. The definitions step turns on the switch in
 * global.platform_services, which the other platform scripts read at each call, so before it has
 * run they ask nothing of the platform unless the switch was set elsewhere. Each script first
 * looks for a test fake under its own name and, if there is one, leaves the whole job to it, even
 * while the switch is off. The two self scripts at the end use neither the switch nor the
 * platform.
 */
#include "game/scripts/game_flow/Statistics.h"

#include "engine/core/base/PNumbers.h"
#include "game/tables/GameGlobals.h"
#include "gml/builtins/bridges/GMLAchievements.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// Each row gives the name, the result kind, the argument count and the argument kinds. Only the
// first argumentCount kinds are read, so the empty braces of a row without arguments are never
// looked at. SteamSetStat fills all three places, which is as many as a row can hold.
constexpr PlatformFunctionRow kPlatformFunctions[] = {
    {u"SteamInit", ty_real, 0, {}},
    {u"SteamShutdown", ty_real, 0, {}},
    {u"SteamRunCallbacks", ty_real, 0, {}},
    {u"SteamStoreStats", ty_real, 0, {}},
    {u"SteamSetAchievement", ty_real, 1, {ty_string}},
    {u"SteamSetStatInt", ty_real, 2, {ty_string, ty_real}},
    {u"SteamSetStat", ty_real, 3, {ty_string, ty_real, ty_real}},
    {u"SteamFindLeaderboard", ty_real, 1, {ty_string}},
    {u"SteamUploadScore", ty_real, 1, {ty_real}},
    {u"SteamDownloadScores", ty_real, 0, {}},
    {u"SteamGetScoreForPosition", ty_real, 1, {ty_real}},
    {u"SteamGetNameForPosition", ty_string, 1, {ty_real}},
    {u"SteamGetGlobalRankForPosition", ty_real, 1, {ty_real}},
    {u"SteamResetAllStats", ty_real, 1, {ty_real}},
    {u"SteamIncreaseStat", ty_real, 2, {ty_string, ty_real}},
};

bool PlatformServicesOn() { return Global(kGlobal_platform_services).ToBool(); }

// Turns one row into an external_define call, whose argument list grows with the count.
// SteamSetStatInt has count 2, so its list ends with 2, ty_string, ty_real.
void DefinePlatformFunction(const GMLVarHandle& library, const PlatformFunctionRow& row)
{
    GMLVarHandle unused;
    const GMLVarHandle name(row.name);
    const int32_t* kinds = row.argumentKinds;
    switch (row.argumentCount) {
    case 0: external_define(unused, {library, name, dll_cdecl, row.resultKind, 0}); break;
    case 1: external_define(unused, {library, name, dll_cdecl, row.resultKind, 1, kinds[0]}); break;
    case 2: external_define(unused, {library, name, dll_cdecl, row.resultKind, 2, kinds[0], kinds[1]}); break;
    // Every count other than 0, 1 or 2 lands here and is defined with three arguments. A function
    // with four would need a wider argumentKinds as well as a case of its own.
    default:
        external_define(unused, {library, name, dll_cdecl, row.resultKind, 3, kinds[0], kinds[1], kinds[2]});
        break;
    }
}

} // namespace

std::span<const PlatformFunctionRow> PlatformFunctionRows() { return kPlatformFunctions; }

void scr_steam_define_functions(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_steam_define_functions")) {
        (*fake)(self, other, {});
        return;
    }
    const GMLVarHandle library = working_directory + u"\\Steamworks.dll";
    for (const PlatformFunctionRow& row : kPlatformFunctions)
        DefinePlatformFunction(library, row);
    Global(kGlobal_platform_services) = 1;
    // A countdown of 0 lets the very next scr_steam_update run the callback instead of waiting out
    // an old count.
    Global(kGlobal_platform_update_timer) = 0;
}

GMLVarHandle scr_steam_init(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_steam_init"))
        return (*fake)(self, other, {});
    if (!PlatformServicesOn())
        return GMLVarHandle();
    ext_steam_init();
    return GMLVarHandle(1);
}

GMLVarHandle scr_unlock_achievement(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& name)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_unlock_achievement"))
        return (*fake)(self, other, {name});
    if (!PlatformServicesOn())
        return GMLVarHandle();
    // A repeated request leaves the table alone and still gives the bridge's 1.
    return GMLVarHandle(achievement_unlock(string(name)));
}

void scr_steam_update(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_steam_update")) {
        (*fake)(self, other, {});
        return;
    }
    // While the services are off the countdown stands still, and it goes on from the same value
    // once they are on again.
    if (!PlatformServicesOn())
        return;
    // The timer is a reference, so the changes below go straight into the global. Call 1 finds 0,
    // sets 60 and runs the callback; calls 2 to 61 count down to 0; call 62 runs it again.
    GMLVarHandle& timer = Global(kGlobal_platform_update_timer);
    if (timer > 0) {
        timer -= 1;
        return;
    }
    timer = kPlatformUpdateInterval;
    ext_steam_run_callbacks();
}

void scr_store_achievement_progress(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_store_achievement_progress")) {
        (*fake)(self, other, {});
        return;
    }
    if (PlatformServicesOn())
        achievement_save_progress();
}

// The amount loses its fraction, so 2.9 adds 2 and -2.9 takes 2 away. The store goes through the
// script and not straight to the bridge, so the script's own fake and switch test still apply to
// it.
void scr_add_stat(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& name,
                  const GMLVarHandle& amount)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_add_stat")) {
        (*fake)(self, other, {name, amount});
        return;
    }
    if (PlatformServicesOn())
        achievement_add_stat(string(name), Quelm::truncateToInt32(amount.ToReal()));
    // Even for a statistic the map lacks.
    scr_store_achievement_progress(self, other);
}

GMLVarHandle scr_self_id(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_self_id"))
        return (*fake)(self, other, {});
    return GMLVarHandle(self);
}

GMLVarHandle scr_self_id_one_argument(GMLObjectInstance* self, GMLObjectInstance* other,
                                      const GMLVarHandle& ignored)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_self_id_one_argument"))
        return (*fake)(self, other, {ignored});
    // The argument matters only to a fake; the result is the same as that of scr_self_id.
    return GMLVarHandle(self);
}

} // namespace gml
