/*
 * Checks the small objects that belong to the credits and results screens, and the table rows that
 * connect objects and events to their handlers. The tests build the music credits screen through
 * the shared fixture, even when a results particle is the subject, because it gives them a running
 * world to create instances in. Instance state is then read back through variable slots, drawing
 * is judged by the lines a frame logs, and handlers are looked up by object, event kind and
 * subevent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/front_end/credits/CreditsParticle573.h"
#include "game/objects/front_end/credits/CreditsScreen.h"
#include "game/objects/front_end/results/GradeResultsScreen.h"
#include "game/objects/front_end/credits/MusicCreditsScreen.h"
#include "game/objects/front_end/results/ResultsParticle546.h"
#include "game/objects/front_end/title/TitleMenuPart.h"
#include "game/tables/EventTables.h"
#include "tests/support/HandlerTable.h"
#include "gml/runtime/values/GMLEvents.h"
#include "tests/game/objects/front_end/CreditScreensWorld.h"

namespace {

using namespace creditscreenstest;

// Adds nothing to the shared world and only gives these tests a suite name of their own.
class FrontEndParts : public CreditScreensWorld {};

// Wherever its room places it, a menu part stands at the room's horizontal centre with six frame numbers 0..3.
TEST_F(FrontEndParts, AMenuPartStandsAtTheCentreWithSixFrameNumbers)
{
    BuildScreen(obj_music_credits_screen);
    // The position is off centre on purpose: the create must replace x = 37 with half the room's
    // width and leave y = 12 alone.
    gml::InstanceRecord* part = Create(obj_title_menu_part, 37, 12);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(Real(part->instance, gml::kSlot_x), kCreditScreenWidth / 2.0);
    EXPECT_EQ(Real(part->instance, gml::kSlot_y), 12);
    EXPECT_EQ(Real(part->instance, gml::kSlot_facing), 0);
    EXPECT_EQ(Real(part->instance, gml::kSlot_loop_index), 6);
    for (int32_t k = 0; k < 6; ++k) {
        const gml::GMLVarHandle frame = gml::Var(part->instance, gml::kSlot_line_count).Index(k);
        EXPECT_GE(frame.ToReal(), 0);
        EXPECT_LE(frame.ToReal(), 3);
        // The range checks alone would let 2.5 through; comparing with the integer conversion
        // rejects any fraction.
        EXPECT_EQ(frame.ToReal(), frame.ToInt()) << "whole frame numbers";
    }
}

// A menu part draws nothing by itself: a room holding only parts draws no sprite.
TEST_F(FrontEndParts, AMenuPartIsInvisibleUnlessAScreenDrawsIt)
{
    BuildScreen(obj_music_credits_screen, 3);
    // With the screen's own Draw handler gone, a sprite line in the frame could no longer come
    // from the screen drawing its parts.
    Without(obj_music_credits_screen, gml::eGMLEvent_Draw);
    for (const std::string& line : FrameLines())
        EXPECT_NE(line.rfind("sprites ", 0), 0u) << line;
}

// Two particles made in the same step differ in speed and frame.
TEST_F(FrontEndParts, ResultsParticlesDrawTheirOwnSpeedAndFrame)
{
    BuildScreen(obj_music_credits_screen);
    gml::InstanceRecord* first = Create(obj_results_part_546);
    gml::InstanceRecord* second = Create(obj_results_part_546);
    // The particles are compared only with each other, so no particular random value is pinned and
    // the ranges stay untested here.
    EXPECT_NE(Real(first->instance, gml::kSlot_image_speed), Real(second->instance, gml::kSlot_image_speed));
    EXPECT_NE(Real(first->instance, gml::kSlot_image_index), Real(second->instance, gml::kSlot_image_index));
}

// One expected table row. The first three fields form the lookup key; the handler is compared by
// address, and nullptr means that no handler may be registered under that key.
struct EntryRow {
    int32_t object;
    int32_t kind;
    int32_t subevent;
    gml::GMLEventHandler handler;
};

// The screens' and parts' entries as the program's tables hold them.
TEST_F(FrontEndParts, TheTablesHoldTheScreensEntries)
{
    BuildScreen(obj_music_credits_screen);
    using namespace gml;
    // The subevent's meaning depends on the kind: a key code for key presses (27 is Escape, 82 is
    // R), an alarm number for alarms. The Draw rows of the parts differ on purpose: in GameMaker
    // an empty Draw event suppresses the default sprite drawing, while an object without one still
    // draws its sprite.
    const EntryRow rows[] = {
        {obj_music_credits_screen, eGMLEvent_Create, 0, obj_music_credits_screen_create},
        {obj_music_credits_screen, eGMLEvent_Step, 0, obj_music_credits_screen_step},
        {obj_music_credits_screen, eGMLEvent_Draw, 0, obj_music_credits_screen_draw},
        {obj_music_credits_screen, eGMLEvent_KeyPress, 27, obj_music_credits_screen_keypress_escape},
        {res::obj_title_menu_part, eGMLEvent_Create, 0, obj_title_menu_part_create},
        {res::obj_title_menu_part, eGMLEvent_Draw, 0, shared_empty_handler},
        {obj_results_screen, eGMLEvent_Create, 0, obj_results_screen_create},
        {obj_results_screen, eGMLEvent_Step, 0, obj_results_screen_step},
        {obj_results_screen, eGMLEvent_Draw, 0, obj_results_screen_draw},
        {obj_results_screen, eGMLEvent_Mouse, 50, obj_results_screen_mouse_global_left_button},
        {obj_results_screen, eGMLEvent_KeyPress, 82, obj_results_screen_keypress_r},
        {res::obj_results_part_546, eGMLEvent_Create, 0, obj_results_part_546_create},
        {res::obj_results_part_546, eGMLEvent_Draw, 0, nullptr},
        {obj_credits_screen, eGMLEvent_Create, 0, obj_credits_screen_create},
        {obj_credits_screen, eGMLEvent_Step, 0, obj_credits_screen_step},
        {obj_credits_screen, eGMLEvent_Draw, 0, obj_credits_screen_draw},
        {obj_credits_screen, eGMLEvent_Alarm, 0, obj_credits_screen_alarm0},
        {obj_credits_screen, eGMLEvent_Mouse, 53, obj_credits_screen_mouse_global_left_pressed},
        {obj_credits_screen, eGMLEvent_KeyPress, 27, obj_credits_screen_keypress_escape},
        {res::obj_credits_part_573, eGMLEvent_Create, 0, obj_credits_part_573_create},
        {res::obj_credits_part_573, eGMLEvent_Step, 0, obj_credits_part_573_step},
        {res::obj_credits_part_573, eGMLEvent_Draw, 0, nullptr},
    };
    // EXPECT lets the loop go on after a mismatch, and the message prints the key because the rows
    // share one assertion.
    for (const EntryRow& row : rows)
        EXPECT_EQ(Handlers().LookUpProgram(row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " subevent " << row.subevent;
}

} // namespace
