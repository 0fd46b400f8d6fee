#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/MaskHandOver.h"
#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "tests/game/objects/set_pieces/OutOfPlaySceneWorld.h"

namespace {

using namespace outofplaytest;

// The rows are in the program's tables.
TEST(MaskHandOverTables, TheTablesNameTheHandlers)
{
    ExpectScenePieceRows({
        {obj_scene_863, kCreate, 0, &gml::obj_scene_677_create},
        {obj_scene_863, kStep, 0, &gml::obj_scene_863_step},
        {obj_scene_863, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_scene_863, kKeyPress, 82, &gml::obj_scene_863_keypress_r},
    });
}

// Kept apart from every other position used here, so that a marker or controller found at this
// spot must have been placed by the scene.
constexpr double kHandOverX = 200, kHandOverY = 160;

// The hand-over's world: the level controllers' create (placeholders) moves the view, as a real one may.
class MaskHandOver : public OutOfPlaySceneWorld {
protected:
    gml::GMLObjectInstance* BuildHandOver()
    {
        // The room and its fakes come first, and the create handler goes in before a test makes
        // any controller. That handler throws the view to (999, 999), which lets a later check
        // tell whether the scene put the view back.
        BuildScenes();
        On(obj_level_controller, gml::eGMLEvent_Create, 0, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
            SetView(999, 999);
        });
        return Make(obj_scene_863, kHandOverX, kHandOverY);
    }
    gml::GMLObjectInstance* MakeForm(int32_t object, double x, double y, int32_t sprite, int32_t ammo)
    {
        // Sprite and ammo are written after create, so they are the values a swap has to carry
        // over to the new form.
        gml::GMLObjectInstance* form = Make(object, x, y);
        Slot(form, gml::kSlot_sprite_index) = sprite;
        Slot(form, gml::kSlot_ammo) = ammo;
        return form;
    }
    // Steps until the scene's phase is `phase` (at most `most`); the steps taken.
    int32_t StepsToPhase(gml::GMLObjectInstance* scene, int32_t phase, int32_t most = 100)
    {
        int32_t steps = 0;
        // The bound keeps a stuck scene from looping forever: the result is then `most`, which
        // fails the caller's comparison. A scene already in the phase gives 0.
        while (Int(scene, gml::kSlot_phase) != phase && steps < most) {
            Steps(1);
            ++steps;
        }
        return steps;
    }
};

struct HandOverWaitCase {
    const char* name;
    int32_t blocker; // -1: none
    int32_t player;  // the player-family member placed, -1: none
};

class MaskHandOverWaits : public MaskHandOver, public testing::WithParamInterface<HandOverWaitCase> {};

// The scene waits while an enemy, a knocked-down enemy or a text popup 182 is left, while no player-family member
// exists, and while the family holds no obj_player.
TEST_P(MaskHandOverWaits, UntilTheLevelIsClearedAndAPlayerStands)
{
    const HandOverWaitCase& c = GetParam();
    gml::GMLObjectInstance* scene = BuildHandOver();
    // Create stops the animation.
    EXPECT_EQ(Real(scene, gml::kSlot_image_speed), 0.0);
    if (c.blocker >= 0)
        Make(c.blocker, 40, 40);
    if (c.player >= 0)
        Make(c.player, 60, 60);
    // With nothing in the way a single step is enough to reach phase 1, so five steps show a real
    // wait.
    Steps(5);
    EXPECT_EQ(Int(scene, gml::kSlot_phase), 0);
    EXPECT_TRUE(m_conversations.empty());
    // The marker is put down when the scene starts, so its absence confirms that phase 0 has had
    // no side effects.
    EXPECT_EQ(Count(obj_marker_846), 0u);
}

// The three blocker cases also place an obj_player, so the blocker alone holds the scene back; the
// last two have no blocker and fail on the player alone. Variant 310 is a child of
// obj_player_parent but is not an obj_player, which separates the family test from the exact one.
INSTANTIATE_TEST_SUITE_P(
    Blockers, MaskHandOverWaits,
    testing::Values(HandOverWaitCase{"AnEnemy", obj_enemy_28, obj_player},
                    HandOverWaitCase{"AKnockedDownEnemy", obj_enemy_knocked_down, obj_player},
                    HandOverWaitCase{"ATextPopup", obj_text_popup_182, obj_player},
                    HandOverWaitCase{"NoPlayer", -1, -1},
                    HandOverWaitCase{"OnlyAnotherFamilyMember", -1, obj_player_variant_310}),
    [](const testing::TestParamInfo<HandOverWaitCase>& info) { return std::string(info.param.name); });

