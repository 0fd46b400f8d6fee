/*
 * Tests the script that ends a level by marking its chapter, saving, and then choosing and drawing
 * the level's title. The fixture replaces both save scripts with fakes that write down the
 * progress and title they find when called, which makes the order of steps visible. What is drawn
 * is read from the draw log, and each test looks only at lines added after its own starting index.
 * The chapter comes from the level_room global, while the room passed as argument picks the title,
 * so the two can be varied apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "game/scripts/game_flow/LevelProgressTitle.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLText.h"
#include "tests/support/HeadlessWorld.h"

namespace level_title_tests {

using namespace gml::res;
using gml::Global;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;

constexpr int32_t kViewWidth = 320;
constexpr int32_t kViewHeight = 180;

// Gives each title its own id as text, for example "Title 1392", so a wrong row shows up as a
// wrong number.
std::u16string TitleText(int32_t id) { return u"Title " + gml::string(GMLVarHandle(id)); }

// The level controller in a chapter's last room (rm_12, chapter 1), room 146 and a room of no chapter (rm_3),
// with font 2 and the title texts. The save scripts are fakes that note what they saw.
class LevelProgressTitle : public kit::HeadlessWorld {
protected:
    // The world has to be described in full before Build, and the controller is created last, once
    // its events and the fakes are in place.
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        kit::FixtureWorld world;
        world.Font(fnt_2, {"fnt_small", u"", 1, 6, 0, false, {}});
        world.Object(obj_level_controller);
        // Takes the ids from the script's own table, so a row added there gets its text here
        // without a second list to keep in step.
        for (const gml::LevelTitleRow& row : gml::LevelTitleRows())
            world.Text(row.text, TitleText(row.text), TitleText(row.text));
        for (int32_t room : {rm_12, rm_146, rm_3})
            world.Room(room, kViewWidth, kViewHeight);
        Build(world);
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            On(obj_level_controller, kind, 0);
        Frame();
        for (const char* script : {"scr_write_save_data", "scr_save_achievement_progress"}) {
            // The fake reads progress and title at the moment of the call, not at the end of the
            // test, so a save made too late would be noted with the new title. The captured script
            // name points to a string literal and so outlives the loop.
            FakeStub(script, [this, script](GMLObjectInstance* self, GMLObjectInstance*,
                                            std::initializer_list<GMLVarHandle>) {
                const GMLVarHandle& title = gml::Var(self, gml::kSlot_title_text);
                saves.push_back(std::string(script) + " chapter " +
                                gml::NarrowText(gml::string(Global(gml::kGlobal_level_progress).Index(0))) +
                                " title " + gml::NarrowText(gml::string(title)));
                return GMLVarHandle();
            });
        }
        Global(gml::kGlobal_level_room) = gml::rm_12; // chapter 1
        // Starts unmarked, so a 1 in this entry can only come from the script under test.
        Global(gml::kGlobal_level_progress).Index(0) = 0;
        controller = Create(obj_level_controller)->instance;
        // A marker no table row contains: as long as it is there, the title has not been chosen
        // yet.
        gml::Var(controller, gml::kSlot_title_text) = u"kept";
    }
    // room_goto only asks for the change, which takes place in the following Frame. An ASSERT
    // failing here leaves this helper but not the test that called it.
    void Enter(int32_t room)
    {
        ASSERT_TRUE(gml::room_goto(gml::HostGetRoomRef(room)));
        Frame();
    }
    // The text draws logged since `from`.
    std::vector<std::string> TextLines(size_t from) const
    {
        std::vector<std::string> lines;
        for (size_t i = from; i < Draws().Lines().size(); ++i) {
            // A line counts if "text" occurs anywhere in it, which leaves out clears and
            // projections.
            if (Draws().Lines()[i].find("text") != std::string::npos)
                lines.push_back(Draws().Lines()[i]);
        }
        return lines;
    }
    // The cast removes the const of this so that the const TextLines can reach the base's log,
    // which is handed on as const again.
    const kit::DrawLog& Draws() const { return const_cast<LevelProgressTitle*>(this)->HeadlessWorld::Draws(); }

    GMLObjectInstance* controller = nullptr;
    std::vector<std::string> saves;
};

// Lines of the text draws have "rgba r g b a" last.
bool Coloured(const std::string& line, const std::string& rgba) { return line.ends_with("rgba " + rgba); }

TEST_F(LevelProgressTitle, SavesThenDrawsTheTitleFadedInFull)
{
    // Marks the end of the log so far, so draws from the frame run in SetUp are not counted.
    const size_t before = Draws().Lines().size();
    gml::scr_save_progress_and_level_title(controller, nullptr, gml::rm_12);
    EXPECT_EQ(saves, (std::vector<std::string>{"scr_write_save_data chapter 1 title kept",
                                               "scr_save_achievement_progress chapter 1 title kept"}))
        << "the chapter is marked and saved before the title is chosen";
    EXPECT_EQ(gml::string(gml::Var(controller, gml::kSlot_title_text)), TitleText(1392));
    EXPECT_EQ(gml::Var(controller, gml::kSlot_loop_index).ToInt(), 60) << "the fade stops at 60 of 100 passes";
    EXPECT_EQ(gml::Var(controller, gml::kSlot_menu_flag_322).ToInt(), 1);

    // The screen cleared black under a projection of the view's size, then 100 passes of shadow and face at the
    // view's centre, fading from black to grey and white over the first 60.
    const std::string w = std::to_string(gml::view_wview.Index(0).ToInt());
    const std::string h = std::to_string(gml::view_hview.Index(0).ToInt());
    const std::vector<std::string> all(Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end());
    const auto projection = std::find(all.begin(), all.end(), "projection view 0 0 " + w + " " + h + " angle 0");
    // Without the projection line the search below would start at the end and could only report a
    // missing clear, so the test stops at the real cause.
    ASSERT_NE(projection, all.end());
    // Searching from the projection onward makes the order part of the check: a clear logged
    // before it does not count.
    EXPECT_TRUE(std::any_of(projection, all.end(), [](const std::string& line) {
        return line.starts_with("clear colour 0 0 0");
    }));
    const std::vector<std::string> texts = TextLines(before);
    // 100 passes with two draws each; pass n is at 2n for the shadow and 2n + 1 for the face.
    ASSERT_EQ(texts.size(), 200u);
    const std::string shadowAt = "at " + std::to_string(std::stoi(w) / 2 + 1);
    // For a view 320 wide the face is at 160 and the shadow at 161. The closing blank ends the
    // number, so 160 does not also match 160.5.
    const std::string faceAt = "at " + std::to_string(std::stoi(w) / 2) + " ";
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_NE(texts[i].find("\"Title 1392\" align 1 1"), std::string::npos) << i;
        EXPECT_NE(texts[i].find(i % 2 ? faceAt : shadowAt), std::string::npos) << i;
    }
    EXPECT_TRUE(Coloured(texts[0], "0 0 0 1") && Coloured(texts[1], "0 0 0 1")) << texts[0] << " / " << texts[1];
    const std::string grey = "0.501960814 0.501960814 0.501960814 1";
    // Index 120 is the shadow of pass 60, the first in full colour, and 198 that of pass 99, the
    // last; together they show that the colour holds once reached.
    for (size_t last : {size_t(120), size_t(198)}) {
        EXPECT_TRUE(Coloured(texts[last], grey)) << texts[last];
        EXPECT_TRUE(Coloured(texts[last + 1], "1 1 1 1")) << texts[last + 1];
    }
    EXPECT_FALSE(Coloured(texts[118], grey)) << "pass 59 is not yet in full";
}

// Needs no fixture, as only the table is read. The order ties rows to ids: the first has 1392, the
// last 1392 + 18 = 1410.
TEST(LevelTitleRows, NineteenRoomsWithTheTitlesInOrder)
{
    const std::span<const gml::LevelTitleRow> rows = gml::LevelTitleRows();
    ASSERT_EQ(rows.size(), 19u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].text, 1392 + int32_t(i));
}

TEST_F(LevelProgressTitle, RoomOfNoChapterStillSavesAndKeepsTheTitle)
{
    gml::scr_save_progress_and_level_title(controller, nullptr, gml::rm_3);
    EXPECT_EQ(saves.size(), 2u);
    // The chapter is marked although rm_3 belongs to none, because level_room still names rm_12.
    EXPECT_EQ(Global(gml::kGlobal_level_progress).Index(0).ToInt(), 1);
    EXPECT_EQ(gml::string(gml::Var(controller, gml::kSlot_title_text)), u"kept");
    EXPECT_EQ(gml::Var(controller, gml::kSlot_menu_flag_322).ToInt(), 1);
}

TEST_F(LevelProgressTitle, InRoom146SavesAndRaisesTheFlagWithoutDrawing)
{
    Enter(rm_146);
    // A fresh controller for the new room: its loop_index has never been written, which the last
    // check relies on.
    controller = Create(obj_level_controller)->instance;
    const size_t before = Draws().Lines().size();
    gml::scr_save_progress_and_level_title(controller, nullptr, gml::rm_146);
    EXPECT_EQ(Draws().Lines().size(), before) << "nothing drawn";
    EXPECT_EQ(saves.size(), 2u);
    EXPECT_EQ(gml::string(gml::Var(controller, gml::kSlot_title_text)), TitleText(1407));
    EXPECT_EQ(gml::Var(controller, gml::kSlot_active).ToInt(), 1);
    EXPECT_EQ(gml::Var(controller, gml::kSlot_menu_flag_322).ToInt(), 1);
    // Still undefined means that the fade loop was not even started, which is stronger than an
    // empty draw log.
    EXPECT_EQ(gml::Var(controller, gml::kSlot_loop_index).GetType(), gml::eGMLVarType_Undefined);
}

} // namespace level_title_tests
