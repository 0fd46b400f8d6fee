#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/objects/set_pieces/ScriptedPersons.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/set_pieces/SetPiece414World.h"
#include "tests/game/objects/set_pieces/TalkingPeopleWorld.h"
#include "tests/support/SourcePaths.h"

namespace scripted_persons_test {
namespace {

using namespace talkingpeopletest;

constexpr int32_t kHalfDraw = 16384; // random_real(n) = n / 2

TEST(ScriptedPersonsTables, TheTablesNameTheHandlers)
{
    struct Row {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    const Row rows[] = {
        {389, gml::eGMLEvent_Create, 0, &gml::obj_npc_389_create},
        {389, gml::eGMLEvent_Step, 0, &gml::obj_npc_389_step},
        {389, gml::eGMLEvent_Draw, 0, &gml::obj_npc_389_draw},
        {389, gml::eGMLEvent_KeyPress, 82, &gml::obj_npc_389_keypress_r},
        {391, gml::eGMLEvent_Create, 0, &gml::obj_npc_391_create},
        {391, gml::eGMLEvent_Step, 0, &gml::obj_npc_391_step},
        {391, gml::eGMLEvent_Draw, 0, &gml::shared_draw_with_small_shadow},
        {391, gml::eGMLEvent_Alarm, 0, &gml::obj_npc_391_alarm0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << row.object << " " << row.kind << " " << row.subevent;
}

// The room requests of the people and the conversation scene differ only in their rows.
TEST(ScriptedPersonsTables, TheRoomRequestRows)
{
    ASSERT_EQ(gml::SceneRoomRequestRows().size(), 3u);
    EXPECT_EQ(gml::kScene389ToRoom112.room, &gml::rm_112);
    EXPECT_EQ(std::u16string(gml::kScene389ToRoom112.music), u"\\Ombrelin.mp3");
    EXPECT_EQ(gml::kScene391ToRoom116.room, &gml::rm_116);
    EXPECT_EQ(std::u16string(gml::kScene391ToRoom116.music), u"\\Sopranth.mp3");
    EXPECT_EQ(gml::kScene225ToNextRoom.room, nullptr) << "room_next(room)";
    EXPECT_EQ(gml::kScene225ToNextRoom.music, nullptr) << "no flag 168, no music";
}

constexpr double kPersonX = 40, kPersonY = 24;

class ScriptedPersons : public TalkingPeopleWorld {
protected:
    gml::GMLObjectInstance* Player(double x, double y)
    {
        gml::GMLObjectInstance* player = Make(obj_player, x, y);
        Slot(player, gml::kSlot_sprite_index) = spr_1;
        return player;
    }
};

struct ScriptedSightCase {
    const char* name;
    std::string between; // row 1 of the room
    bool window;         // a window 55 between them
    double distance;     // of the player, to the right
    bool player;
    int32_t sight;
};

class ScriptedPersonSight : public ScriptedPersons, public testing::WithParamInterface<ScriptedSightCase> {};

// The sight test: a clear line (0) or one through a window (2) sees, a wall (1) does not; farther than 100 px, or
// no player at all, is 1; exactly 100 px is near.
TEST_P(ScriptedPersonSight, SeesThePlayer)
{
    const ScriptedSightCase& c = GetParam();
    std::vector<std::string> art(20, std::string(30, '.'));
    art[1] = c.between;
    BuildPeople(art);
    gml::GMLObjectInstance* person = Make(obj_npc_389, kPersonX, kPersonY);
    gml::GMLObjectInstance* window = c.window ? Create(obj_window_55, 88, 24)->instance : nullptr;
    if (c.player)
        Player(kPersonX + c.distance, kPersonY);
    EXPECT_EQ(gml::ScriptedPersonSees(person, person), c.sight != 1);
    EXPECT_EQ(Int(person, gml::kSlot_ai_state), c.sight);
    if (window) {
        EXPECT_EQ(Int(window, gml::kSlot_solid), 0) << "the sight test leaves the windows non-solid";
    }
}

const std::string kOpenRow(30, '.');
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptedPersonSight,
    testing::Values(ScriptedSightCase{"PlainView", kOpenRow, false, 80, true, 0},
                    ScriptedSightCase{"ThroughAWindow", kOpenRow, true, 80, true, 2},
                    ScriptedSightCase{"BehindAWall", ".....#" + std::string(24, '.'), false, 80, true, 1},
                    ScriptedSightCase{"Exactly100Px", kOpenRow, false, 100, true, 0},
                    ScriptedSightCase{"Beyond100Px", kOpenRow, false, 100.5, true, 1},
                    ScriptedSightCase{"NoPlayer", kOpenRow, false, 0, false, 1}),
    [](const testing::TestParamInfo<ScriptedSightCase>& info) { return std::string(info.param.name); });

// 389: conversation 0 when first seen with the family's indicators off; after the box, sound 9 and phase 2, only
// while seen; then it turns at most 10 degrees a step and fires on the 41st seen step, then every third; hiding
// pauses the count.
TEST_F(ScriptedPersons, Person389TalksThenShoots)
{
    BuildPeople();
    gml::GMLObjectInstance* person = Make(obj_npc_389, kPersonX, kPersonY);
    EXPECT_EQ(Real(person, gml::kSlot_direction), 270);
    gml::GMLObjectInstance* player = Player(kPersonX + 200, kPersonY);
    Slot(player, gml::kSlot_show_talk_indicator) = 1;
    Steps(3);
    EXPECT_EQ(Int(person, gml::kSlot_phase), 0) << "too far";
    Slot(player, gml::kSlot_x) = kPersonX + 60;
    Steps(1);
    EXPECT_EQ(m_conversations, std::vector<int32_t>{0});
    EXPECT_EQ(Int(person, gml::kSlot_phase), 1);
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 0);

    CloseConversation();
    Slot(player, gml::kSlot_x) = kPersonX + 200;
    Steps(2);
    EXPECT_EQ(Int(person, gml::kSlot_phase), 1) << "the box closed while unseen";
    Slot(player, gml::kSlot_x) = kPersonX + 60;
    Steps(1);
    EXPECT_EQ(Int(person, gml::kSlot_phase), 2);
    EXPECT_EQ(SoundPlays(), std::vector<int32_t>{snd_9});
    // In the step of phase 2 it already turns from 270 toward 0, by 10, and counts.
    EXPECT_EQ(Real(person, gml::kSlot_direction), 280);
    EXPECT_EQ(Real(person, gml::kSlot_wait_timer), 39);
    Steps(20);
    Slot(player, gml::kSlot_x) = kPersonX + 200;
    Steps(30);
    EXPECT_EQ(Real(person, gml::kSlot_wait_timer), 19) << "hiding pauses the count";
    Slot(player, gml::kSlot_x) = kPersonX + 60;
    Steps(19);
    EXPECT_EQ(Count(obj_player_bullet), 0u);
    ScriptRandom({kHalfDraw, 0, 0});
    Steps(1); // the 41st seen step of phase 2
    ASSERT_EQ(Count(obj_player_bullet), 1u);
    gml::GMLObjectInstance* bullet = First(obj_player_bullet);
    EXPECT_EQ(Real(person, gml::kSlot_direction), 0) << "turned to face the player by then";
    EXPECT_NEAR(Real(bullet, gml::kSlot_x), kPersonX + 16, 1e-9);
    EXPECT_NEAR(Real(bullet, gml::kSlot_y), kPersonY, 1e-9);
    EXPECT_EQ(Real(bullet, gml::kSlot_direction), 0);
    EXPECT_EQ(Real(bullet, gml::kSlot_image_angle), 0);
    EXPECT_EQ(Real(bullet, gml::kSlot_speed), 14);
    ASSERT_EQ(Count(obj_effect_35), 1u);
    gml::GMLObjectInstance* shell = First(obj_effect_35);
    EXPECT_EQ(SpriteOf(shell), spr_52);
    EXPECT_EQ(Real(shell, gml::kSlot_direction), 250) << "-110, kept within a turn";
    EXPECT_EQ(Real(shell, gml::kSlot_speed), 1);
    EXPECT_EQ(Int(person, gml::kSlot_new_instance), Int(shell, gml::kSlot_id));
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToInt(), 5);
    Steps(2);
    EXPECT_EQ(Count(obj_player_bullet), 1u);
    ScriptRandom({0, 0, 0});
    Steps(1);
    EXPECT_EQ(Count(obj_player_bullet), 2u) << "every third step";
    EXPECT_NEAR(Real(First(obj_player_bullet) == bullet ? InstancesOf(obj_player_bullet)[1]->instance : bullet,
                     gml::kSlot_direction),
                358, 1e-9)
        << "the spread's low end";
}

// The draws before and after phase 2: its own sprite with the small shadow, then the body 712 and the arms 708
// (turned by direction) with theirs; the head 731 last, turned by direction, without shadow.
TEST_F(ScriptedPersons, Person389Draws)
{
    BuildPeople();
    gml::GMLObjectInstance* person = Make(obj_npc_389, kPersonX, kPersonY);
    Slot(person, gml::kSlot_image_index) = 2.7;
    Slot(person, gml::kSlot_image_angle) = 15;
    setpiece414test::SetPieceDrawCapture capture;
    gml::obj_npc_389_draw(person, person);
    Slot(person, gml::kSlot_phase) = 2;
    Slot(person, gml::kSlot_direction) = 300;
    gml::obj_npc_389_draw(person, person);
    KIT_EXPECT_GOLDEN(capture.lines, std::string(SET_PIECES_GOLDEN_DIR) + "/npc_389_draw.txt");
}

struct Restart389Case {
    const char* name;
    bool dead;
    int32_t locked;
    bool requests;
};

class Person389Restart : public ScriptedPersons, public testing::WithParamInterface<Restart389Case> {};

// R with a dead player and an idle controller asks for room 112 with its music and keeps where the body lies;
// otherwise nothing happens.
TEST_P(Person389Restart, LeadsOnToRoom112)
{
    const Restart389Case& c = GetParam();
    BuildPeople();
    gml::GMLObjectInstance* person = Make(obj_npc_389, kPersonX, kPersonY);
    gml::GMLObjectInstance* controller = Make(obj_level_controller_69, 0, 0);
    Slot(controller, gml::kSlot_menu_locked) = c.locked;
    if (c.dead) {
        gml::GMLObjectInstance* body = Make(obj_player_dead, 120, 90);
        Slot(body, gml::kSlot_image_angle) = 33;
    }
    gml::obj_npc_389_keypress_r(person, person);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), c.requests ? 1 : c.locked);
    if (!c.requests) {
        EXPECT_EQ(Slot(controller, gml::kSlot_music_file).GetType(), gml::eGMLVarType_Undefined);
        return;
    }
    EXPECT_EQ(Int(controller, gml::kSlot_menu_room_151), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_target_room), rm_112);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_flag_168), 1);
    EXPECT_EQ(Text(Slot(controller, gml::kSlot_music_file)), "\\Ombrelin.mp3");
    EXPECT_EQ(gml::Global(gml::kGlobal_setpiece_value_681).ToInt(), 120);
    EXPECT_EQ(gml::Global(gml::kGlobal_setpiece_value_682).ToInt(), 90);
    EXPECT_EQ(gml::Global(gml::kGlobal_setpiece_value_683).ToInt(), 33);
}

