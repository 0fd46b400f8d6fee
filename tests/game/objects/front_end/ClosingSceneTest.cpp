#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLViews.h"
#include "tests/game/objects/front_end/ArenaWorld.h"

namespace {

using namespace arenatest;

class ClosingScene : public ArenaWorld {
protected:
    GMLObjectInstance* MakeScene(int32_t phase)
    {
        GMLObjectInstance* scene = Make(obj_boss_570, 240, 100);
        Slot(scene, gml::kSlot_phase) = phase;
        return scene;
    }
    GMLObjectInstance* MakeVariant(double x, double y)
    {
        GMLObjectInstance* variant = Make(obj_player_variant_67, x, y);
        Slot(variant, gml::kSlot_image_index) = 0;
        Slot(variant, gml::kSlot_player_flag_99) = 0;
        Slot(variant, gml::kSlot_facing) = 0;
        return variant;
    }
    void Step(GMLObjectInstance* scene)
    {
        gml::obj_boss_570_step(scene, scene);
        gml::instance_destroy_flush();
    }
};

// The player who comes above y 224 becomes character 67 (its frame, facing and sprite kept, the worn mask from the
// global, the indicator off), and in the same step the walk begins.
TEST_F(ClosingScene, TheMeetingTakesControl)
{
    BuildArena();
    gml::Global(gml::kGlobal_mask_number) = 9;
    GMLObjectInstance* player = Make(obj_player, 200, 224);
    Slot(player, gml::kSlot_facing) = 80;
    Slot(player, gml::kSlot_image_index) = 3;
    GMLObjectInstance* scene = MakeScene(0);
    EXPECT_EQ(Int(scene, gml::kSlot_shot_fired), 0);
    Step(scene);
    EXPECT_EQ(Count(obj_player_variant_67), 0u) << "not above the line yet";
    Slot(player, gml::kSlot_y) = 223;
    Step(scene);
    EXPECT_EQ(Count(obj_player), 0u);
    GMLObjectInstance* variant = First(obj_player_variant_67);
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(Int(variant, gml::kSlot_worn_mask), 9);
    EXPECT_EQ(Int(variant, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Int(variant, gml::kSlot_show_talk_indicator), 0);
    EXPECT_EQ(Int(scene, gml::kSlot_phase), 1);
    EXPECT_EQ(Real(variant, gml::kSlot_x), 201.0) << "walked in the same step";
    EXPECT_EQ(Real(variant, gml::kSlot_y), 222.0);
    EXPECT_EQ(Real(variant, gml::kSlot_image_index), 3.15);
    EXPECT_EQ(Real(variant, gml::kSlot_facing), 45.0);
}

// A walk ends only when neither axis moves; an axis already past its target does not move. The arrival starts
// conversation 0 at once, the player facing the scene.
TEST_F(ClosingScene, WalksEndWhenNeitherAxisMoves)
{
    BuildArena();
    GMLObjectInstance* variant = MakeVariant(250, 147);
    GMLObjectInstance* scene = MakeScene(1);
    m_dialogueMakesBox = true;
    Step(scene);
    EXPECT_EQ(Real(variant, gml::kSlot_x), 250.0) << "beyond 240: x stays";
    EXPECT_EQ(Real(variant, gml::kSlot_y), 146.0);
    EXPECT_EQ(Real(variant, gml::kSlot_facing), 90.0);
    EXPECT_EQ(Real(variant, gml::kSlot_player_flag_99), 0.25);
    Step(scene);
    Step(scene);
    EXPECT_EQ(Real(variant, gml::kSlot_y), 144.0);
    EXPECT_EQ(Int(scene, gml::kSlot_phase), 1);
    EXPECT_TRUE(m_calls.empty());
    Step(scene);
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_start_dialogue 0"});
    EXPECT_EQ(Int(scene, gml::kSlot_phase), 3);
    EXPECT_EQ(Int(scene, gml::kSlot_wait_timer), 100) << "the talk's block ran in the same step, the box there";
    EXPECT_NEAR(Real(scene, gml::kSlot_image_index), 0.1, 1e-12);
    EXPECT_EQ(Real(variant, gml::kSlot_image_index), 0.0);
    EXPECT_EQ(Real(variant, gml::kSlot_facing), gml::point_direction(250, 144, 240, 100)) << "toward the scene";
}

// After the box and 100 steps the player raises the weapon: one bullet, in the first step its frame passes 9;
// at frame 19 the weapon is dropped and the music starts to fade.
TEST_F(ClosingScene, OneBulletThenTheWeaponIsDropped)
{
    BuildArena();
    GMLObjectInstance* variant = MakeVariant(240, 144);
    GMLObjectInstance* scene = MakeScene(3);
    Slot(scene, gml::kSlot_wait_timer) = 2;
    GMLObjectInstance* box = Make(obj_dialogue_box);
    Step(scene);
    EXPECT_NEAR(Real(scene, gml::kSlot_image_index), 0.1, 1e-12) << "talking while the box exists";
    EXPECT_EQ(Int(scene, gml::kSlot_wait_timer), 2);
    gml::instance_destroy(GMLVarHandle(box));
    gml::instance_destroy_flush();
    int32_t firedAt = 0;
    for (int32_t step = 1; step <= 140 && Int(scene, gml::kSlot_phase) == 3; ++step) {
        Step(scene);
        if (firedAt == 0 && Count(obj_player_bullet) > 0)
            firedAt = step;
    }
    EXPECT_EQ(Count(obj_player_bullet), 1u);
    // Two steps of waiting, then 0.15 a step: sixty of them sum to just above 9.
    EXPECT_EQ(firedAt, 2 + 60);
    GMLObjectInstance* bullet = First(obj_player_bullet);
    EXPECT_EQ(Real(bullet, gml::kSlot_x), 264.0);
    EXPECT_EQ(Real(bullet, gml::kSlot_speed), 12.0);
    EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{24});
    EXPECT_EQ(Int(scene, gml::kSlot_phase), 4);
    EXPECT_TRUE(Shows(variant, gml::spr_1));
    EXPECT_EQ(Real(variant, gml::kSlot_image_index), 0.0);
    EXPECT_EQ(Int(scene, gml::kSlot_wait_timer), 59) << "the fade's block ran in the same step";
    GMLObjectInstance* dropped = First(obj_pickup_581);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(Real(dropped, gml::kSlot_x), 245.0);
    EXPECT_EQ(Real(dropped, gml::kSlot_direction), 315.0) << "-45";
}

// The music fades over 60 steps, then the new track plays at full volume; only then does the walk begin.
TEST_F(ClosingScene, TheMusicFadesThenChanges)
{
    BuildArena();
    GMLObjectInstance* variant = MakeVariant(226, 30);
    GMLObjectInstance* scene = MakeScene(4);
    Slot(scene, gml::kSlot_wait_timer) = 60;
    SoundLog().Take();
    for (int32_t step = 0; step < 60; ++step)
        Step(scene);
    const std::vector<std::string> lines = SoundLog().Take();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "music Music/Mavrilo.ogg");
    EXPECT_EQ(Real(variant, gml::kSlot_x), 226.0) << "no walk while fading";
    Step(scene);
    EXPECT_EQ(Real(variant, gml::kSlot_x), 225.0);
    EXPECT_EQ(Real(variant, gml::kSlot_y), 29.0);
}

