/*
 * Puts process-wide state back to its start so that one test program can run world after world.
 * BetweenWorlds first ends the work that could still touch that state, then replaces the hook
 * tables and empties the registries and lists. RuntimeStartValues does the same for the runtime's
 * built-in variables and globals, which BetweenWorlds leaves alone. State added to the program
 * later needs a line in one of the two, or it leaks from test to test.
 */
#include "tests/support/KitReset.h"

#include "engine/core/threads/PMainThreadQueue.h"
#include "game/tables/GameTexts.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/bridges/GMLAchievementHooks.h"
#include "gml/builtins/bridges/GMLAchievements.h"
#include "gml/builtins/bridges/GMLCloudSync.h"
#include "gml/builtins/bridges/GMLGameScriptHooks.h"
#include "gml/builtins/bridges/GMLLeaderboardHooks.h"
#include "gml/builtins/bridges/LeaderboardBridge.h"
#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"
#include "gml/builtins/drawing/GMLGlowTable.h"
#include "gml/builtins/drawing/GMLJitteredOverlay.h"
#include "gml/builtins/drawing/GMLPartGlow.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/builtins/drawing/GMLTextMeasureHooks.h"
#include "gml/builtins/drawing/GMLViewHooks.h"
#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "gml/builtins/extensions/GMLLighting.h"
#include "gml/builtins/files/GMLFileHooks.h"
#include "gml/builtins/files/GMLGameStateHooks.h"
#include "gml/builtins/input/GMLInputHooks.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSoundHooks.h"
#include "gml/builtins/values/GMLRandom.h"
#include "gml/builtins/world/GMLCollisionHooks.h"
#include "gml/builtins/world/GMLMotionGridHooks.h"
#include "gml/builtins/world/GMLRoomHooks.h"
#include "gml/runtime/objects/GMLGlobalTable.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "host/shell/system/SystemMessage.h"
#include "host/world/objects/WorldHooks.h"

namespace kit {

// Works on globals alone and would cut the hooks from under a running world, so no world may be
// alive when it is called.
void KitReset::BetweenWorlds()
{
    // A synchronisation still running posts into the queue: it ends first, then the queue is emptied.
    gml::JoinCloudSyncThread();
    Quelm::getMainThreadQueue().clear();
    gml::EndLightingRun();

    // These accessors return references to the shared tables, so assigning a default-constructed
    // table drops whatever the last world filled in, with no field to name one by one. A hook left
    // over would still lead into objects of a world that is gone.
    gml::HostHooks() = gml::GMLHostHooks();
    GetWorldHooks() = WorldHooks();
    gml::DataPresence() = gml::ResourcePresence();
    gml::SpriteDrawHooks() = gml::GMLSpriteDrawHooks();
    gml::TextMeasureHooks() = gml::GMLTextMeasureHooks();
    gml::DrawPrimitiveHooks() = gml::GMLDrawPrimitiveHooks();
    gml::DrawRoutineHooks() = gml::GMLDrawRoutineHooks();
    gml::SurfaceHooks() = gml::GMLSurfaceHooks();
    gml::ViewHooks() = gml::GMLViewHooks();
    gml::CollisionHooks() = gml::GMLCollisionHooks();
    gml::RoomHooks() = gml::GMLRoomHooks();
    gml::MotionGridHooks() = gml::GMLMotionGridHooks();
    gml::InputHooks() = gml::GMLInputHooks();
    gml::SoundHooks() = gml::GMLSoundHooks();
    gml::FileHooks() = gml::GMLFileHooks();
    gml::GameScriptHooks() = gml::GMLGameScriptHooks();
    gml::GameStateHooks() = gml::GMLGameStateHooks();
    gml::ExtensionHooks() = gml::GMLExtensionHooks();
    gml::AchievementHooks() = gml::GMLAchievementHooks();
    gml::LeaderboardHooks() = gml::GMLLeaderboardHooks();

    // The game's one generator starts at its first state in every run.
    gml::g_random = gml::GMLRandom();
    // Fakes can hold references to a test's own state, as the pad script fakes do, so they must
    // not outlast that test.
    gml::GMLStubRegistry::Clear();
    gml::g_allInstances.clear();
    gml::g_pendingDestroys.clear();
    gml::LeaderboardBridge::Get().Clear();
    gml::GlowTable() = gml::GMLGlowTable();
    gml::JitteredOverlayOffset() = gml::GMLOverlayOffset();
    gml::ResetCurrentMusicName();
    gml::ClearAchievementStatMap();
    // Null drops the last world's texts, so a later world has to set its own.
    gml::SetGameTexts(nullptr);
    SystemMessage::Dismiss();
}

// Most values are written through handles that must already exist, so the runtime has to have
// started once before this is called.
void KitReset::RuntimeStartValues()
{
    gml::restart_requested->AssignInt(0);
    gml::end_requested->AssignInt(0);
    gml::keyboard_lastkey->AssignInt(0);
    // Gets a fresh default handle instead of a number, so that no file name from an earlier world
    // remains.
    gml::load_requested_file = gml::GMLVarHandle();
    gml::room_width->AssignInt(0);
    gml::room_height->AssignInt(0);
    gml::mouse_x->AssignInt(0);
    gml::mouse_y->AssignInt(0);
    gml::current_time->AssignInt(0);
    gml::room_persistent->AssignInt(0);
    gml::working_directory->AssignString(u"");
    // The list holds the addresses of the handles, so the loop replaces the globals themselves and
    // not copies. Each one gets an array of its own, and elements written by an earlier world are
    // gone.
    for (gml::GMLVarHandle* array : {&gml::view_xview, &gml::view_yview, &gml::view_wview, &gml::view_hview,
                                     &gml::view_hport, &gml::view_wport, &gml::view_xport, &gml::view_yport,
                                     &gml::view_angle, &gml::aux_pointer_x, &gml::aux_pointer_y,
                                     &gml::aux_pointer_active})
        *array = gml::GMLVarHandle(gml::eGMLVarType_Array);
    // The table is reset first; the other way round, it could wipe the start values that
    // ResetGlobals sets.
    gml::g_globalTable.Reset();
    gml::ResetGlobals();
}

} // namespace kit