INSTANTIATE_TEST_SUITE_P(Cases, Person389Restart,
                         testing::Values(Restart389Case{"DeadAndIdle", true, 0, true},
                                         Restart389Case{"PlayerAlive", false, 0, false},
                                         Restart389Case{"AlreadyFading", true, 1, false}),
                         [](const testing::TestParamInfo<Restart389Case>& info) {
                             return std::string(info.param.name);
                         });

struct RestartKey389Case {
    const char* name;
    const char16_t* bound;
    Platform::Scancode pressed;
    int32_t runs;
};

class Person389RestartKey : public ScriptedPersons, public testing::WithParamInterface<RestartKey389Case> {};

// R always reaches the handler through its key-press event and, when R is the bound restart key, a second time
// through the step's own key test (that run finds the controller locked); another bound letter reaches it through
// the step only.
TEST_P(Person389RestartKey, ReachesTheHandler)
{
    const RestartKey389Case& c = GetParam();
    BuildPeople();
    gml::Global(gml::kGlobal_key_restart) = c.bound;
    Make(obj_npc_389, kPersonX, kPersonY);
    gml::GMLObjectInstance* controller = Make(obj_level_controller_69, 0, 0);
    Slot(controller, gml::kSlot_menu_locked) = 0;
    Make(obj_player_dead, 120, 90);
    static int32_t runs;
    runs = 0;
    On(obj_npc_389, gml::eGMLEvent_KeyPress, 82, [](gml::GMLObjectInstance* self, gml::GMLObjectInstance* other) {
        ++runs;
        gml::obj_npc_389_keypress_r(self, other);
    });
    SetKey(c.pressed, true);
    InputPass();
    StepPass();
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_target_room), rm_112);
}