// The mask comes off after 20 still steps: gore once past frame 16; at 20.85 the closing animation waits 30 steps,
// then plays with sound 66 once at frame 13, an effect at 52 and at 92, and the rising sprite once past 122.
TEST_F(ClosingScene, TheClosingMakesEachPieceOnce)
{
    BuildArena();
    gml::Global(gml::kGlobal_mask_chosen) = 1;
    GMLObjectInstance* variant = MakeVariant(224, 28);
    GMLObjectInstance* scene = MakeScene(5);
    Slot(scene, gml::kSlot_wait_timer) = 20;
    ScriptRandom({16384});
    int32_t steps = 0;
    while (Int(scene, gml::kSlot_phase) == 5 && steps < 400) {
        Step(scene);
        ++steps;
    }
    EXPECT_EQ(Count(obj_gore_211), 1u);
    GMLObjectInstance* gore = First(obj_gore_211);
    EXPECT_EQ(Real(gore, gml::kSlot_x), 212.0);
    EXPECT_EQ(Real(gore, gml::kSlot_direction), 185.0);
    EXPECT_TRUE(Shows(gore, gml::spr_441));
    EXPECT_EQ(gml::Global(gml::kGlobal_mask_chosen).ToInt(), 0);
    EXPECT_EQ(Int(variant, gml::kSlot_has_mask), 0);
    EXPECT_TRUE(Shows(variant, gml::spr_987));
    EXPECT_EQ(Int(scene, gml::kSlot_wait_timer), 29) << "30, and phase 6's block ran in the same step";

    for (int32_t step = 0; step < 1200; ++step)
        Step(scene);
    EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{66});
    EXPECT_EQ(Count(obj_effect_18), 2u);
    EXPECT_EQ(Count(obj_scene_571), 1u);
    EXPECT_EQ(Real(First(obj_scene_571), gml::kSlot_direction), 90.0);
    EXPECT_EQ(Real(First(obj_scene_571), gml::kSlot_speed), 1.5);
    EXPECT_EQ(Real(First(obj_scene_571), gml::kSlot_y), 28 - 13.0);
    EXPECT_NEAR(Real(variant, gml::kSlot_image_index), 160.05, 1e-6) << "stops once it reaches 160";
    EXPECT_EQ(gml::Global(gml::kGlobal_boss_570_effect_stage).ToInt(), 2);
}

