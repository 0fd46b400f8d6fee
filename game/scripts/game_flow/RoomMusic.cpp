/*
 * Chooses a room's music from fixed tables that pair room constants with track names.
 * scr_room_music looks in the level table first, then in the scene table, and returns a path as
 * soon as a row matches. When neither gives a path it reaches the transition table, which works by
 * side effect: it writes global.music_track, clears a flag on the level controllers and still ends
 * in undefined. A fake registered under the script's name replaces all of this.
 */
#include "game/scripts/game_flow/RoomMusic.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// Row order matters: scr_room_music cuts off the first kLevelsWithHomeTrack rows for the home
// track, so a level without a home track, such as rm_109, must stay behind the twelfth row.
constexpr RoomTrackRow kActiveLevelTracks[] = {
    {&rm_13, u"\\Harbek2.mp3"},   {&rm_27, u"\\Brasko.mp3"},  {&rm_28, u"\\Tarvock.mp3"},
    {&rm_29, u"\\Pellinor.mp3"},  {&rm_39, u"\\Harbek2.mp3"}, {&rm_40, u"\\Brasko.mp3"},
    {&rm_70, u"\\Tarvock.mp3"},   {&rm_72, u"\\Pellinor.mp3"}, {&rm_106, u"\\Nolbrask.mp3"},
    {&rm_95, u"\\Brasko.mp3"},    {&rm_107, u"\\Tarvock.mp3"}, {&rm_108, u"\\Pellinor.mp3"},
    {&rm_109, u"\\Fostrel.mp3"},  {&rm_150, u"\\Drusaley.mp3"}, {&rm_18, u"\\DreskelMain.mp3"},
};

constexpr const char16_t* kHomeTrack = u"\\Olvane.mp3";

constexpr RoomTrackRow kSceneTracks[] = {
    {&rm_146, u"\\Fensolt.mp3"}, {&rm_139, u"\\Tindrel2.mp3"}, {&rm_140, u"\\Fostrel.mp3"},
    {&rm_135, u"\\Drusaley.mp3"}, {&rm_3, u"\\Zelbo2.mp3"},     {&rm_130, u"\\Zelbo2.mp3"},
    {&rm_132, u"\\Wembrit.mp3"}, {&rm_145, u"\\Velmora.mp3"},
};

constexpr TransitionTrackRow kTransitionTracks[] = {
    {{&rm_81, &rm_82, &rm_83, &rm_86, &rm_87, &rm_88, &rm_98, &rm_99, &rm_127}, u"\\Vandrow.mp3"},
    {{&rm_143}, u"\\DreskelIntro.mp3"},
    {{&rm_89, &rm_84}, u""},
};

const RoomTrackRow* FindTrack(std::span<const RoomTrackRow> rows, const GMLVarHandle& r)
{
    for (const RoomTrackRow& row : rows) {
        if (r == *row.room)
            return &row;
    }
    return nullptr;
}

bool ListsCurrentRoom(std::span<const GMLVarHandle* const> rooms)
{
    for (const GMLVarHandle* listed : rooms) {
        // Rows with fewer than nine rooms are filled up with null, which must be passed over
        // before the comparison dereferences it.
        if (listed && room == *listed)
            return true;
    }
    return false;
}

// Every level controller hands its music over to global.music_track; an empty track is the empty text.
void SetTransitionTrack(const char16_t* track)
{
    With(obj_level_controller, [](GMLObjectInstance* controller) { Var(controller, kSlot_menu_flag_168) = 0; });
    Global(kGlobal_music_track) = *track ? working_directory + track : GMLVarHandle(u"");
}

} // namespace

std::span<const RoomTrackRow> ActiveLevelTracks() { return kActiveLevelTracks; }
std::span<const RoomTrackRow> SceneTracks() { return kSceneTracks; }
std::span<const TransitionTrackRow> TransitionTracks() { return kTransitionTracks; }

GMLVarHandle scr_room_music(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& r)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_room_music"))
        return (*fake)(self, other, {r});
    // The argument and the current room are both read, as the game has it; every caller passes the current room.
    if (Global(kGlobal_level_active) == 1) {
        if (const RoomTrackRow* row = FindTrack(kActiveLevelTracks, r))
            return working_directory + row->track;
    } else {
        // With the level inactive, rm_13 gives the home track instead of its own, while rm_18 in
        // the fifteenth row finds nothing here and goes on to the tables below.
        for (const RoomTrackRow& row : std::span(kActiveLevelTracks).first(kLevelsWithHomeTrack)) {
            if (room == *row.room)
                return working_directory + kHomeTrack;
        }
    }
    if (const RoomTrackRow* row = FindTrack(kSceneTracks, r))
        return working_directory + row->track;
    for (const TransitionTrackRow& row : kTransitionTracks) {
        if (ListsCurrentRoom(row.rooms))
            SetTransitionTrack(row.track);
    }
    return GMLVarHandle();
}

} // namespace gml