INSTANTIATE_TEST_SUITE_P(Keys, Person389RestartKey,
                         testing::Values(RestartKey389Case{"BoundToR", u"R", Platform::Scancode::R, 2},
                                         RestartKey389Case{"BoundToT", u"T", Platform::Scancode::T, 1}),
                         [](const testing::TestParamInfo<RestartKey389Case>& info) {
                             return std::string(info.param.name);
                         });

// 391: conversation 0, then the indicators back, signal 10 and every door non-solid.
TEST_F(ScriptedPersons, Person391OpensTheDoors)
{
    BuildPeople();
    gml::GMLObjectInstance* person = Make(obj_npc_391, kPersonX, kPersonY);
    gml::GMLObjectInstance* controller = Make(obj_level_controller_69, 0, 0);
    Slot(controller, gml::kSlot_menu_locked) = 0;
    gml::GMLObjectInstance* door = Make(obj_door_31, 200, 200);
    Slot(door, gml::kSlot_solid) = 1;
    gml::GMLObjectInstance* player = Player(kPersonX + 60, kPersonY);
    ScriptRandom({0});
    Steps(1);
    EXPECT_EQ(m_conversations, std::vector<int32_t>{0});
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 0);
    CloseConversation();
    ScriptRandom({0});
    Steps(1);
    EXPECT_EQ(Int(person, gml::kSlot_phase), 2);
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_controller_signal), 10);
    EXPECT_EQ(Int(door, gml::kSlot_solid), 0);
}

