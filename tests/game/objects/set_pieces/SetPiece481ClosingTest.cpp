#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/set_pieces/SetPiece481Closing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/set_pieces/SetPiece481World.h"

namespace {

using namespace setpiece481test;

class SetPiece481Closing : public SetPiece481World {
protected:
    // A level controller whose interference effect counts down by one a step, as 69 does.
    gml::GMLObjectInstance* CountingController()
    {
        gml::GMLObjectInstance* controller = Create(obj_level_controller, 0, 0)->instance;
        Slot(controller, gml::kSlot_controller_signal) = 0;
        On(obj_level_controller, gml::eGMLEvent_Step, 0, [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
            gml::GMLVarHandle& signal = gml::Var(self, gml::kSlot_controller_signal);
            if (signal > 0)
                signal -= 1;
        });
        return controller;
    }
};

// The person walks up at 0.25 a step for 80 steps, then stands as 492 and starts conversation 0; the talker counts
// to frame 5 and only then, with no box left, shows the talk indicator.
TEST_F(SetPiece481Closing, WalkThenTalkThenIndicator)
{
    BuildSetPieceRoom();
    gml::GMLObjectInstance* form = Player(100, 300, obj_player_variant_67);
    Slot(form, gml::kSlot_show_talk_indicator) = 0;
    gml::GMLObjectInstance* person = Create(obj_set_piece_part_491, 100, 200)->instance;
    Slot(person, gml::kSlot_direction) = 90;
    Frames(80);
    EXPECT_EQ(Count(obj_set_piece_part_491), 0u);
    ASSERT_EQ(Count(obj_set_piece_part_492), 1u);
    EXPECT_EQ(Real(First(obj_set_piece_part_492), gml::kSlot_x), 100);
    EXPECT_NEAR(Real(First(obj_set_piece_part_492), gml::kSlot_y), 180, 0.3) << "80 steps up at 0.25";
    EXPECT_EQ(Conversations(), std::vector<std::string>{"scr_start_dialogue 0"});
    gml::GMLObjectInstance* talker = First(obj_set_piece_part_492);
    Frames(30);
    EXPECT_EQ(Real(form, gml::kSlot_show_talk_indicator), 0) << "the box still open";
    CloseConversation();
    Frame();
    EXPECT_EQ(Real(form, gml::kSlot_show_talk_indicator), 1);
    EXPECT_NEAR(Real(talker, gml::kSlot_image_index), 5, 0.21) << "counted to 5 and held";
}

// Walking into the talker without the indicator does nothing; with it the scene 493 comes, the talker goes, the
// controller's effect is asked for and the indicator goes.
TEST_F(SetPiece481Closing, TouchingTheTalkerNeedsTheIndicator)
{
    BuildSetPieceRoom();
    gml::GMLObjectInstance* controller = CountingController();
    gml::GMLObjectInstance* form = Player(100, 300, obj_player_variant_67);
    gml::GMLObjectInstance* talker = Create(obj_set_piece_part_492, 100, 180)->instance;
    Slot(form, gml::kSlot_show_talk_indicator) = 0;
    gml::obj_set_piece_part_492_collision_obj_player_variant_67(talker, form);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_set_piece_part_493), 0u);
    EXPECT_EQ(Count(obj_set_piece_part_492), 1u);
    Slot(form, gml::kSlot_show_talk_indicator) = 1;
    gml::obj_set_piece_part_492_collision_obj_player_variant_67(talker, form);
    gml::instance_destroy_flush();
    EXPECT_EQ(Objects(obj_set_piece_part_493), "(100, 180)");
    EXPECT_EQ(Count(obj_set_piece_part_492), 0u);
    EXPECT_EQ(Real(controller, gml::kSlot_controller_signal), 10);
    EXPECT_EQ(Real(form, gml::kSlot_show_talk_indicator), 0);
    EXPECT_EQ(Real(form, gml::kSlot_visible), 0) << "the scene hides the player";
}

