#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/DefeatedEnemy364.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/set_pieces/ScenePieceWorld.h"

namespace {

using namespace scenepiecetest;
using gml::Global;

class DefeatedEnemyWorld : public ScenePieceWorld {
protected:
    void BuildDefeatedRoom(const std::vector<std::string>& art)
    {
        BuildScenePieces(art);
        // A new level controller's create (a placeholder) moves the view, as a real one may.
        On(obj_level_controller, gml::eGMLEvent_Create, 0, [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
            gml::view_xview.Index(0) = 999;
            gml::view_yview.Index(0) = 999;
        });
    }

    // The enemy 361 replaced by its lying form: at its place, along the killing angle, sliding at 1.
    gml::GMLObjectInstance* Fallen(double x, double y, int32_t sprite, double speed = 1)
    {
        gml::GMLObjectInstance* body = Create(obj_scene_364, x, y)->instance;
        Slot(body, gml::kSlot_sprite_index) = sprite;
        Slot(body, gml::kSlot_image_angle) = 60;
        Slot(body, gml::kSlot_direction) = 60;
        Slot(body, gml::kSlot_speed) = speed;
        return body;
    }

    void Step364(gml::GMLObjectInstance* body, int32_t count = 1) { Steps(body, &gml::obj_scene_364_step, count); }
};

// Friction 0.5 stops the slide in two frames, and the waits count only at speed 0; a body resting inside a solid
// stops at once (the overlap at its own place).
TEST_F(DefeatedEnemyWorld, StopsAndWaitsOnlyAtRest)
{
    BuildDefeatedRoom({"........", "...#....", "........"});
    gml::GMLObjectInstance* body = Fallen(100, 40, spr_611);
    EXPECT_EQ(Real(body, gml::kSlot_friction), 0.5);
    Frames(1);
    EXPECT_EQ(Real(body, gml::kSlot_speed), 0.5);
    EXPECT_EQ(Int(body, gml::kSlot_wait_timer), 100) << "no wait while sliding";
    Frames(1);
    EXPECT_EQ(Real(body, gml::kSlot_speed), 0.0);

    gml::GMLObjectInstance* inWall = Fallen(56, 24, spr_611, 0.2);
    Step364(inWall);
    EXPECT_EQ(Real(inWall, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Int(inWall, gml::kSlot_wait_timer), 99);
}

struct DefeatedKindCase {
    const char* name;
    int32_t sprite;
    std::string conversation;
    int32_t corpseFrame;
};

class DefeatedEnemyKinds : public DefeatedEnemyWorld, public testing::WithParamInterface<DefeatedKindCase> {};

// The whole scene: the player handed to scene control at creation; after 100 steps at rest the controllers turn
// into 69 with the screen open and the conversation of the kind starts; 30 steps after the box is gone the player
// is back (unshown, mask chosen), the controllers renewed at the body (15, 180) and the view where it was; only
// then does the player standing within 6 px execute it: the player drops its weapon and goes, and the execution
// 365 lies at the body's angle with the kind's corpse frame.
TEST_P(DefeatedEnemyKinds, TalkGiveBackAndExecution)
{
    const DefeatedKindCase& c = GetParam();
    BuildDefeatedRoom({"........", "........", "........", "........"});
    Create(obj_level_controller, 0, 0);
    gml::view_xview.Index(0) = 10;
    gml::view_yview.Index(0) = 20;
    Player(40, 24);
    Global(gml::kGlobal_mask_chosen) = 0;
    gml::GMLObjectInstance* body = Fallen(40, 24, c.sprite, 0);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player), 0u) << "handed over at creation";
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToInt(), 1);
    gml::GMLObjectInstance* talking = First(obj_player_variant_67);
    EXPECT_EQ(Position(talking), "(40, 24)");

    Step364(body, 100);
    EXPECT_EQ(Int(body, gml::kSlot_phase), 0);
    EXPECT_TRUE(Conversations().empty());
    Step364(body);
    EXPECT_EQ(Conversations(), std::vector<std::string>{c.conversation});
    EXPECT_EQ(Int(body, gml::kSlot_phase), 1);
    gml::instance_destroy_flush();
    ASSERT_EQ(Count(obj_level_controller_69), 1u);
    EXPECT_EQ(Count(obj_level_controller), 1u) << "only the 69, a child";
    EXPECT_EQ(Position(First(obj_level_controller_69)), "(0, 0)");
    EXPECT_EQ(Int(First(obj_level_controller_69), gml::kSlot_slide_progress), 180);
    Step364(body, 5);
    EXPECT_EQ(Int(body, gml::kSlot_wait_timer), 30) << "held while the box is open";
    EXPECT_EQ(Count(obj_execution_365), 0u) << "the player on the body cannot execute it yet";

    CloseConversation();
    gml::view_xview.Index(0) = 100;
    gml::view_yview.Index(0) = 50;
    Step364(body, 30);
    EXPECT_EQ(Int(body, gml::kSlot_phase), 1);
    Global(gml::kGlobal_mask_chosen) = 0;
    Slot(talking, gml::kSlot_x) = 80;
    Step364(body);
    gml::instance_destroy_flush();
    EXPECT_EQ(Int(body, gml::kSlot_phase), 2);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToInt(), 1);
    ASSERT_EQ(Count(obj_player), 1u);
    gml::GMLObjectInstance* player = First(obj_player);
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 0);
    EXPECT_EQ(Int(player, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_94);
    ASSERT_EQ(Count(obj_level_controller), 1u);
    EXPECT_EQ(Count(obj_level_controller_69), 0u);
    gml::GMLObjectInstance* renewed = First(obj_level_controller);
    EXPECT_EQ(Position(renewed), "(40, 24)");
    EXPECT_EQ(Int(renewed, gml::kSlot_screen_counter_104), 15);
    EXPECT_EQ(Int(renewed, gml::kSlot_slide_progress), 180);
    EXPECT_EQ(gml::view_xview.Index(0).ToInt(), 100) << "the view stays where it was";
    EXPECT_EQ(gml::view_yview.Index(0).ToInt(), 50);

    Slot(player, gml::kSlot_x) = 46;
    Step364(body);
    EXPECT_EQ(Count(obj_execution_365), 0u) << "6 px is not within 6";
    Slot(player, gml::kSlot_x) = 45.5;
    Slot(player, gml::kSlot_facing) = 0;
    ScriptRandom({0, 0});
    Step364(body);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_scene_364), 0u);
    EXPECT_EQ(Count(obj_player), 0u);
    ASSERT_EQ(Count(obj_execution_365), 1u);
    gml::GMLObjectInstance* execution = First(obj_execution_365);
    EXPECT_EQ(Position(execution), "(40, 24)");
    EXPECT_EQ(Real(execution, gml::kSlot_image_angle), 60.0);
    EXPECT_EQ(Int(execution, gml::kSlot_corpse_frame), c.corpseFrame);
    EXPECT_EQ(Global(gml::kGlobal_saved_x).ToReal(), 45.5);
    ASSERT_EQ(Count(obj_thrown_weapon), 1u);
    EXPECT_EQ(Position(First(obj_thrown_weapon)), "(45.5, 16)") << "8 px toward the first player's facing + 90";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DefeatedEnemyKinds,
                         testing::Values(DefeatedKindCase{"OwnSprite611", spr_611, "scr_start_dialogue 2", 0},
                                         DefeatedKindCase{"ShotSprite662", spr_662, "scr_start_dialogue 3", 1}),
                         [](const testing::TestParamInfo<DefeatedKindCase>& info) {
                             return std::string(info.param.name);
                         });