// Every step: with the controller leaving its fade is slowed (+9.5, no draw); otherwise one draw for the 1-in-100
// chance and, when it hits (round = 2), one more for the flicker's length 2 to 9.
TEST_F(ScriptedPersons, Person391Flickers)
{
    BuildPeople();
    gml::GMLObjectInstance* person = Make(obj_npc_391, kPersonX, kPersonY);
    gml::GMLObjectInstance* controller = Make(obj_level_controller_69, 0, 0);
    Slot(controller, gml::kSlot_menu_locked) = 0;
    Slot(controller, gml::kSlot_controller_signal) = 0;
    const int32_t twoOf100 = 2 * 32768 / 100 + 1; // random_real(100) just above 2
    ScriptRandom({0, twoOf100, 0, twoOf100, 32767});
    gml::obj_npc_391_step(person, person);
    EXPECT_EQ(Int(controller, gml::kSlot_controller_signal), 0);
    gml::obj_npc_391_step(person, person);
    EXPECT_EQ(Int(controller, gml::kSlot_controller_signal), 2);
    gml::obj_npc_391_step(person, person);
    EXPECT_EQ(Int(controller, gml::kSlot_controller_signal), 9);
    Slot(controller, gml::kSlot_menu_locked) = 1;
    Slot(controller, gml::kSlot_slide_progress) = 100;
    gml::obj_npc_391_step(person, person);
    EXPECT_EQ(Real(controller, gml::kSlot_slide_progress), 109.5);
    EXPECT_EQ(GetRandomLeftCount(), 0);
}

