#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/player_variants/CameraFollow.h"
#include "game/objects/set_pieces/ConversationScene225.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/objects/set_pieces/TalkingPeopleWorld.h"

namespace {

using namespace talkingpeopletest;

TEST(ConversationScene225Tables, TheTablesNameTheHandlers)
{
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, 225, gml::eGMLEvent_Create, 0), &gml::obj_npc_225_create);
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, 225, gml::eGMLEvent_Step, 0), &gml::obj_npc_225_step);
}

// How the scenes' camera-follow rows differ from the player variants' step (k 0, a lead of a fifth toward the
// room centre): 225 moves both centres 88 px left and mirrors the lead; 746, 747 and 656 aim at (x + step_x, y).
TEST(ConversationScene225Tables, CameraFollowRows)
{
    struct Row {
        const gml::CameraFollowRow* row;
        double shift, leadShare;
        bool mirrored, stepX;
    };
    const Row rows[] = {{&gml::kScene225Follow, 88, 0.2, true, false}, {&gml::kScene746Follow, 0, 0, false, true}};
    ASSERT_EQ(gml::CameraFollowRows().size(), std::size(rows));
    for (const Row& row : rows) {
        EXPECT_EQ(row.row->shift, row.shift) << row.row->user;
        EXPECT_EQ(row.row->leadShare, row.leadShare) << row.row->user;
        EXPECT_EQ(row.row->leadMirrored, row.mirrored) << row.row->user;
        EXPECT_EQ(row.row->stepX, row.stepX) << row.row->user;
    }
}

constexpr double kSceneX = 240, kSceneY = 160;

class ConversationScene225 : public TalkingPeopleWorld {
protected:
    gml::GMLObjectInstance* BuildScene()
    {
        BuildPeople(); // 480 x 320
        Make(obj_level_controller, 0, 0);
        return Make(kScene225, kSceneX, kSceneY);
    }
    // Steps until a conversation opens, at most `limit`; the steps taken.
    int32_t StepsToConversation(int32_t limit)
    {
        for (int32_t i = 1; i <= limit; ++i) {
            Steps(1);
            if (Count(obj_dialogue_box) > 0)
                return i;
        }
        return -1;
    }
};

// Conversations 0 to 5, the first after a pause of 40 steps (opened in the 41st), the next ones 10 steps after
// the box closed (in the 11th); each sets the controller's scale to 1.5. Then the controller is sent on to
// room_next(room), again every 11 steps while the room stays: in the only room of the order, that is the first.
TEST_F(ConversationScene225, PlaysSixConversationsThenLeaves)
{
    gml::GMLObjectInstance* scene = BuildScene();
    EXPECT_EQ(ViewX(), kSceneX - View(gml::view_wview) / 2) << "centred at its creation";
    EXPECT_EQ(ViewY(), kSceneY - View(gml::view_hview) / 2);
    gml::GMLObjectInstance* controller = First(obj_level_controller);
    EXPECT_EQ(StepsToConversation(60), 41);
    EXPECT_EQ(Real(controller, gml::kSlot_image_xscale), 1.5);
    EXPECT_EQ(Real(controller, gml::kSlot_image_yscale), 1.5);
    for (int32_t k = 1; k < 6; ++k) {
        CloseConversation();
        EXPECT_EQ(StepsToConversation(20), 11) << "conversation " << k;
    }
    EXPECT_EQ(m_conversations, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    CloseConversation();
    Steps(10);
    EXPECT_EQ(Slot(controller, gml::kSlot_menu_locked).GetType(), gml::eGMLVarType_Undefined);
    Steps(1);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_room_151), 1);
    EXPECT_EQ(Int(controller, gml::kSlot_target_room), rm_1);
    EXPECT_EQ(Slot(controller, gml::kSlot_menu_flag_168).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_EQ(Slot(controller, gml::kSlot_music_file).GetType(), gml::eGMLVarType_Undefined);
    Slot(controller, gml::kSlot_menu_locked) = 0;
    Steps(10);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 0);
    Steps(1);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 1) << "asked again 11 steps later";
    EXPECT_EQ(m_conversations.size(), 6u);
    EXPECT_EQ(Int(scene, gml::kSlot_screen_counter_298), 6);
}

// While a conversation is shown the view glides a tenth of the way from its centre (88 px left) toward the point
// beyond the marker, a fifth of the marker's distance from R = (room centre - 88, centre) away from R, and tilts by
// the marker's place; marker 344 for even conversations, 343 for odd; during the pauses the view stays.
TEST_F(ConversationScene225, TheViewFollowsTheMarker)
{
    BuildScene();
    // R = (152, 160); each marker 100 px from it, up and right (60, -80): the aim point 20 px further, (+12, -16).
    gml::GMLObjectInstance* marker344 = Make(obj_marker_344, 212, 80);
    gml::GMLObjectInstance* marker343 = Make(obj_marker_343, 212, 80);
    const double w = View(gml::view_wview), h = View(gml::view_hview);
    SetView(0, 0);
    Steps(40);
    EXPECT_EQ(ViewX(), 0) << "the pause";
    Steps(1); // conversation 0 opens
    EXPECT_EQ(ViewX(), 0);
    Steps(1);
    // Through the runtime's own trigonometry: V the view's centre 88 px left, A the aim point beyond the marker,
    // about (224, 64).
    const double lead = 0.2 * gml::point_distance(212, 80, 152, 160);
    const double away = gml::point_direction(212, 80, 152, 160) - 180;
    const double ax = 212 + gml::lengthdir_x(lead, away), ay = 80 + gml::lengthdir_y(lead, away);
    const double vx = w / 2 - 88, vy = h / 2;
    const double glide = 0.1 * gml::point_distance(vx, vy, ax, ay), toward = gml::point_direction(vx, vy, ax, ay);
    EXPECT_NEAR(ViewX(), gml::lengthdir_x(glide, toward), 1e-9);
    EXPECT_NEAR(ViewY(), gml::lengthdir_y(glide, toward), 1e-9);
    EXPECT_NEAR(ViewX(), 3.9, 0.01) << "a tenth of the way";
    EXPECT_NEAR(ViewY(), -9.6, 0.01);
    EXPECT_NEAR(ViewAngle(), gml::lengthdir_y(100.0 / 160, 2 * gml::point_direction(212, 80, 152, 160)), 1e-9);
    EXPECT_NEAR(Real(marker344, gml::kSlot_image_index), 0.1, 1e-9);
    EXPECT_EQ(Int(marker344, gml::kSlot_player_flag_82), 0);
    EXPECT_NEAR(Real(marker344, gml::kSlot_view_offset_distance), 100, 1e-9);
    EXPECT_EQ(Slot(marker343, gml::kSlot_image_index).ToReal(), 0) << "the other marker rests";
    CloseConversation();
    const double heldX = ViewX();
    Steps(10);
    EXPECT_EQ(ViewX(), heldX);
    Steps(2); // conversation 1 opens, then a step with it
    EXPECT_NEAR(Real(marker343, gml::kSlot_image_index), 0.1, 1e-9);
    EXPECT_NEAR(Real(marker344, gml::kSlot_image_index), 0.1, 1e-9);
}

// Without an instance of the followed marker the view stays where it is.
TEST_F(ConversationScene225, NoMarkerNoMove)
{
    BuildScene();
    SetView(7, 9);
    gml::view_angle.Index(0) = 0;
    Steps(45);
    EXPECT_EQ(m_conversations, std::vector<int32_t>{0});
    EXPECT_EQ(ViewX(), 7);
    EXPECT_EQ(ViewY(), 9);
    EXPECT_EQ(ViewAngle(), 0);
}

} // namespace