// The whole scene: each controller swapped in place for a 69 at 180 and the player for 67; three conversations 21
// steps apart once each box has closed; then every family member back as obj_player with the mask on, one new
// controller at the scene (screen open) with the view where it was, and the marker gone.
TEST_F(MaskHandOver, ThreeConversationsAndEverythingBack)
{
    gml::GMLObjectInstance* scene = BuildHandOver();
    // One controller of each kind, to show that an existing 69 is replaced as well as a plain one.
    Make(obj_level_controller, 8, 8);
    Make(obj_level_controller_69, 16, 8);
    MakeForm(obj_player, 100, 100, spr_561, 7);
    gml::Global(gml::kGlobal_mask_chosen) = 0;
    // Comes back at the end as the worn mask of each player.
    gml::Global(gml::kGlobal_mask_number) = 5;
    Steps(1);
    EXPECT_EQ(Int(scene, gml::kSlot_phase), 1);
    EXPECT_EQ(m_conversations, std::vector<int32_t>{0});
    // 69 is a child of the plain controller, so this count includes it. Two here and two 69s below
    // mean that no plain controller is left.
    ASSERT_EQ(Count(obj_level_controller), 2u);
    ASSERT_EQ(Count(obj_level_controller_69), 2u) << "one 69 per old controller";
    std::string controllers;
    for (gml::InstanceRecord* record : InstancesOf(obj_level_controller_69))
        controllers += Position(record->instance) + " " + Number(Real(record->instance, gml::kSlot_slide_progress)) + "; ";
    EXPECT_EQ(controllers, "(8, 8) 180; (16, 8) 180; ");
    // Variant 67 descends from the family parent, not from obj_player, so it does not count here.
    EXPECT_EQ(Count(obj_player), 0u);
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    gml::GMLObjectInstance* talking = First(obj_player_variant_67);
    EXPECT_EQ(Position(talking), "(100, 100)");
    EXPECT_EQ(SpriteOf(talking), spr_561);
    EXPECT_EQ(Int(talking, gml::kSlot_ammo), 7);
    EXPECT_EQ(Int(talking, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Int(talking, gml::kSlot_show_talk_indicator), 0);
    EXPECT_EQ(gml::Global(gml::kGlobal_mask_chosen).ToInt(), 1);
    ASSERT_EQ(Count(obj_marker_846), 1u);
    EXPECT_EQ(Position(First(obj_marker_846)), "(200, 160)");

    Steps(10);
    EXPECT_EQ(Int(scene, gml::kSlot_wait_timer), 20) << "the pause counts only once the box has closed";
    CloseConversation();
    // The pause of 20 plus one more step that opens the next conversation. The ten steps with the
    // box open took nothing off it.
    EXPECT_EQ(StepsToPhase(scene, 2), 21);
    EXPECT_EQ(m_conversations, (std::vector<int32_t>{0, 1}));
    CloseConversation();
    // A family member that joined meanwhile comes back as obj_player too.
    MakeForm(obj_player_variant_310, 140, 100, spr_1, 2);
    EXPECT_EQ(StepsToPhase(scene, 3), 21);
    EXPECT_EQ(m_conversations, (std::vector<int32_t>{0, 1, 2}));

    // Set after variant 310 was made, because its create moved the view to (999, 999). This is the
    // view the scene has to restore once the new controller's create has moved it again.
    SetView(48, 32);
    // The third box is still open, so the phase must hold.
    Steps(3);
    EXPECT_EQ(Int(scene, gml::kSlot_phase), 3);
    CloseConversation();
    // No pause follows the last conversation: the first step after the box closes finishes the
    // scene.
    Steps(1);
    EXPECT_EQ(Int(scene, gml::kSlot_phase), 4);
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    EXPECT_EQ(Count(obj_player_variant_310), 0u);
    ASSERT_EQ(Count(obj_player), 2u);
    // Gathering each field into one string lets a single comparison check both players and their
    // order.
    std::string players;
    for (gml::InstanceRecord* record : InstancesOf(obj_player)) {
        gml::GMLObjectInstance* player = record->instance;
        players += Position(player) + " sprite " + std::to_string(SpriteOf(player)) + " ammo " +
                   std::to_string(Int(player, gml::kSlot_ammo)) + " show " +
                   std::to_string(Int(player, gml::kSlot_show_talk_indicator)) + " mask " +
                   std::to_string(Int(player, gml::kSlot_has_mask)) + " worn " +
                   std::to_string(Int(player, gml::kSlot_worn_mask)) + "; ";
    }
    EXPECT_EQ(players, "(100, 100) sprite 561 ammo 7 show 0 mask 1 worn 5; (140, 100) sprite 1 ammo 2 show 0 mask 1 worn 5; ");
    // The two 69s become one plain controller, not one each.
    ASSERT_EQ(Count(obj_level_controller), 1u);
    EXPECT_EQ(Count(obj_level_controller_69), 0u);
    gml::GMLObjectInstance* controller = First(obj_level_controller);
    EXPECT_EQ(Position(controller), "(200, 160)");
    EXPECT_EQ(Int(controller, gml::kSlot_screen_counter_104), 15);
    EXPECT_EQ(Int(controller, gml::kSlot_slide_progress), 180);
    EXPECT_EQ(ViewAt(), "(48, 32)") << "the new controller's create moved it";
    EXPECT_EQ(Count(obj_marker_846), 0u);

    // Longer than the 21 steps between conversations, so a fourth one or a second controller would
    // have shown up by now.
    Steps(30);
    EXPECT_EQ(m_conversations.size(), 3u) << "nothing more";
    EXPECT_EQ(Count(obj_level_controller), 1u);
}

struct HandOverRestartCase {
    const char* name;
    bool dead;
    int32_t controller;
    bool restarts;
};

class MaskHandOverRestart : public MaskHandOver, public testing::WithParamInterface<HandOverRestartCase> {};

// R restarts from the checkpoint only while the player is dead and a scene controller 69 exists; the pad's restart
// button in pad mode is R.
TEST_P(MaskHandOverRestart, OnlyWithADeadPlayerAndAController69)
{
    const HandOverRestartCase& c = GetParam();
    gml::GMLObjectInstance* scene = BuildHandOver();
    gml::GMLObjectInstance* controller = Make(c.controller, 8, 8);
    if (c.dead)
        Make(obj_player_dead, 50, 50);
    // Called directly, so the key's handler is checked without any keyboard input. The pad takes
    // the other route, through the step event, further down.
    gml::obj_scene_863_keypress_r(scene, scene);
    // A restart shows as the lock set on the controller and a room number stored in it; an
    // undefined slot proves that nothing was written.
    EXPECT_EQ(Slot(controller, gml::kSlot_menu_locked).ToInt(), c.restarts ? 1 : 0);
    EXPECT_EQ(Slot(controller, gml::kSlot_menu_room_151).GetType(),
              c.restarts ? gml::eGMLVarType_Int : gml::eGMLVarType_Undefined);

    // Cleared so that the next check sees the pad's effect and not what the key press left behind.
    Slot(controller, gml::kSlot_menu_locked) = 0;
    // Pad mode has to be switched on here because BuildScenes sets it to 0.
    gml::Global(gml::kGlobal_gamepad_mode) = 1;
    gml::Global(gml::kGlobal_pad_button_restart) = 8;
    // The two fakes form a chain: button 8 becomes mask 128, and the check answers 1 for 128
    // alone. The step therefore restarts only if it looks up the restart button and passes on the
    // mask it got, not the raw 8.
    FakeStub("scr_pad_button_mask", [](auto, auto, auto arguments) {
        return gml::GMLVarHandle(arguments.begin()->ToInt() == 8 ? 128 : 0);
    });
    FakeStub("scr_pad_check_button", [](auto, auto, auto arguments) {
        return gml::GMLVarHandle((arguments.begin() + 1)->ToInt() == 128 ? 1 : 0);
    });
    Steps(1);
    EXPECT_EQ(Slot(controller, gml::kSlot_menu_locked).ToInt(), c.restarts ? 1 : 0) << "the pad's restart";
}

// The parent link runs one way: a 69 counts as a plain controller, but a plain controller does not
// count as a 69.
INSTANTIATE_TEST_SUITE_P(Cases, MaskHandOverRestart,
                         testing::Values(HandOverRestartCase{"DeadWith69", true, obj_level_controller_69, true},
                                         HandOverRestartCase{"AliveWith69", false, obj_level_controller_69, false},
                                         HandOverRestartCase{"DeadWithThePlainController", true, obj_level_controller,
                                                             false}),
                         [](const testing::TestParamInfo<HandOverRestartCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