struct Zone391Case {
    const char* name;
    double x, y;
    bool entered;
};

class Person391Zone : public ScriptedPersons, public testing::WithParamInterface<Zone391Case> {};

// In phase 2 the zone 288 < x < 416, y < 320 gives a player with sprite 1 the sprite 561, signal 10, and overlay
// 23 replaced by 313 at the player; with sprite 561 above y 64 the exit animation starts.
TEST_P(Person391Zone, GivesTheEscapeSprite)
{
    const Zone391Case& c = GetParam();
    BuildPeople();
    gml::GMLObjectInstance* person = Make(obj_npc_391, kPersonX, kPersonY);
    Slot(person, gml::kSlot_phase) = 2;
    gml::GMLObjectInstance* controller = Make(obj_level_controller_69, 0, 0);
    Slot(controller, gml::kSlot_menu_locked) = 1; // no flicker draw
    Make(obj_overlay_23, 5, 5);
    gml::GMLObjectInstance* player = Player(c.x, c.y);
    gml::obj_npc_391_step(person, person);
    gml::instance_destroy_flush();
    EXPECT_EQ(SpriteOf(player), c.entered ? spr_561 : spr_1);
    EXPECT_EQ(Count(obj_overlay_23), c.entered ? 0u : 1u);
    ASSERT_EQ(Count(obj_overlay_313), c.entered ? 1u : 0u);
    if (c.entered) {
        EXPECT_EQ(Position(First(obj_overlay_313)), Position(player));
        EXPECT_EQ(Int(controller, gml::kSlot_controller_signal), 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, Person391Zone,
                         testing::Values(Zone391Case{"Inside", 300, 200, true}, Zone391Case{"AtX288", 288, 200, false},
                                         Zone391Case{"AtX416", 416, 200, false},
                                         Zone391Case{"AtY320", 300, 320, false},
                                         Zone391Case{"JustInside", 288.5, 319.5, true}),
                         [](const testing::TestParamInfo<Zone391Case>& info) { return std::string(info.param.name); });

// Above y 64 with sprite 561: sprite 715 at frame 1, speed 0.15, flags and indicator cleared; a player that just got
// 561 in the same step goes on to it at once. The alarm then asks for room 116 with its music and chapter title.
TEST_F(ScriptedPersons, Person391SendsThePlayerOn)
{
    BuildPeople();
    gml::GMLObjectInstance* person = Make(obj_npc_391, kPersonX, kPersonY);
    Slot(person, gml::kSlot_phase) = 2;
    gml::GMLObjectInstance* controller = Make(obj_level_controller_69, 0, 0);
    Slot(controller, gml::kSlot_menu_locked) = 1;
    gml::GMLObjectInstance* player = Player(300, 63.5);
    Slot(player, gml::kSlot_player_flag_99) = 1;
    Slot(player, gml::kSlot_player_flag_290) = 1;
    Slot(player, gml::kSlot_show_talk_indicator) = 1;
    gml::obj_npc_391_step(person, person);
    EXPECT_EQ(SpriteOf(player), spr_715);
    EXPECT_EQ(Real(player, gml::kSlot_image_index), 1);
    EXPECT_EQ(Real(player, gml::kSlot_image_speed), 0.15);
    EXPECT_EQ(Int(player, gml::kSlot_player_flag_99), 0);
    EXPECT_EQ(Int(player, gml::kSlot_player_flag_290), 0);
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 0);

    Slot(controller, gml::kSlot_menu_locked) = 0;
    gml::obj_npc_391_alarm0(person, person);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_room_151), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_target_room), rm_116);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_flag_168), 1);
    EXPECT_EQ(Text(Slot(controller, gml::kSlot_music_file)), "\\Sopranth.mp3");
    EXPECT_EQ(gml::Global(gml::kGlobal_chapter_room).ToInt(), rm_116);
    EXPECT_EQ(Text(gml::Global(gml::kGlobal_level_subtitle)), "<1304>");
    EXPECT_EQ(Text(gml::Global(gml::kGlobal_level_name)), "<1282>");
}

} // namespace
} // namespace scripted_persons_test