// The whole scene with a counting controller: frozen while the signal runs, sound 35 once, 66 twice, 15 only at
// signal 0, the marker once, and the player back with the mask at (x + 18, y - 18), the view kept.
TEST_F(SetPiece481Closing, TheFourStagesGiveThePlayerBack)
{
    BuildSetPieceRoom();
    gml::GMLObjectInstance* controller = CountingController();
    Player(100, 300, obj_player_variant_67);
    gml::Global(gml::kGlobal_level_active) = 0;
    gml::Global(gml::kGlobal_mask_chosen) = 0;
    gml::GMLObjectInstance* scene = Create(obj_set_piece_part_493, 100, 180)->instance;
    Slot(controller, gml::kSlot_controller_signal) = 10;
    Frames(5);
    EXPECT_EQ(Real(scene, gml::kSlot_wait_timer), 40) << "frozen while the signal runs";
    gml::view_xview.Index(0) = 7;
    gml::view_yview.Index(0) = 9;
    int32_t frames = 0;
    std::vector<int32_t> draws(4000, 0);
    ScriptRandom(draws);
    while (Count(obj_player) == 0 && frames < 2000) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(Count(obj_player), 1u);
    EXPECT_EQ(Int(scene, gml::kSlot_sprite_index), spr_940);
    EXPECT_EQ(std::count(SoundLines().begin(), SoundLines().end(), "sound play 35 snd_35 gain 1"), 1);
    EXPECT_EQ(std::count(SoundLines().begin(), SoundLines().end(), "sound play 66 snd_66 gain 1"), 2);
    gml::GMLObjectInstance* player = First(obj_player);
    EXPECT_EQ(Position(player), "(118, 162)");
    EXPECT_EQ(Real(player, gml::kSlot_has_mask), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_mask_chosen).ToReal(), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToReal(), 1);
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    EXPECT_EQ(gml::view_xview.Index(0).ToReal(), 7);
    EXPECT_EQ(gml::view_yview.Index(0).ToReal(), 9);
    Frames(20);
    EXPECT_EQ(Count(obj_marker_542), 1u) << "only the first step of the last stage";
    EXPECT_EQ(Real(player, gml::kSlot_show_talk_indicator), 1);
    EXPECT_EQ(Real(player, gml::kSlot_visible), 1);
    // Zero draws never make a flame; how many the scene drew is its own business here.
    ScriptRandom({});
}

// A scene that starts with the level active leaves no marker.
TEST_F(SetPiece481Closing, NoMarkerWhenTheLevelWasActive)
{
    BuildSetPieceRoom();
    Player(100, 300, obj_player_variant_67);
    gml::Global(gml::kGlobal_level_active) = 1;
    gml::GMLObjectInstance* scene = Create(obj_set_piece_part_493, 100, 180)->instance;
    Slot(scene, gml::kSlot_sprite_index) = spr_940;
    Slot(scene, gml::kSlot_wait_timer) = 0;
    ScriptRandom({0, 0});
    Steps(scene, gml::obj_set_piece_part_493_step, 2);
    EXPECT_EQ(Count(obj_marker_542), 0u);
}

// The loop sound 15 of the first stage plays only with the signal at 0.
TEST_F(SetPiece481Closing, FirstStageLoopSoundOnlyAtSignalZero)
{
    BuildSetPieceRoom();
    gml::GMLObjectInstance* controller = Create(obj_level_controller, 0, 0)->instance;
    gml::GMLObjectInstance* scene = Create(obj_set_piece_part_493, 100, 180)->instance;
    Slot(controller, gml::kSlot_controller_signal) = 3;
    gml::obj_set_piece_part_493_animation_end(scene, scene);
    EXPECT_EQ(Played(), "");
    Slot(controller, gml::kSlot_controller_signal) = 0;
    gml::obj_set_piece_part_493_animation_end(scene, scene);
    EXPECT_EQ(Played(), "15");
}

} // namespace