// Every bullet restarts the hit animation (0.5 a step up to 18) and throws 8 + 3 pieces; the bullet is gone.
TEST_F(ClosingScene, BulletsRestartTheHit)
{
    BuildArena();
    GMLObjectInstance* scene = MakeScene(4);
    Slot(scene, gml::kSlot_wait_timer) = 0;
    for (int32_t round = 1; round <= 2; ++round) {
        GMLObjectInstance* bullet = Make(obj_player_bullet, 230, 100);
        ScriptRandom(std::vector<int32_t>(8 * 4 + 3 * 3, 0));
        gml::obj_boss_570_collision_obj_player_bullet(scene, bullet);
        gml::instance_destroy_flush();
        EXPECT_EQ(Count(obj_player_bullet), 0u);
        EXPECT_EQ(Count(obj_gore_15), 8u * round);
        EXPECT_EQ(Count(obj_gore_13), 3u * round);
        EXPECT_TRUE(Shows(scene, gml::spr_983));
        EXPECT_EQ(Real(scene, gml::kSlot_image_index), 0.0);
        for (int32_t step = 0; step < 40; ++step)
            Step(scene);
        EXPECT_EQ(Real(scene, gml::kSlot_image_index), 18.0);
    }
    EXPECT_EQ(Real(First(obj_gore_13), gml::kSlot_image_angle), 30.0);
}

// obj_scene_571 sways between about 32 and 147 degrees with a period of 180 steps.
TEST_F(ClosingScene, TheRisingSpriteSways)
{
    BuildArena();
    GMLObjectInstance* rising = Make(obj_scene_571, 100, 100);
    Slot(rising, gml::kSlot_direction) = 90;
    double low = 90, high = 90;
    for (int32_t step = 0; step < 180; ++step) {
        gml::obj_scene_571_step(rising, rising);
        low = std::min(low, Real(rising, gml::kSlot_direction));
        high = std::max(high, Real(rising, gml::kSlot_direction));
    }
    EXPECT_NEAR(low, 31.7, 0.1);
    EXPECT_NEAR(high, 146.2, 0.1);
    EXPECT_NEAR(Real(rising, gml::kSlot_direction), 90.0, 1e-6) << "a whole period";
    EXPECT_EQ(Alarm0(rising), 450);
}

// Its alarm (450 steps) sends the controllers to room 129 and leaves the player family behind; while the
// controller fades, each draw raises the sprite one more pixel and gives 8 of the fade back.
TEST_F(ClosingScene, TheRisingSpriteEndsTheLevel)
{
    BuildArena();
    GMLObjectInstance* controller = Make(obj_level_controller);
    Slot(controller, gml::kSlot_slide_progress) = 100;
    GMLObjectInstance* variant = MakeVariant(10, 10);
    Slot(variant, gml::kSlot_persistent) = 1;
    GMLObjectInstance* rising = Make(obj_scene_571, 100, 100);
    Slot(rising, gml::kSlot_sprite_index) = gml::spr_988;
    gml::obj_scene_571_draw(rising, rising);
    EXPECT_EQ(Real(rising, gml::kSlot_draw_offset_y), 0.0);
    EXPECT_EQ(Real(controller, gml::kSlot_slide_progress), 100.0);

    gml::obj_scene_571_alarm0(rising, rising);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 1);
    EXPECT_TRUE(Slot(controller, gml::kSlot_target_room) == gml::rm_129);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_room_151), 1);
    EXPECT_EQ(Int(variant, gml::kSlot_persistent), 0);
    gml::obj_scene_571_draw(rising, rising);
    gml::obj_scene_571_draw(rising, rising);
    EXPECT_EQ(Real(rising, gml::kSlot_draw_offset_y), -2.0);
    EXPECT_EQ(Real(controller, gml::kSlot_slide_progress), 116.0);
}

} // namespace