// A player in sprite 1 or 133 carries no weapon: it gets active 1 and goes, and global.saved_x/saved_y keep their
// old values; without any player nothing happens even at the room's origin.
TEST_F(DefeatedEnemyWorld, UnarmedPlayersKeepTheSavedPlace)
{
    BuildDefeatedRoom({"........", "........"});
    gml::GMLObjectInstance* atOrigin = Fallen(2, 2, spr_611, 0);
    Slot(atOrigin, gml::kSlot_phase) = 2;
    Step364(atOrigin);
    EXPECT_EQ(Count(obj_execution_365), 0u) << "nobody to execute it";

    gml::GMLObjectInstance* body = Fallen(40, 16, spr_611, 0);
    Slot(body, gml::kSlot_phase) = 2;
    gml::GMLObjectInstance* player = Player(42, 16, spr_133, obj_player_variant_160);
    Global(gml::kGlobal_saved_x) = 77;
    Global(gml::kGlobal_saved_y) = 78;
    Step364(body);
    EXPECT_EQ(Int(player, gml::kSlot_active), 1);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_variant_160), 0u);
    EXPECT_EQ(Count(obj_thrown_weapon), 0u);
    EXPECT_EQ(Count(obj_execution_365), 1u);
    EXPECT_EQ(Global(gml::kGlobal_saved_x).ToInt(), 77);
    EXPECT_EQ(Global(gml::kGlobal_saved_y).ToInt(), 78);
}

} // namespace
