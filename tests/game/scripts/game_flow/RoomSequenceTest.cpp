/*
 * Covers the scripts that decide which room follows another: after a level, after a screen, on
 * leaving a level or a scene, and at the start of the room sequence. The level chain keeps its
 * state in globals, so its fixture fills them with a marker and Written turns what a call left
 * there into text for one comparison. global.level_room links the calls: scr_next_room_after_level
 * advances it, and scr_return_room_after_screen gives it back from the rooms between levels. Some
 * scripts take the room as an argument, while others use the current one, which the test must
 * enter first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/game_flow/RoomSequence.h"
#include "game/scripts/game_flow/ScoringTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"

namespace {

using flowtest::FixtureText;
using gml::GMLVarHandle;
using gml::Global;

constexpr int32_t kUnset = -7; // what the globals hold before a call

// What the script may write, as text ("-" for a value it left alone), in the order it writes them.
std::vector<std::string> Written(gml::GMLObjectInstance* self)
{
    auto text = [](const GMLVarHandle& value) {
        // Each unit is narrowed to one char, here and in Text, so fixture texts need to stay ASCII
        // to compare readably.
        const std::u16string units = gml::string(value);
        return value == kUnset ? std::string("-") : std::string(units.begin(), units.end());
    };
    auto room = [](const GMLVarHandle& value) {
        return value == kUnset ? std::string("-") : "room " + std::to_string(value.ToInt());
    };
    const GMLVarHandle& titles = Global(gml::kGlobal_chapter_titles);
    // The titles start as undefined, not as the marker, so the type is tested before indexing;
    // without an array both read as "-".
    return {text(titles.GetType() == gml::eGMLVarType_Array ? titles.Index(0) : GMLVarHandle(kUnset)),
            text(titles.GetType() == gml::eGMLVarType_Array ? titles.Index(1) : GMLVarHandle(kUnset)),
            room(Global(gml::kGlobal_level_room)),
            room(Global(gml::kGlobal_next_room)),
            room(Global(gml::kGlobal_chapter_room)),
            text(Global(gml::kGlobal_level_subtitle)),
            text(Global(gml::kGlobal_level_name)),
            text(gml::Var(self, gml::kSlot_music_file))};
}

std::string Text(int32_t id)
{
    const std::u16string text = FixtureText(id);
    return std::string(text.begin(), text.end());
}

class NextRoom : public flowtest::FlowWorld {
protected:
    // Call it after BuildWorld and before the script. It puts the marker in global.level_room too,
    // so a test that needs a real level room sets it afterwards. Pass the returned instance as
    // self, since Written reads its music_file.
    gml::GMLObjectInstance* Prepared()
    {
        for (int32_t global : {gml::kGlobal_level_room, gml::kGlobal_next_room, gml::kGlobal_chapter_room,
                               gml::kGlobal_level_subtitle, gml::kGlobal_level_name})
            Global(global) = kUnset;
        Global(gml::kGlobal_chapter_titles) = GMLVarHandle();
        gml::GMLObjectInstance* self = Make(gml::res::obj_enemy_28);
        gml::Var(self, gml::kSlot_music_file) = kUnset;
        return self;
    }
};

struct NextRoomCase {
    const char* name;
    int32_t levelRoom;
    // May differ from the level room written: after room 12 the script gives room 81 and stores
    // room 24.
    int32_t result;
    std::vector<std::string> written; // titles 0 and 1, level room, next room, chapter room, subtitle, name, music
};

class NextRoomRows : public NextRoom, public testing::WithParamInterface<NextRoomCase> {};

TEST_P(NextRoomRows, AdvancesTheChainAndGivesTheRoom)
{
    BuildWorld();
    const NextRoomCase& c = GetParam();
    gml::GMLObjectInstance* self = Prepared();
    const GMLVarHandle result = gml::scr_next_room_after_level(self, self, RoomConstant(c.levelRoom));
    ASSERT_EQ(result.GetType(), gml::eGMLVarType_Room);
    EXPECT_EQ(result.ToInt(), c.result);
    EXPECT_EQ(Written(self), c.written);
}

using namespace gml::res;

// A step inside a chapter writes the level room and, if given, the music file; the other places
// stay "-".
std::vector<std::string> Plain(int32_t levelRoom, const char* music = "-")
{
    return {"-", "-", "room " + std::to_string(levelRoom), "-", "-", "-", "-", music};
}
// At a chapter's end the level room becomes 44, where the chain stops, and the room to go on to
// waits in next_room. Title ids come in pairs: ChapterEnd(1209, rm_43) expects texts 1209 and 1210
// and room 43.
std::vector<std::string> ChapterEnd(int32_t firstTitle, int32_t nextRoom)
{
    return {Text(firstTitle), Text(firstTitle + 1), "room 44", "room " + std::to_string(nextRoom), "-", "-", "-", "-"};
}

// In the first twelve cases the returned room differs from the stored level room. From room 111 on
// they are the same, so both expectations change together: room 149 gives and stores room 18, and
// is the only case that also writes the chapter room, subtitle and name.
INSTANTIATE_TEST_SUITE_P(
    Rows, NextRoomRows,
    testing::Values(
        NextRoomCase{"Room12", rm_12, rm_81, Plain(rm_24)}, NextRoomCase{"Room24", rm_24, rm_82, Plain(rm_25)},
        NextRoomCase{"Room25", rm_25, rm_83, Plain(rm_26)},
        NextRoomCase{"Room26EndsChapter", rm_26, rm_89, ChapterEnd(1209, rm_43)},
        NextRoomCase{"Room37", rm_37, rm_86, Plain(rm_38)}, NextRoomCase{"Room38", rm_38, rm_87, Plain(rm_69)},
        NextRoomCase{"Room69", rm_69, rm_88, Plain(rm_71)},
        NextRoomCase{"Room71EndsChapter", rm_71, rm_84, ChapterEnd(1211, rm_96)},
        NextRoomCase{"Room103", rm_103, rm_98, Plain(rm_104)}, NextRoomCase{"Room104", rm_104, rm_99, Plain(rm_105)},
        NextRoomCase{"Room105", rm_105, rm_127, Plain(rm_75)},
        NextRoomCase{"Room75EndsChapter", rm_75, rm_143, ChapterEnd(1213, rm_111)},
        NextRoomCase{"Room111", rm_111, rm_109, Plain(rm_109, "\\Vandrow.mp3")},
        NextRoomCase{"Room113", rm_113, rm_149, Plain(rm_149, "\\Vandrow.mp3")},
        NextRoomCase{"Room149", rm_149, rm_18,
                     {"-", "-", "room 18", "-", "room 123", Text(1215), Text(1216), "DreskelMain.mp3"}},
        NextRoomCase{"Room146", rm_146, rm_137, Plain(rm_137, "Wembrit.mp3")},
        NextRoomCase{"Room137", rm_137, rm_138, Plain(rm_138, "Wembrit.mp3")},
        NextRoomCase{"Room138", rm_138, rm_134, Plain(rm_134, "Wembrit.mp3")},
        NextRoomCase{"Room134", rm_134, rm_158, Plain(rm_158, "Velmora.mp3")},
        NextRoomCase{"Room18", rm_18, rm_1, Plain(rm_1, "\\Kelvadu.mp3")},
        NextRoomCase{"Room174", rm_174, rm_1, Plain(rm_1, "\\Kelvadu.mp3")},
        NextRoomCase{"Room173", rm_173, rm_1, Plain(rm_1, "\\Kelvadu.mp3")}),
    [](const testing::TestParamInfo<NextRoomCase>& info) { return info.param.name; });

// The cases above try fixed rooms only, so this count is what notices a row added to the table.
TEST(NextRoomTable, HasTwentyRows) { EXPECT_EQ(gml::NextRoomRows().size(), 20u); }

TEST_F(NextRoom, ARoomOutsideTheChainChangesNothing)
{
    BuildWorld();
    gml::GMLObjectInstance* self = Prepared();
    const std::vector<std::string> before = Written(self);
    EXPECT_EQ(gml::scr_next_room_after_level(self, self, gml::rm_44).GetType(), gml::eGMLVarType_Undefined);
    // Room 12 is in the chain, so this fails if the argument is cut to a whole number before the
    // lookup.
    EXPECT_EQ(gml::scr_next_room_after_level(self, self, GMLVarHandle(12.5)).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_EQ(Written(self), before);
}

// The results screen's use: the level's number, then the chain advanced, through the first chapter.
TEST_F(NextRoom, TheFirstChapterNumbersItsLevelsAndEndsAtTheTransition)
{
    BuildWorld();
    gml::GMLObjectInstance* self = Prepared();
    Global(gml::kGlobal_level_room) = gml::rm_12;
    std::vector<int32_t> levels;
    std::vector<int32_t> entered;
    for (int32_t finished = 0; finished < 4; ++finished) {
        // The number is read before the chain moves on, because the next call overwrites
        // level_room. That global goes 12, 24, 25, 26 for levels 1 to 4 and ends at 44.
        levels.push_back(gml::scr_level_number(self, self).ToInt());
        entered.push_back(gml::scr_next_room_after_level(self, self, Global(gml::kGlobal_level_room)).ToInt());
    }
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(entered, (std::vector<int32_t>{rm_81, rm_82, rm_83, rm_89}));
    EXPECT_TRUE(Global(gml::kGlobal_level_room) == gml::rm_44);
    EXPECT_TRUE(Global(gml::kGlobal_next_room) == gml::rm_43) << "the transition's next room";
    EXPECT_EQ(gml::scr_next_room_after_level(self, self, Global(gml::kGlobal_level_room)).GetType(),
              gml::eGMLVarType_Undefined) << "room 44 ends the chain";
}

class ScreenReturn : public flowtest::FlowWorld {};

// The flag tells the outcomes apart: a listed room gives its partner and leaves the flag at 0, a
// room between levels gives level_room and raises it, and an unlisted room gives undefined.
TEST_F(ScreenReturn, LevelRoomsGiveTheirScreenAndScreensTheCurrentLevelRoom)
{
    BuildWorld();
    for (const gml::RoomPairRow& row : gml::ScreenReturnRows()) {
        Enter(row.room->ToInt());
        gml::GMLObjectInstance* self = Make(obj_level_progress);
        gml::Var(self, gml::kSlot_game_flag_165) = 0;
        EXPECT_TRUE(gml::scr_return_room_after_screen(self, self) == *row.result) << "room " << row.room->ToInt();
        EXPECT_EQ(gml::Var(self, gml::kSlot_game_flag_165).ToInt(), 0);
    }
    Global(gml::kGlobal_level_room) = gml::rm_104;
    for (const GMLVarHandle* between : gml::BetweenLevelRooms()) {
        Enter(between->ToInt());
        // A new instance for each room, so a flag raised in one round cannot satisfy the check in
        // the next.
        gml::GMLObjectInstance* self = Make(obj_level_progress);
        EXPECT_TRUE(gml::scr_return_room_after_screen(self, self) == gml::rm_104) << "room " << between->ToInt();
        EXPECT_EQ(gml::Var(self, gml::kSlot_game_flag_165).ToInt(), 1);
    }
    Enter(flowtest::kRoomWithoutConstant);
    gml::GMLObjectInstance* self = Make(obj_level_progress);
    EXPECT_EQ(gml::scr_return_room_after_screen(self, self).GetType(), gml::eGMLVarType_Undefined);
    // The flag is not preset here: undefined shows that the script did not write it, which a 0
    // could not.
    EXPECT_EQ(gml::Var(self, gml::kSlot_game_flag_165).GetType(), gml::eGMLVarType_Undefined);
}

class LevelExit : public flowtest::FlowWorld {};

TEST_F(LevelExit, ThreeRoomsLeadElsewhereAndTheRestToRoom30)
{
    BuildWorld();
    gml::GMLObjectInstance* self = Make(obj_enemy_28);
    // Room 15 samples the fallback to room 30. The room left is passed as an argument, so no Enter
    // is needed.
    const std::pair<const GMLVarHandle*, int32_t> cases[] = {
        {&gml::rm_14, rm_23}, {&gml::rm_66, rm_80}, {&gml::rm_132, rm_134}, {&gml::rm_15, rm_30}};
    for (const auto& [exited, next] : cases) {
        const GMLVarHandle result = gml::scr_room_after_level_exit(self, self, *exited);
        EXPECT_EQ(result.GetType(), gml::eGMLVarType_Room);
        EXPECT_EQ(result.ToInt(), next) << "after room " << exited->ToInt();
    }
}

class SceneExit : public flowtest::FlowWorld {};

TEST_F(SceneExit, Room146ResetsTheLevelStateInOrderAndOtherScenesGiveTheirRoom)
{
    BuildWorld();
    for (const gml::RoomPairRow& row : gml::SceneExitRows()) {
        Enter(row.room->ToInt());
        gml::GMLObjectInstance* self = Make(obj_enemy_28);
        EXPECT_TRUE(gml::scr_scene_exit_room(self, self) == *row.result) << "room " << row.room->ToInt();
    }
    Enter(flowtest::kRoomWithoutConstant);
    gml::GMLObjectInstance* self = Make(obj_enemy_28);
    // An unlisted room gives the current room back here, not undefined as in the chain and the
    // screen script.
    EXPECT_EQ(gml::scr_scene_exit_room(self, self).ToInt(), flowtest::kRoomWithoutConstant);

    Enter(rm_146);
    self = Make(obj_enemy_28);
    // Raised first so that the clearing to 0 shows.
    for (int32_t flag : {gml::kGlobal_level_active, gml::kGlobal_room_flag_588, gml::kGlobal_room_flag_597,
                         gml::kGlobal_room_flag_165})
        Global(flag) = 1;
    EXPECT_EQ(gml::scr_scene_exit_room(self, self).ToInt(), rm_156);
    for (int32_t flag : {gml::kGlobal_level_active, gml::kGlobal_room_flag_588, gml::kGlobal_room_flag_597,
                         gml::kGlobal_room_flag_165})
        EXPECT_TRUE(Global(flag) == 0) << "global " << flag;
    EXPECT_TRUE(Global(gml::kGlobal_chapter_room) == gml::rm_3);
    // This puts the chain at the step for room 146, from which scr_next_room_after_level goes on
    // to room 137.
    EXPECT_TRUE(Global(gml::kGlobal_level_room) == gml::rm_146);
    EXPECT_TRUE(Global(gml::kGlobal_level_subtitle) == GMLVarHandle(FixtureText(1329)));
    EXPECT_TRUE(Global(gml::kGlobal_level_name) == GMLVarHandle(FixtureText(1286)));
}

class RoomSequenceStart : public flowtest::FlowWorld {};

TEST_F(RoomSequenceStart, ListsEightRoomsReleasesTheOldListAndEntersRoom12NextFrame)
{
    BuildWorld();
    gml::GMLObjectInstance* self = Make(obj_enemy_28);
    Global(gml::kGlobal_room_sequence).SetList(gml::ds_list_create());
    // If the script added to the old list, the size would be nine and 99 would come first.
    gml::ds_list_add(Global(gml::kGlobal_room_sequence).ToList(), GMLVarHandle(99));
    gml::scr_start_room_sequence(self, self);
    gml::GMLList* list = Global(gml::kGlobal_room_sequence).ToList();
    ASSERT_EQ(gml::ds_list_size(list), 8);
    std::vector<int32_t> rooms;
    for (int32_t i = 0; i < 8; ++i)
        rooms.push_back(gml::ds_list_find_value(list, GMLVarHandle(i)).ToInt());
    EXPECT_EQ(rooms, (std::vector<int32_t>{rm_12, rm_13, rm_14, rm_15, rm_16, rm_17, rm_19, rm_20}));
    // ToInt above hides the type, so this checks on the first entry that the list holds room
    // values, not plain numbers.
    EXPECT_EQ(gml::ds_list_find_value(list, GMLVarHandle(0)).GetType(), gml::eGMLVarType_Room);
    Frame();
    EXPECT_EQ(gml::room.ToInt(), rm_12) << "the room changes at the next frame";
}

} // namespace
