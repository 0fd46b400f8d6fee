/*
 * Checks both ways scr_room_music can answer: by returning a track, or by handing one to
 * global.music_track and returning undefined. Cases builds its list mainly from the track tables,
 * and the parameterized test runs the script once per case in a fresh world. Those expectations
 * come from the tables themselves, so they test the choice of a row, while the last test compares
 * sample rows and row counts with literals.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/scripts/game_flow/RoomMusic.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"

namespace {

using gml::GMLVarHandle;
using gml::Global;
using namespace gml::res;

// A case that expects the global left alone must store this very pointer, because the test
// compares addresses, not text, to choose the flag it expects.
constexpr const char16_t* kUnsetTrack = u"(unset)";
constexpr const char16_t* kNone = nullptr; // the script gives undefined

struct MusicCase {
    std::string name;
    int32_t room;
    bool levelActive;
    const char16_t* track; // the result
    const char16_t* musicTrack; // global.music_track afterwards
};

class RoomMusic : public flowtest::FlowWorld, public testing::WithParamInterface<MusicCase> {};

// Entered the room, two level controllers with their flag set, then the script with the current room.
TEST_P(RoomMusic, GivesTheTrackOrHandsItToTheGlobal)
{
    BuildWorld();
    const MusicCase& c = GetParam();
    Enter(c.room);
    // Only the first controller is passed as self; the second shows that the script clears the
    // flag on others too.
    gml::GMLObjectInstance* controllers[] = {Make(obj_level_controller), Make(obj_level_controller)};
    for (gml::GMLObjectInstance* controller : controllers)
        gml::Var(controller, gml::kSlot_menu_flag_168) = 1;
    // A marker rather than the empty text, since one transition row hands over the empty text and
    // that write must still show.
    Global(gml::kGlobal_music_track) = kUnsetTrack;
    Global(gml::kGlobal_level_active) = c.levelActive ? 1 : 0;

    const GMLVarHandle track = gml::scr_room_music(controllers[0], controllers[0], gml::room);
    if (c.track) {
        ASSERT_EQ(track.GetType(), gml::eGMLVarType_String);
        EXPECT_TRUE(*track.ToString() == c.track);
    } else {
        EXPECT_EQ(track.GetType(), gml::eGMLVarType_Undefined);
    }
    EXPECT_TRUE(Global(gml::kGlobal_music_track) == GMLVarHandle(c.musicTrack));
    // A write to the global goes with clearing the flag: a transition case expects 0 on both
    // controllers, the other cases expect 1.
    const int32_t flag = c.musicTrack == kUnsetTrack ? 1 : 0;
    for (gml::GMLObjectInstance* controller : controllers)
        EXPECT_EQ(gml::Var(controller, gml::kSlot_menu_flag_168).ToInt(), flag) << "every controller";
}

std::vector<MusicCase> Cases()
{
    std::vector<MusicCase> cases;
    auto name = [](const char* what, int32_t room) { return std::string(what) + std::to_string(room); };
    for (const gml::RoomTrackRow& row : gml::ActiveLevelTracks())
        cases.push_back({name("Active", flowtest::RoomIndexOf(row.room)), flowtest::RoomIndexOf(row.room), true, row.track, kUnsetTrack});
    for (size_t i = 0; i < gml::ActiveLevelTracks().size(); ++i) {
        const gml::RoomTrackRow& row = gml::ActiveLevelTracks()[i];
        // Row order matters: rows before kLevelsWithHomeTrack expect the home track when no level
        // is active, so moving a row across that limit changes its case.
        const bool home = i < size_t(gml::kLevelsWithHomeTrack);
        // The others are in no row of the later steps: only an active level plays rooms 109, 150 and 18.
        cases.push_back({name("Inactive", flowtest::RoomIndexOf(row.room)), flowtest::RoomIndexOf(row.room), false,
                         home ? u"\\Olvane.mp3" : kNone, kUnsetTrack});
    }
    for (const gml::RoomTrackRow& row : gml::SceneTracks()) {
        for (bool active : {true, false})
            cases.push_back({name(active ? "SceneActive" : "Scene", flowtest::RoomIndexOf(row.room)), flowtest::RoomIndexOf(row.room), active,
                             row.track, kUnsetTrack});
    }
    for (const gml::TransitionTrackRow& row : gml::TransitionTracks()) {
        for (const GMLVarHandle* room : row.rooms) {
            // A null place in a row's room list gives no case.
            if (room)
                cases.push_back({name("Transition", flowtest::RoomIndexOf(room)), flowtest::RoomIndexOf(room), true, kNone, row.track});
        }
    }
    cases.push_back({"Room150InactiveChangesNothing", rm_150, false, kNone, kUnsetTrack});
    cases.push_back({"Room5ChangesNothing", flowtest::kRoomWithoutConstant, true, kNone, kUnsetTrack});
    return cases;
}

// gtest calls Cases while registering the tests, before any world is built, so Cases must not
// depend on one.
INSTANTIATE_TEST_SUITE_P(Rows, RoomMusic, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<MusicCase>& info) { return info.param.name; });

TEST(RoomMusicTables, SpotChecksOfTheRows)
{
    ASSERT_EQ(gml::ActiveLevelTracks().size(), 15u);
    EXPECT_EQ(std::u16string(gml::ActiveLevelTracks()[0].track), u"\\Harbek2.mp3");
    EXPECT_EQ(gml::SceneTracks().size(), 8u);
    EXPECT_EQ(std::u16string(gml::SceneTracks()[0].track), u"\\Fensolt.mp3");
    ASSERT_EQ(gml::TransitionTracks().size(), 3u);
    EXPECT_EQ(std::u16string(gml::TransitionTracks()[0].track), u"\\Vandrow.mp3");
    EXPECT_EQ(std::u16string(gml::TransitionTracks()[2].track), u"") << "rooms 89 and 84: the empty text";
}

} // namespace
